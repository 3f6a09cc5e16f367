/*
 * Lets the user pick two colours and shows each choice at once on a preview field. The caller's
 * colours arrive in FieldColor and TextColor after construction, so the preview is coloured at
 * each show; a choice then overwrites one of them and colours the preview again. OK and cancel
 * only close the dialog: both members keep the last choice either way, so the caller must read
 * them only when the dialog was accepted.
 */
#include "windows/color_dialog.h"

#include <QPushButton>
#include <QScreen>
#include <array>

#include "ui/colors.h"
#include "ui/dialog_service.h"
#include "ui/form_builder.h"
#include "ui/guard.h"
#include "ui/mask_edit.h"

namespace trigolo {

namespace {
using K = ControlKind;
constexpr FontSpec kPreview{16, true, clBlack};
// The preview text fills its mask exactly: two digits, the point and nine digits.
const std::array kLayout = {
    ControlSpec{"OKBtn", K::Button, nullptr, 79, 180, 75, 25, "OK", 2, {}},
    ControlSpec{"CancelBtn", K::Button, nullptr, 159, 180, 75, 25, "Abbrechen", 3, {}},
    ControlSpec{"Bevel1", K::Frame, nullptr, 8, 8, 297, 161, "", -1, {}},
    ControlSpec{"TestMask", K::MaskEdit, nullptr, 40, 40, 110, 27, "12.345678901", 0, kPreview, 0, clBtnFace,
                "00.000000000;1;_"},
    ControlSpec{"Button1", K::Button, nullptr, 172, 76, 75, 25, "Text ", 5, {}},
    ControlSpec{"Button2", K::Button, nullptr, 172, 42, 75, 25, "Background", 4, {}},
};
const AccessibleSpec kAccessible[] = {
    {"OKBtn", "OK", "Takes the chosen colours"},
    {"CancelBtn", "Abbrechen", "Keeps the colours as they were"},
    {"Bevel1", "Preview", "The value field colours as chosen"},
    {"TestMask", "Preview", "A value field in the chosen colours"},
    {"Button1", "Text", "Chooses the text colour of the value fields"},
    {"Button2", "Background", "Chooses the background colour of the value fields"},
};
}  // namespace

ColorDialog::Controls::Controls(const std::map<std::string, QWidget*>& byName)
    : frame(Bind<QFrame>(byName, "Bevel1")),
      preview(Bind<LenientMaskEdit>(byName, "TestMask")),
      ok(Bind<QPushButton>(byName, "OKBtn")),
      cancel(Bind<QPushButton>(byName, "CancelBtn")),
      background(Bind<QPushButton>(byName, "Button2")),
      text(Bind<QPushButton>(byName, "Button1")) {}

// Closing from the title bar counts as a rejection, as the cancel button does.
ColorDialog::ColorDialog(DialogService& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs),
      controls_(BuildControls(this, kLayout)),
      ui_(controls_) {
    setObjectName("Dlg_TGColor");
    setWindowTitle("Colors ...");
    setFixedSize(313, 214);
    ApplyAccessibility(controls_, kAccessible);
    // The frame surrounds the preview and the two colour buttons but is their sibling, not their
    // parent. At the bottom of the stack it can neither cover them nor take their clicks, whatever
    // the order of the rows.
    ui_.frame->lower();
    ui_.ok->setDefault(true);  // Enter; the other buttons while they have the focus
    connect(ui_.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_.background, &QPushButton::clicked, this,
            [this] { RunGuarded(dialogs_, this, [this] { onChooseBackground(); }); });
    connect(ui_.text, &QPushButton::clicked, this, [this] { RunGuarded(dialogs_, this, [this] { onChooseText(); }); });
}

void ColorDialog::showEvent(QShowEvent* event) {
    // Centred on the screen, not on the window that opened it.
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    RunGuarded(dialogs_, this, [this] { onShow(); });
}

void ColorDialog::onShow() { ApplyPreview(); }

void ColorDialog::ApplyPreview() { ApplyFieldColors(TestMask(), FieldColor, TextColor); }

void ColorDialog::onChooseBackground() {
    // An empty result means no colour was chosen; the member and the preview then stay as they
    // are.
    if (const auto chosen = dialogs_.ChooseColor(this)) {
        FieldColor = FromQColor(*chosen);
        ApplyPreview();
    }
}

void ColorDialog::onChooseText() {
    // As for the background, but only TextColor changes, so the two colours can be chosen in
    // either order.
    if (const auto chosen = dialogs_.ChooseColor(this)) {
        TextColor = FromQColor(*chosen);
        ApplyPreview();
    }
}

}  // namespace trigolo
