#pragma once
// Enclosures over MPFI for the any-two-values solver and its bounds: an Interval surely holds
// the value it stands for (every operation rounds outward), and a Differential carries beside
// it the enclosures of its partial derivatives by the two givens and one unknown, which tell
// where a result is monotone over a box of givens.
#include <mpfi.h>

#include <array>
#include <utility>

namespace trigolo::enclosure {

// Precision of new intervals in bits (128 unless a Precision stands).
mpfr_prec_t CurrentBits();
class Precision {
public:
    explicit Precision(mpfr_prec_t bits);
    ~Precision();
    Precision(const Precision&) = delete;
    Precision& operator=(const Precision&) = delete;

private:
    mpfr_prec_t saved_;
};

// An interval has the precision that stood when it was made; what is assigned to it is
// rounded (outward) to that.
class Interval {
public:
    Interval() { Init(); }
    explicit Interval(long n) : Interval() { mpfi_set_si(v_, n); }
    Interval(mpfr_srcptr lo, mpfr_srcptr hi) : Interval() { mpfi_interv_fr(v_, lo, hi); }
    Interval(const Interval& other) : Interval() { mpfi_set(v_, other.v_); }
    Interval(Interval&& other) noexcept : Interval() { Take(other); }
    Interval& operator=(const Interval& other) {
        if (this != &other) mpfi_set(v_, other.v_);
        return *this;
    }
    Interval& operator=(Interval&& other) noexcept {
        if (this != &other) Take(other);
        return *this;
    }
    ~Interval() {
        if (!inline_) mpfi_clear(v_);
    }

    static Interval Const(long n) { return Interval(n); }
    mpfi_ptr get() { return v_; }
    mpfi_srcptr get() const { return v_; }
    mpfr_srcptr lo() const { return &v_->left; }
    mpfr_srcptr hi() const { return &v_->right; }
    bool Valid() const { return mpfi_nan_p(v_) == 0; }
    const Interval& value() const { return *this; }

private:
    // Up to kInlineBits the ends' digits live in the object itself: no allocation, which
    // is most of the cost of an operation at those precisions.
    static constexpr mpfr_prec_t kInlineBits = 128;
    static constexpr std::size_t kInlineLimbs = (kInlineBits + GMP_NUMB_BITS - 1) / GMP_NUMB_BITS;
    void Init() {
        const mpfr_prec_t bits = CurrentBits();
        inline_ = bits <= kInlineBits;
        if (!inline_) return mpfi_init2(v_, bits);
        mpfr_custom_init(limbs_[0].data(), bits);
        mpfr_custom_init(limbs_[1].data(), bits);
        mpfr_custom_init_set(&v_->left, MPFR_NAN_KIND, 0, bits, limbs_[0].data());
        mpfr_custom_init_set(&v_->right, MPFR_NAN_KIND, 0, bits, limbs_[1].data());
    }
    // Moves other's value here: the digits themselves where either keeps them inline.
    void Take(Interval& other) {
        if (inline_ || other.inline_ || mpfi_get_prec(v_) != mpfi_get_prec(other.v_)) mpfi_set(v_, other.v_);
        else mpfi_swap(v_, other.v_);
    }

    mpfi_t v_;
    bool inline_ = false;
    std::array<std::array<mp_limb_t, kInlineLimbs>, 2> limbs_;
};

Interval operator+(const Interval& x, const Interval& y);
Interval operator-(const Interval& x, const Interval& y);
Interval operator*(const Interval& x, const Interval& y);
Interval operator/(const Interval& x, const Interval& y);
Interval operator*(long n, const Interval& x);
Interval operator-(long n, const Interval& x);
// Square root of the part of x that is not negative (0 where x lies wholly below 0): used
// where a box of givens reaches past the edge of the triangles, which a check reports apart.
Interval Sqrt(const Interval& x);
Interval SinDeg(const Interval& degrees);
Interval CosDeg(const Interval& degrees);
Interval TanDeg(const Interval& degrees);
Interval Atan2Deg(const Interval& y, const Interval& x);  // degrees
Interval Hull(const Interval& x, const Interval& y);
// -1 wholly below 0, +1 wholly above, 0 when it holds 0 (or is no number).
int Sign(const Interval& x);

// A value with its partial derivatives by given 1, given 2 and an unknown. Only the first
// `live` are computed: the others are 0 (a value that depends on no unknown has two).
class Differential {
public:
    Differential() = default;
    explicit Differential(long n) : v(n) {}
    Differential(Interval value, int seed) : v(std::move(value)), live(static_cast<std::size_t>(seed + 1)) {
        for (std::size_t i = 0; i < live; ++i) d[i] = Interval(i == live - 1 ? 1 : 0);
    }
    static Differential Const(long n) { return Differential(n); }
    const Interval& value() const { return v; }
    // The derivative by given 1, given 2 or the unknown.
    const Interval& D(std::size_t i) const;

    Interval v;
    std::array<Interval, 3> d;
    std::size_t live = 0;
};

Differential operator+(const Differential& x, const Differential& y);
Differential operator-(const Differential& x, const Differential& y);
Differential operator*(const Differential& x, const Differential& y);
Differential operator/(const Differential& x, const Differential& y);
Differential operator*(long n, const Differential& x);
Differential operator-(long n, const Differential& x);
Differential Sqrt(const Differential& x);
Differential SinDeg(const Differential& degrees);
Differential CosDeg(const Differential& degrees);
Differential TanDeg(const Differential& degrees);
Differential Atan2Deg(const Differential& y, const Differential& x);

}  // namespace trigolo::enclosure
