// Framed group with a caption; its Widget() is the parent of the grouped controls.
#pragma once

#include <string>

#include "Control.h"

class QGroupBox;

namespace controls {

class GroupBox : public Control {
public:
    GroupBox(QWidget* parent, const std::string& caption);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    QGroupBox* QtGroupBox() const;
};

}  // namespace controls
