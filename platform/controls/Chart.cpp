#include "Chart.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLogValueAxis>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QLineSeries>
#include <QXYSeries>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

#include "ChartLabels.h"
#include "Dispatch.h"
#include "Latin1.h"

namespace controls {
namespace {

QColor Rgb(unsigned rgb) { return QColor::fromRgb(rgb & 0xFFFFFFu); }

// Qt lays an axis out over the difference of its ends, so both ends stay within half the
// doubles' range.
constexpr double kAxisLimit = std::numeric_limits<double>::max() / 2;

// Qt can neither place nor paint a coordinate that is not a number, or one beyond an axis's
// reach: such points are kept in their series but never drawn, and the axes never reach for
// them.
bool Drawable(double x, double y) { return std::abs(x) <= kAxisLimit && std::abs(y) <= kAxisLimit; }

// A left drag zooms to its rectangle, or, when it ends left of and above its start, goes back
// to the data range; a right drag scrolls, and a middle click goes back to the data range.
class ChartView : public QChartView {
public:
    ChartView(QWidget* parent, Chart* owner)
        : QChartView(parent), owner_(owner), band_(new QRubberBand(QRubberBand::Rectangle, viewport())) {
        setFocusPolicy(Qt::NoFocus);
    }
    void Detach() { owner_ = nullptr; }
    // The labels Qt lays out with "." get point in its place, from the next paint on.
    void SetLabelPoint(const QString& point) {
        relabels_ = relabels_ || point != QStringLiteral(".");
        labelPoint_ = point;
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        // Qt writes the labels anew whenever it lays out an axis, before the paint that shows
        // them.
        if (relabels_ && chart() && scene())
            RelabelAxes(*scene(), chart()->mapRectToScene(chart()->plotArea()), labelPoint_);
        QChartView::paintEvent(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && chart() && chart()->plotArea().contains(e->position())) {
            zooming_ = true;
            origin_ = e->position().toPoint();
            ShowBand(origin_);
            e->accept();
            return;
        }
        if (e->button() == Qt::RightButton) {
            scrolling_ = true;
            last_ = e->position().toPoint();
            e->accept();
            return;
        }
        if (e->button() == Qt::MiddleButton) {
            if (owner_) owner_->UndoZoom();
            e->accept();
            return;
        }
        QChartView::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (zooming_) {
            ShowBand(e->position().toPoint());
            e->accept();
            return;
        }
        if (scrolling_) {
            const QPoint p = e->position().toPoint();
            if (chart()) chart()->scroll(last_.x() - p.x(), p.y() - last_.y());
            last_ = p;
            e->accept();
            return;
        }
        QChartView::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && zooming_) {
            zooming_ = false;
            band_->hide();
            const QPoint end = e->position().toPoint();
            if (Undoes(end)) {
                if (owner_) owner_->UndoZoom();
            } else if (chart()) {
                chart()->zoomIn(BandRect(end));  // an empty rectangle changes nothing
            }
            e->accept();
            return;
        }
        if (e->button() == Qt::RightButton) {
            scrolling_ = false;
            e->accept();
            return;
        }
        QChartView::mouseReleaseEvent(e);
    }

private:
    // Only a drag toward the upper left undoes; toward the lower left or the upper right it
    // zooms to its rectangle like one toward the lower right.
    bool Undoes(QPoint end) const { return end.x() < origin_.x() && end.y() < origin_.y(); }
    QRect BandRect(QPoint end) const {
        return QRect(origin_.x(), origin_.y(), end.x() - origin_.x(), end.y() - origin_.y())
            .normalized();
    }
    // The band shows what a release at p would zoom to; an undo zooms to nothing.
    void ShowBand(QPoint p) {
        if (Undoes(p)) {
            band_->hide();
        } else {
            band_->setGeometry(BandRect(p));
            band_->show();
        }
    }

    Chart* owner_;
    QRubberBand* band_;
    QString labelPoint_ = QStringLiteral(".");
    bool relabels_ = false;  // set once labels were rewritten, so that "." can put them back
    bool zooming_ = false;
    bool scrolling_ = false;
    QPoint origin_;
    QPoint last_;
};

void StyleAxis(QAbstractAxis* axis, const std::string& title, bool dotted) {
    QFont font("Arial", 8);
    font.setBold(true);
    axis->setTitleFont(font);
    axis->setTitleBrush(Qt::black);
    axis->setTitleText(ToQt(title));
    if (dotted) axis->setLinePen(QPen(Qt::black, 1, Qt::DotLine));
}

// A filled square of the given side, with a one-pixel rim in the outline colour.
QImage MarkerImage(int side, const PointSeriesStyle& style) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Rgb(style.FillColor));
    if (style.Outline) {
        QPainter painter(&image);
        painter.setPen(QPen(Rgb(style.Color), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(0, 0, side - 1, side - 1);
    }
    return image;
}

}  // namespace

