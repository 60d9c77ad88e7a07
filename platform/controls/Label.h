// Static text. An "&" in the caption is shown as it stands.
#pragma once

#include <string>

#include "Control.h"

class QLabel;

namespace controls {

class Label : public Control {
public:
    Label(QWidget* parent, const std::string& caption);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetBold(bool bold);
    // Text colour, 0xRRGGBB.
    void SetFontColor(unsigned rgb);
    QLabel* QtLabel() const;
};

}  // namespace controls
