#include "settings/color_dialog.h"

#include <QPushButton>

namespace trigolo {

TDlg_TGColor::TDlg_TGColor(QWidget* parent) : QDialog(parent) {
    setObjectName("Dlg_TGColor");
    setWindowTitle("Colors ...");
    setFixedSize(313, 214);
    auto* ok = new QPushButton("OK", this);
    ok->setGeometry(79, 180, 75, 25);
    ok->setDefault(true);
    auto* cancel = new QPushButton("Abbrechen", this);
    cancel->setGeometry(159, 180, 75, 25);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace trigolo
