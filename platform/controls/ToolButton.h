// Flat tool bar button with a glyph from an image list; never takes the focus. Writing Down
// runs nothing. In check style a user click toggles Down and then runs OnClick (it can be
// released again); in push style it just runs OnClick.
#pragma once

#include <string>

#include "Control.h"

class QToolButton;

namespace controls {

class ImageList;

enum class ToolButtonStyle { Push, Check };

class ToolButton : public Control {
public:
    // images is not owned and must outlive the button; may be null.
    ToolButton(QWidget* parent, const ImageList* images, int imageIndex,
               ToolButtonStyle style = ToolButtonStyle::Push);

    bool Down() const;
    void SetDown(bool down);
    // Any integer; outside the list no glyph shows.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    ToolButtonStyle Style() const { return style_; }
    // The user's click; for tests.
    void Click();
    QToolButton* QtButton() const;

    NotifyEvent OnClick;

private:
    const ImageList* images_;
    int imageIndex_;
    ToolButtonStyle style_;
};

}  // namespace controls
