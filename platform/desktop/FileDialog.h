// The open and save dialogs of the desktop services: Qt's own widget dialog, the same on every
// desktop, set up from the window's dialog options. It shows a folder by names, sizes and
// dates alone and never reads a file's contents, so no special file can block it.
#pragma once

#include <QFileDialog>
#include <optional>
#include <string>

#include "DesktopServices.h"
#include "NameOnlyFileIconProvider.h"

namespace desktop {

class FileDialog {
public:
    // Modal over parent (may be null) once run; save asks for a new or existing file name,
    // otherwise for an existing file.
    FileDialog(QWidget* parent, const FileDialogOptions& options, bool save);
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    // The chosen name in the system's file-name bytes, or nothing when cancelled.
    std::optional<std::string> Run();

    QFileDialog& QtDialog() { return dialog_; }

private:
    NameOnlyFileIconProvider icons_;  // declared first: outlives the dialog's file model
    QFileDialog dialog_;
};

}  // namespace desktop
