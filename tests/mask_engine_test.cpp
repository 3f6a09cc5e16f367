#include <gtest/gtest.h>

#include "runtime/mask_engine.h"
#include "runtime/utf8.h"

using namespace trigolo;

namespace {
constexpr const char* kStartMask = "00.000;1;_";
constexpr const char* kDecimalMask = "00.000000000;1;_";
constexpr const char* kDmsMask = "!90°00'00''00;1;_";

// Keys as a string: digits and letters type, '<' is Backspace, '>' Delete, '|' Home.
void Keys(MaskEngine& e, std::string_view keys, int* beeps = nullptr) {
    for (char32_t k : ToUtf32(keys)) {
        bool ok = true;
        if (k == '<') ok = e.Backspace();
        else if (k == '>') ok = e.Delete();
        else if (k == '|') e.SetCaret(0);
        else ok = e.Type(k);
        if (!ok && beeps) ++*beeps;
    }
}
}  // namespace

TEST(EditMask, LengthsAndPlaces) {
    EXPECT_EQ(6u, EditMask(kStartMask).MaxLength());
    EXPECT_EQ(12u, EditMask(kDecimalMask).MaxLength());
    EXPECT_EQ(12u, EditMask(kDmsMask).MaxLength());  // "!" takes no place
    EXPECT_TRUE(EditMask(kDmsMask).BlanksLeft());
    EXPECT_EQ(EditMask::Place::OptionalDigit, EditMask(kDmsMask).PlaceAt(0));
}

TEST(MaskEngine, AssignedTextsAreFittedGroupByGroup) {
    struct Row {
        const char* mask;
        const char* assigned;
        const char* text;
        const char* display;
    };
    const Row rows[] = {
        {kStartMask, "", "  .   ", "__.___"},
        {kStartMask, "  .   ", "  .   ", "__.___"},
        {kStartMask, "36.869897646", "36.869", "36.869"},  // cut, not rounded
        {kStartMask, "05.000000000", "05.000", "05.000"},
        {kStartMask, "4", "4 .   ", "4_.___"},
        {kStartMask, "123.4", "12.4  ", "12.4__"},
        {kStartMask, "ab.c5", "  . 5 ", "__._5_"},  // refused characters become blanks
        {kDecimalMask, "36.869", "36.869      ", "36.869______"},
        {kDecimalMask, "12.345678901", "12.345678901", "12.345678901"},
        {kDmsMask, "36°52'11''63", "36°52'11''63", "36°52'11''63"},
        {kDmsMask, "5°3'0''7", " 5° 3' 0'' 7", "_5°_3'_0''_7"},       // blanks gather at the left
        {kDmsMask, "123°4567'1''2", "23°67' 1'' 2", "23°67'_1''_2"},  // long groups keep their end
        {kDmsMask, "", "  °  '  ''  ", "__°__'__''__"},
    };
    for (const auto& r : rows) {
        MaskEngine e(r.mask);
        e.SetText(r.assigned);
        EXPECT_EQ(r.text, e.Text()) << r.mask << " <- " << r.assigned;
        EXPECT_EQ(r.display, e.DisplayText()) << r.mask << " <- " << r.assigned;
    }
}

