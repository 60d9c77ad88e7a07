// Texts of the window are 8-bit strings; Qt holds UTF-16. Every caption, label and value
// crosses that boundary as Latin-1, so each byte maps to one character and back. File names
// are bytes in the system's file-name encoding instead: a text that holds one converts the
// name's bytes that way and the rest as Latin-1.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace controls {

QString ToQt(const std::string& text);
// Characters outside Latin-1 (which the edits refuse on input) become '?'.
std::string FromQt(const QString& text);
// True when every character of the text fits into one Latin-1 byte.
bool IsLatin1(const QString& text);

// A file name as the user wrote it: decoded as the system encodes file names
// (QFile::decodeName). Bytes that do not decode (a name written under another encoding)
// show as Latin-1, one character per byte, so nothing is lost or merged.
QString FileNameToQt(const std::string& fileName);
// The text with every occurrence of a listed file name's bytes converted by FileNameToQt and
// everything else as Latin-1. Where listed names overlap, the longest one at the leftmost
// place wins (a path and its file name part may both be listed). Empty names are ignored.
QString ToQtWithFileNames(const std::string& text, const std::vector<std::string>& fileNames);
// The inverse: every occurrence of a listed name as FileNameToQt shows it becomes the name's
// bytes again, the rest converts as FromQt does.
std::string FromQtWithFileNames(const QString& text, const std::vector<std::string>& fileNames);

}  // namespace controls
