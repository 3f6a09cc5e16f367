#include "core/interval.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trigolo::enclosure {

namespace {
thread_local mpfr_prec_t currentBits = 128;

using Op2 = int (*)(mpfi_ptr, mpfi_srcptr, mpfi_srcptr);
using Op1 = int (*)(mpfi_ptr, mpfi_srcptr);
Interval Apply(Op2 op, const Interval& x, const Interval& y) {
    Interval r;
    op(r.get(), x.get(), y.get());
    return r;
}
Interval Apply(Op1 op, const Interval& x) {
    Interval r;
    op(r.get(), x.get());
    return r;
}

// π/180, which turns degrees into radians.
Interval DegreeInRadians() {
    Interval r;
    mpfi_const_pi(r.get());
    mpfi_div_si(r.get(), r.get(), 180);
    return r;
}
Interval Radians(const Interval& degrees) { return degrees * DegreeInRadians(); }
}  // namespace

mpfr_prec_t CurrentBits() { return currentBits; }
Precision::Precision(mpfr_prec_t bits) : saved_(currentBits) { currentBits = bits; }
Precision::~Precision() { currentBits = saved_; }

Interval operator+(const Interval& x, const Interval& y) { return Apply(mpfi_add, x, y); }
Interval operator-(const Interval& x, const Interval& y) { return Apply(mpfi_sub, x, y); }
Interval operator*(const Interval& x, const Interval& y) { return Apply(mpfi_mul, x, y); }
Interval operator/(const Interval& x, const Interval& y) { return Apply(mpfi_div, x, y); }
Interval operator*(long n, const Interval& x) {
    Interval r;
    mpfi_mul_si(r.get(), x.get(), n);
    return r;
}
Interval operator-(long n, const Interval& x) {
    Interval r;
    mpfi_si_sub(r.get(), n, x.get());
    return r;
}

Interval Sqrt(const Interval& x) {
    if (mpfr_sgn(x.hi()) < 0) return Interval(0);
    if (mpfr_sgn(x.lo()) >= 0) return Apply(mpfi_sqrt, x);
    Interval zero(0), clipped;
    mpfi_interv_fr(clipped.get(), zero.lo(), x.hi());
    return Apply(mpfi_sqrt, clipped);
}
Interval TanDeg(const Interval& degrees) { return Apply(mpfi_tan, Radians(degrees)); }
std::pair<Interval, Interval> SinCosDeg(const Interval& degrees) {
    const Interval radians = Radians(degrees);
    return {Apply(mpfi_sin, radians), Apply(mpfi_cos, radians)};
}
Interval Atan2Deg(const Interval& y, const Interval& x) { return Apply(mpfi_atan2, y, x) / DegreeInRadians(); }
Interval Hull(const Interval& x, const Interval& y) {
    if (!x.Valid()) return y;
    if (!y.Valid()) return x;
    return Apply(mpfi_union, x, y);
}
Interval PositivePart(const Interval& x) {
    Interval r(x);
    if (x.Valid() && mpfr_sgn(x.hi()) >= 0 && mpfr_sgn(x.lo()) < 0) mpfr_set_zero(&r.get()->left, 1);
    return r;
}
int Sign(const Interval& x) {
    if (!x.Valid()) return 0;
    if (mpfr_sgn(x.lo()) > 0) return 1;
    if (mpfr_sgn(x.hi()) < 0) return -1;
    return 0;
}

template <>
Interval RadiansPerDegree<Interval>() {
    return DegreeInRadians();
}

namespace {
// One unit outward; an end at infinity stays (or comes back to the largest double).
double Down(double x) { return std::nextafter(x, -std::numeric_limits<double>::infinity()); }
double Up(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }
Coarse Outward(double lo, double hi) { return {Down(lo), Up(hi)}; }
// An end times an end, where 0 times an infinite end counts as 0 (the end is a limit).
double Product(double x, double y) {
    const double p = x * y;
    return std::isnan(p) ? 0.0 : p;
}
}  // namespace

Coarse::Coarse(const Interval& v) : lo_(mpfr_get_d(v.lo(), MPFR_RNDD)), hi_(mpfr_get_d(v.hi(), MPFR_RNDU)) {}
Interval Coarse::Wide() const {
    Interval r;
    mpfr_set_d(&r.get()->left, lo_, MPFR_RNDD);
    mpfr_set_d(&r.get()->right, hi_, MPFR_RNDU);
    return r;
}

template <>
Coarse RadiansPerDegree<Coarse>() {
    static const Coarse unit(DegreeInRadians());
    return unit;
}

Coarse operator+(const Coarse& x, const Coarse& y) { return Outward(x.lo() + y.lo(), x.hi() + y.hi()); }
Coarse operator-(const Coarse& x, const Coarse& y) { return Outward(x.lo() - y.hi(), x.hi() - y.lo()); }
Coarse operator*(const Coarse& x, const Coarse& y) {
    if (!x.Valid() || !y.Valid()) return {};
    const std::array<double, 4> p = {Product(x.lo(), y.lo()), Product(x.lo(), y.hi()), Product(x.hi(), y.lo()),
                                     Product(x.hi(), y.hi())};
    const auto [lo, hi] = std::minmax_element(p.begin(), p.end());
    return Outward(*lo, *hi);
}
Coarse operator/(const Coarse& x, const Coarse& y) {
    if (!x.Valid() || !y.Valid()) return {};
    if (y.lo() > 0 || y.hi() < 0) {
        const std::array<double, 4> q = {x.lo() / y.lo(), x.lo() / y.hi(), x.hi() / y.lo(), x.hi() / y.hi()};
        if (std::any_of(q.begin(), q.end(), [](double v) { return std::isnan(v); })) return {};
        const auto [lo, hi] = std::minmax_element(q.begin(), q.end());
        return Outward(*lo, *hi);
    }
    // A divisor from 0 up, of a dividend not below 0: the quotient reaches infinity.
    if (y.lo() == 0 && y.hi() > 0 && x.lo() >= 0)
        return {Down(x.lo() / y.hi()), std::numeric_limits<double>::infinity()};
    return {};
}
Coarse Sqrt(const Coarse& x) {
    if (!x.Valid()) return {};
    if (x.hi() < 0) return Coarse(0);
    return {x.lo() > 0 ? std::max(0.0, Down(std::sqrt(x.lo()))) : 0.0, Up(std::sqrt(x.hi()))};
}
Coarse TanDeg(const Coarse& degrees) { return Coarse(TanDeg(degrees.Wide())); }
std::pair<Coarse, Coarse> SinCosDeg(const Coarse& degrees) {
    const auto [sine, cosine] = SinCosDeg(degrees.Wide());
    return {Coarse(sine), Coarse(cosine)};
}
Coarse Atan2Deg(const Coarse& y, const Coarse& x) { return Coarse(Atan2Deg(y.Wide(), x.Wide())); }
Coarse Intersect(const Coarse& x, const Coarse& y) {
    if (!x.Valid()) return y;
    if (!y.Valid()) return x;
    return {std::max(x.lo(), y.lo()), std::min(x.hi(), y.hi())};
}
Coarse PositivePart(const Coarse& x) {
    if (!x.Valid() || x.hi() < 0) return x;
    return {std::max(x.lo(), 0.0), x.hi()};
}
int Sign(const Coarse& x) {
    if (!x.Valid()) return 0;
    if (x.lo() > 0) return 1;
    if (x.hi() < 0) return -1;
    return 0;
}

}  // namespace trigolo::enclosure
