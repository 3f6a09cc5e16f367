#include "platform/german_texts.h"

namespace trigolo::texts {

std::string Format1(const std::string& pattern, const std::string& arg) {
    std::string out = pattern;
    if (auto pos = out.find("%s"); pos != std::string::npos) out.replace(pos, 2, arg);
    return out;
}

std::string WithFullStop(const std::string& text) {
    if (text.empty()) return text;
    // UTF-8: a trailing multi-byte character stands for a letter above '.'.
    const auto last = static_cast<unsigned char>(text.back());
    if (last > static_cast<unsigned char>('.')) return text + ".";
    return text;
}

}  // namespace trigolo::texts
