// One scan result. A scan writes only the members its switches ask for; the engine's
// scan_calc flags tell readers which members hold values.
#pragma once

struct KDataPoint {
    double x = 0.0;
    double y = 0.0;
    bool missingPoint = false;  // substituted or interpolated
    double sdev = 0.0;
    double sdevY = 0.0;
    int px = 0;  // bitmap X, truncated toward zero
    int py = 0;  // bitmap Y (from the bottom row), truncated toward zero
};
