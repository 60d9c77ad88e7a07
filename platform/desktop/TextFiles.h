// The file rules shared by the real and the fake desktop services. File names are byte
// strings handed to the system unchanged.
#pragma once

#include <optional>
#include <string>

namespace desktop {

// Every line break of raw (CR LF, LF alone, CR alone) as CR LF; the text ends at the first NUL.
std::string NormaliseLineBreaks(const std::string& raw);
// Reads only a regular file, and never waits: a pipe, socket, device or folder fails at once.
std::optional<std::string> ReadWholeTextFile(const std::string& fileName);
// The file's bytes as they are; false (and bytes empty) when it cannot be read.
bool ReadWholeFile(const std::string& fileName, std::string& bytes);
// Saves text as a direct write would, changing nothing of the file but its bytes. Symbolic links
// are followed to the file they name, which a dangling one names to create, where the system's link
// protection lets a direct write follow them; only a regular file is replaced (a pipe, device,
// socket or folder fails at once), and not one that the system's protection of shared sticky
// folders keeps from the writer (in a user namespace, an owner shown as the overflow id is taken to
// be neither the writer nor the folder's owner). The text goes to a temporary file beside the
// target, readable by its owner alone until it has the old file's group, extended attributes (its
// access list among them, its file capability not) and mode, or what a direct create gives a new
// file; only then come the bytes, so that the system's own write takes away the set-id bits it
// would take from a direct write. It is renamed over the target and the folder is flushed, so a
// failure never leaves half a file. Where that would change the file beyond its bytes (another
// owner, more than one hard link, a group or attribute the writer cannot give, an owner or group
// shown as a user namespace's overflow id) or cannot be done while a direct write can (a name too
// long for the temporary's, a folder that allows no new file, a rename that fails, as for a file
// mounted over the name, no room for two copies), the file is written directly: an existing one in
// place, putting the old bytes back when the write fails and the file could be read, a new one
// created and removed again when its write fails.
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
