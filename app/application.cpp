#include "app/application.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include "ui/bitmap_file.h"
#include "windows/main_window.h"

namespace trigolo {

Application::Application(DialogService& dialogs) : dialogs_(dialogs) {}
Application::~Application() = default;

void Application::CreateForms() { main_ = std::make_unique<MainWindow>(dialogs_); }

int Application::Run() {
    main_->PlaceOnScreen();
    main_->show();
    // The window icon is decoded once the window is up, not before it.
    QTimer::singleShot(0, [] {
        QApplication::setWindowIcon(QPixmap::fromImage(ResourceImage(QStringLiteral(":/trigolo/icon-48.png"), "png")));
    });
    return QApplication::exec();
}

}  // namespace trigolo
