#pragma once
// UTF-8 to and from code points: the one converter the program uses, strict as the standard
// asks. Each malformed sequence (overlong forms, encoded surrogates, stray continuation bytes,
// cut sequences) reads as one U+FFFD, so no input is ever misread as a digit or a "°".
#include <string>
#include <string_view>

namespace trigolo {

std::u32string ToUtf32(std::string_view utf8);
// Code points that no UTF-8 can hold (surrogates, beyond U+10FFFF) are written as U+FFFD.
std::string ToUtf8(std::u32string_view text);
// The text with each malformed sequence replaced by U+FFFD: always valid UTF-8.
std::string ValidUtf8(std::string_view text);

}  // namespace trigolo
