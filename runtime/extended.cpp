/*
 * Computes in 80-bit precision, largely through x87 instructions, and throws a FloatError where a
 * checked operation meets a fault. The functions in namespace x87 make no such check, so their
 * callers have to deal with nan and infinity.
 */
#include "runtime/extended.h"

#include <cmath>

#include "runtime/float_error.h"

namespace trigolo {

namespace {
[[noreturn]] void Raise(FloatFault fault) { throw FloatError(fault); }

Extended Checked(Extended r) {
    if (std::isnan(r)) Raise(FloatFault::InvalidOperation);
    if (std::isinf(r)) Raise(FloatFault::Overflow);
    return r;
}
}  // namespace

Extended Div(Extended x, Extended y) {
    // Comes before the zero test, or nan / 0 would be reported as a division by zero.
    if (std::isnan(x) || std::isnan(y)) Raise(FloatFault::InvalidOperation);
    if (y == 0) Raise(x == 0 ? FloatFault::InvalidOperation : FloatFault::DivideByZero);
    return Checked(x / y);
}

Extended Mul(Extended x, Extended y) { return Checked(x * y); }

double ToDouble(Extended x) {
    if (std::isnan(x)) Raise(FloatFault::InvalidOperation);
    const double d = static_cast<double>(x);
    if (std::isinf(d)) Raise(FloatFault::Overflow);
    return d;
}

namespace x87 {
Extended Ln2() {
    Extended r;
    asm("fldln2" : "=t"(r));
    return r;
}
Extended Log2E() {
    Extended r;
    asm("fldl2e" : "=t"(r));
    return r;
}
Extended YLog2X(Extended y, Extended x) {
    Extended r;
    // fyl2x pops one operand, and the st(1) clobber tells the compiler that y is gone.
    asm("fyl2x" : "=t"(r) : "0"(x), "u"(y) : "st(1)");
    return r;
}
Extended RoundToInt(Extended x) {
    Extended r;
    asm("frndint" : "=t"(r) : "0"(x));
    return r;
}
Extended Exp2M1(Extended f) {
    Extended r;
    asm("f2xm1" : "=t"(r) : "0"(f));
    return r;
}
Extended Scale(Extended x, Extended i) {
    Extended r;
    asm("fscale" : "=t"(r) : "0"(x), "u"(i));
    return r;
}
}  // namespace x87

// fsin / fptan accept |x| < 2^63; larger arguments are outside every angle the program uses.
Extended Sin(Extended x) {
    // Written as a negation so that nan, which fails every comparison, is refused too.
    if (!(std::fabs(x) < 0x1p63L)) Raise(FloatFault::InvalidOperation);
    Extended r;
    asm("fsin" : "=t"(r) : "0"(x));
    return r;
}
Extended Tan(Extended x) {
    if (!(std::fabs(x) < 0x1p63L)) Raise(FloatFault::InvalidOperation);
    Extended r;
    // fptan pushes 1.0 after the tangent; drop it.
    asm("fptan\n\tfstp %%st(0)" : "=t"(r) : "0"(x));
    return r;
}
Extended ArcTan(Extended x) {
    if (std::isnan(x)) Raise(FloatFault::InvalidOperation);
    Extended r;
    // fld1 pushes 1 above x, and fpatan takes the arc tangent of x / 1 and pops one value.
    // Infinity is let through because its result is finite.
    asm("fld1\n\tfpatan" : "=t"(r) : "0"(x));
    return r;
}

}  // namespace trigolo
