#pragma once
// Windows as data: one row per control (name, kind, place, caption, tab order, font), built
// in one loop; the tab order is chained parent by parent.
#include <QWidget>
#include <map>
#include <span>
#include <stdexcept>
#include <string>

#include "runtime/tcolor.h"

class QFont;

namespace trigolo {

enum class ControlKind {
    Panel,
    Label,
    Picture,
    UpDownVertical,
    UpDownHorizontal,
    Memo,
    CloseButton,
    OkButton,
    Button,
    CheckBox,
    Edit,
    MaskEdit,
    Frame,
    Line,
    NoxPanel
};

// A layout's font: one installed family stands in for every face the layout names.
struct FontSpec {
    int pixelSize = 11;  // "8 points" at 96 dpi
    bool bold = false;
    TColor color = clBlack;
};

struct ControlSpec {
    const char* name;
    ControlKind kind;
    const char* parent;            // nullptr: the window itself
    int left, top, width, height;  // width, height 0: sized to the content
    const char* caption;           // a memo's lines are separated by "\n"; a mask edit's text
    int tabOrder;                  // -1: not a tab stop
    FontSpec font;
    int tag = 0;
    TColor color = clBtnFace;    // background of panels and memos
    const char* mask = nullptr;  // a mask edit's mask
};

// What a screen reader says of a control: its name and a description.
struct AccessibleSpec {
    const char* control;
    const char* name;
    const char* description;
};

using ControlMap = std::map<std::string, QWidget*>;

// A layout table that names a control it lacks, or gives it another kind than the window
// expects: a fault of the program, raised when the window is built.
class LayoutError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The control of that name as the kind the window uses it as; LayoutError otherwise.
template <class T>
T* Bind(const ControlMap& controls, const std::string& name) {
    const auto it = controls.find(name);
    if (it == controls.end()) throw LayoutError("the layout has no control \"" + name + "\"");
    T* typed = qobject_cast<T*>(it->second);
    if (!typed)
        throw LayoutError("control \"" + name + "\" is a " + it->second->metaObject()->className() + ", not a " +
                          T::staticMetaObject.className());
    return typed;
}

// Gives the controls their accessible names and descriptions.
void ApplyAccessibility(const ControlMap& controls, std::span<const AccessibleSpec> texts);

// The installed font that stands in for a face of a layout.
QFont LayoutFont(const FontSpec& font);

// When labels sized to their text are measured. Measuring text loads its face (fontconfig,
// FreeType), which a window can leave to its first paint. Until FitLabels, such a label spans
// to its parent's edge with its text at the top left (a pixel or so above where it ends up).
enum class LabelSizing { Now, Later };

// Creates every control of a layout on the form, in the table's order, then chains the tab
// order parent by parent. Returns the controls by name.
ControlMap BuildControls(QWidget* form, std::span<const ControlSpec> layout, LabelSizing sizing = LabelSizing::Now);

// Sizes the layout's labels that are sized to their text (made with LabelSizing::Later).
void FitLabels(const ControlMap& controls, std::span<const ControlSpec> layout);

}  // namespace trigolo
