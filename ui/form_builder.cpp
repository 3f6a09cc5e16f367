/*
 * Turns a table of control rows into Qt widgets and hands back a map from names to them. Rows are
 * built in table order, each widget owned by its Qt parent, and the tab order is then worked out
 * from the same table. Labels whose sizing was put off keep a provisional box until FitLabels is
 * called with the same map and table. Accessible texts are applied through the map too, so that
 * step also comes after the build.
 */
#include "ui/form_builder.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <vector>

#include "ui/button_glyph.h"
#include "ui/colors.h"
#include "ui/framed_panel.h"
#include "ui/help_memo.h"
#include "ui/mask_edit.h"
#include "ui/panel.h"
#include "ui/up_down.h"
#include "ui/value_controls.h"

namespace trigolo {

QFont LayoutFont(const FontSpec& face) {
    // The layout's faces ("MS Sans Serif", "Arial", "BankGothic Md BT", the Symbol font for
    // the Greek letters) are not on Linux; Liberation Sans stands in for all of them (it is
    // metric-compatible with Arial and has the Greek letters), so start-up loads one family.
    QFont font;
    font.setFamilies({"Liberation Sans", "DejaVu Sans"});
    // Pixels, not points: the controls are placed in pixels, and a size in points would change
    // with the screen's DPI and outgrow them.
    font.setPixelSize(face.pixelSize);
    font.setBold(face.bold);
    return font;
}

namespace {

using K = ControlKind;

// One plain colour is enough to set both, and a system colour beside it is then resolved here and
// fixed in the widget's palette. The background role depends on the widget: Base for text fields,
// Window for labels.
void SetColors(QWidget* w, QPalette::ColorRole background, TColor back, TColor text) {
    if (IsSystemColor(back) && IsSystemColor(text)) return;  // the inherited palette has them
    QPalette palette = w->palette();
    palette.setColor(background, ToQColor(back));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, ToQColor(text));
    w->setPalette(palette);
}

// Makes the widget with what its kind needs; name, font, place and size are left to BuildControls.
QWidget* Create(const ControlSpec& row, QWidget* parent) {
    const QString caption = QString::fromUtf8(row.caption);
    switch (row.kind) {
        case K::Panel: {
            auto* panel = new Panel(parent);  // flat; a window sets the bevels it wants
            panel->SetColor(row.color);
            return panel;
        }
        case K::Label: {
            auto* label = new QLabel(caption, parent);
            label->setAttribute(Qt::WA_TranslucentBackground);
            // The background passed is a system colour, so the row's text colour alone decides
            // whether the palette is touched.
            SetColors(label, QPalette::Window, clBtnFace, row.font.color);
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
            auto* panel = new FramedPanel(parent);
            panel->SetCaption(caption);
            panel->SetColor(row.color);
            return panel;
        }
        case K::Frame: {
            auto* frame = new QFrame(parent);
            frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
            return frame;
        }
        case K::Memo: {
            auto* memo = new HelpMemo(caption, parent);
            SetColors(memo, QPalette::Base, row.color, row.font.color);
            return memo;
        }
        case K::CloseButton:
        case K::OkButton:
        case K::Button: {
            auto* button = new QPushButton(caption, parent);
            button->setAutoDefault(true);  // Enter presses a button only while it has the focus
            if (row.kind == K::CloseButton || row.kind == K::OkButton)
                button->setIcon(ButtonGlyphIcon(row.kind == K::CloseButton ? ButtonGlyph::Close : ButtonGlyph::Ok));
            return button;
        }
        case K::CheckBox: {
            auto* box = new MarkBox(parent);
            box->Tag = row.tag;
            return box;
        }
        case K::Edit: return new ValueEdit(caption, parent);
        case K::MaskEdit: {
            auto* edit = new LenientMaskEdit(QString::fromUtf8(row.mask), parent);
            edit->SetFieldText(caption);
            // The row's own background isn't used for this kind; with clWindow the palette changes
            // only for a plain text colour.
            SetColors(edit, QPalette::Base, clWindow, row.font.color);
            return edit;
        }
    }
    // A new ControlKind needs its own case above, since BuildControls uses the result at once.
    return nullptr;
}

// Shared by BuildControls and FitLabels, so both pick the same labels.
bool SizedToText(const ControlSpec& row) { return row.kind == K::Label && row.width <= 0; }

}  // namespace

