/*
 * Wraps a QToolButton as a Control for tool bars. The constructor makes it flat and focusless, and
 * checkable only in check style. It sizes icons from the image list and forwards each clicked
 * signal to OnClick. Down means the checked state in check style and the pressed look in push
 * style.
 */
#include "ToolButton.h"

#include <QToolButton>

#include "Dispatch.h"
#include "ImageList.h"

namespace controls {

ToolButton::ToolButton(QWidget* parent, const ImageList* images, int imageIndex,
                       ToolButtonStyle style)
    : Control(new QToolButton(parent)), images_(images), imageIndex_(imageIndex), style_(style) {
    QToolButton* b = QtButton();
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCheckable(style == ToolButtonStyle::Check);
    // Without an image list the icon size stays at the style's default.
    if (images_) b->setIconSize(QSize(images_->Width(), images_->Height()));
    SetImageIndex(imageIndex);
    // clicked, not toggled: writing Down from code runs nothing; a user click has already
    // toggled a check button when clicked arrives.
    QObject::connect(b, &QToolButton::clicked, b, [this](bool) { Fire(OnClick); });
}

QToolButton* ToolButton::QtButton() const { return static_cast<QToolButton*>(Widget()); }

bool ToolButton::Down() const {
    // Reads give false and writes do nothing whenever Widget() is null.
    if (!Widget()) return false;
    return style_ == ToolButtonStyle::Check ? QtButton()->isChecked() : QtButton()->isDown();
}

void ToolButton::SetDown(bool down) {
    if (!Widget()) return;
    if (style_ == ToolButtonStyle::Check)
        QtButton()->setChecked(down);
    else
        QtButton()->setDown(down);
}

void ToolButton::SetImageIndex(int index) {
    imageIndex_ = index;
    if (Widget()) QtButton()->setIcon(images_ ? images_->Icon(index) : QIcon());
}

void ToolButton::Click() {
    // A disabled button ignores Click as it would ignore the user; QAbstractButton::click toggles
    // a check button before clicked fires.
    if (Widget() && QtButton()->isEnabled()) QtButton()->click();
}

}  // namespace controls
