#include "app/application.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include "ui/bitmap_file.h"
#include "ui/form_builder.h"
#include "windows/main_window.h"

namespace trigolo {

Application::Application(DialogService& dialogs) : dialogs_(dialogs) {
    // The windows' face for everything, at the desktop's size: message boxes match the
    // windows, and no second face is loaded for text made before its control gets its font.
    QFont face = QApplication::font();
    face.setFamilies(LayoutFont(FontSpec{}).families());
    QApplication::setFont(face);
}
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