ControlMap BuildControls(QWidget* form, std::span<const ControlSpec> layout, LabelSizing sizing) {
    ControlMap byName;
    // The form's face first: controls take it when they are made, so no other face is ever loaded.
    form->setFont(LayoutFont(FontSpec{}));
    for (const ControlSpec& row : layout) {
        // A parent's row must come before its children's: it is looked up among the widgets
        // already made.
        QWidget* parent = row.parent ? byName.at(row.parent) : form;
        QWidget* w = Create(row, parent);
        w->setObjectName(QString::fromUtf8(row.name));
        // A panel directly on the form keeps the form's face, and its row's font is passed over.
        if (row.kind != K::Panel || row.parent) w->setFont(LayoutFont(row.font));
        w->move(row.left, row.top);
        if (row.width > 0) {
            w->resize(row.width, row.height);
        } else if (sizing == LabelSizing::Later && SizedToText(row)) {
            static_cast<QLabel*>(w)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // Takes the rest of the parent without measuring the text: at (30, 10) in a 200 × 100
            // parent the label gets 170 × 90. Aligned to the top left, the text already stands
            // where FitLabels will leave it. The parent needs its size by now.
            w->resize(std::max(1, parent->width() - row.left), std::max(1, parent->height() - row.top));
        } else {
            w->adjustSize();
        }
        // Takes a control without a tab order out of reach of both Tab and the mouse click.
        if (row.tabOrder < 0 && row.kind != K::Panel) w->setFocusPolicy(Qt::NoFocus);
        byName[row.name] = w;
    }
    // Tab order: depth first, each parent's stops by their order.
    std::vector<QWidget*> chain;
    // Puts a nested panel's stops where the panel itself stands: with panel C at 0 holding d and
    // e, and b at 1, the chain is d, e, b. A nested panel with a negative order is left out
    // together with its children. The lambda is handed itself because it can't call itself by
    // name.
    auto visit = [&](auto&& self, const char* parent) -> void {
        std::vector<const ControlSpec*> stops;
        for (const ControlSpec& row : layout) {
            // Compared as text, since equal names in the table may lie at different addresses.
            const bool same = parent ? (row.parent && std::string(row.parent) == parent) : row.parent == nullptr;
            if (same && row.tabOrder >= 0) stops.push_back(&row);
        }
        // Stable, so rows with the same order keep their sequence in the table.
        std::stable_sort(stops.begin(), stops.end(), [](auto* x, auto* y) { return x->tabOrder < y->tabOrder; });
        for (const ControlSpec* row : stops) {
            if (row->kind == K::Panel) self(self, row->name);
            else chain.push_back(byName.at(row->name));
        }
    };
    // Top-level rows are taken in table order whatever their tab order, and only their children
    // become stops.
    for (const ControlSpec& row : layout)
        if (row.parent == nullptr) visit(visit, row.name);
    // Linked from front to back, as each call places the second widget right after the first.
    for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
    // The first stop has the focus when the window first becomes active, as on the platform.
    if (!chain.empty()) chain.front()->setFocus();
    return byName;
}

}  // namespace trigolo

namespace trigolo {

void FitLabels(const ControlMap& controls, std::span<const ControlSpec> layout) {
    for (const ControlSpec& row : layout)
        if (SizedToText(row)) {
            // The cast holds because SizedToText accepts only the Label kind, which Create makes
            // as a QLabel.
            auto* label = static_cast<QLabel*>(controls.at(row.name));
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);  // a label's own
            label->adjustSize();
        }
}

void ApplyAccessibility(const ControlMap& controls, std::span<const AccessibleSpec> texts) {
    for (const AccessibleSpec& t : texts) {
        // Each entry must name a control that BuildControls made from its layout.
        QWidget* w = controls.at(t.control);
        w->setAccessibleName(QString::fromUtf8(t.name));
        w->setAccessibleDescription(QString::fromUtf8(t.description));
    }
}

}  // namespace trigolo
