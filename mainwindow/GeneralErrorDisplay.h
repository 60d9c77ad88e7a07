// The application's general error display: an exception that no handler catches is shown in
// an error box captioned with the application title, and the program goes on.
#pragma once

#include <string>

#include "DesktopServices.h"

// The application title, the caption of the general error display.
inline const char* const kApplicationTitle = "Tracimond 2";

// Routes every exception escaping a handler to an error box on services.
void InstallGeneralErrorDisplay(desktop::DesktopServices& services);
// Shows one message the way the display does (the full-stop rule applied).
void ShowException(desktop::DesktopServices& services, const std::string& message);
