/*
 * Keeps a text in the shape of a mask while it is typed, pasted or set. EditMask turns the mask
 * into one entry per place, and its Fit lays a whole text over those places; MaskEngine holds the
 * fitted text, the caret and the selection. Whole texts go through Fit and single keys through
 * Type, which Paste calls for its characters, so the text has the mask's length and its literals
 * stay put. Enter must come before the edits that Escape is to undo.
 */
#include "runtime/mask_engine.h"

#include <algorithm>

#include "runtime/utf8.h"

namespace trigolo {

// ---- EditMask --------------------------------------------------------------------------

EditMask::EditMask(std::string_view mask) : source_(mask) {
    const std::u32string m = ToUtf32(mask);
    // The pattern ends at the first ";" that is followed by the flag and the blank.
    std::size_t end = m.size();
    // Read from the end: in "00.00;1;_" the pattern stops at index 5, the flag is at 6 and the
    // blank at 8. Without such a tail the whole text is pattern and the defaults hold: literals
    // kept, "_" as blank.
    if (m.size() >= 4 && m[m.size() - 2] == U';' && m[m.size() - 4] == U';') {
        end = m.size() - 4;
        keepLiterals_ = m[m.size() - 3] != U'0';
        blank_ = m[m.size() - 1];
    }
    std::size_t i = 0;
    if (i < end && m[i] == U'!') blanksLeft_ = true, ++i;
    for (; i < end; ++i) {
        // The 0 at digit places keeps literals_ and places_ in step, so one index serves both.
        if (m[i] == U'0') places_.push_back(Place::Digit), literals_ += char32_t{0};
        else if (m[i] == U'9') places_.push_back(Place::OptionalDigit), literals_ += char32_t{0};
        else places_.push_back(Place::Literal), literals_ += m[i];
    }
    commaIsPoint_ = literals_.find(U'.') != std::u32string::npos && literals_.find(U',') == std::u32string::npos;
}

bool EditMask::Accepts(std::size_t i, char32_t c) const {
    if (i >= places_.size()) return false;
    switch (places_[i]) {
        case Place::Digit: return c >= U'0' && c <= U'9';
        // A space may be typed into an optional place; a "0" place refuses it.
        case Place::OptionalDigit: return (c >= U'0' && c <= U'9') || c == U' ';
        case Place::Literal: return c == literals_[i];
    }
    return false;
}

// Walks mask and text together, one run of literals or digit places at a time. On "!99.99" the
// text "4.5" gives " 4. 5", without the "!" it gives "4 .5 ". The result has exactly one character
// per place, whatever the text.
std::u32string EditMask::Fit(std::u32string_view text) const {
    std::u32string out(places_.size(), U' ');
    std::size_t i = 0;  // place
    std::size_t t = 0;  // text position
    while (i < places_.size()) {
        if (IsLiteral(i)) {
            // A run of literals separates groups; the text's group ends where it appears.
            std::size_t runEnd = i;
            while (runEnd < places_.size() && IsLiteral(runEnd)) out[runEnd] = literals_[runEnd], ++runEnd;
            const std::u32string_view run = std::u32string_view(literals_).substr(i, runEnd - i);
            // A literal run missing from the text is written all the same but uses up none of it,
            // so "12" still fits "(00)".
            if (t < text.size() && text.substr(t, run.size()) == run) t += run.size();
            i = runEnd;
            continue;
        }
        std::size_t groupEnd = i;
        while (groupEnd < places_.size() && !IsLiteral(groupEnd)) ++groupEnd;
        // The text's group: up to the next literal run of the mask.
        std::size_t textEnd = text.size();
        if (groupEnd < places_.size()) {
            std::size_t runEnd = groupEnd;
            while (runEnd < places_.size() && IsLiteral(runEnd)) ++runEnd;
            const std::u32string_view run = std::u32string_view(literals_).substr(groupEnd, runEnd - groupEnd);
            const std::size_t found = text.find(run, t);
            // Without the literal the group takes all the remaining text and is cut to its width:
            // "12345" on "00.00" gives "12" before the point and blanks after it.
            if (found != std::u32string_view::npos) textEnd = found;
        }
        std::u32string_view group = text.substr(t, textEnd - t);
        const std::size_t width = groupEnd - i;
        if (group.size() > width) group = blanksLeft_ ? group.substr(group.size() - width) : group.substr(0, width);
        const std::size_t first = blanksLeft_ ? groupEnd - group.size() : i;
        for (std::size_t k = 0; k < group.size(); ++k) {
            const char32_t c = group[k];
            if (c >= U'0' && c <= U'9') out[first + k] = c;
        }
        t = textEnd;
        i = groupEnd;
    }
    return out;
}

// ---- MaskEngine ------------------------------------------------------------------------

MaskEngine::MaskEngine(std::string_view mask) : mask_(mask), places_(mask_.Fit(U"")) {}

void MaskEngine::SetMask(std::string_view mask) {
    const std::u32string old = places_;
    mask_ = EditMask(mask);
    // The old text still holds the old literals; Fit reads them by the new mask. The entry text is
    // left as it was until Escape refits it.
    places_ = mask_.Fit(old);
    Select(0, 0);
}

void MaskEngine::SetText(std::string_view text) {
    places_ = mask_.Fit(ToUtf32(text));
    Select(0, 0);
}

void MaskEngine::EditText(std::string_view text, std::size_t caret) {
    std::u32string typed = ToUtf32(text);
    // Must precede Fit, which looks for the mask's own literal: on "99.99" the untranslated "4,5"
    // would be one group, cut to "4,", and the 5 would be lost.
    for (char32_t& c : typed) c = mask_.Typed(c);
    const std::u32string fitted = mask_.Fit(typed);
    if (fitted != places_) places_ = fitted, modified_ = true;
    Select(caret, 0);
}

std::string MaskEngine::Text() const {
    if (mask_.KeepLiterals()) return ToUtf8(places_);
    std::u32string out;
    for (std::size_t i = 0; i < places_.size(); ++i)
        if (!mask_.IsLiteral(i)) out += places_[i];
    return ToUtf8(out);
}

std::string MaskEngine::DisplayText() const {
    std::u32string out = places_;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (!mask_.IsLiteral(i) && out[i] == U' ') out[i] = mask_.Blank();
    return ToUtf8(out);
}

void MaskEngine::Select(std::size_t start, std::size_t length) {
    selStart_ = std::min(start, places_.size());
    // Relies on selStart_ being clamped first; otherwise the subtraction could wrap round.
    selLength_ = std::min(length, places_.size() - selStart_);
    caret_ = selStart_ + selLength_;
}

// Returns the text's length when no digit place follows, so callers must test the result before
// indexing.
std::size_t MaskEngine::NextInputPlace(std::size_t from) const {
    while (from < places_.size() && mask_.IsLiteral(from)) ++from;
    return from;
}

// Empties the selected digit places without closing the gap, since places have fixed positions.
// The result says whether there was a selection, even one of literals alone, so Backspace and
// Delete know if they are done.
bool MaskEngine::BlankSelection() {
    if (selLength_ == 0) return false;
    for (std::size_t i = selStart_; i < selStart_ + selLength_; ++i)
        if (!mask_.IsLiteral(i) && places_[i] != U' ') places_[i] = U' ', modified_ = true;
    Select(selStart_, 0);
    return true;
}

bool MaskEngine::Type(char32_t key) {
    const char32_t c = mask_.Typed(key);
    std::size_t at = NextInputPlace(selLength_ != 0 ? selStart_ : caret_);
    // The literal the caret has just skipped, typed as well: taken, nothing changes.
    if (selLength_ == 0 && at > 0 && mask_.IsLiteral(at - 1) && mask_.LiteralAt(at - 1) == c && !mask_.Accepts(at, c))
        return true;
    // The selection is blanked further down, once the key is known to be taken, so that a refused
    // key leaves it alone.
    if (at < places_.size() && !mask_.Accepts(at, c)) {
        // The next literal typed where a digit goes moves on past it: "4" "." "5" gives
        // " 4.5", not "45.".
        std::size_t lit = at;
        while (lit < places_.size() && !mask_.IsLiteral(lit)) ++lit;
        if (lit < places_.size() && mask_.LiteralAt(lit) == c) {
            // Comes before the gathering, so that selected digits are not carried along as part of
            // the group.
            BlankSelection();
            {
                // The group just left gathers its blanks at its left end, so what was typed
                // keeps its value: "4" "." gives " 4.", not "4 ." (forty).
                std::size_t first = at;
                while (first > 0 && !mask_.IsLiteral(first - 1)) --first;
                std::u32string digits;
                for (std::size_t i = first; i < lit; ++i)
                    if (places_[i] != U' ') digits += places_[i];
                // Exactly as long as the group it replaces, so the literals behind it do not move.
                // This happens with or without "!" in the mask.
                const std::u32string group = std::u32string(lit - first - digits.size(), U' ') + digits;
                if (places_.compare(first, group.size(), group) != 0)
                    places_.replace(first, group.size(), group), modified_ = true;
            }
            Select(NextInputPlace(lit + 1), 0);
            return true;
        }
        return false;
    }
    // The caret is behind the last digit place: the mask is full in that direction and the key is
    // refused.
    if (at >= places_.size()) return false;
    BlankSelection();
    if (places_[at] != c) places_[at] = c, modified_ = true;
    caret_ = NextInputPlace(at + 1);
    selStart_ = caret_, selLength_ = 0;
    return true;
}

bool MaskEngine::Backspace() {
    if (BlankSelection()) return true;
    // Steps left over literals to the nearest digit place: with the caret at 3 in " 4.  " the 4 at
    // place 1 is blanked and the caret stays there.
    std::size_t at = caret_;
    while (at > 0 && mask_.IsLiteral(at - 1)) --at;
    // No digit place lies to the left; the key still counts as taken.
    if (at == 0) {
        caret_ = selStart_ = 0;
        return true;
    }
    --at;
    if (places_[at] != U' ') places_[at] = U' ', modified_ = true;
    Select(at, 0);
    return true;
}

bool MaskEngine::Delete() {
    if (BlankSelection()) return true;
    // Blanks the next digit place at or after the caret; the caret stays and the digits behind do
    // not move up.
    const std::size_t at = NextInputPlace(caret_);
    if (at < places_.size() && places_[at] != U' ') places_[at] = U' ', modified_ = true;
    return true;
}

bool MaskEngine::Paste(std::string_view text) {
    // Place by place, as if typed: refused characters are left out, the next literal moves
    // on past it, and the paste ends with the last place.
    BlankSelection();
    bool allTaken = true;
    for (char32_t c : ToUtf32(text)) {
        if (NextInputPlace(caret_) >= places_.size()) return false;
        // Type stands first, so that the characters after a refused one are still tried.
        allTaken = Type(c) && allTaken;
    }
    return allTaken;
}

void MaskEngine::Enter() {
    entry_ = places_;
    modified_ = false;
}

bool MaskEngine::Escape() {
    if (!modified_) return false;
    // Fitted again because SetMask may have changed the places since Enter.
    places_ = mask_.Fit(entry_);
    modified_ = false;
    Select(0, 0);
    return true;
}

}  // namespace trigolo
