// One colour channel's window, shared by the colour test and the scan's lookup tables so that
// both decide alike.
#pragma once

namespace colour_window {

// A channel takes part only while both of its bounds are 0 or more.
inline bool Active(int min, int max) { return min >= 0 && max >= 0; }

// Whether an active channel's window removes the (already inverted, in inverse mode) value.
inline bool Removes(int value, int min, int max, bool filterOutside) {
    const bool inside = min <= value && value <= max;
    return filterOutside ? !inside : inside;
}

}  // namespace colour_window