TEST(MaskEngine, TypingFillsDigitPlacesAndSkipsLiterals) {
    struct Row {
        const char* mask;
        const char* keys;
        const char* text;
        const char* display;
        std::size_t caret;
        int beeps;
    };
    const Row rows[] = {
        {kStartMask, "4", "4 .   ", "4_.___", 1, 0},
        {kStartMask, "12345", "12.345", "12.345", 6, 0},
        {kStartMask, "123456", "12.345", "12.345", 6, 1},          // no place left
        {kStartMask, "1a2", "12.   ", "12.___", 3, 1},             // a letter at a digit place is refused
        {kStartMask, "1.2", " 1.2  ", "_1.2__", 4, 0},             // the point moves on; 1 stays one
        {kDmsMask, "5°7'", " 5° 7'  ''  ", "_5°_7'__''__", 6, 0},  // so do degrees and minutes
        {kStartMask, "1,2", " 1.2  ", "_1.2__", 4, 0},             // a comma is the point
        {kDecimalMask, "12,5", "12.5        ", "12.5________", 4, 0},
        {kDmsMask, "5,", "5 °  '  ''  ", "5_°__'__''__", 1, 1},  // refused, as the point is
        {kStartMask, "12.3", "12.3  ", "12.3__", 4, 0},          // the point after the skip is taken
        {kStartMask, "12<", "1 .   ", "1_.___", 1, 0},           // Backspace blanks, literals stay
        {kStartMask, "123<<", "1 .   ", "1_.___", 1, 0},         // Backspace steps over the point
        {kStartMask, "123|>", " 2.3  ", "_2.3__", 0, 0},         // Delete blanks the place at the caret
        {kStartMask, "123|9", "92.3  ", "92.3__", 1, 0},         // overtyping
        {kDmsMask, "365211", "36°52'11''  ", "36°52'11''__", 10, 0},
        {kDmsMask, " 5", " 5°  '  ''  ", "_5°__'__''__", 3, 0},  // the optional place takes a blank
        {kDmsMask, "x", "  °  '  ''  ", "__°__'__''__", 0, 1},
        {kDmsMask, "5°3", " 5°3 '  ''  ", "_5°3_'__''__", 4, 0},  // under "!" the left group's blanks gather left
        {kDmsMask, "5'", "5 °  '  ''  ", "5_°__'__''__", 1, 1},   // only the next literal moves on
    };
    for (const auto& r : rows) {
        MaskEngine e(r.mask);
        int beeps = 0;
        Keys(e, r.keys, &beeps);
        EXPECT_EQ(r.text, e.Text()) << r.mask << " keys " << r.keys;
        EXPECT_EQ(r.display, e.DisplayText()) << r.mask << " keys " << r.keys;
        EXPECT_EQ(r.caret, e.Caret()) << r.mask << " keys " << r.keys;
        EXPECT_EQ(r.beeps, beeps) << r.mask << " keys " << r.keys;
    }
}

TEST(MaskEngine, SelectionsAndPastes) {
    MaskEngine e(kDecimalMask);
    e.SetText("12.345678901");
    e.Select(1, 4);  // "2.34" selected: typing replaces it, the point stays
    EXPECT_TRUE(e.Type('7'));
    EXPECT_EQ("17.  5678901", e.Text());
    e.Select(0, 12);
    EXPECT_TRUE(e.Backspace());
    EXPECT_EQ("  .         ", e.Text());
    EXPECT_TRUE(e.Paste("36.87"));  // the pasted point meets the mask's own
    EXPECT_EQ("36.87       ", e.Text());
    e.SetCaret(0);
    EXPECT_FALSE(e.Paste("x9y"));  // refused characters are left out, with a beep
    EXPECT_EQ("96.87       ", e.Text());
    e.SetCaret(10);
    EXPECT_FALSE(e.Paste(std::string(100000, '5')));  // stops at the end
    EXPECT_EQ("96.87     55", e.Text());
    EXPECT_EQ(12u, e.Caret());
}

TEST(MaskEngine, EscapeRestoresTheTextHeldOnEntry) {
    MaskEngine e(kStartMask);
    e.SetText("36.869");
    e.Enter();
    EXPECT_FALSE(e.Escape());  // nothing changed
    Keys(e, "|45");
    EXPECT_EQ("45.869", e.Text());
    EXPECT_TRUE(e.Escape());
    EXPECT_EQ("36.869", e.Text());
    EXPECT_FALSE(e.Modified());
}

TEST(MaskEngine, ANewMaskRefitsTheOldDigits) {
    MaskEngine e(kStartMask);
    e.SetText("36.869");
    e.SetMask(kDecimalMask);
    EXPECT_EQ("36.869      ", e.Text());
    e.SetMask(kDmsMask);
    EXPECT_EQ(12u, e.Text().size() - 1);  // twelve characters, the degree sign two bytes
    e.SetText("36°52'08''40");
    EXPECT_EQ("36°52'08''40", e.Text());
}
