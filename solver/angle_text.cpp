#include "solver/angle_text.h"

#include <cmath>
#include <vector>

#include "platform/extended.h"
#include "platform/float_error.h"
#include "platform/german_texts.h"
#include "platform/number_text.h"

namespace trigolo {

namespace {

// Splits UTF-8 into characters, each kept as its own byte sequence.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0) len = 4;
        else if (lead >= 0xE0) len = 3;
        else if (lead >= 0xC0) len = 2;
        len = std::min(len, text.size() - i);
        out.push_back(text.substr(i, len));
        i += len;
    }
    return out;
}

[[noreturn]] void Unreadable(std::string_view text) {
    throw ConvertError(texts::Format1(texts::kNotAFloat, std::string(text)));
}

int TwoDigits(const std::vector<std::string_view>& chars, std::size_t first, std::string_view text) {
    int v = 0;
    for (std::size_t i = first; i < first + 2; ++i) {
        const std::string_view c = chars[i];
        if (c == " ") {
            v *= 10;
        } else if (c.size() == 1 && c[0] >= '0' && c[0] <= '9') {
            v = v * 10 + (c[0] - '0');
        } else {
            Unreadable(text);
        }
    }
    return v;
}

std::string Two(long long v) {
    std::string s = std::to_string(v);
    if (v < 10) s.insert(s.begin(), '0');
    return s;
}

}  // namespace

std::string DmsToDecimal(std::string_view dms) {
    const auto chars = Characters(dms);
    if (chars.size() < 12) Unreadable(dms);
    const Extended deg = TwoDigits(chars, 0, dms), min = TwoDigits(chars, 3, dms), sec = TwoDigits(chars, 6, dms),
                   hund = TwoDigits(chars, 10, dms);
    const Extended x = deg + min / 60.0L + sec / 3600.0L + hund / 360000.0L;
    return FormatFloat("00.000000000", x);
}

std::string DecimalToDms(std::string_view decimal) {
    std::string text(decimal);
    for (char& c : text) {
        if (c == ' ') c = '0';
    }
    const Extended a = StrToFloat(text);
    if (!(a >= 0) || a >= 100.0L) {
        if (a >= 100.0L) return "99°59'59''99";
        Unreadable(decimal);
    }
    long long deg = static_cast<long long>(std::trunc(a));
    const Extended t = (a - std::trunc(a)) * 3600.0L;
    const Extended u = t / 60.0L;
    long long min = static_cast<long long>(std::trunc(u));
    const Extended uf = u - std::trunc(u);
    long long sec = static_cast<long long>(std::trunc(uf * 60.0L));
    const Extended r = t - 60.0L * static_cast<Extended>(min);
    long long hund = static_cast<long long>(std::nearbyint((r - std::trunc(r)) * 100.0L));
    if (hund == 100) hund = 0, ++sec;
    if (sec == 60) sec = 0, ++min;
    if (min == 60) min = 0, ++deg;
    if (deg >= 100) return "99°59'59''99";
    return Two(deg) + "°" + Two(min) + "'" + Two(sec) + "''" + Two(hund);
}

}  // namespace trigolo
