#pragma once
// The one guard every event handler runs through, so that no exception crosses Qt: whatever
// a handler throws is shown in the application's central error box.
#include <exception>
#include <utility>

class QWidget;

namespace trigolo {

class DialogService;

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

}  // namespace trigolo
