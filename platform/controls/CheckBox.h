// Two-state tick box. OnClick runs after every change of state: a user click and every
// assignment of a different state from code; assigning the same state runs nothing.
#pragma once

#include <string>

#include "Control.h"

class QCheckBox;

namespace controls {

class CheckBox : public Control {
public:
    CheckBox(QWidget* parent, const std::string& caption);

    bool Checked() const;
    void SetChecked(bool checked);
    std::string Caption() const;
    void SetCaption(const std::string& caption);
    QCheckBox* QtCheckBox() const;

    NotifyEvent OnClick;
};

}  // namespace controls
