// The axis labels of a chart as its view shows them: Qt's label items after a paint.
#pragma once

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsItemGroup>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <algorithm>
#include <vector>

#include "Chart.h"

struct AxisLabel {
    QString text;
    QRectF bounds;  // in the scene
};

struct ShownAxisLabels {
    std::vector<AxisLabel> left;    // from the top
    std::vector<AxisLabel> bottom;  // from the left
};

inline ShownAxisLabels AxisLabelsOf(controls::Chart& chart) {
    chart.Refresh();
    QCoreApplication::processEvents();
    // The items of an axis taken off the chart go at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    chart.QtChartView()->grab();
    const QRectF plot = chart.QtChart()->mapRectToScene(chart.QtChart()->plotArea());
    ShownAxisLabels shown;
    for (QGraphicsItem* item : chart.QtChartView()->scene()->items()) {
        const auto* label = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (!label || !label->isVisible() || !label->parentItem() ||
            label->parentItem()->type() != QGraphicsItemGroup::Type)
            continue;
        const QRectF r = label->sceneBoundingRect();
        (r.top() >= plot.bottom() ? shown.bottom : shown.left).push_back({label->toPlainText(), r});
    }
    std::sort(shown.left.begin(), shown.left.end(),
              [](const AxisLabel& a, const AxisLabel& b) { return a.bounds.top() < b.bounds.top(); });
    std::sort(shown.bottom.begin(), shown.bottom.end(),
              [](const AxisLabel& a, const AxisLabel& b) { return a.bounds.left() < b.bounds.left(); });
    return shown;
}

inline std::vector<QString> Texts(const std::vector<AxisLabel>& labels) {
    std::vector<QString> texts;
    for (const AxisLabel& l : labels) texts.push_back(l.text);
    return texts;
}
