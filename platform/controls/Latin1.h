// Texts of the window are 8-bit strings; Qt holds UTF-16. Every caption, label and value
// crosses that boundary as Latin-1, so each byte maps to one character and back.
#pragma once

#include <QString>
#include <string>

namespace controls {

QString ToQt(const std::string& text);
// Characters outside Latin-1 (which the edits refuse on input) become '?'.
std::string FromQt(const QString& text);
// True when every character of the text fits into one Latin-1 byte.
bool IsLatin1(const QString& text);

}  // namespace controls