PointSeries::PointSeries(Chart* chart, QXYSeries* series, const std::string& title)
    : chart_(chart), series_(series), title_(title) {}

void PointSeries::Clear() {
    points_.clear();
    sorted_ = 0;
    insertEach_ = false;
    dirty_ = true;
    chart_->DataChanged();
}

void PointSeries::AddXY(double x, double y) {
    // Scans deliver X rising or, for a calibration that runs right to left, falling. Inserting
    // each point at its place would make falling X quadratic, so new points wait at the end and
    // are sorted in, stably, when the series is next read or drawn. The order is the same as
    // inserting each at once, as long as every X orders against every other; a NaN does not,
    // and from the first one on the points are inserted one by one.
    if (insertEach_) {
        InsertAfterNotGreater(x, y);
    } else if (std::isnan(x)) {
        Sorted();
        insertEach_ = true;
        InsertAfterNotGreater(x, y);
    } else {
        const bool inOrder = sorted_ == points_.size() &&
                             (points_.empty() || !(x < points_.back().x));
        points_.push_back({x, y});
        if (inOrder) sorted_ = points_.size();
    }
    dirty_ = true;
    chart_->DataChanged();
}

void PointSeries::InsertAfterNotGreater(double x, double y) {
    if (points_.empty() || !(x < points_.back().x)) {
        points_.push_back({x, y});
    } else {
        const auto at = std::upper_bound(points_.begin(), points_.end(), x,
                                         [](double v, const Point& p) { return v < p.x; });
        points_.insert(at, Point{x, y});
    }
    sorted_ = points_.size();
}

const std::vector<PointSeries::Point>& PointSeries::Sorted() const {
    if (sorted_ < points_.size()) {
        const auto byX = [](const Point& a, const Point& b) { return a.x < b.x; };
        const auto firstNew = points_.begin() + static_cast<std::ptrdiff_t>(sorted_);
        // Both keep equal X in the order added, the points in order before the new ones.
        std::stable_sort(firstNew, points_.end(), byX);
        std::inplace_merge(points_.begin(), firstNew, points_.end(), byX);
        sorted_ = points_.size();
    }
    return points_;
}

void PointSeries::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    series_->setVisible(active);
    dirty_ = true;  // a hidden series gives Qt its points back, a shown one takes them
    chart_->DataChanged();
}

Chart::Chart(QWidget* parent) : Control(new ChartView(parent, this)) {
    auto* view = static_cast<ChartView*>(Widget());
    chart_ = new QChart;
    QChart* initial = view->chart();  // the view's own chart is released, not deleted
    view->setChart(chart_);
    delete initial;
    chart_->legend()->hide();
    // White from border to border: no rounded corners, no outer margin in the view's colour.
    chart_->setBackgroundBrush(Qt::white);
    chart_->setBackgroundPen(Qt::NoPen);
    chart_->setBackgroundRoundness(0);
    chart_->setDropShadowEnabled(false);
    chart_->layout()->setContentsMargins(0, 0, 0, 0);
    chart_->setPlotAreaBackgroundBrush(Qt::white);
    chart_->setPlotAreaBackgroundVisible(true);
    view->setBackgroundBrush(Qt::white);
    view->scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    bottom_ = new QValueAxis;
    leftLinear_ = new QValueAxis;
    leftLog_ = new QLogValueAxis;
    leftLog_->setBase(10);
    // "%g" as a localized chart accepts it (with its precision spelled out).
    leftLog_->setLabelFormat("%.6g");
    chart_->addAxis(bottom_, Qt::AlignBottom);
    chart_->addAxis(leftLinear_, Qt::AlignLeft);
    StyleAxis(bottom_, "", false);
    StyleAxis(leftLinear_, "", true);
    StyleAxis(leftLog_, "", true);
    QObject::connect(bottom_, &QValueAxis::rangeChanged, chart_, [this] { UserRangeChanged(); });
    QObject::connect(leftLinear_, &QValueAxis::rangeChanged, chart_,
                     [this] { UserRangeChanged(); });
    QObject::connect(leftLog_, &QLogValueAxis::rangeChanged, chart_,
                     [this] { UserRangeChanged(); });
    ApplyRanges();
}

