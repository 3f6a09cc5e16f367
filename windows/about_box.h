#pragma once
// The About box: the program's name and version, the operating system, the physical memory,
// and a framed panel that opens the maker's home page in the default browser.
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <map>
#include <string>

namespace trigolo {

class DialogService;
class FramedPanel;
class Panel;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(DialogService& dialogs, QWidget* parent = nullptr);

    void onCreate();
    void ShowPhysicalMemory();
    void ShowOSVersion();
    void onHomePagePressed();

    QWidget* Control(const std::string& name) const { return controls_.at(name); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    DialogService& dialogs_;
    std::map<std::string, QWidget*> controls_;
    // The controls the box works with, bound once by name and kind from the layout.
    struct Controls {
        explicit Controls(const std::map<std::string, QWidget*>& byName);
        Panel* bannerFrame;
        QLabel *banner, *comments, *memory, *system;
        FramedPanel* homePage;
        QPushButton* ok;
    } ui_;
    bool bannerLoaded_ = false;
};

}  // namespace trigolo
