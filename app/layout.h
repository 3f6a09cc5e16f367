#pragma once
// The main window's layout as data: one row per control, built in one loop.
#include <map>
#include <span>
#include <string>

#include "platform/tcolor.h"

class QFont;
class QWidget;

namespace trigolo {

enum class ControlKind { Panel, Label, Picture, UpDownVertical, UpDownHorizontal, Memo, CloseButton, Button, CheckBox, Edit, AngleEdit };

enum class FontFace { Default, SansSerif, Arial, BankGothic, Greek };

struct FontSpec {
    FontFace face = FontFace::Default;
    int pixelSize = 11;  // "8 points" at 96 dpi
    bool bold = false;
    TColor color = clBlack;
};

struct ControlSpec {
    const char* name;
    ControlKind kind;
    const char* parent;  // nullptr: the window itself
    int left, top, width, height;  // width, height 0: sized to the content
    const char* caption;
    int tabOrder;  // -1: not a tab stop
    FontSpec font;
    int tag = 0;
    TColor color = clBtnFace;  // background of panels and memos
};

std::span<const ControlSpec> MainWindowLayout();

// The angle fields' masks: as designed, then decimal degrees and degrees-minutes-seconds
// once the notation has been switched.
inline constexpr const char* kDesignedAngleMask = "00.000;1;_";
inline constexpr const char* kDecimalAngleMask = "00.000000000;1;_";
inline constexpr const char* kDmsAngleMask = "!90°00'00''00;1;_";

// The installed font that stands in for a face of the layout.
QFont LayoutFont(const FontSpec& spec);

// The help text of the memo, one entry per line.
std::span<const char* const> HelpText();

// Creates every control of a layout on the form, in the table's order, then chains the tab
// order parent by parent. Returns the controls by name.
std::map<std::string, QWidget*> BuildControls(QWidget* form, std::span<const ControlSpec> layout);

}  // namespace trigolo
