/*
 * Builds the three windows on one shared dialog service, runs Qt's event loop and turns a caught
 * exception into an error box. CreateForms has to come before Run, which dereferences the main
 * window.
 */
#include "platform/application.h"

#include <QApplication>
#include <stdexcept>

#include "about/about_box.h"
#include "app/main_window.h"
#include "platform/dialog_service.h"
#include "platform/german_texts.h"
#include "settings/color_dialog.h"

namespace trigolo {

void ShowException(DialogService& dialogs, QWidget* parent, const std::exception_ptr& error) {
    // Stays as the message when the thrown object does not derive from std::exception.
    std::string text = texts::kUnknownError;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
    }
    // RunGuarded is noexcept, so an exception escaping from here would terminate the program.
    try {
        dialogs.ErrorBox(parent, QString::fromUtf8(texts::WithFullStop(text).c_str()));
    } catch (...) {
        // Nothing left to report with.
    }
}

Application::Application(DialogService& dialogs) : dialogs_(dialogs) {}
Application::~Application() = default;

void Application::CreateForms() {
    main_ = std::make_unique<TDlg_Trigolo>(dialogs_);
    about_ = std::make_unique<TAboutBox>(dialogs_);
    colors_ = std::make_unique<TDlg_TGColor>(dialogs_);
    main_->SetAboutBox(about_.get());
}

int Application::Run() {
    main_->show();
    return QApplication::exec();
}

}  // namespace trigolo
