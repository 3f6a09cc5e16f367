#include "app/application.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "windows/about_box.h"
#include "windows/color_dialog.h"
#include "windows/main_window.h"

namespace trigolo {

Application::Application(DialogService& dialogs) : dialogs_(dialogs) {}
Application::~Application() = default;

void Application::CreateForms() {
    main_ = std::make_unique<MainWindow>(dialogs_);
    about_ = std::make_unique<AboutBox>(dialogs_);
    colors_ = std::make_unique<ColorDialog>(dialogs_);
    main_->SetAboutBox(about_.get());
}

int Application::Run() {
    main_->PlaceOnScreen();
    main_->show();
    // The window icon is decoded once the window is up, not before it.
    QTimer::singleShot(0, [] {
        QIcon icon;
        icon.addFile(QStringLiteral(":/trigolo/icon-48.png"));
        QApplication::setWindowIcon(icon);
    });
    return QApplication::exec();
}

}  // namespace trigolo
