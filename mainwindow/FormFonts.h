// The forms' font. The window is designed for "MS Sans Serif" and "Arial"; it is drawn in
// Liberation Sans (metric-compatible with Arial) wherever that is installed, so it looks the
// same on every machine, and in DejaVu Sans where only that is.
#pragma once

#include <QFont>
#include <QString>

// The installed family the forms are drawn in. The first call also maps "MS Sans Serif" and
// "Arial" to it where those are not installed.
QString FormFontFamily();
QFont FormFont(int pointSize);
