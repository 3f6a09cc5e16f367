#pragma once
// Number text with "." as the decimal separator, whatever the locale: the program's own
// conversions, never the C library's locale-dependent ones.
#include <string>
#include <string_view>

#include "runtime/extended.h"

namespace trigolo {

// Formats with a pattern of m zeros, optionally followed by "." and k zeros ("0.0000",
// "00.000000000"): at least m integer digits, exactly k decimals, rounded half away from
// zero on the exact binary value, a minus sign before negative values (none before a
// value that rounds to zero), no thousands separator. Every digit of the value is
// written, however large. nan raises InvalidOperation, an infinity Overflow.
std::string FormatFloat(std::string_view pattern, Extended value);

// The value to `digits` significant digits (19: all an extended holds), the shortest text
// that keeps them ("2.5", "1e+20"): plain from 1e-4 up to below 10^digits, else with an
// exponent ("2.16506e-09"); "." always. nan raises InvalidOperation, an infinity Overflow.
std::string FormatSignificant(Extended value, int digits = 19);

// The same form for a number given as its significant digits, already rounded ("216506",
// no point, no sign) and the power of ten of the first one (-9 for 2.16506e-09): for values
// held beyond extended precision. An empty or all-zero digit string is 0.
std::string SignificantText(bool negative, std::string_view digits, long exponent);

// Reads blanks, an optional sign, digits with at most one point (at least one digit), an
// optional exponent (E or e, optional sign, digits), blanks. Rounded to nearest extended.
// Anything else, an empty text or a value beyond the extended range raises ConvertError.
Extended StrToFloat(std::string_view text);

// The text with its blanks left out: a field's text as the digits it holds ("1 234.5" is "1234.5").
std::string WithoutBlanks(std::string_view text);

}  // namespace trigolo