Chart::~Chart() {
    if (Widget()) static_cast<ChartView*>(Widget())->Detach();
    QAbstractAxis* unused = logarithmic_ ? static_cast<QAbstractAxis*>(leftLinear_) : leftLog_;
    unused->disconnect();
    bottom_->disconnect();
    (logarithmic_ ? static_cast<QAbstractAxis*>(leftLog_) : leftLinear_)->disconnect();
    delete unused;  // the chart owns only the axes it shows
}

QChartView* Chart::QtChartView() const { return static_cast<QChartView*>(Widget()); }

PointSeries* Chart::AddSeries(const PointSeriesStyle& style) {
    // A line series without its line, its points painted as one image each: a scatter
    // series makes every point a graphics item of its own, which makes thousands slow.
    auto* s = new QLineSeries;
    s->setName(ToQt(style.Title));
    s->setPen(QPen(Qt::NoPen));
    s->setColor(Rgb(style.Color));
    const int side = std::max(style.Size, 1) + (style.Outline ? 1 : 0);
    s->setMarkerSize(side);
    s->setLightMarker(MarkerImage(side, style));
    s->setPointsVisible(true);
    if (style.Marks) {
        s->setPointLabelsFormat(ToQt(style.Title));
        s->setPointLabelsVisible(true);
    }
    applying_ = true;
    chart_->addSeries(s);
    s->attachAxis(bottom_);
    s->attachAxis(logarithmic_ ? static_cast<QAbstractAxis*>(leftLog_) : leftLinear_);
    applying_ = false;
    series_.emplace_back(new PointSeries(this, s, style.Title));
    return series_.back().get();
}

PointSeries* Chart::Series(int index) const {
    if (index < 0 || index >= SeriesCount()) return nullptr;
    return series_[static_cast<std::size_t>(index)].get();
}

void Chart::SetBottomAxisTitle(const std::string& title) { StyleAxis(bottom_, title, false); }

void Chart::SetLeftAxisTitle(const std::string& title) {
    leftTitle_ = title;
    StyleAxis(leftLinear_, title, true);
    StyleAxis(leftLog_, title, true);
}

void Chart::SetDecimalSymbol(const std::string& symbol) {
    const QString point = LabelDecimalPoint(symbol);
    const std::optional<QLocale> locale =
        point == QStringLiteral(".") ? std::nullopt : LocaleWithDecimalPoint(point);
    if (locale) chart_->setLocale(*locale);
    chart_->setLocalizeNumbers(locale.has_value());
    static_cast<ChartView*>(Widget())->SetLabelPoint(locale ? QStringLiteral(".") : point);
}

void Chart::DataRange(double& xmin, double& xmax, double& ymin, double& ymax) const {
    constexpr double inf = std::numeric_limits<double>::infinity();
    xmin = ymin = inf;
    xmax = ymax = -inf;
    for (const auto& s : series_) {
        if (!s->active_) continue;
        for (const PointSeries::Point& p : s->points_) {
            if (!Drawable(p.x, p.y)) continue;
            xmin = std::min(xmin, p.x);
            xmax = std::max(xmax, p.x);
            ymin = std::min(ymin, p.y);
            ymax = std::max(ymax, p.y);
        }
    }
    if (xmin > xmax) xmin = xmax = 0;  // no point: the axes read 0..0
    if (ymin > ymax) ymin = ymax = 0;
}

double Chart::LeftAxisMinimum() const {
    if (zoomed_) return logarithmic_ ? leftLog_->min() : leftLinear_->min();
    double x0, x1, y0, y1;
    DataRange(x0, x1, y0, y1);
    return y0;
}

double Chart::LeftAxisMaximum() const {
    if (zoomed_) return logarithmic_ ? leftLog_->max() : leftLinear_->max();
    double x0, x1, y0, y1;
    DataRange(x0, x1, y0, y1);
    return y1;
}

double Chart::BottomAxisMinimum() const {
    if (zoomed_) return bottom_->min();
    double x0, x1, y0, y1;
    DataRange(x0, x1, y0, y1);
    return x0;
}

double Chart::BottomAxisMaximum() const {
    if (zoomed_) return bottom_->max();
    double x0, x1, y0, y1;
    DataRange(x0, x1, y0, y1);
    return x1;
}

void Chart::DataChanged() {
    if (pending_) return;
    pending_ = true;
    // Many points arrive one by one; Qt gets them in one piece.
    QTimer::singleShot(0, chart_, [this] { Dispatch([this] { Refresh(); }); });
}

