#pragma once
// The masked-edit language and its editing rules, free of any toolkit: the engine holds the
// text and the caret; a widget forwards keys to it and shows DisplayText().
//
// A mask is "pattern;keep-literals;blank". In the pattern "0" is a digit place, "9" a digit
// place that may stay empty, a leading "!" gathers the empty places of a group at its left
// when a text is fitted, every other character is a literal. Groups are the runs of digit
// places between literals. Text() reads empty places as spaces and, with keep-literals 1,
// includes the literals; DisplayText() shows empty places as the blank character.
#include <string>
#include <string_view>
#include <vector>

namespace trigolo {

class EditMask {
public:
    enum class Place { Digit, OptionalDigit, Literal };

    explicit EditMask(std::string_view mask);

    std::size_t MaxLength() const { return places_.size(); }
    Place PlaceAt(std::size_t i) const { return places_[i]; }
    char32_t LiteralAt(std::size_t i) const { return literals_[i]; }
    bool IsLiteral(std::size_t i) const { return places_[i] == Place::Literal; }
    bool Accepts(std::size_t i, char32_t c) const;
    bool BlanksLeft() const { return blanksLeft_; }
    bool KeepLiterals() const { return keepLiterals_; }
    char32_t Blank() const { return blank_; }
    const std::string& Source() const { return source_; }
    // A decimal comma typed or pasted reads as the point where the mask has a point and no
    // comma, as it does in a length field; every other character is itself.
    char32_t Typed(char32_t c) const { return c == U',' && commaIsPoint_ ? U'.' : c; }

    // Fits a text to the mask group by group: a group of the text that is too long keeps its
    // first characters (its last under "!"), a short one is padded with blanks at its end
    // (at its start under "!"). Characters a place refuses become blanks.
    std::u32string Fit(std::u32string_view text) const;

private:
    std::string source_;
    std::vector<Place> places_;
    std::u32string literals_;  // the literal at each place, 0 at digit places
    bool blanksLeft_ = false, keepLiterals_ = true, commaIsPoint_ = false;
    char32_t blank_ = U'_';
};

class MaskEngine {
public:
    explicit MaskEngine(std::string_view mask);

    // A new mask keeps the old digits, refitted; the caret goes to the start.
    void SetMask(std::string_view mask);
    const EditMask& Mask() const { return mask_; }

    // UTF-8 in and out. SetText is the program's: the caret goes to the start and the text
    // does not count as modified.
    void SetText(std::string_view text);
    // A text the user put there some other way (a context menu, undo): fitted to the mask,
    // modified when it differs, the caret left at the given place.
    void EditText(std::string_view text, std::size_t caret);
    std::string Text() const;
    std::string DisplayText() const;
    std::size_t Length() const { return places_.size(); }

    std::size_t Caret() const { return caret_; }
    std::size_t SelectionStart() const { return selStart_; }
    std::size_t SelectionLength() const { return selLength_; }
    // Selects [start, start + length) and puts the caret at its end (clamped to the text).
    void Select(std::size_t start, std::size_t length);
    void SetCaret(std::size_t position) { Select(position, 0); }

    // Editing. Each returns false where the platform beeps: the character (or a character
    // of the pasted text) was refused. A refused key changes nothing.
    bool Type(char32_t key);
    bool Backspace();
    bool Delete();
    bool Paste(std::string_view text);

    // Focus: the text on entry is kept for Escape.
    void Enter();
    bool Modified() const { return modified_; }
    // Restores the text held on entry when it was modified; true when it did.
    bool Escape();

private:
    bool BlankSelection();
    std::size_t NextInputPlace(std::size_t from) const;

    EditMask mask_;
    std::u32string places_;  // one character per place; U' ' for an empty place
    std::size_t caret_ = 0, selStart_ = 0, selLength_ = 0;
    std::u32string entry_;
    bool modified_ = false;
};

}  // namespace trigolo
