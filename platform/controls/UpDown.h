// Up-down arrows attached to an edit. Min, Max and Position are signed 16-bit (wider values
// written from code saturate). Writing Min or Max runs nothing and leaves Position alone.
// Writing a new Position runs OnChangingEx (allow, new value, direction None) while Position
// still reads the old value; if allow stays true Position becomes the value clamped into
// Min..Max and the edit shows it. Writing the current Position runs nothing. An arrow click or
// the Up/Down key in the edit runs OnChangingEx with Position + 1 or - 1 (which may lie one
// step outside the range), then clamps the same way; while the edit holds a typed integer,
// the step starts from that number as a Position write would take it (saturated to 16 bits,
// clamped into Min..Max) instead, as a spin box user expects. The arrows never take the focus.
#pragma once

#include <cstdint>
#include <functional>

#include "Control.h"

class QToolButton;

namespace controls {

class Edit;

enum class UpDownDirection { None, Up, Down };

using UpDownChangingEvent =
    std::function<void(bool& allowChange, short newValue, UpDownDirection direction)>;

class UpDown : public Control {
public:
    // The up-down shows its position in associate (which it does not own; may be null).
    UpDown(QWidget* parent, Edit* associate, int min, int max, int position);

    short Min() const { return min_; }
    short Max() const { return max_; }
    short Position() const { return position_; }
    void SetMin(int min);
    void SetMax(int max);
    void SetPosition(int position);
    Edit* Associate() const { return associate_; }

    // The user's arrow clicks, also callable from tests.
    void ClickUp();
    void ClickDown();
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    UpDownChangingEvent OnChangingEx;

private:
    void Change(int newValue, UpDownDirection direction);
    void ShowPosition();
    int StepBase() const;
    short Clamped(short value) const;

    Edit* associate_;
    short min_;
    short max_;
    short position_;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
};

}  // namespace controls
