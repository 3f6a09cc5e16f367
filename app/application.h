#pragma once
// The application object: creates the three windows in order and runs the event loop.
#include <memory>

namespace trigolo {

class DialogService;
class MainWindow;
class AboutBox;
class ColorDialog;

class Application {
public:
    explicit Application(DialogService& dialogs);
    ~Application();

    // Creates the main window, the About box and the colours dialog, in this order.
    void CreateForms();
    // Shows the main window and runs the event loop until it closes.
    int Run();

    MainWindow* MainForm() const { return main_.get(); }
    AboutBox* About() const { return about_.get(); }
    ColorDialog* Colors() const { return colors_.get(); }

private:
    DialogService& dialogs_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<AboutBox> about_;
    std::unique_ptr<ColorDialog> colors_;
};

}  // namespace trigolo
