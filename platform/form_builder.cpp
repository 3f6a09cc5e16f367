/*
 * Turns a table of control rows into live Qt widgets. A first pass creates, names, fonts and
 * places each row's widget and records it by name; a second walks the panels to link the tab
 * order. Rows name their parent, so a parent has to stand before its children in the table. The
 * returned map is what ApplyAccessibility later looks controls up in. Its pointers own nothing:
 * the widgets belong to their Qt parents and die with the form.
 */
#include "platform/form_builder.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <array>
#include <vector>

#include "controls/up_down.h"
#include "controls/value_controls.h"
#include "controls/mask_edit.h"
#include "controls/nox_panel.h"
#include "controls/panel.h"
#include "platform/colors.h"

namespace trigolo {

namespace {

using K = ControlKind;

QFont MakeFont(const FontSpec& spec) {
    // The layout's faces ("MS Sans Serif", "Arial", "BankGothic Md BT", the Symbol font for
    // the Greek letters) are not on Linux; Liberation Sans stands in for all of them (it is
    // metric-compatible with Arial and has the Greek letters), so start-up loads one family.
    QFont font;
    font.setFamilies({"Liberation Sans", "DejaVu Sans"});
    // Pixels rather than points, because the controls are placed in pixels too and the text must
    // keep its proportion to them at any screen resolution.
    font.setPixelSize(spec.pixelSize);
    font.setBold(spec.bold);
    return font;
}

// The background role depends on the widget: labels pass Window, text fields pass Base. The three
// text roles are set together because widget types differ in which one they draw with. The palette
// is a copy and takes effect only through setPalette.
void SetColors(QWidget* w, QPalette::ColorRole background, TColor back, TColor text) {
    QPalette palette = w->palette();
    palette.setColor(background, ToQColor(back));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) palette.setColor(role, ToQColor(text));
    w->setPalette(palette);
}

// Makes the widget and sets what is special to its kind; name, font, position and size are left to
// BuildControls.
QWidget* Create(const ControlSpec& spec, QWidget* parent) {
    const QString caption = QString::fromUtf8(spec.caption);
    switch (spec.kind) {
        case K::Panel: {
            auto* panel = new Panel(parent);  // flat; a window sets the bevels it wants
            panel->SetColor(spec.color);
            return panel;
        }
        case K::Label: {
            auto* label = new QLabel(caption, parent);
            label->setAttribute(Qt::WA_TranslucentBackground);
            SetColors(label, QPalette::Window, clBtnFace, spec.font.color);
            return label;
        }
        case K::Picture: {
            auto* picture = new QLabel(parent);
            picture->setAttribute(Qt::WA_TranslucentBackground);
            return picture;
        }
        case K::UpDownVertical: return new UpDown(Qt::Vertical, parent);
        case K::UpDownHorizontal: return new UpDown(Qt::Horizontal, parent);
        case K::Line: {
            auto* line = new QFrame(parent);
            line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
            return line;
        }
        case K::NoxPanel: {
            auto* panel = new TNoxPanel(parent);
            panel->SetCaption(caption);
            panel->SetColor(spec.color);
            return panel;
        }
        case K::Frame: {
            auto* frame = new QFrame(parent);
            frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
            return frame;
        }
        case K::Memo: {
            auto* memo = new QPlainTextEdit(parent);
            memo->setReadOnly(true);
            // Has to follow setReadOnly, which resets these flags; the other way round, selecting
            // by keyboard would be lost.
            memo->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
            memo->setPlainText(caption);
            SetColors(memo, QPalette::Base, spec.color, spec.font.color);
            return memo;
        }
        case K::CloseButton:
        case K::OkButton:
        case K::Button: {
            auto* button = new QPushButton(caption, parent);
            button->setAutoDefault(true);  // Enter presses a button only while it has the focus
            if (spec.kind == K::CloseButton || spec.kind == K::OkButton) {
                // The style's icon comes from the icon theme, whose lookup costs more than the
                // rest of the window: fetch it once the window is up.
                const auto icon = spec.kind == K::CloseButton ? QStyle::SP_DialogCloseButton : QStyle::SP_DialogOkButton;
                // Passing the button as context drops the call if the button is destroyed before
                // the timer fires.
                QTimer::singleShot(0, button, [button, icon] { button->setIcon(button->style()->standardIcon(icon)); });
            }
            return button;
        }
        case K::CheckBox: {
            auto* box = new MarkBox(parent);
            box->Tag = spec.tag;
            return box;
        }
        case K::Edit: return new ValueEdit(caption, parent);
        case K::MaskEdit: {
            auto* edit = new TNOXMaskEdit(QString::fromUtf8(spec.mask), parent);
            edit->SetFieldText(caption);
            SetColors(edit, QPalette::Base, clWindow, spec.font.color);
            return edit;
        }
    }
    // Reached only by a kind without a case above. BuildControls uses the result at once, so a new
    // kind needs its case here.
    return nullptr;
}

}  // namespace

