// The desktop services of the running program, over Qt.
#pragma once

#include <QPointer>
#include <QWidget>

#include "DesktopServices.h"

namespace desktop {

class QtDesktopServices : public DesktopServices {
public:
    // Boxes and dialogs are modal over window (may be null). The window may die first (the
    // start failing after the form is gone): boxes then have no parent.
    explicit QtDesktopServices(QWidget* window = nullptr) : window_(window) {}
    void SetWindow(QWidget* window) { window_ = window; }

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
    QPointer<QWidget> window_;
    int displayCount_ = 0;
};

}  // namespace desktop
