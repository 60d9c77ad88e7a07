// Multi-line text. Text reads with CR LF line breaks; any break written (CR LF, LF, CR)
// shows as one line break, and the text ends at a NUL. Files never go through the memo.
#pragma once

#include <string>

#include "Control.h"

class QPlainTextEdit;

namespace controls {

class Memo : public Control {
public:
    explicit Memo(QWidget* parent);

    std::string Text() const;
    void SetText(const std::string& text);
    void Clear();
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    void SetVerticalScrollBar(bool on);
    QPlainTextEdit* QtMemo() const;
};

}  // namespace controls
