/*
 * Turns a caught exception into the text of an error box, with a fixed text when what was thrown
 * is no std::exception.
 */
#include "ui/guard.h"

#include <QString>
#include <stdexcept>

#include "runtime/german_texts.h"
#include "ui/dialog_service.h"

namespace trigolo {

void ShowException(DialogService& dialogs, QWidget* parent, const std::exception_ptr& error) {
    std::string text = texts::kUnknownError;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {}
    // RunGuarded is noexcept, so an exception escaping from here would end the program.
    try {
        dialogs.ErrorBox(parent, QString::fromUtf8(texts::WithFullStop(text).c_str()));
    } catch (...) {
        // Nothing left to report with.
    }
}

}  // namespace trigolo
