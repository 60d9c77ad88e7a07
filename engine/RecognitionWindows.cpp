// The grey-window and colour-window tests that sort every pixel into kept or removed.
#include "ColourWindow.h"
#include "Tracimo.h"

bool Tracimond::GrayFilter(int& value) const {
    const KOptions& o = param.options;
    // Outside inverse mode a grey value of 0 is tested as 255; in inverse mode it is tested as 0.
    if (!o.inverse) value = 255 - value;
    const bool inside = o.threshold_min <= value && value <= o.threshold_max;
    const bool removed = o.filter_outside ? !inside : inside;
    if (removed) {
        // A removed pixel reports value 0, while a kept one returns the possibly flipped value
        // that GreyTable turns into its weight.
        value = 0;
        return false;
    }
    return true;
}

bool Tracimond::RGBFilter(int& value, int& red, int& green, int& blue) const {
    const KOptions& o = param.options;
    // Inversion comes before both the windows and the grey path, so even a kept pixel's channels
    // come back inverted.
    if (o.inverse) {
        red = 255 - red;
        green = 255 - green;
        blue = 255 - blue;
    }
    bool removed = false;
    if (o.rgb_threshold_mode) {
        // The value stays the plain grey value in colour mode.
        using colour_window::Active;
        using colour_window::Removes;
        // One active channel whose window removes its value is enough to remove the pixel;
        // inactive channels never decide.
        if (Active(o.red_min, o.red_max) && Removes(red, o.red_min, o.red_max, o.filter_outside)) removed = true;
        if (Active(o.green_min, o.green_max) && Removes(green, o.green_min, o.green_max, o.filter_outside))
            removed = true;
        if (Active(o.blue_min, o.blue_max) && Removes(blue, o.blue_min, o.blue_max, o.filter_outside)) removed = true;
    } else {
        // In grey mode only value decides, and it may be rewritten as GrayFilter does.
        removed = !GrayFilter(value);
    }
    if (removed) {
        red = 0;
        green = 0;
        blue = 0;
        return false;
    }
    return true;
}
