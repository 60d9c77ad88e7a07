// Rectangle outline over the picture: a line is a shape 1 pixel wide or high. Dotted pen in a
// colour, or inverting what lies below. By default a shape lets mouse events through to the
// control below it; SetReceivesMouse(true) makes it take them (the scan rectangle, whose
// OnMouseUp hears the right-button release).
#pragma once

#include "Control.h"

namespace controls {

class Shape : public Control {
public:
    explicit Shape(QWidget* parent);
    ~Shape() override;

    // Pen colour, 0xRRGGBB; ignored while inverting.
    void SetPenColor(unsigned rgb);
    void SetPenDotted(bool dotted);
    // Draws by inverting the pixels below (the scan rectangle).
    void SetInverting(bool inverting);
    void SetReceivesMouse(bool receives);

    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;
};

}  // namespace controls
