#pragma once
// The colours dialog: the field and text colours of the value fields, chosen with a preview.
#include <QDialog>

#include "platform/tcolor.h"

namespace trigolo {

class TDlg_TGColor : public QDialog {
    Q_OBJECT
public:
    explicit TDlg_TGColor(QWidget* parent = nullptr);

    TColor FieldColor = clWindow;
    TColor TextColor = clBlack;
};

}  // namespace trigolo
