/*
 * Turns a table of control rows into live Qt widgets. BuildControls has Create make each row's
 * widget under its parent, then gives it name, font, position and size and records it by name.
 * Further passes over the same rows chain the keyboard focus order. A parent's row must come
 * before its children's, since the parent is looked up among the widgets already made. Qt parents
 * own the widgets; the returned map only points at them.
 */
#include "app/layout.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <array>
#include <vector>

#include "controls/value_controls.h"
#include "controls/mask_edit.h"
#include "controls/panel.h"
#include "platform/colors.h"
#include "support/maker_settings.h"

namespace trigolo {

namespace {

// Sizes are in pixels: 8 points at 96 dpi are 8 * 96 / 72 = 10.67, rounded to 11.
constexpr FontSpec kBold8{FontFace::SansSerif, 11, true};
constexpr FontSpec kFieldLetter{FontFace::SansSerif, 16, true};
constexpr FontSpec kGreek{FontFace::Greek, 17, true};
constexpr FontSpec kValue{FontFace::Arial, 16, true};
constexpr FontSpec kMaker{FontFace::BankGothic, 13, true, clWhite};
constexpr FontSpec kMemo{FontFace::SansSerif, 11, false, clYellow};
constexpr FontSpec kPlain{};

using K = ControlKind;
// Positions are relative to the parent: TGEdit1 at 50, 32 in TGPanel2, itself at 427, 15, lies at
// 477, 47 in TGPanel1. Tab orders count separately within each parent.
const std::array kMain = {
    ControlSpec{"TGPanel1", K::Panel, nullptr, 0, 0, 752, 339, "", -1, kPlain, 0, clDarkBlue},
    ControlSpec{"Image_Dreieck", K::Picture, "TGPanel1", 13, 15, 400, 218, "", -1, kPlain},
    ControlSpec{"Image2", K::Picture, "TGPanel1", 20, 256, 37, 39, "", -1, kPlain},
    ControlSpec{"Label3", K::Label, "TGPanel1", 61, 257, 0, 0, maker::kNameWords[0], -1, kMaker},
    ControlSpec{"Label10", K::Label, "TGPanel1", 61, 269, 0, 0, maker::kNameWords[1], -1, kMaker},
    ControlSpec{"Label11", K::Label, "TGPanel1", 61, 281, 0, 0, maker::kNameWords[2], -1, kMaker},
    ControlSpec{"TGPanel2", K::Panel, "TGPanel1", 427, 15, 313, 199, "", 0, kPlain},
    ControlSpec{"UpDown", K::UpDownVertical, "TGPanel1", 253, 240, 44, 44, "", 1, kPlain},
    ControlSpec{"LeftRight", K::UpDownHorizontal, "TGPanel1", 208, 240, 40, 44, "", 2, kPlain},
    ControlSpec{"Memo1", K::Memo, "TGPanel1", 429, 231, 313, 89, "", 3, kMemo, 0, clGray},
    ControlSpec{"BitBtn1", K::CloseButton, "TGPanel1", 339, 295, 75, 25, "Exit", 4, kPlain},
    ControlSpec{"Button3", K::Button, "TGPanel1", 23, 304, 153, 25, maker::kHomePageCaption, 5, kPlain},
    // The value panel.
    ControlSpec{"Label1", K::Label, "TGPanel2", 72, 10, 0, 0, "Length", -1, kBold8},
    ControlSpec{"Label2", K::Label, "TGPanel2", 216, 10, 0, 0, "Angle", -1, kBold8},
    ControlSpec{"Label4", K::Label, "TGPanel2", 8, 34, 0, 0, "a", -1, kFieldLetter},
    ControlSpec{"Label5", K::Label, "TGPanel2", 8, 70, 0, 0, "b", -1, kFieldLetter},
    ControlSpec{"Label6", K::Label, "TGPanel2", 8, 102, 0, 0, "c", -1, kFieldLetter},
    ControlSpec{"Label7", K::Label, "TGPanel2", 8, 134, 0, 0, "h", -1, kFieldLetter},
    ControlSpec{"Label8", K::Label, "TGPanel2", 152, 32, 0, 0, "α", -1, kGreek},
    ControlSpec{"Label9", K::Label, "TGPanel2", 152, 70, 0, 0, "β", -1, kGreek},
    ControlSpec{"TGCheckBox1", K::CheckBox, "TGPanel2", 24, 36, 17, 17, "", 0, kPlain, 1},
    ControlSpec{"TGEdit1", K::Edit, "TGPanel2", 50, 32, 90, 27, "", 1, kValue},
    ControlSpec{"TGCheckBox2", K::CheckBox, "TGPanel2", 24, 72, 17, 17, "", 2, kPlain, 2},
    ControlSpec{"TGEdit2", K::Edit, "TGPanel2", 50, 68, 90, 27, "", 3, kValue},
    ControlSpec{"TGCheckBox3", K::CheckBox, "TGPanel2", 24, 104, 17, 17, "", 4, kPlain, 3},
    ControlSpec{"TGEdit3", K::Edit, "TGPanel2", 50, 100, 90, 27, "", 5, kValue},
    ControlSpec{"TGCheckBox4", K::CheckBox, "TGPanel2", 24, 136, 17, 17, "", 6, kPlain, 4},
    ControlSpec{"TGEdit4", K::Edit, "TGPanel2", 50, 132, 90, 27, "", 7, kValue},
    ControlSpec{"TGCheckBox5", K::CheckBox, "TGPanel2", 168, 34, 17, 17, "", 8, kPlain, 5},
    ControlSpec{"TGButton1", K::Button, "TGPanel2", 110, 164, 110, 27, "Calculate", 9, kPlain},
    ControlSpec{"TGCheckBox6", K::CheckBox, "TGPanel2", 170, 72, 17, 17, "", 10, kPlain, 6},
    ControlSpec{"Button2", K::Button, "TGPanel2", 192, 134, 110, 25, "Colors ...", 11, kPlain},
    ControlSpec{"Button1", K::Button, "TGPanel2", 192, 102, 110, 27, "Degree", 12, kPlain},
    ControlSpec{"TGEdit5", K::AngleEdit, "TGPanel2", 192, 32, 102, 27, "  .   ", 13, kValue},
    ControlSpec{"TGEdit6", K::AngleEdit, "TGPanel2", 192, 68, 104, 27, "  .   ", 14, kValue},
};

constexpr std::array<const char*, 5> kHelp = {
    "1. Enter two known values and mark the belonging boxes",
    "2. Click on the \"Calculate\" - Button",
    "",
    "The values for the not marked boxes",
    "will be calculated",
};

// Only size and weight are taken from the spec; its colour reaches the widget through SetColors
// instead.
QFont MakeFont(const FontSpec& spec) {
    // The layout's faces ("MS Sans Serif", "Arial", "BankGothic Md BT", the Symbol font for
    // the Greek letters) are not on Linux; Liberation Sans stands in for all of them (it is
    // metric-compatible with Arial and has the Greek letters), so start-up loads one family.
    QFont font;
    font.setFamilies({"Liberation Sans", "DejaVu Sans"});
    font.setPixelSize(spec.pixelSize);
    font.setBold(spec.bold);
    return font;
}

// Changes a copy of the widget's palette, so roles not named here keep their colours. The caller
// picks the background role because widgets differ: a text edit fills with Base, a label with
// Window.
void SetColors(QWidget* w, QPalette::ColorRole background, TColor back, TColor text) {
    QPalette palette = w->palette();
    palette.setColor(background, ToQColor(back));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(role, ToQColor(text));
    w->setPalette(palette);
}

// Makes the widget and sets what depends on its kind; font and geometry are left to BuildControls.
// A new ControlKind needs its own case, because BuildControls uses the result at once and nullptr
// is no valid answer there.
QWidget* Create(const ControlSpec& spec, QWidget* parent) {
    const QString caption = QString::fromUtf8(spec.caption);
    switch (spec.kind) {
        case K::Panel: {
            auto* panel = new Panel(parent);
            panel->SetColor(spec.color);
            // The outermost panel stays flat; only nested ones such as TGPanel2 get bevels.
            if (spec.parent != nullptr) panel->SetBevels(Bevel::Raised, Bevel::Lowered, true);
            return panel;
        }
        case K::Label: {
            auto* label = new QLabel(caption, parent);
            label->setAttribute(Qt::WA_TranslucentBackground);
            SetColors(label, QPalette::Window, clBtnFace, spec.font.color);
            return label;
        }
        case K::Picture:
        case K::UpDownVertical:
        case K::UpDownHorizontal: {
            // Stand-ins until the picture and the up-down controls exist.
            auto* frame = new QLabel(parent);
            frame->setFrameStyle(QFrame::Box | QFrame::Plain);
            SetColors(frame, QPalette::Window, clDarkBlue, clGray);
            // A QLabel takes no focus by default, so without this the up-downs' tab orders 1 and 2
            // would have no effect.
            if (spec.kind != K::Picture) frame->setFocusPolicy(Qt::TabFocus);
            return frame;
        }
        case K::Memo: {
            auto* memo = new QPlainTextEdit(parent);
            memo->setReadOnly(true);
            // Must follow setReadOnly, which chooses interaction flags of its own; the keyboard
            // flag allows selecting without a mouse.
            memo->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
            QStringList lines;
            for (const char* line : kHelp) lines << QString::fromUtf8(line);
            memo->setPlainText(lines.join('\n'));
            SetColors(memo, QPalette::Base, spec.color, spec.font.color);
            return memo;
        }
        case K::CloseButton:
        case K::Button: {
            auto* button = new QPushButton(caption, parent);
            button->setAutoDefault(true);  // Enter presses a button only while it has the focus
            if (spec.kind == K::CloseButton) {
                // The style's icon comes from the icon theme, whose lookup costs more than the
                // rest of the window: fetch it once the window is up.
                QTimer::singleShot(0, button, [button] {
                    // The button is also the timer's context object, so deleting it first cancels
                    // this call.
                    button->setIcon(button->style()->standardIcon(QStyle::SP_DialogCloseButton));
                });
            }
            return button;
        }
        case K::CheckBox: {
            auto* box = new MarkBox(parent);
            // Tags 1 to 4 belong to the boxes beside a, b, c and h, 5 and 6 to those beside the
            // angles.
            box->Tag = spec.tag;
            return box;
        }
        case K::Edit: return new ValueEdit(caption, parent);
        case K::AngleEdit: {
            auto* edit = new TNOXMaskEdit(QString::fromUtf8(kDesignedAngleMask), parent);
            edit->SetFieldText(caption);
            return edit;
        }
    }
    return nullptr;
}

}  // namespace

std::span<const ControlSpec> MainWindowLayout() { return kMain; }
std::span<const char* const> HelpText() { return kHelp; }

QFont LayoutFont(const FontSpec& spec) { return MakeFont(spec); }

// A parent name not yet in the map makes at() throw std::out_of_range. Names must be unique, or a
// later widget replaces the earlier one in the map.
std::map<std::string, QWidget*> BuildControls(QWidget* form, std::span<const ControlSpec> layout) {
    std::map<std::string, QWidget*> byName;
    for (const ControlSpec& spec : layout) {
        QWidget* parent = spec.parent ? byName.at(spec.parent) : form;
        QWidget* w = Create(spec, parent);
        w->setObjectName(QString::fromUtf8(spec.name));
        // The font comes before the size: a row of width 0, such as Label1, is measured by
        // adjustSize with the font set here.
        if (spec.kind != K::Panel || spec.parent) w->setFont(MakeFont(spec.font));
        w->move(spec.left, spec.top);
        if (spec.width > 0) w->resize(spec.width, spec.height);
        else w->adjustSize();
        // Tab order -1 rules out focus by click as well as by Tab. Panels are exempt, being
        // containers whose children are visited below.
        if (spec.tabOrder < 0 && spec.kind != K::Panel) w->setFocusPolicy(Qt::NoFocus);
        byName[spec.name] = w;
    }
    // Tab order: depth first, each parent's stops by their order.
    std::vector<QWidget*> chain;
    // Collects one parent's stops, sorts them and descends into a panel at its own place. TGPanel2
    // has order 0 in TGPanel1, so its fifteen stops, TGCheckBox1 to TGEdit6, come before UpDown
    // with order 1. The lambda receives itself as self in order to recurse.
    auto visit = [&](auto&& self, const char* parent) -> void {
        std::vector<const ControlSpec*> stops;
        for (const ControlSpec& spec : layout) {
            // Names are compared as text, not as pointers, and null is tested first because a
            // std::string cannot be made from it.
            const bool same = parent ? (spec.parent && std::string(spec.parent) == parent) : spec.parent == nullptr;
            if (same && spec.tabOrder >= 0) stops.push_back(&spec);
        }
        // Stable, so equal tab orders keep the table's order.
        std::stable_sort(stops.begin(), stops.end(), [](auto* x, auto* y) { return x->tabOrder < y->tabOrder; });
        for (const ControlSpec* spec : stops) {
            if (spec->kind == K::Panel) self(self, spec->name);
            else chain.push_back(byName.at(spec->name));
        }
    };
    // Starts from rows without a parent whatever their tab order, so the -1 of TGPanel1 does not
    // cut off its children.
    for (const ControlSpec& spec : layout)
        if (spec.parent == nullptr) visit(visit, spec.name);
    // Links neighbours from front to back, since each call places the second widget after the
    // first: the main window's 20 stops need 19 calls, and a chain of one or none needs no call.
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    return byName;
}

}  // namespace trigolo
