#pragma once
// The colours dialog: the field and text colours of the value fields, chosen with a preview
// field that shows both on real digits. The caller sets the two colours, shows it modally
// and reads them back after OK.
#include <QDialog>
#include <QPushButton>
#include <map>
#include <string>

#include "runtime/tcolor.h"

namespace trigolo {

class DialogService;
class LenientMaskEdit;

class ColorDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColorDialog(DialogService& dialogs, QWidget* parent = nullptr);

    TColor FieldColor = clWindow;
    TColor TextColor = clBlack;

    void onShow();
    void onChooseBackground();  // "Background"
    void onChooseText();        // "Text "

    QWidget* Control(const std::string& name) const { return controls_.at(name); }
    LenientMaskEdit* TestMask() const { return ui_.preview; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyPreview();

    DialogService& dialogs_;
    std::map<std::string, QWidget*> controls_;
    // The controls the dialog works with, bound once by name and kind from the layout.
    struct Controls {
        explicit Controls(const std::map<std::string, QWidget*>& byName);
        QWidget* frame;
        LenientMaskEdit* preview;
        QPushButton *ok, *cancel, *background, *text;
    } ui_;
};

}  // namespace trigolo
