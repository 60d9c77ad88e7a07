/*
 * Keeps the widget in a QPointer, so every accessor falls back to false, 0 or a no-op once Qt has
 * deleted the widget. The single-coordinate setters all go through SetBounds.
 */
#include "Control.h"

#include <algorithm>

#include "QtGlue.h"

namespace controls {

Control::Control(QWidget* widget) : widget_(widget) {
    RegisterHintWidget(widget);
}

Control::~Control() {
    // A null pointer here means the Qt parent has already deleted the widget.
    if (widget_) {
        // Nothing the widget does while dying may reach a half-destroyed control.
        widget_->blockSignals(true);
        // A subclass's members are gone by the time this base destructor runs. Disarming each
        // LambdaFilter child stops event callbacks from reaching them.
        for (QObject* child : widget_->findChildren<QObject*>())
            if (auto* filter = dynamic_cast<LambdaFilter*>(child)) filter->Disarm();
        delete widget_.data();
    }
}

bool Control::Enabled() const { return widget_ && widget_->isEnabled(); }
void Control::SetEnabled(bool enabled) {
    if (widget_) widget_->setEnabled(enabled);
}

void Control::SetVisible(bool visible) {
    // The flag is kept even without a widget, so Visible reports the last request rather than the
    // widget's effective visibility.
    visible_ = visible;
    if (widget_) widget_->setVisible(visible);
}

int Control::Left() const { return widget_ ? widget_->x() : 0; }
int Control::Top() const { return widget_ ? widget_->y() : 0; }
int Control::Width() const { return widget_ ? widget_->width() : 0; }
int Control::Height() const { return widget_ ? widget_->height() : 0; }

// Each setter reads back the other three values and calls SetBounds, so it also gets the
// negative-size clamp.
void Control::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void Control::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
void Control::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void Control::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

void Control::SetBounds(int left, int top, int width, int height) {
    // SetBounds(10, 10, -5, 20) makes a 0x20 widget at (10, 10).
    if (widget_) widget_->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

Rect Control::BoundsRect() const {
    return Rect{Left(), Top(), Left() + Width(), Top() + Height()};
}

void Control::SetBoundsRect(const Rect& r) {
    SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

void Control::SetHint(const std::string& hint) {
    hint_ = hint;
    if (widget_) SetWidgetHint(widget_, hint);
}

}  // namespace controls
