#include "settings/color_dialog.h"

#include <QPushButton>
#include <QScreen>
#include <array>

#include "controls/mask_edit.h"
#include "platform/application.h"
#include "platform/colors.h"
#include "platform/dialog_service.h"
#include "platform/form_builder.h"

namespace trigolo {

namespace {
using K = ControlKind;
constexpr FontSpec kPreview{FontFace::Arial, 16, true, clBlack};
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

TDlg_TGColor::TDlg_TGColor(DialogService& dialogs, QWidget* parent)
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
            [this] { RunGuarded(dialogs_, this, [this] { Button2Click(); }); });
    connect(static_cast<QPushButton*>(controls_.at("Button1")), &QPushButton::clicked, this,
            [this] { RunGuarded(dialogs_, this, [this] { Button1Click(); }); });
}

TNOXMaskEdit* TDlg_TGColor::TestMask() const { return static_cast<TNOXMaskEdit*>(controls_.at("TestMask")); }

void TDlg_TGColor::showEvent(QShowEvent* event) {
    // Centred on the screen, not on the window that opened it.
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    RunGuarded(dialogs_, this, [this] { FormShow(); });
}

void TDlg_TGColor::FormShow() { ApplyPreview(); }

void TDlg_TGColor::ApplyPreview() {
    QPalette palette = TestMask()->palette();
    palette.setColor(QPalette::Base, ToQColor(FieldColor));
    palette.setColor(QPalette::Text, ToQColor(TextColor));
    TestMask()->setPalette(palette);
}

void TDlg_TGColor::Button2Click() {
    if (const auto chosen = dialogs_.ChooseColor(this)) {
        FieldColor = FromQColor(*chosen);
        ApplyPreview();
    }
}

void TDlg_TGColor::Button1Click() {
    if (const auto chosen = dialogs_.ChooseColor(this)) {
        TextColor = FromQColor(*chosen);
        ApplyPreview();
    }
}

}  // namespace trigolo
