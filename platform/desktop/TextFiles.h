// The file rules shared by the real and the fake desktop services. File names are byte
// strings handed to the system unchanged.
#pragma once

#include <optional>
#include <string>

namespace desktop {

// Every line break of raw (CR LF, LF alone, CR alone) as CR LF; the text ends at the first NUL.
std::string NormaliseLineBreaks(const std::string& raw);
std::optional<std::string> ReadWholeTextFile(const std::string& fileName);
// The file's bytes as they are; false (and bytes empty) when it cannot be read.
bool ReadWholeFile(const std::string& fileName, std::string& bytes);
// Through a temporary file renamed over the target, so a failure never leaves half a file.
// Where that would change the file beyond its bytes (another owner or group, more than one
// hard link) or the folder allows no new file, the file is written in place instead: a
// failure there puts the old bytes back when the file could be read.
bool WriteWholeTextFile(const std::string& fileName, const std::string& text);
bool LocalFileExists(const std::string& fileName);
// The decimal point of the user's LC_NUMERIC locale as the environment sets it (LC_ALL, then
// LC_NUMERIC, then LANG; none set is the "C" locale, "."). A locale that cannot be opened
// (named but not installed) has no value: empty. The process locale is not changed.
std::string LocaleDecimalSymbol();
// "Bitmaps (*.bmp)|*.bmp" -> "Bitmaps (*.bmp)"; several pairs joined by ";;".
std::string QtFilter(const std::string& pipeFilter);
// "*.xml" -> "xml".
std::string BareExtension(const std::string& defaultExt);

}  // namespace desktop
