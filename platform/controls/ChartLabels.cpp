#include "ChartLabels.h"

#include <QGraphicsItemGroup>
#include <QGraphicsScene>
#include <QGraphicsTextItem>

#include "Latin1.h"

namespace controls {
namespace {

// The item data under which a rewritten label keeps Qt's text and the text written.
constexpr int kQtText = 0x7472;
constexpr int kWritten = 0x7473;

const QString kElision = QStringLiteral("...");

// What the locale must write as C does: signs, exponents, many digits and no group separators.
bool WritesAsC(const QLocale& locale, const QString& point) {
    const double probes[] = {-1234.5, -0.000123, 0.46, 1e-05, 1.5e20, 123456789.0, 1e6, 0.0};
    for (double v : probes) {
        for (int decimals : {0, 1, 2, 7})
            if (locale.toString(v, 'f', decimals) !=
                WithDecimalPoint(QString::asprintf("%.*f", decimals, v), point))
                return false;
        if (locale.toString(v, 'g', 6) != WithDecimalPoint(QString::asprintf("%.6g", v), point))
            return false;
    }
    return true;
}

}  // namespace

QString LabelDecimalPoint(const std::string& symbol) {
    return symbol.empty() ? QStringLiteral(".") : ToQt(symbol);
}

std::optional<QLocale> LocaleWithDecimalPoint(const QString& point) {
    for (QLocale locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                   QLocale::AnyTerritory)) {
        if (locale.decimalPoint() != point) continue;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        if (WritesAsC(locale, point)) return locale;
    }
    return std::nullopt;
}

QString WithDecimalPoint(const QString& label, const QString& point) {
    // A number never ends with its point, so a label that ends with "..." was cut short.
    const bool elided = label.endsWith(kElision);
    QString text = elided ? label.chopped(kElision.size()) : label;
    text.replace(QLatin1Char('.'), point);
    return elided ? text + kElision : text;
}

void RelabelAxes(QGraphicsScene& scene, const QRectF& plotArea, const QString& point) {
    for (QGraphicsItem* item : scene.items()) {
        // Qt's axis labels are the text items grouped under their axis.
        auto* label = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (!label || !label->parentItem() ||
            label->parentItem()->type() != QGraphicsItemGroup::Type)
            continue;
        const QString shown = label->toPlainText();
        // Qt writes a label anew whenever it lays out its axis.
        const bool ours = label->data(kWritten).toString() == shown &&
                          label->data(kQtText).isValid();
        const QString qtText = ours ? label->data(kQtText).toString() : shown;
        const QString wanted = WithDecimalPoint(qtText, point);
        label->setData(kQtText, qtText);
        label->setData(kWritten, wanted);
        if (wanted == shown) continue;
        const QRectF before = label->sceneBoundingRect();
        // Qt fixes a label's width to its text; a wider text would wrap.
        const qreal width = label->textWidth();
        label->setTextWidth(-1);
        const qreal shownWidth = label->boundingRect().width();
        label->setPlainText(wanted);
        if (width >= 0) label->setTextWidth(width + label->boundingRect().width() - shownWidth);
        const QRectF after = label->sceneBoundingRect();
        const bool bottomAxis = before.top() >= plotArea.bottom();
        label->moveBy(bottomAxis ? before.center().x() - after.center().x()
                                 : before.right() - after.right(),
                      0);
    }
}

}  // namespace controls
