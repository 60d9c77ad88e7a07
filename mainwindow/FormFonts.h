// The forms' font: "MS Sans Serif", mapped to a metric-alike family where it is not installed.
#pragma once

#include <QFont>
#include <QString>

QString FormFontFamily();
QFont FormFont(int pointSize);
