#pragma once
// The application object: creates the three windows in order, owns the central error box,
// and is the one guard every event handler runs through, so that no exception crosses Qt.
#include <exception>
#include <memory>
#include <utility>

class QWidget;

namespace trigolo {

class DialogService;
class TDlg_Trigolo;
class TAboutBox;
class TDlg_TGColor;

// Shows an error in the central error box: its text with the full-stop rule.
void ShowException(DialogService& dialogs, QWidget* parent, const std::exception_ptr& error);

// Runs a handler; whatever it throws is shown in the central error box and the event loop
// goes on.
template <class Handler>
void RunGuarded(DialogService& dialogs, QWidget* parent, Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        ShowException(dialogs, parent, std::current_exception());
    }
}

class Application {
public:
    explicit Application(DialogService& dialogs);
    ~Application();

    // Creates the main window, the About box and the colours dialog, in this order.
    void CreateForms();
    // Shows the main window and runs the event loop until it closes.
    int Run();

    TDlg_Trigolo* MainForm() const { return main_.get(); }
    TAboutBox* AboutBox() const { return about_.get(); }
    TDlg_TGColor* ColorDialog() const { return colors_.get(); }

private:
    DialogService& dialogs_;
    std::unique_ptr<TDlg_Trigolo> main_;
    std::unique_ptr<TAboutBox> about_;
    std::unique_ptr<TDlg_TGColor> colors_;
};

}  // namespace trigolo
