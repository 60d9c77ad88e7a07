// Qt mouse events as the mouse handlers receive them.
#pragma once

#include <QMouseEvent>
#include <optional>

#include "Events.h"

namespace controls {

// Builds one ShiftState from the keyboard modifiers and the buttons held during the event. For
// example, Ctrl held while the right button is down gives ssCtrl | ssRight.
inline ShiftState ShiftOf(const QMouseEvent* e) {
    ShiftState s = 0;
    const Qt::KeyboardModifiers m = e->modifiers();
    if (m & Qt::ShiftModifier) s |= ssShift;
    if (m & Qt::AltModifier) s |= ssAlt;
    if (m & Qt::ControlModifier) s |= ssCtrl;
    const Qt::MouseButtons b = e->buttons();
    if (b & Qt::LeftButton) s |= ssLeft;
    if (b & Qt::RightButton) s |= ssRight;
    if (b & Qt::MiddleButton) s |= ssMiddle;
    return s;
}

// button() is the single button that caused the event, unlike buttons() above. Any other button,
// or none, gives nullopt, and the shape handlers then fire nothing.
inline std::optional<MouseButton> ButtonOf(const QMouseEvent* e) {
    switch (e->button()) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

inline QPoint PosOf(const QMouseEvent* e) { return e->position().toPoint(); }

}  // namespace controls
