#pragma once
// The 80-bit extended type and its checked operations. Every operation that can fail
// raises the FloatError of its fault instead of returning inf or nan, the way a
// floating-point unit with invalid operation, division by zero and overflow unmasked does;
// underflow and inexact results pass silently.
#include <cstdint>

// The program's numbers are the x87 unit's 80-bit extended values and its own steps; no
// other processor has them, and fast-math would fold away the checks that raise the errors.
#if !defined(__x86_64__)
#error "Trigolo builds for x86-64 only: its arithmetic is the x87 unit's 80-bit extended type"
#endif
#if defined(__FAST_MATH__)
#error \
    "Trigolo's numbers must not be built with -ffast-math: it folds away the inf/nan checks that raise the arithmetic errors"
#endif

namespace trigolo {

using Extended = long double;
static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64, "long double must be the 80-bit extended type");

// x / y in extended. y == 0: DivideByZero (InvalidOperation for 0 / 0); result beyond
// the extended range: Overflow.
Extended Div(Extended x, Extended y);
// x * y in extended; Overflow when the product leaves the extended range.
Extended Mul(Extended x, Extended y);
// Rounds to double (to nearest); Overflow when a finite value leaves the double range.
double ToDouble(Extended x);

// Sine, tangent and arc tangent at extended precision (argument in radians).
Extended Sin(Extended x);
Extended Tan(Extended x);
Extended ArcTan(Extended x);

// The unit's primitives, exact to the hardware's own steps where it has them.
namespace x87 {
Extended Ln2();                           // ln 2
Extended Log2E();                         // log2(e)
Extended YLog2X(Extended y, Extended x);  // y * log2(x); x == 0 gives -inf, x < 0 nan
Extended RoundToInt(Extended x);          // to nearest, ties to even
Extended Exp2M1(Extended f);              // 2^f - 1 for |f| <= 1
Extended Scale(Extended x, Extended i);   // x * 2^trunc(i)
}  // namespace x87

}  // namespace trigolo
