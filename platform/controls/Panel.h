// Panel: a background with a centred caption drawn under its children (the picture panel's
// "Image not loaded" shows while no picture covers it). Its Widget() parents the children.
#pragma once

#include <string>

#include "Control.h"

namespace controls {

class Panel : public Control {
public:
    Panel(QWidget* parent, const std::string& caption);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // Background colour, 0xRRGGBB.
    void SetColor(unsigned rgb);
    // A lowered 1-pixel bevel (true) or none (false, the default).
    void SetLowered(bool lowered);
    // Size inside the bevel.
    int ClientWidth() const;
    int ClientHeight() const;
};

}  // namespace controls
