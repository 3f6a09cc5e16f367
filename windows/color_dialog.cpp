#include "windows/color_dialog.h"

#include <QPushButton>
#include <QScreen>
#include <array>

#include "ui/mask_edit.h"
#include "ui/guard.h"
#include "ui/colors.h"
#include "ui/dialog_service.h"
#include "ui/form_builder.h"

namespace trigolo {

namespace {
using K = ControlKind;
constexpr FontSpec kPreview{16, true, clBlack};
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

ColorDialog::ColorDialog(DialogService& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      dialogs_(dialogs) {
    setObjectName("Dlg_TGColor");
    setWindowTitle("Colors ...");
    setFixedSize(313, 214);
    setFont(LayoutFont(FontSpec{}));
    controls_ = BuildControls(this, kLayout);
    ApplyAccessibility(controls_, kAccessible);
    controls_.at("Bevel1")->lower();
    auto* ok = static_cast<QPushButton*>(controls_.at("OKBtn"));
    ok->setDefault(true);  // Enter; the other buttons while they have the focus
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(static_cast<QPushButton*>(controls_.at("CancelBtn")), &QPushButton::clicked, this, &QDialog::reject);
    connect(static_cast<QPushButton*>(controls_.at("Button2")), &QPushButton::clicked, this,
            [this] { RunGuarded(dialogs_, this, [this] { onChooseBackground(); }); });
    connect(static_cast<QPushButton*>(controls_.at("Button1")), &QPushButton::clicked, this,
            [this] { RunGuarded(dialogs_, this, [this] { onChooseText(); }); });
}

LenientMaskEdit* ColorDialog::TestMask() const { return static_cast<LenientMaskEdit*>(controls_.at("TestMask")); }

void ColorDialog::showEvent(QShowEvent* event) {
    // Centred on the screen, not on the window that opened it.
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    RunGuarded(dialogs_, this, [this] { onShow(); });
}

void ColorDialog::onShow() { ApplyPreview(); }

void ColorDialog::ApplyPreview() {
    QPalette palette = TestMask()->palette();
    palette.setColor(QPalette::Base, ToQColor(FieldColor));
    palette.setColor(QPalette::Text, ToQColor(TextColor));
    TestMask()->setPalette(palette);
}

void ColorDialog::onChooseBackground() {
    if (const auto chosen = dialogs_.ChooseColor(this)) {
        FieldColor = FromQColor(*chosen);
        ApplyPreview();
    }
}

void ColorDialog::onChooseText() {
    if (const auto chosen = dialogs_.ChooseColor(this)) {
        TextColor = FromQColor(*chosen);
        ApplyPreview();
    }
}

}  // namespace trigolo
