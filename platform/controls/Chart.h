// Chart of point series over a bottom axis and a left axis. Each axis follows the data of the
// active series unless the user zooms (rubber band, left drag) or scrolls (right drag); a left
// drag that ends left of and above its start, or a middle click, returns to the data range. The left axis can be logarithmic: switching it on
// raises an error, leaving the axis as it was, when its current minimum or maximum is below 0.
// While it is logarithmic, the points with y <= 0 (which it cannot place) are left out of the
// drawing and the rest of their series is drawn; the series keep every point (Count, X, Y), and
// switching back to linear draws them all again. A point with a coordinate that is not a
// number, or beyond half the range of doubles (where Qt's layout of an axis overflows), is kept
// in its series too, but never drawn and never part of the data range.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Control.h"

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QXYSeries;
class QAbstractAxis;
class QValueAxis;
class QLogValueAxis;
QT_END_NAMESPACE

namespace controls {

class Chart;

// Raised by the chart for an operation it refuses.
class EChartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PointSeriesStyle {
    std::string Title;
    unsigned Color = 0;      // outline, 0xRRGGBB
    unsigned FillColor = 0;  // 0xRRGGBB
    int Size = 2;            // square side in pixels
    bool Outline = true;
    bool Marks = false;      // shows the series title beside each point
};

class PointSeries {
public:
    void Clear();
    // Keeps the points in ascending X order, equal X in the order added (X(i), Y(i) read them
    // so). A series that holds a NaN X keeps the order that inserting each point after the
    // last point whose X is not greater gives.
    void AddXY(double x, double y);
    int Count() const { return static_cast<int>(points_.size()); }
    double X(int i) const { return Sorted()[static_cast<std::size_t>(i)].x; }
    double Y(int i) const { return Sorted()[static_cast<std::size_t>(i)].y; }
    bool Active() const { return active_; }
    void SetActive(bool active);
    const std::string& Title() const { return title_; }
    // Qt's series: it holds the points (those it can draw) only while the series is active,
    // from the next Refresh on.
    QXYSeries* QtSeries() const { return series_; }

private:
    friend class Chart;
    struct Point {
        double x;
        double y;
    };
    PointSeries(Chart* chart, QXYSeries* series, const std::string& title);
    // The points in their order: the ones added since the last read are sorted in then.
    const std::vector<Point>& Sorted() const;
    void InsertAfterNotGreater(double x, double y);
    Chart* chart_;
    QXYSeries* series_;
    std::string title_;
    // The first sorted_ points are in order; the rest follow in the order added.
    mutable std::vector<Point> points_;
    mutable std::size_t sorted_ = 0;
    // A NaN X orders against nothing: from the first one on, each point is inserted at once.
    bool insertEach_ = false;
    bool active_ = true;
    bool dirty_ = false;
};

class Chart : public Control {
public:
    explicit Chart(QWidget* parent);
    ~Chart() override;

    // Appends a series; its index is its place in the list.
    PointSeries* AddSeries(const PointSeriesStyle& style);
    int SeriesCount() const { return static_cast<int>(series_.size()); }
    PointSeries* Series(int index) const;

    void SetBottomAxisTitle(const std::string& title);
    void SetLeftAxisTitle(const std::string& title);

    // The axes label their numbers with this text in place of the decimal point, in the
    // label formats they have otherwise and without group separators. Until it is set, and
    // for the empty text, the labels write ".".
    void SetDecimalSymbol(const std::string& symbol);

    bool LeftAxisLogarithmic() const { return logarithmic_; }
    // Throws EChartError (the axis unchanged) when switching on with the left axis minimum or
    // maximum below 0. Switching off never fails.
    void SetLeftAxisLogarithmic(bool logarithmic);
    // Current range of the left and bottom axes (the data range, or the zoomed one).
    double LeftAxisMinimum() const;
    double LeftAxisMaximum() const;
    double BottomAxisMinimum() const;
    double BottomAxisMaximum() const;
    // Back to the data range (as after a zoom reset).
    void UndoZoom();
    // Hands pending points to Qt now (otherwise done once control returns to the event loop).
    void Refresh();

    QChart* QtChart() const { return chart_; }
    QChartView* QtChartView() const;

private:
    friend class PointSeries;
    void DataChanged();
    void MarkAllDirty();
    void ApplyRanges();
    void UserRangeChanged();
    void DataRange(double& xmin, double& xmax, double& ymin, double& ymax) const;
    void SwapLeftAxis(QAbstractAxis* from, QAbstractAxis* to);

    QChart* chart_;
    std::vector<std::unique_ptr<PointSeries>> series_;
    QValueAxis* bottom_;
    QValueAxis* leftLinear_;
    QLogValueAxis* leftLog_;
    bool logarithmic_ = false;
    bool zoomed_ = false;
    bool applying_ = false;
    bool pending_ = false;
    std::string leftTitle_;
};

}  // namespace controls
