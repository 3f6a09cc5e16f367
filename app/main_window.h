#pragma once
// The main window: the triangle's value panel, the marks that lock fields, and the
// Calculate button that runs the solver. Handlers keep their platform names.
#include <QWidget>
#include <array>
#include <map>
#include <string>

#include "platform/tcolor.h"
#include "solver/solver.h"

class QPushButton;

namespace trigolo {

class DialogService;
class MarkBox;
class TNOXMaskEdit;
class ValueEdit;
class TAboutBox;
class TDlg_TGColor;

class TDlg_Trigolo : public QWidget, public SolverView {
    Q_OBJECT
public:
    explicit TDlg_Trigolo(DialogService& dialogs, QWidget* parent = nullptr);
    ~TDlg_Trigolo() override;

    void SetAboutBox(TAboutBox* box) { about_ = box; }

    // The colours of the value fields.
    TColor FieldColor = clWindow;
    TColor TextColor = clBlack;

    // The picture's orientation: R or L, U or O in the file name.
    bool PictureRight = true;
    bool PictureBottom = true;
    std::string PictureFileName() const;
    void LoadPicture(const std::string& name);

    // Handlers.
    void FormCreate();
    void FormShow();
    void FormClose();
    void TGCheckBoxMouseUp();
    void UpdateColors();
    void TGEdit1Change(ValueEdit* field);
    void TGEdit5Change(TNOXMaskEdit* field);
    void TGEditKeyDown(int field);
    void TrigoloClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void About1Click();
    void UpDownMouseDown();
    void LeftRightMouseDown();

    // Controls by field number 1..6, and by name.
    MarkBox* CheckBox(int field) const { return boxes_[field]; }
    ValueEdit* Edit(int field) const { return edits_[field]; }
    TNOXMaskEdit* AngleEdit(int field) const;
    QWidget* Control(const std::string& name) const { return controls_.at(name); }
    QPushButton* CalculateButton() const;
    TriangleSolver& Solver() { return solver_; }

    // SolverView
    bool IsMarked(int field) const override;
    std::string FieldText(int field) const override;
    void SetFieldText(int field, const std::string& text) override;
    void ShowMessage(const std::string& text, MessageKind kind) override;
    void SetBusyCursor(bool busy) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <class Handler>
    void Guarded(Handler&& handler);
    void Connect();
    void SetReadOnly(int field, bool readOnly);
    void ShowLogo();

    DialogService& dialogs_;
    TriangleSolver solver_;
    std::map<std::string, QWidget*> controls_;
    std::array<MarkBox*, 7> boxes_{};
    std::array<ValueEdit*, 7> edits_{};
    TAboutBox* about_ = nullptr;
    bool shown_ = false;
};

}  // namespace trigolo
