// The fixed user guide of the Info page, lines joined by CR LF.
#pragma once

#include <string>

std::string UserGuideText();
