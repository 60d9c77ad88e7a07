// Single-line edit of 8-bit text. OnChange runs on every change of the text, typed or
// assigned. OnExit runs only when the edit loses the focus to another control of the window
// (Tab, Backtab, mouse, shortcut, other), never for a dialog, a message box or a menu taking
// the focus, and never on assignment. Input with characters outside Latin-1 is refused whole
// (a keystroke or a paste).
#pragma once

#include <string>

#include "Control.h"

class QLineEdit;

namespace controls {

class Edit : public Control {
public:
    explicit Edit(QWidget* parent, const std::string& text = std::string());

    std::string Text() const;
    void SetText(const std::string& text);
    // 0 = no limit. Limits what the user types or pastes (a paste is cut to fit); text
    // assigned from code is kept whole.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    // Gives the edit the input focus (as a mouse click would).
    void SetFocus();
    bool Focused() const;
    QLineEdit* QtEdit() const;

    NotifyEvent OnChange;
    NotifyEvent OnExit;

private:
    int maxLength_ = 0;
    bool assigning_ = false;  // SetText is writing: the input checks do not apply
};

}  // namespace controls
