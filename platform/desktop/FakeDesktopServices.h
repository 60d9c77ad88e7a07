// Scripted desktop services for tests: records every box and dialog, answers dialogs from a
// queue (an empty queue cancels), keeps the clipboard in memory, and uses the real file rules
// on real files unless a failure is scripted.
#pragma once

#include <deque>
#include <vector>

#include "DesktopServices.h"

namespace desktop {

struct RecordedBox {
    std::string Text;  // the bytes as given
    std::string Caption;
    int Kind = 0;
    std::vector<std::string> FileNames;  // the names the box was told to decode
};

struct RecordedDialog {
    bool Save = false;
    FileDialogOptions Options;
};

class FakeDesktopServices : public DesktopServices {
public:
    // Boxes shown, in order.
    std::vector<RecordedBox> Boxes;
    // Dialogs run, in order.
    std::vector<RecordedDialog> Dialogs;
    // Next dialog answers: a file name, or std::nullopt for cancel.
    std::deque<std::optional<std::string>> DialogAnswers;

    std::string Clipboard;  // text, the bytes as given; setting it drops the picture
    std::vector<std::string> ClipboardFileNames;  // the names the last text taken was told to decode
    std::optional<picture::Picture> ClipboardPicture;  // bitmap
    int ClipboardTextWrites = 0;  // texts the clipboard took
    // A clipboard that takes nothing: SetClipboardText leaves it as it was and returns false.
    bool FailClipboard = false;

    std::string Decimal = ".";
    int CursorHides = 0;
    int CursorShows = 0;
    int TerminateCalls = 0;

    // Scripted failures of the file operations.
    bool FailReads = false;
    bool FailWrites = false;
    // Every write asked for, in order (name, text), also the failed ones.
    std::vector<std::pair<std::string, std::string>> Writes;

    void AnswerFile(const std::string& fileName) { DialogAnswers.emplace_back(fileName); }
    void AnswerCancel() { DialogAnswers.emplace_back(std::nullopt); }
    // Shows minus hides: below 0 the pointer is hidden.
    int CursorCount() const { return CursorShows - CursorHides; }

    void MessageBox(const std::string& text, const std::string& caption, int kind,
                    const std::vector<std::string>& fileNames = {}) override;
    std::optional<std::string> OpenDialog(const FileDialogOptions& options) override;
    std::optional<std::string> SaveDialog(const FileDialogOptions& options) override;
    bool SetClipboardText(const std::string& text,
                          const std::vector<std::string>& fileNames = {}) override;
    std::string ClipboardText() override;
    bool ClipboardHasBitmap() override;
    std::optional<picture::Picture> ClipboardBitmap() override;
    std::optional<std::string> ReadTextFile(const std::string& fileName) override;
    bool WriteTextFile(const std::string& fileName, const std::string& text) override;
    bool FileExists(const std::string& fileName) override;
    std::string DecimalSymbol() override;
    void HideCursor() override;
    void ShowCursor() override;
    void Terminate() override;

private:
    std::optional<std::string> NextAnswer(bool save, const FileDialogOptions& options);
};

}  // namespace desktop