void Chart::Refresh() {
    pending_ = false;
    applying_ = true;
    // Qt lays out every series it holds on each change of an axis range, hidden ones too. It
    // holds the points of shown series only, and a changed series is emptied before the ranges
    // are set and filled after, so that it is laid out once.
    for (const auto& s : series_)
        if (s->dirty_) s->series_->clear();
    applying_ = false;
    ApplyRanges();
    applying_ = true;
    for (const auto& s : series_) {
        if (!s->dirty_ || !s->active_) continue;
        // A logarithmic axis cannot place y <= 0, and Qt would then draw none of the series:
        // it gets only the points it can show; the series' own list keeps them all.
        const std::vector<PointSeries::Point>& sorted = s->Sorted();
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(sorted.size()));
        for (const PointSeries::Point& p : sorted)
            if (Drawable(p.x, p.y) && (!logarithmic_ || p.y > 0)) points.append(QPointF(p.x, p.y));
        s->series_->replace(points);
        s->dirty_ = false;
    }
    applying_ = false;
}

void Chart::MarkAllDirty() {
    for (const auto& s : series_) s->dirty_ = true;
}

void Chart::ApplyRanges() {
    if (zoomed_) return;
    double x0, x1, y0, y1;
    DataRange(x0, x1, y0, y1);
    // The data range and a margin of a twentieth of it each side, which stops at the axis
    // limits.
    auto padded = [](double lo, double hi, double& a, double& b) {
        const double halfSpan = hi * 0.5 - lo * 0.5;
        const double pad = halfSpan > 0 ? halfSpan * 0.1 : (lo != 0 ? std::abs(lo) * 0.1 : 1.0);
        a = std::max(lo - pad, -kAxisLimit);
        b = std::min(hi + pad, kAxisLimit);
    };
    applying_ = true;
    double a, b;
    padded(x0, x1, a, b);
    bottom_->setRange(a, b);
    if (logarithmic_) {
        // A log axis shows only positive values: start at the smallest positive one.
        double lo = std::numeric_limits<double>::infinity();
        for (const auto& s : series_)
            if (s->active_)
                for (const PointSeries::Point& p : s->points_)
                    if (p.y > 0 && Drawable(p.x, p.y)) lo = std::min(lo, p.y);
        if (!(lo < std::numeric_limits<double>::infinity())) lo = 1;
        const double hi = y1 > lo ? y1 : std::min(lo * 10, kAxisLimit);
        leftLog_->setRange(lo / 1.2, std::min(hi * 1.2, kAxisLimit));
    } else {
        padded(y0, y1, a, b);
        leftLinear_->setRange(a, b);
    }
    applying_ = false;
}

void Chart::UserRangeChanged() {
    if (!applying_) zoomed_ = true;
}

void Chart::UndoZoom() {
    zoomed_ = false;
    applying_ = true;
    chart_->zoomReset();
    applying_ = false;
    ApplyRanges();
}

void Chart::SwapLeftAxis(QAbstractAxis* from, QAbstractAxis* to) {
    applying_ = true;
    for (const auto& s : series_) s->series_->detachAxis(from);
    chart_->removeAxis(from);
    chart_->addAxis(to, Qt::AlignLeft);
    for (const auto& s : series_) s->series_->attachAxis(to);
    applying_ = false;
}

void Chart::SetLeftAxisLogarithmic(bool logarithmic) {
    if (logarithmic == logarithmic_) return;
    Refresh();
    const double lo = LeftAxisMinimum();
    const double hi = LeftAxisMaximum();
    if (logarithmic) {
        if (lo < 0 || hi < 0)
            throw EChartError("The left axis cannot be logarithmic while its minimum or maximum "
                              "is below 0");
        // The points the log axis cannot show leave Qt before the axis arrives.
        logarithmic_ = true;
        MarkAllDirty();
        Refresh();
        SwapLeftAxis(leftLinear_, leftLog_);
        if (zoomed_ && lo > 0) {
            applying_ = true;
            leftLog_->setRange(lo, hi);
            applying_ = false;
        } else {
            zoomed_ = false;
        }
    } else {
        SwapLeftAxis(leftLog_, leftLinear_);
        logarithmic_ = false;
        MarkAllDirty();
        Refresh();
        if (zoomed_) {
            applying_ = true;
            leftLinear_->setRange(lo, hi);
            applying_ = false;
        }
    }
    ApplyRanges();
}

}  // namespace controls
