// Every handler of the window runs through Dispatch, so that an exception escaping a handler
// reaches the general error display (set by the application) and the program goes on.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace controls {

// Receives the raw message of an escaped exception (empty for a non-std exception).
using ErrorDisplay = std::function<void(const std::string& message)>;

// Sets the display; without one the message goes to stderr.
void SetErrorDisplay(ErrorDisplay display);

// Hands a message to the error display; never throws.
void ShowEscapedError(const std::string& message) noexcept;

// The box text of the general error display: the message with a full stop appended when it is
// not empty and its last character sorts after '.' (a letter or a digit, for example).
std::string GeneralErrorText(const std::string& message);

// Runs f; an exception escaping it goes to the error display. False when one escaped.
template <class F>
bool Dispatch(F&& f) noexcept {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        ShowEscapedError(e.what());
    } catch (...) {
        ShowEscapedError(std::string());
    }
    return false;
}

// Calls an event member when it is set, through Dispatch. False when an exception escaped.
// The handler is copied first, so it may replace itself while it runs.
template <class Fn, class... Args>
bool Fire(const Fn& handler, Args&&... args) noexcept {
    if (!handler) return true;
    Fn copy;
    try {
        copy = handler;
    } catch (...) {
        ShowEscapedError(std::string());
        return false;
    }
    return Dispatch([&] { copy(std::forward<Args>(args)...); });
}

}  // namespace controls
