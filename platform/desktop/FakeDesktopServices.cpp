/*
 * Test double for DesktopServices. Boxes, dialogs and writes are appended to public vectors, and
 * dialog answers come off the front of a queue. The clipboard and cursor counts live in fields.
 * File reads, writes and existence go through the same TextFiles functions as the real service,
 * unless FailReads or FailWrites is set.
 */
#include "FakeDesktopServices.h"

#include "TextFiles.h"

namespace desktop {

void FakeDesktopServices::MessageBox(const std::string& text, const std::string& caption,
                                     int kind, const std::vector<std::string>& fileNames) {
    // Returns at once; the box is only recorded.
    Boxes.push_back(RecordedBox{text, caption, kind, fileNames});
}

std::optional<std::string> FakeDesktopServices::NextAnswer(bool save,
                                                           const FileDialogOptions& options) {
    // Recorded before the queue is consulted, so a cancelled dialog still appears in Dialogs.
    Dialogs.push_back(RecordedDialog{save, options});
    // An empty queue answers as a cancel, just as a queued nullopt does.
    if (DialogAnswers.empty()) return std::nullopt;
    std::optional<std::string> answer = DialogAnswers.front();
    DialogAnswers.pop_front();
    return answer;
}

std::optional<std::string> FakeDesktopServices::OpenDialog(const FileDialogOptions& options) {
    return NextAnswer(false, options);
}

std::optional<std::string> FakeDesktopServices::SaveDialog(const FileDialogOptions& options) {
    return NextAnswer(true, options);
}

bool FakeDesktopServices::SetClipboardText(const std::string& text,
                                           const std::vector<std::string>& fileNames) {
    // Checked first, so a failing clipboard keeps its text, file names, picture and write count
    // unchanged.
    if (FailClipboard) return false;
    Clipboard = text;
    ClipboardFileNames = fileNames;
    ClipboardPicture.reset();  // the clipboard holds one thing at a time
    ++ClipboardTextWrites;
    return true;
}

std::string FakeDesktopServices::ClipboardText() { return Clipboard; }

bool FakeDesktopServices::ClipboardHasBitmap() { return ClipboardPicture.has_value(); }

std::optional<picture::Picture> FakeDesktopServices::ClipboardBitmap() { return ClipboardPicture; }

std::optional<std::string> FakeDesktopServices::ReadTextFile(const std::string& fileName) {
    // FailReads answers unreadable without touching the file.
    if (FailReads) return std::nullopt;
    return ReadWholeTextFile(fileName);
}

bool FakeDesktopServices::WriteTextFile(const std::string& fileName, const std::string& text) {
    // Logged before the failure check, so scripted failures still appear in Writes.
    Writes.emplace_back(fileName, text);
    if (FailWrites) return false;
    return WriteWholeTextFile(fileName, text);
}

bool FakeDesktopServices::FileExists(const std::string& fileName) {
    return LocalFileExists(fileName);
}

std::string FakeDesktopServices::DecimalSymbol() { return Decimal; }

// Counters only; no real pointer is hidden or shown.
void FakeDesktopServices::HideCursor() { ++CursorHides; }
void FakeDesktopServices::ShowCursor() { ++CursorShows; }
void FakeDesktopServices::Terminate() { ++TerminateCalls; }

}  // namespace desktop
