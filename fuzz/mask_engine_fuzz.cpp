// Random edit sequences on the mask engine: after every step the text must still fit its
// mask (literals in place, digits or blanks at digit places) and the caret stay inside.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/mask_engine.h"
#include "runtime/utf8.h"

using namespace trigolo;

namespace {
// Both picks from this table use % 3, so a new mask is reached only when those divisors change
// with it.
const char* const kMasks[] = {"00.000;1;_", "00.000000000;1;_", "!90°00'00''00;1;_"};

// Sizes and positions are compared in code points, not bytes, because the degree sign takes two
// bytes in UTF-8. A caret equal to the text's size is allowed: it stands after the last character.
void Check(const MaskEngine& e) {
    const std::u32string text = ToUtf32(e.Text());
    const EditMask& m = e.Mask();
    if (text.size() != m.MaxLength() || e.Caret() > text.size()) std::abort();
    if (e.SelectionStart() + e.SelectionLength() > text.size()) std::abort();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (m.IsLiteral(i) ? text[i] != m.LiteralAt(i) : !(text[i] == U' ' || (text[i] >= U'0' && text[i] <= U'9')))
            std::abort();
    }
    if (ToUtf32(e.DisplayText()).size() != text.size()) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::size_t i = 0;
    MaskEngine e(kMasks[data[i++] % 3]);
    // Cuts n to the bytes that remain, so a short input yields a shorter or empty string. Needs i
    // <= size, or size - i would wrap.
    auto take = [&](std::size_t n) {
        std::string s(reinterpret_cast<const char*>(data + i), std::min(n, size - i));
        i += s.size();
        return s;
    };
    while (i < size) {
        const std::uint8_t op = data[i++];
        // Only peeked at: operations that ignore arg leave it as the next operation. Bytes 2, 14
        // mean Backspace, then 14 % 10 = 4, a Select.
        const std::uint8_t arg = i < size ? data[i] : 0;
        switch (op % 10) {
            case 0: e.Type(static_cast<char32_t>(arg)), ++i; break;
            case 1: {
                const std::u32string c = ToUtf32(take(arg % 4 + 1));
                if (!c.empty()) e.Type(c[0]);
                break;
            }
            case 2: e.Backspace(); break;
            case 3: e.Delete(); break;
            case 4: {
                // The range is not fitted to the text first, so the engine itself has to keep the
                // selection inside.
                const std::size_t start = arg % 16, length = i + 1 < size ? data[i + 1] % 16 : 0;
                i += 2;
                e.Select(start, length);
                break;
            }
            case 5: e.Paste(take(arg % 32 + 1)), ++i; break;
            case 6: e.SetText(take(arg % 32 + 1)), ++i; break;
            case 7: e.Escape(); break;
            case 8: e.SetMask(kMasks[arg % 3]), ++i; break;
            case 9: e.Enter(); break;
        }
        // Checking after each operation makes the abort point at the first one that broke a rule.
        Check(e);
    }
    return 0;
}
