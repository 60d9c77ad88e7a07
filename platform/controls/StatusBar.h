// The status line: one simple text, every write replacing the last. A permanent label of the
// Qt status bar, so Qt's temporary messages and status tips never overwrite it.
#pragma once

#include <string>

#include "Control.h"

class QStatusBar;

namespace controls {

class StatusBar : public Control {
public:
    explicit StatusBar(QWidget* parent);

    const std::string& SimpleText() const { return text_; }
    void SetSimpleText(const std::string& text);
    QStatusBar* QtStatusBar() const;

private:
    std::string text_;
};

}  // namespace controls
