#pragma once
// UTF-8 to and from code points: the one converter the core uses. A malformed or cut
// sequence reads as U+FFFD, one per byte, so no input is ever dropped or misread as ASCII.
#include <string>
#include <string_view>

namespace trigolo {

std::u32string ToUtf32(std::string_view utf8);
std::string ToUtf8(std::u32string_view text);

}  // namespace trigolo
