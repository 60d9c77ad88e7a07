// Push button; takes the focus on click (so an edit's exit runs first), then runs OnClick.
#pragma once

#include <string>

#include "Control.h"

class QPushButton;

namespace controls {

class Button : public Control {
public:
    Button(QWidget* parent, const std::string& caption);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The user's click: focus, then OnClick; for tests.
    void Click();
    QPushButton* QtButton() const;

    NotifyEvent OnClick;
};

}  // namespace controls
