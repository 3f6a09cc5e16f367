#include "core/number_format.h"

#include <charconv>
#include <cmath>

#include "core/angle_text.h"
#include "runtime/float_error.h"
#include "runtime/number_text.h"

namespace trigolo {

std::string FieldValueText(Field field, Extended value, bool decimalNotation) {
    std::string text = FormatFloat(Info(field).pattern, value);
    if (!IsAngle(field)) return text;
    if (!decimalNotation) return DecimalToDms(text);
    return value < 10 ? "0" + text : text;
}

std::string SignificantText(Extended value) {
    try {
        return FormatSignificant(value);
    } catch (const FloatError&) {
        return value != value ? "nan" : value < 0 ? "-inf" : "inf";
    }
}

std::string JsonNumberText(long double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string UnitsText(double units) {
    char buffer[32];
    const bool small = std::fabs(units) < 1000;
    const auto result = small ? std::to_chars(buffer, buffer + sizeof buffer, units, std::chars_format::fixed, 1)
                              : std::to_chars(buffer, buffer + sizeof buffer, units, std::chars_format::general, 3);
    const std::string text(buffer, result.ptr);
    return units >= 0 ? "+" + text : text;
}

std::string ResidualText(long double value) {
    if (value == 0) return "0";
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 3);
    return std::string(buffer, result.ptr);
}

}  // namespace trigolo
