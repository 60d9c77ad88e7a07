// Every modal or outside-world interaction of the window, behind one interface so that tests
// can script it: message boxes, file dialogs, clipboard, whole-file text read and write, file
// existence, the user's decimal symbol, the pointer, and ending the application.
// Texts are 8-bit (Latin-1); file names are in the local 8-bit file-name encoding.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Picture.h"

namespace desktop {

// Message box icons.
constexpr int MB_NONE = 0;
constexpr int MB_ICONERROR = 16;
constexpr int MB_ICONWARNING = 48;

struct FileDialogOptions {
    // "Description|pattern" pairs joined by "|", e.g. "Bitmaps (*.bmp)|*.bmp".
    std::string Filter;
    // As the window holds it, e.g. "*.xml"; a leading "*." or "." is dropped before use.
    std::string DefaultExt;
    // Save dialogs: ask before replacing an existing file.
    bool OverwritePrompt = false;
    // Empty: the platform's default title.
    std::string Title;
    // Proposed file name (or folder) the dialog starts with; may be empty.
    std::string FileName;
};

class DesktopServices {
public:
    virtual ~DesktopServices() = default;

    // Modal box with one OK button; kind 0, 16 or 48. Text and caption are Latin-1, except
    // every occurrence of a listed file name, which shows as the system encodes file names.
    virtual void MessageBox(const std::string& text, const std::string& caption, int kind,
                            const std::vector<std::string>& fileNames = {}) = 0;

    // The chosen file name, or nothing when the user cancels.
    virtual std::optional<std::string> OpenDialog(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> SaveDialog(const FileDialogOptions& options) = 0;

    // Replaces the clipboard's contents with plain text; false when the clipboard would not
    // take it (then the caller tells the user). The text is Latin-1, except every occurrence
    // of a listed file name, which the clipboard gets as the system encodes file names.
    virtual bool SetClipboardText(const std::string& text,
                                  const std::vector<std::string>& fileNames = {}) = 0;
    virtual std::string ClipboardText() = 0;
    virtual bool ClipboardHasBitmap() = 0;
    // The clipboard's bitmap decoded; nothing when it holds none. Throws
    // picture::EInvalidGraphic for one too large to hold.
    virtual std::optional<picture::Picture> ClipboardBitmap() = 0;

    // The whole file with every line break (CR LF, LF, CR) as CR LF, ending at the first NUL;
    // nothing when it cannot be read.
    virtual std::optional<std::string> ReadTextFile(const std::string& fileName) = 0;
    // Creates or replaces the file with exactly the bytes of text, keeping an existing file's
    // owner, group, mode and hard links; false on any failure, and then an existing file is
    // left as it was (one written in place gets its old bytes back when it could be read).
    virtual bool WriteTextFile(const std::string& fileName, const std::string& text) = 0;
    virtual bool FileExists(const std::string& fileName) = 0;

    // The user's decimal symbol; empty when the user's setting cannot be read.
    virtual std::string DecimalSymbol() = 0;

    // Display count as on Windows: the pointer shows while shows >= hides.
    virtual void HideCursor() = 0;
    virtual void ShowCursor() = 0;

    // Ends the message loop once the current handler has returned.
    virtual void Terminate() = 0;
};

}  // namespace desktop