QFont LayoutFont(const FontSpec& spec) { return MakeFont(spec); }

std::map<std::string, QWidget*> BuildControls(QWidget* form, std::span<const ControlSpec> layout) {
    std::map<std::string, QWidget*> byName;
    for (const ControlSpec& spec : layout) {
        // Throws std::out_of_range when the named parent has not been built yet.
        QWidget* parent = spec.parent ? byName.at(spec.parent) : form;
        QWidget* w = Create(spec, parent);
        w->setObjectName(QString::fromUtf8(spec.name));
        // A panel directly on the form keeps its inherited font; other controls take the one in
        // their row.
        if (spec.kind != K::Panel || spec.parent) w->setFont(MakeFont(spec.font));
        w->move(spec.left, spec.top);
        // A width of 0 means fit to the contents, and the height is then ignored. The fit depends
        // on the font, so the font has to be set first.
        if (spec.width > 0) w->resize(spec.width, spec.height);
        else w->adjustSize();
        // A negative tab order also stops the control from taking the focus by mouse click.
        if (spec.tabOrder < 0 && spec.kind != K::Panel) w->setFocusPolicy(Qt::NoFocus);
        byName[spec.name] = w;
    }
    // Tab order: depth first, each parent's stops by their order.
    std::vector<QWidget*> chain;
    // The lambda receives itself as self, since it cannot name itself to recurse. Parent names are
    // compared as strings because equal texts may sit at different addresses.
    auto visit = [&](auto&& self, const char* parent) -> void {
        std::vector<const ControlSpec*> stops;
        for (const ControlSpec& spec : layout) {
            const bool same = parent ? (spec.parent && std::string(spec.parent) == parent) : spec.parent == nullptr;
            if (same && spec.tabOrder >= 0) stops.push_back(&spec);
        }
        // Stable, so rows with equal tab order keep their order in the table.
        std::stable_sort(stops.begin(), stops.end(), [](auto* x, auto* y) { return x->tabOrder < y->tabOrder; });
        for (const ControlSpec* spec : stops) {
            // A panel is replaced by its own stops. If P holds panel Q (order 0) and A (order 1),
            // and Q holds B and C, the chain is B, C, A.
            if (spec->kind == K::Panel) self(self, spec->name);
            else chain.push_back(byName.at(spec->name));
        }
    };
    // Starts from the children of each top-level row; the top-level control itself does not enter
    // the chain.
    for (const ControlSpec& spec : layout)
        if (spec.parent == nullptr) visit(visit, spec.name);
    // Each call places the second widget after the first, so the links are made front to back.
    // With fewer than two stops nothing is linked.
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    return byName;
}

}  // namespace trigolo

namespace trigolo {

// A text for a control that was not built throws std::out_of_range rather than being skipped.
void ApplyAccessibility(const std::map<std::string, QWidget*>& controls, std::span<const AccessibleSpec> texts) {
    for (const AccessibleSpec& t : texts) {
        QWidget* w = controls.at(t.control);
        w->setAccessibleName(QString::fromUtf8(t.name));
        w->setAccessibleDescription(QString::fromUtf8(t.description));
    }
}

}  // namespace trigolo
