// Base of every visual control: owns one Qt widget and gives it the common properties.
// The widget is deleted with the control (or earlier by its Qt parent; the control then
// reads as hidden and empty and writes go nowhere).
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "Events.h"

namespace controls {

class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The Qt widget, for layouts and styling; children take it as their parent.
    QWidget* Widget() const { return widget_; }

    bool Enabled() const;
    void SetEnabled(bool enabled);
    // The control's own visibility flag (true also while a parent is hidden).
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetBounds(int left, int top, int width, int height);
    Rect BoundsRect() const;
    // Width Right - Left and height Bottom - Top; a negative size counts as 0.
    void SetBoundsRect(const Rect& r);

    // Shown in the status line while the pointer is over the control, never as a tip.
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);

protected:
    // Takes ownership of widget and registers it for hint tracking.
    explicit Control(QWidget* widget);

private:
    QPointer<QWidget> widget_;
    bool visible_ = true;
    std::string hint_;
};

}  // namespace controls
