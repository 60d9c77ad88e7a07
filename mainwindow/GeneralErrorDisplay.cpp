/*
 * Routes each message handed to the controls error display through GeneralErrorText into an error
 * box captioned with the application title.
 */
#include "GeneralErrorDisplay.h"

#include "Dispatch.h"

void ShowException(desktop::DesktopServices& services, const std::string& message) {
    services.MessageBox(controls::GeneralErrorText(message), kApplicationTitle,
                        desktop::MB_ICONERROR);
}

void InstallGeneralErrorDisplay(desktop::DesktopServices& services) {
    controls::SetErrorDisplay(
        [&services](const std::string& message) { ShowException(services, message); });
}
