/*
 * Holds the application's error display in a function-local static. Escaped messages go to it, or
 * to stderr when no display is set or the display throws.
 */
#include "Dispatch.h"

#include <cstdio>

namespace controls {
namespace {
ErrorDisplay& Display() {
    static ErrorDisplay display;
    return display;
}
}  // namespace

void SetErrorDisplay(ErrorDisplay display) { Display() = std::move(display); }

void ShowEscapedError(const std::string& message) noexcept {
    try {
        if (Display()) {
            Display()(message);
            return;
        }
    } catch (...) {
        // The display itself failed; fall back to stderr below.
    }
    std::fprintf(stderr, "%s\n", message.c_str());
}

std::string GeneralErrorText(const std::string& message) {
    // "Disk full" gets a full stop, while "Done." and "Stop!" stay as they are, since '.' and '!'
    // do not sort after '.'.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

}  // namespace controls
