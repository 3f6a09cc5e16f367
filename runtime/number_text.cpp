#include "runtime/number_text.h"

#include <charconv>

#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <vector>

#include "runtime/float_error.h"
#include "runtime/german_texts.h"

namespace trigolo {

namespace {

// Just enough of an unsigned big integer for exact decimal output of an extended value.
class BigUnsigned {
public:
    explicit BigUnsigned(std::uint64_t v) {
        while (v != 0) {
            limbs_.push_back(static_cast<std::uint32_t>(v));
            v >>= 32;
        }
    }
    void MulSmall(std::uint32_t m) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs_) {
            const std::uint64_t t = static_cast<std::uint64_t>(limb) * m + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    void MulPow10(unsigned k) {
        for (; k >= 9; k -= 9) MulSmall(1000000000u);
        static constexpr std::uint32_t kPow[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        if (k != 0) MulSmall(kPow[k]);
    }
    void ShiftLeft(unsigned bits) {
        const unsigned whole = bits / 32, part = bits % 32;
        if (limbs_.empty()) return;
        if (part != 0) {
            std::uint32_t carry = 0;
            for (auto& limb : limbs_) {
                const std::uint32_t next = limb >> (32 - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0) limbs_.push_back(carry);
        }
        limbs_.insert(limbs_.begin(), whole, 0u);
    }
    bool Bit(unsigned index) const {
        const unsigned limb = index / 32;
        return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1u) != 0;
    }
    void ShiftRight(unsigned bits) {
        const unsigned whole = bits / 32, part = bits % 32;
        if (whole >= limbs_.size()) {
            limbs_.clear();
            return;
        }
        limbs_.erase(limbs_.begin(), limbs_.begin() + whole);
        if (part != 0) {
            for (std::size_t i = 0; i < limbs_.size(); ++i) {
                const std::uint32_t hi = i + 1 < limbs_.size() ? limbs_[i + 1] : 0u;
                limbs_[i] = (limbs_[i] >> part) | (hi << (32 - part));
            }
        }
        Trim();
    }
    void Increment() {
        for (auto& limb : limbs_) {
            if (++limb != 0) return;
        }
        limbs_.push_back(1u);
    }
    std::string ToDecimal() const {
        std::vector<std::uint32_t> work = limbs_;
        std::vector<std::uint32_t> chunks;  // base 10^9, least significant first
        while (!work.empty()) {
            std::uint64_t rem = 0;
            for (std::size_t i = work.size(); i-- > 0;) {
                const std::uint64_t cur = (rem << 32) | work[i];
                work[i] = static_cast<std::uint32_t>(cur / 1000000000u);
                rem = cur % 1000000000u;
            }
            chunks.push_back(static_cast<std::uint32_t>(rem));
            while (!work.empty() && work.back() == 0) work.pop_back();
        }
        if (chunks.empty()) return "0";
        std::string out = std::to_string(chunks.back());
        for (std::size_t i = chunks.size() - 1; i-- > 0;) {
            const std::string part = std::to_string(chunks[i]);
            out.append(9 - part.size(), '0');
            out += part;
        }
        return out;
    }

private:
    void Trim() {
        while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    }
    std::vector<std::uint32_t> limbs_;
};

struct Pattern {
    unsigned intDigits = 0;
    unsigned decimals = 0;
};

Pattern ParsePattern(std::string_view pattern) {
    Pattern p;
    std::size_t i = 0;
    while (i < pattern.size() && pattern[i] == '0') ++p.intDigits, ++i;
    if (i < pattern.size() && pattern[i] == '.') {
        ++i;
        while (i < pattern.size() && pattern[i] == '0') ++p.decimals, ++i;
    }
    if (i != pattern.size()) throw std::invalid_argument("unsupported number pattern");
    return p;
}

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The digits of round(mantissa · 2^exp2 · 10^decimals), half away from zero, where every
// step fits in 128 bits; none where it does not.
std::optional<std::string> SmallDigits(std::uint64_t mantissa, int exp2, unsigned decimals) {
    using U128 = unsigned __int128;
    if (decimals > 19) return std::nullopt;
    U128 n = mantissa;
    for (unsigned i = 0; i < decimals; ++i) n *= 10;  // below 2^64 · 10^19 < 2^128
    if (exp2 >= 0) {
        if (exp2 >= 128 || (n >> (127 - exp2)) != 0) return std::nullopt;
        n <<= exp2;
    } else {
        const auto shift = static_cast<unsigned>(-exp2);
        if (shift >= 128) return std::nullopt;
        const bool roundUp = ((n >> (shift - 1)) & 1) != 0;
        n >>= shift;
        if (roundUp) ++n;
    }
    char buffer[40];
    char* end = buffer + sizeof buffer;
    char* at = end;
    do {
        *--at = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    } while (n != 0);
    return std::string(at, end);
}

// The digits laid out by the pattern: zeros in front up to its places, the point, the sign.
std::string Layout(std::string digits, const Pattern& p, bool negative) {
    const bool isZero = digits == "0";
    // At least one digit before the point, even for a pattern without integer zeros.
    const std::size_t minDigits = std::max<std::size_t>(p.intDigits, 1) + p.decimals;
    if (digits.size() < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    if (p.decimals != 0) digits.insert(digits.size() - p.decimals, 1, '.');
    return (negative && !isZero) ? "-" + digits : digits;
}

}  // namespace

std::string FormatSignificant(Extended value, int digits) {
    if (std::isnan(value)) throw FloatError(FloatFault::InvalidOperation);
    if (std::isinf(value)) throw FloatError(FloatFault::Overflow);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return std::string(buffer, result.ptr);
}

std::string SignificantText(bool negative, std::string_view digits, long exponent) {
    std::string d(digits);
    while (!d.empty() && d.back() == '0') d.pop_back();
    if (d.empty()) return "0";
    const auto precision = static_cast<long>(digits.size());
    std::string out = negative ? "-" : "";
    const auto size = static_cast<long>(d.size());
    if (exponent < -4 || exponent >= precision) {  // as printf's %g decides
        out += d.substr(0, 1);
        if (size > 1) out += "." + d.substr(1);
        const long magnitude = exponent < 0 ? -exponent : exponent;
        out += exponent < 0 ? "e-" : "e+";
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + d;
    } else if (size <= exponent + 1) {
        out += d + std::string(static_cast<std::size_t>(exponent + 1 - size), '0');
    } else {
        out += d.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
               d.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
}

std::string FormatFloat(std::string_view pattern, Extended value) {
    const Pattern p = ParsePattern(pattern);
    if (std::isnan(value)) throw FloatError(FloatFault::InvalidOperation);
    if (std::isinf(value)) throw FloatError(FloatFault::Overflow);

    // value = mantissa * 2^exponent with a 64-bit integer mantissa.
    const bool negative = std::signbit(value);
    int exp2 = 0;
    const Extended frac = std::frexp(std::fabs(value), &exp2);  // [0.5, 1)
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(frac, 64));
    exp2 -= 64;

    // Most values fit in 128 bits once scaled: written without the long arithmetic.
    if (std::optional<std::string> digits = SmallDigits(mantissa, exp2, p.decimals))
        return Layout(*digits, p, negative);

    BigUnsigned n(mantissa);
    n.MulPow10(p.decimals);
    if (exp2 >= 0) {
        n.ShiftLeft(static_cast<unsigned>(exp2));
    } else {
        const auto shift = static_cast<unsigned>(-exp2);
        const bool roundUp = n.Bit(shift - 1);  // fraction >= one half: away from zero
        n.ShiftRight(shift);
        if (roundUp) n.Increment();
    }

    return Layout(n.ToDecimal(), p, negative);
}

namespace {
// StrToFloat without raising: false when the text does not read.
bool TryStrToFloat(std::string_view text, Extended& value) {
    std::size_t i = 0, end = text.size();
    while (i < end && text[i] == ' ') ++i;
    while (end > i && text[end - 1] == ' ') --end;

    std::string clean;
    clean.reserve(end - i);
    if (i < end && (text[i] == '+' || text[i] == '-')) clean += text[i++];
    bool digits = false, point = false;
    for (; i < end; ++i) {
        if (IsDigit(text[i])) {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        clean += text[i];
    }
    if (!digits) return false;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        clean += text[i++];
        if (i < end && (text[i] == '+' || text[i] == '-')) clean += text[i++];
        bool expDigits = false;
        for (; i < end && IsDigit(text[i]); ++i) {
            expDigits = true;
            clean += text[i];
        }
        if (!expDigits) return false;
    }
    if (i != end) return false;

    errno = 0;
    char* stop = nullptr;
    const Extended v = strtold_l(clean.c_str(), &stop, CLocale());
    if (stop != clean.c_str() + clean.size()) return false;
    if (errno == ERANGE && std::isinf(v)) return false;  // beyond the extended range
    value = v;
    return true;
}

}  // namespace

Extended StrToFloat(std::string_view text) {
    Extended v = 0;
    if (!TryStrToFloat(text, v)) throw ConvertError(texts::Format1(texts::kNotAFloat, std::string(text)));
    return v;
}

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    for (const char ch : text)
        if (ch != ' ') out += ch;
    return out;
}

}  // namespace trigolo
