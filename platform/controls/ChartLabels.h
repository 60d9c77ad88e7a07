// Axis labels with the user's decimal symbol. Qt Charts writes label numbers as the C locale
// does, or as a QLocale does; a locale exists for "," but not for every symbol a user may set
// (any text, even several characters). The chart uses a locale where one writes numbers exactly
// as C does but for its decimal point, and otherwise rewrites the labels Qt laid out.
#pragma once

#include <QLocale>
#include <QRectF>
#include <QString>
#include <optional>
#include <string>

QT_BEGIN_NAMESPACE
class QGraphicsScene;
QT_END_NAMESPACE

namespace controls {

// The symbol as the labels write it: the text as Latin-1; the empty text, which would run
// the integer and fractional digits together, writes ".".
QString LabelDecimalPoint(const std::string& symbol);

// A locale, without group separators, whose numbers in the label formats ('f' and 'g') read as
// the C locale's with point in place of "."; none when no locale writes them so.
std::optional<QLocale> LocaleWithDecimalPoint(const QString& point);

// A label as the C locale writes it, with point in place of its "."; the "..." that Qt puts
// at the end of a label too long for its room stays.
QString WithDecimalPoint(const QString& label, const QString& point);

// Rewrites the axis labels that Qt laid out in the scene with point in place of "." (point
// "." puts Qt's own texts back). A left-axis label keeps its right edge and a bottom-axis
// label its centre. plotArea is in scene coordinates; labels below it belong to the bottom
// axis, the others to the left axis.
void RelabelAxes(QGraphicsScene& scene, const QRectF& plotArea, const QString& point);

}  // namespace controls
