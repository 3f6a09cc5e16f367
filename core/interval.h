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

class Interval {
public:
    Interval() { mpfi_init2(v_, CurrentBits()); }
    explicit Interval(long n) : Interval() { mpfi_set_si(v_, n); }
    Interval(mpfr_srcptr lo, mpfr_srcptr hi) : Interval() { mpfi_interv_fr(v_, lo, hi); }
    Interval(const Interval& other) : Interval() { mpfi_set(v_, other.v_); }
    Interval(Interval&& other) noexcept : Interval() { mpfi_swap(v_, other.v_); }
    Interval& operator=(const Interval& other) {
        if (this != &other) mpfi_set(v_, other.v_);
        return *this;
    }
    Interval& operator=(Interval&& other) noexcept {
        mpfi_swap(v_, other.v_);
        return *this;
    }
    ~Interval() { mpfi_clear(v_); }

    static Interval Const(long n) { return Interval(n); }
    mpfi_ptr get() { return v_; }
    mpfi_srcptr get() const { return v_; }
    mpfr_srcptr lo() const { return &v_->left; }
    mpfr_srcptr hi() const { return &v_->right; }
    bool Valid() const { return mpfi_nan_p(v_) == 0; }
    const Interval& value() const { return *this; }

private:
    mpfi_t v_;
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

// A value with its partial derivatives by given 1, given 2 and an unknown.
class Differential {
public:
    Differential() = default;
    explicit Differential(long n) : v(n), d{Interval(0), Interval(0), Interval(0)} {}
    Differential(Interval value, int seed) : v(std::move(value)), d{Interval(0), Interval(0), Interval(0)} {
        if (seed >= 0) d[static_cast<std::size_t>(seed)] = Interval(1);
    }
    static Differential Const(long n) { return Differential(n); }
    const Interval& value() const { return v; }

    Interval v;
    std::array<Interval, 3> d;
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
