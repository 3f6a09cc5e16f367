#pragma once
// The colours dialog: the field and text colours of the value fields, chosen with a preview
// field that shows both on real digits. The caller sets the two colours, shows it modally
// and reads them back after OK.
#include <QDialog>
#include <map>
#include <string>

#include "platform/tcolor.h"

namespace trigolo {

class DialogService;
class TNOXMaskEdit;

class TDlg_TGColor : public QDialog {
    Q_OBJECT
public:
    explicit TDlg_TGColor(DialogService& dialogs, QWidget* parent = nullptr);

    TColor FieldColor = clWindow;
    TColor TextColor = clBlack;

    void FormShow();
    void Button2Click();  // "Background"
    void Button1Click();  // "Text "

    QWidget* Control(const std::string& name) const { return controls_.at(name); }
    TNOXMaskEdit* TestMask() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyPreview();

    DialogService& dialogs_;
    std::map<std::string, QWidget*> controls_;
};

}  // namespace trigolo
