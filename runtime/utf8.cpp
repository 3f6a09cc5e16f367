#include "runtime/utf8.h"

#include <utf8cpp/utf8.h>

#include <iterator>

namespace trigolo {

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(out), char32_t{0xFFFD});
    return out;
}

std::u32string ToUtf32(std::string_view s) {
    const std::string valid = ValidUtf8(s);
    std::u32string out;
    out.reserve(valid.size());
    utf8::unchecked::utf8to32(valid.begin(), valid.end(), std::back_inserter(out));
    return out;
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        const bool valid = c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
        utf8::append(valid ? c : char32_t{0xFFFD}, out);
    }
    return out;
}

}  // namespace trigolo
