// Picture control: shows its picture stretched to the whole control without keeping the
// aspect ratio, opaque, each pixel in the colour the engine reads for it; keeps it while
// hidden. Mouse down, move and up with the button and the position relative to the control;
// the mouse stays captured from a press to its release (moves and the release arrive also
// outside the control). Cross-hair cursor on request.
// OnResize reports every change of its bounds, also those a layout makes later on its own.
#pragma once

#include "Control.h"
#include "Picture.h"

namespace controls {

class Image : public Control {
public:
    explicit Image(QWidget* parent);
    ~Image() override;

    const picture::Picture& Picture() const { return picture_; }
    void SetPicture(const picture::Picture& picture);
    // Loads a bitmap file into the picture; throws and keeps the old picture on failure.
    void LoadFromFile(const std::string& fileName);
    void SetCrossCursor(bool cross);

    MouseEvent OnMouseDown;
    MouseMoveEvent OnMouseMove;
    MouseEvent OnMouseUp;
    // After every change of the control's size or of its place in the parent.
    NotifyEvent OnResize;

private:
    picture::Picture picture_;
};

}  // namespace controls
