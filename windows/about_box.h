#pragma once
// The About box: the program's name and version, the operating system, the physical memory,
// and a framed panel that opens the maker's home page in the default browser.
#include <QDialog>
#include <map>
#include <string>

namespace trigolo {

class DialogService;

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
    bool bannerLoaded_ = false;
};

}  // namespace trigolo
