#include "core/interval.h"

#include <algorithm>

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
Interval SinDeg(const Interval& degrees) { return Apply(mpfi_sin, Radians(degrees)); }
Interval CosDeg(const Interval& degrees) { return Apply(mpfi_cos, Radians(degrees)); }
Interval TanDeg(const Interval& degrees) { return Apply(mpfi_tan, Radians(degrees)); }
Interval Atan2Deg(const Interval& y, const Interval& x) { return Apply(mpfi_atan2, y, x) / DegreeInRadians(); }
Interval Hull(const Interval& x, const Interval& y) {
    if (!x.Valid()) return y;
    if (!y.Valid()) return x;
    return Apply(mpfi_union, x, y);
}
int Sign(const Interval& x) {
    if (!x.Valid()) return 0;
    if (mpfr_sgn(x.lo()) > 0) return 1;
    if (mpfr_sgn(x.hi()) < 0) return -1;
    return 0;
}

const Interval& Differential::D(std::size_t i) const {
    static const Interval zero(0);
    return i < live ? d[i] : zero;
}

namespace {
// The derivatives of f(x) from f'(x): d = f'(x)·dx.
Differential Chain(Interval value, const Interval& slope, const Differential& x) {
    Differential r;
    r.v = std::move(value);
    r.live = x.live;
    for (std::size_t i = 0; i < r.live; ++i) r.d[i] = slope * x.d[i];
    return r;
}
// A result that depends on what x or y depends on.
Differential Joint(const Differential& x, const Differential& y) {
    Differential r;
    r.live = std::max(x.live, y.live);
    return r;
}
}  // namespace

Differential operator+(const Differential& x, const Differential& y) {
    Differential r = Joint(x, y);
    r.v = x.v + y.v;
    for (std::size_t i = 0; i < r.live; ++i) r.d[i] = x.D(i) + y.D(i);
    return r;
}
Differential operator-(const Differential& x, const Differential& y) {
    Differential r = Joint(x, y);
    r.v = x.v - y.v;
    for (std::size_t i = 0; i < r.live; ++i) r.d[i] = x.D(i) - y.D(i);
    return r;
}
Differential operator*(const Differential& x, const Differential& y) {
    Differential r = Joint(x, y);
    r.v = x.v * y.v;
    for (std::size_t i = 0; i < r.live; ++i) r.d[i] = x.D(i) * y.v + x.v * y.D(i);
    return r;
}
Differential operator/(const Differential& x, const Differential& y) {
    Differential r = Joint(x, y);
    r.v = x.v / y.v;
    for (std::size_t i = 0; i < r.live; ++i) r.d[i] = (x.D(i) - r.v * y.D(i)) / y.v;
    return r;
}
Differential operator*(long n, const Differential& x) {
    Differential r;
    r.v = n * x.v;
    r.live = x.live;
    for (std::size_t i = 0; i < r.live; ++i) r.d[i] = n * x.d[i];
    return r;
}
Differential operator-(long n, const Differential& x) {
    Differential r;
    r.v = n - x.v;
    r.live = x.live;
    for (std::size_t i = 0; i < r.live; ++i) r.d[i] = 0 - x.d[i];
    return r;
}
Differential Sqrt(const Differential& x) {
    Interval root = Sqrt(x.v);
    const Interval slope = Interval(1) / (2 * root);
    return Chain(std::move(root), slope, x);
}
Differential SinDeg(const Differential& degrees) {
    return Chain(SinDeg(degrees.v), CosDeg(degrees.v) * DegreeInRadians(), degrees);
}
Differential CosDeg(const Differential& degrees) {
    return Chain(CosDeg(degrees.v), 0 - SinDeg(degrees.v) * DegreeInRadians(), degrees);
}
Differential TanDeg(const Differential& degrees) {
    Interval t = TanDeg(degrees.v);
    const Interval slope = (Interval(1) + t * t) * DegreeInRadians();
    return Chain(std::move(t), slope, degrees);
}
Differential Atan2Deg(const Differential& y, const Differential& x) {
    Differential r = Joint(x, y);
    r.v = Atan2Deg(y.v, x.v);
    const Interval norm = (x.v * x.v + y.v * y.v) * DegreeInRadians();
    for (std::size_t i = 0; i < r.live; ++i) r.d[i] = (x.v * y.D(i) - y.v * x.D(i)) / norm;
    return r;
}

}  // namespace trigolo::enclosure
