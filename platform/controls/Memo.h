// Multi-line text. Text reads with CR LF line breaks; any break written (CR LF, LF, CR)
// shows as one line break, and the text ends at a NUL. Files never go through the memo.
// A text may hold file names: those show as the system encodes file names, and Text gives
// their bytes back.
#pragma once

#include <string>
#include <vector>

#include "Control.h"

class QPlainTextEdit;

namespace controls {

class Memo : public Control {
public:
    explicit Memo(QWidget* parent);

    std::string Text() const;
    void SetText(const std::string& text);
    // Every occurrence of a listed file name shows decoded (ToQtWithFileNames); the names
    // hold until the next SetText or Clear.
    void SetText(const std::string& text, const std::vector<std::string>& fileNames);
    void Clear();
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    void SetVerticalScrollBar(bool on);
    QPlainTextEdit* QtMemo() const;

private:
    std::vector<std::string> fileNames_;
};

}  // namespace controls
