/*
 * Drives the Chart control through a window from the WindowTest fixture. Each test builds a
 * 400x300 chart with five point series, adds points, then calls Refresh or returns to the event
 * loop. It then compares the series' own points, the copy Qt was given and the axis ranges.
 * File-scope helpers compare doubles bit for bit, rebuild the order one-by-one insertion should
 * give, send mouse events to the window, capture Qt's log messages and count pixels of a colour.
 * The tests go from point order through logarithmic switching, rubber-band zoom, scroll and undo
 * to non-finite values and the decimal symbol in axis labels.
 */
#include <QChart>
#include <QChartView>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWindow>
#include <QLogValueAxis>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "AxisLabels.h"
#include "Chart.h"
#include "ChartLabels.h"
#include "Fixture.h"

using namespace controls;

class ChartTest : public WindowTest {
protected:
    // The five series are added in a fixed order, so indexes 0 to 4 name them; tests rely on index
    // 4 being "Calculated" and on Series(5) being out of range.
    void SetUp() override {
        WindowTest::SetUp();
        chart = std::make_unique<Chart>(window.get());
        chart->SetBounds(0, 0, 400, 300);
        for (const char* title : {"Real", "Sdev", "SdevY", "Bitmap", "Calculated"})
            chart->AddSeries(PointSeriesStyle{title, 0xFF0000, 0xC0C0C0, 2, true, false});
    }
    // The chart shown with the points (1, 1) to (10, 10) in its first series, drawn.
    void ShowTenPoints() {
        // Both the window and the chart's widget are shown before any point is added, so the chart
        // has an on-screen size when drag tests turn window positions into values.
        Show();
        chart->Widget()->show();
        for (int i = 1; i <= 10; ++i) chart->Series(0)->AddXY(i, i);
        chart->Refresh();
        // Lets queued updates and layout run, so the axes and plot area stand as drawn before a
        // test sends mouse positions.
        QCoreApplication::processEvents();
    }
    // Tests cast the result to QValueAxis or QLogValueAxis to tell a linear left axis from a
    // logarithmic one; a chart without a vertical axis gives null.
    QAbstractAxis* LeftAxis() const {
        const auto axes = chart->QtChart()->axes(Qt::Vertical);
        return axes.isEmpty() ? nullptr : axes.first();
    }
    std::unique_ptr<Chart> chart;
};

// Qt's copy of the points only matches the series after Refresh, so each Count check on QtSeries
// follows one; SetActive(false) is checked through the Qt series' visibility.
TEST_F(ChartTest, FiveSeriesInOrderWithClearAddAndActive) {
    ASSERT_EQ(chart->SeriesCount(), 5);
    EXPECT_EQ(chart->Series(4)->Title(), "Calculated");
    EXPECT_EQ(chart->Series(5), nullptr);
    PointSeries* real = chart->Series(0);
    real->AddXY(1, 2);
    real->AddXY(3, 4);
    chart->Refresh();
    EXPECT_EQ(real->Count(), 2);
    EXPECT_EQ(real->QtSeries()->count(), 2);
    real->Clear();
    chart->Refresh();
    EXPECT_EQ(real->QtSeries()->count(), 0);
    real->SetActive(false);
    EXPECT_FALSE(real->QtSeries()->isVisible());
}

// Equal X keep the order they were added in, so (2, 20) stays before (2, 21) and (3, 30) before
// (3, 31).
TEST_F(ChartTest, ASeriesKeepsItsPointsInAscendingX) {
    PointSeries* s = chart->Series(0);
    const struct {
        double x, y;
    } added[] = {{3, 30}, {1, 10}, {2, 20}, {2, 21}, {-1, -10}, {3, 31}, {0.5, 5}};
    for (const auto& p : added) s->AddXY(p.x, p.y);
    const std::vector<std::pair<double, double>> expected = {
        {-1, -10}, {0.5, 5}, {1, 10}, {2, 20}, {2, 21}, {3, 30}, {3, 31}};
    ASSERT_EQ(s->Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < s->Count(); ++i) {
        EXPECT_EQ(s->X(i), expected[static_cast<std::size_t>(i)].first) << i;
        EXPECT_EQ(s->Y(i), expected[static_cast<std::size_t>(i)].second) << i;
    }
    chart->Refresh();
    ASSERT_EQ(s->QtSeries()->count(), s->Count());
    // Index 1 of Qt's copy holds (0.5, 5), as in the series, so Qt gets the points in the same
    // ascending order.
    EXPECT_EQ(s->QtSeries()->at(1), QPointF(0.5, 5));
}

namespace {

struct XY {
    double x, y;
};

// Copying the representation lets tests tell 0.0 from -0.0 and treat a NaN as equal to itself,
// which == on doubles would not do.
std::uint64_t Bits(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// The series' points, as X(i), Y(i) read them, the same bit for bit as the expected ones
// (signed zeros and NaN included), and as Qt got them: the finite ones, in the same order.
void ExpectPoints(Chart& chart, PointSeries& s, const std::vector<XY>& expected,
                  const std::string& name) {
    ASSERT_EQ(s.Count(), static_cast<int>(expected.size())) << name;
    for (int i = 0; i < s.Count(); ++i) {
        const XY& e = expected[static_cast<std::size_t>(i)];
        ASSERT_EQ(Bits(s.X(i)), Bits(e.x)) << name << " point " << i << " X " << s.X(i);
        ASSERT_EQ(Bits(s.Y(i)), Bits(e.y)) << name << " point " << i << " Y " << s.Y(i);
    }
    // Only points with finite X and Y are expected in Qt's copy, in the order the series holds
    // them.
    std::vector<XY> drawn;
    for (const XY& e : expected)
        if (std::isfinite(e.x) && std::isfinite(e.y)) drawn.push_back(e);
    // Qt's copy is read only after Refresh, which brings it up to date with the series.
    chart.Refresh();
    ASSERT_EQ(s.QtSeries()->count(), static_cast<int>(drawn.size())) << name;
    for (int i = 0; i < s.QtSeries()->count(); ++i) {
        const QPointF p = s.QtSeries()->at(i);
        const XY& e = drawn[static_cast<std::size_t>(i)];
        ASSERT_EQ(Bits(p.x()), Bits(e.x)) << name << " Qt point " << i;
        ASSERT_EQ(Bits(p.y()), Bits(e.y)) << name << " Qt point " << i;
    }
}

// The order the series promises, one point at a time: each goes after the last point whose X
// is not greater than its own.
std::vector<XY> InsertedOneByOne(const std::vector<XY>& added) {
    // Models the order the series promises for a given sequence of adds, step by step.
    std::vector<XY> points;
    for (const XY& p : added) {
        // !(p.x < back.x) is also true for a NaN X, or for one coming after a NaN at the end, so
        // such points are appended. Adding (3), (1), NaN, then (2) gives [1, 3, NaN, 2], which is
        // the "NaN X" case. Likewise -0.0 after 0.0 is appended, since -0.0 < 0.0 is false.
        if (points.empty() || !(p.x < points.back().x)) {
            points.push_back(p);
        } else {
            // upper_bound finds the first point with a greater X, so the new point goes after
            // every equal X. Inserting 2 into [1, 2, 3] lands before the 3, after the existing 2.
            const auto at = std::upper_bound(points.begin(), points.end(), p.x,
                                             [](double v, const XY& q) { return v < q.x; });
            points.insert(at, p);
        }
    }
    return points;
}

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// For signed zeros and infinities, adds of 0, -0, inf, -inf, then 0 give [-inf, 0, -0, 0, inf].
// The -inf goes before the first point greater than it; the last 0 goes before inf, since 0 < -0
// is false.
TEST_F(ChartTest, PointsInEveryOrderOfXComeOutAscendingWithEqualXInTheOrderAdded) {
    const struct {
        const char* name;
        std::vector<XY> added;
        std::vector<std::size_t> readsAfter;  // the series is read after adding so many points
        std::vector<XY> expected;
    } cases[] = {
        {"rising", {{1, 10}, {2, 20}, {3, 30}}, {}, {{1, 10}, {2, 20}, {3, 30}}},
        {"falling", {{3, 30}, {2, 20}, {1, 10}, {0, 0}}, {}, {{0, 0}, {1, 10}, {2, 20}, {3, 30}}},
        {"falling with equal X",
         {{3, 30}, {3, 31}, {2, 20}, {2, 21}, {2, 22}, {1, 10}},
         {},
         {{1, 10}, {2, 20}, {2, 21}, {2, 22}, {3, 30}, {3, 31}}},
        {"all X equal", {{5, 3}, {5, 1}, {5, 2}}, {}, {{5, 3}, {5, 1}, {5, 2}}},
        {"mixed",
         {{3, 30}, {1, 10}, {2, 20}, {2, 21}, {-1, -10}, {3, 31}, {0.5, 5}},
         {},
         {{-1, -10}, {0.5, 5}, {1, 10}, {2, 20}, {2, 21}, {3, 30}, {3, 31}}},
        {"read between adds",
         {{4, 40}, {3, 30}, {3, 31}, {1, 10}, {2, 20}, {4, 41}},
         {2, 4},
         {{1, 10}, {2, 20}, {3, 30}, {3, 31}, {4, 40}, {4, 41}}},
        {"signed zeros and infinities",
         {{0.0, 1}, {-0.0, 2}, {kInf, 3}, {-kInf, 4}, {0.0, 5}},
         {},
         {{-kInf, 4}, {0.0, 1}, {-0.0, 2}, {0.0, 5}, {kInf, 3}}},
        {"NaN X stays where it was added",
         {{3, 30}, {1, 10}, {kNaN, 0}, {2, 20}},
         {},
         {{1, 10}, {3, 30}, {kNaN, 0}, {2, 20}}},
    };
    PointSeries* s = chart->Series(0);
    for (const auto& c : cases) {
        // The same series is reused for every case, so it is cleared first.
        s->Clear();
        std::size_t read = 0;
        for (std::size_t i = 0; i < c.added.size(); ++i) {
            s->AddXY(c.added[i].x, c.added[i].y);
            // readsAfter holds point counts in ascending order, compared with i + 1, the count
            // after this add. For "read between adds" the reads come after 2 points, expecting
            // [(3, 30), (4, 40)], and after 4.
            if (read < c.readsAfter.size() && c.readsAfter[read] == i + 1) {
                ++read;
                // Only the first i + 1 adds are modelled, to check the order at this moment.
                const std::vector<XY> sofar(c.added.begin(), c.added.begin() + long(i + 1));
                ExpectPoints(*chart, *s, InsertedOneByOne(sofar), std::string(c.name) + " so far");
            }
        }
        ExpectPoints(*chart, *s, c.expected, c.name);
    }
}

TEST_F(ChartTest, LongSeriesKeepTheOrderOfOneByOneInsertion) {
    // Long enough for any sort that is not stable to mix up equal X.
    const int n = 3000;
    // A fixed seed, so every run adds the same X values. The shift drops the low bits of the
    // state.
    std::uint32_t noise = 7;
    // Both random cases share this generator, so the second continues the sequence the first left
    // off.
    auto next = [&noise] {
        noise = noise * 1664525u + 1013904223u;
        return noise >> 8;
    };
    const struct {
        const char* name;
        std::function<double(int)> x;
        int readEvery;  // 0: read once at the end
    } cases[] = {
        {"falling", [](int i) { return 100.0 - i * 0.01; }, 0},
        {"falling in runs of equal X", [](int i) { return double((n - i) / 7); }, 0},
        {"rising in runs of equal X", [](int i) { return double(i / 5); }, 0},
        {"random with repeats", [&next](int) { return double(next() % 200); }, 0},
        {"random, read now and then", [&next](int) { return double(next() % 50) * 0.5; }, 97},
        {"falling, then a NaN, then falling",
         [](int i) { return i == n / 2 ? kNaN : double((n - i) / 3); }, 0},
    };
    // Series 1 is used here, so the long tests do not depend on series 0.
    PointSeries* s = chart->Series(1);
    for (const auto& c : cases) {
        s->Clear();
        std::vector<XY> added;
        for (int i = 0; i < n; ++i) {
            added.push_back({c.x(i), double(i)});
            s->AddXY(added.back().x, added.back().y);
            // Every 97 adds, only the first X is compared, with the model rebuilt from every point
            // added so far.
            if (c.readEvery > 0 && (i + 1) % c.readEvery == 0) {
                ASSERT_EQ(Bits(s->X(0)), Bits(InsertedOneByOne(added).front().x)) << c.name;
            }
        }
        ExpectPoints(*chart, *s, InsertedOneByOne(added), c.name);
    }
}

// The points with Y at or below 0, (4, 0) and (2, -2), are left out of Qt's copy only. The series
// still holds all five, with (2, -2) at index 1.
TEST_F(ChartTest, ALogarithmicAxisGetsThePositivePointsOfFallingXInAscendingX) {
    PointSeries* s = chart->Series(0);
    chart->SetLeftAxisLogarithmic(true);
    const XY added[] = {{5, 50}, {4, 0}, {3, 30}, {2, -2}, {1, 10}};
    for (const XY& p : added) s->AddXY(p.x, p.y);
    chart->Refresh();
    const QList<QPointF> expected = {{1, 10}, {3, 30}, {5, 50}};
    EXPECT_EQ(s->QtSeries()->points(), expected);
    EXPECT_EQ(s->Count(), 5);
    EXPECT_EQ(s->X(1), 2);
    EXPECT_EQ(s->Y(1), -2);
}

// No Refresh is called: the points and the axis maxima must follow from returning to the event
// loop. The maxima are 999 * 0.5 = 499.5 on the left and 999 on the bottom.
TEST_F(ChartTest, PointsReachQtOnceControlReturnsToTheLoop) {
    for (int i = 0; i < 1000; ++i) chart->Series(1)->AddXY(i, i * 0.5);
    QCoreApplication::processEvents();
    EXPECT_EQ(chart->Series(1)->QtSeries()->count(), 1000);
    EXPECT_DOUBLE_EQ(chart->LeftAxisMaximum(), 499.5);
    EXPECT_DOUBLE_EQ(chart->BottomAxisMaximum(), 999);
}

// Each case uses its ys as both X and Y of series 0. Series 2 is made inactive before it gets the
// point (0, -7) in the hidden case.
TEST_F(ChartTest, LogarithmicIsRefusedWhileTheAxisReachesBelowZero) {
    const struct {
        std::vector<double> ys;
        bool hiddenNegative;
        bool refused;
    } cases[] = {
        {{}, false, false},           // an empty axis reads 0..0
        {{0, 5}, false, false},       // 0 is not below 0
        {{1, 100}, false, false},
        {{-0.5, 10}, false, true},
        {{-3, -1}, false, true},
        {{2, 3}, true, false},        // a hidden series does not count
    };
    for (const auto& c : cases) {
        // Each case starts linear with every series empty, so a refusal or acceptance comes from
        // this case's values only.
        chart->SetLeftAxisLogarithmic(false);
        for (int s = 0; s < 5; ++s) chart->Series(s)->Clear();
        for (double y : c.ys) chart->Series(0)->AddXY(y, y);
        chart->Series(2)->SetActive(!c.hiddenNegative);
        if (c.hiddenNegative) chart->Series(2)->AddXY(0, -7);
        // A refusal must throw EChartError naming "below 0" and leave the linear axis in place.
        if (c.refused) {
            try {
                chart->SetLeftAxisLogarithmic(true);
                ADD_FAILURE() << "taken";
            } catch (const EChartError& e) {
                EXPECT_NE(std::string(e.what()).find("below 0"), std::string::npos);
            }
            EXPECT_FALSE(chart->LeftAxisLogarithmic());
            EXPECT_NE(qobject_cast<QValueAxis*>(LeftAxis()), nullptr) << "the axis stays linear";
        } else {
            chart->SetLeftAxisLogarithmic(true);
            EXPECT_TRUE(chart->LeftAxisLogarithmic());
            EXPECT_NE(qobject_cast<QLogValueAxis*>(LeftAxis()), nullptr);
            // Exactly one vertical axis after switching on, so the logarithmic axis takes the
            // place of the linear one.
            EXPECT_EQ(chart->QtChart()->axes(Qt::Vertical).size(), 1);
        }
        // Series 2 is made active again so the next case starts from the same state.
        chart->Series(2)->SetActive(true);
    }
    // Switching off never fails, also with negative values brought by a later scan.
    chart->SetLeftAxisLogarithmic(true);
    // A negative Y brought in after the switch, then a Refresh, before switching off.
    chart->Series(0)->AddXY(1, -50);
    chart->Refresh();
    chart->SetLeftAxisLogarithmic(false);
    EXPECT_FALSE(chart->LeftAxisLogarithmic());
    EXPECT_NE(qobject_cast<QValueAxis*>(LeftAxis()), nullptr);
}

namespace {
// The event carries both the window-local and the global position and goes to the QWindow. Qt's
// window delivery then finds the widget under the position, as with real input.
void SendMouse(QWidget* top, QEvent::Type type, QPoint pos, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(pos), QPointF(top->mapToGlobal(pos)), button, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(top->windowHandle(), &e);
}
// The button stays in the buttons state during both moves, as during a real drag, and the move
// through the midpoint gives the chart more than one motion.
void Drag(QWidget* top, Qt::MouseButton button, QPoint from, QPoint to) {
    SendMouse(top, QEvent::MouseButtonPress, from, button, button);
    SendMouse(top, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
    SendMouse(top, QEvent::MouseMove, to, Qt::NoButton, button);
    SendMouse(top, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}
}  // namespace

// A left drag zooms below the full width of 9 (1 to 10). A right drag from 200 to 150 moves the
// range toward higher X at the same width, to within 1e-9. A middle click brings back 1 to 10.
TEST_F(ChartTest, TheUserZoomsWithTheRubberBandScrollsWithTheRightButtonAndResets) {
    ShowTenPoints();
    Drag(window.get(), Qt::LeftButton, {120, 80}, {260, 200});
    const double zoomedMin = chart->BottomAxisMinimum();
    const double zoomedMax = chart->BottomAxisMaximum();
    EXPECT_LT(zoomedMax - zoomedMin, 9.0) << "zoomed in";
    Drag(window.get(), Qt::RightButton, {200, 150}, {150, 150});
    EXPECT_GT(chart->BottomAxisMinimum(), zoomedMin) << "scrolled to the right";
    EXPECT_NEAR(chart->BottomAxisMaximum() - chart->BottomAxisMinimum(), zoomedMax - zoomedMin,
                1e-9);
    SendMouse(window.get(), QEvent::MouseButtonPress, {200, 150}, Qt::MiddleButton, Qt::MiddleButton);
    SendMouse(window.get(), QEvent::MouseButtonRelease, {200, 150}, Qt::MiddleButton, Qt::NoButton);
    EXPECT_DOUBLE_EQ(chart->BottomAxisMinimum(), 1.0);
    EXPECT_DOUBLE_EQ(chart->BottomAxisMaximum(), 10.0);
}

// Each direction is tried both unzoomed and zoomed in. Only a drag toward the upper left undoes
// the zoom and shows no band; the other three zoom to the rectangle the two corners span.
TEST_F(ChartTest, ALeftDragTowardTheUpperLeftUndoesTheZoomAndEveryOtherZoomsToItsRectangle) {
    ShowTenPoints();
    QWidget* viewport = chart->QtChartView()->viewport();
    auto bandShown = [&] {
        for (const QRubberBand* band : chart->QtChartView()->findChildren<QRubberBand*>())
            if (band->isVisible()) return true;
        return false;
    };
    auto expectDataRange = [&](const char* name) {
        EXPECT_DOUBLE_EQ(chart->BottomAxisMinimum(), 1.0) << name;
        EXPECT_DOUBLE_EQ(chart->BottomAxisMaximum(), 10.0) << name;
        EXPECT_DOUBLE_EQ(chart->LeftAxisMinimum(), 1.0) << name;
        EXPECT_DOUBLE_EQ(chart->LeftAxisMaximum(), 10.0) << name;
    };
    const struct {
        const char* name;
        QPoint from, to;
        bool undoes;
    } cases[] = {
        {"toward the lower right", {120, 80}, {260, 200}, false},
        {"toward the lower left", {260, 80}, {120, 200}, false},
        {"toward the upper right", {120, 200}, {260, 80}, false},
        {"toward the upper left", {260, 200}, {120, 80}, true},
    };
    for (const auto& c : cases) {
        for (const bool zoomedBefore : {false, true}) {
            // UndoZoom puts each round back on the full data range before the optional pre-zoom.
            chart->UndoZoom();
            if (zoomedBefore) Drag(window.get(), Qt::LeftButton, {100, 60}, {300, 240});
            ASSERT_EQ(chart->BottomAxisMaximum() - chart->BottomAxisMinimum() < 9.0, zoomedBefore);
            // The rectangle in values, as the axes stand before the drag.
            const QPointF a = viewport->mapFrom(window.get(), c.from);
            const QPointF b = viewport->mapFrom(window.get(), c.to);
            const QRectF r(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                           QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
            const QPointF low = chart->QtChart()->mapToValue(r.bottomLeft());
            const QPointF high = chart->QtChart()->mapToValue(r.topRight());

            SendMouse(window.get(), QEvent::MouseButtonPress, c.from, Qt::LeftButton, Qt::LeftButton);
            SendMouse(window.get(), QEvent::MouseMove, c.to, Qt::NoButton, Qt::LeftButton);
            EXPECT_EQ(bandShown(), !c.undoes) << c.name << ": the band shows what a release zooms to";
            SendMouse(window.get(), QEvent::MouseButtonRelease, c.to, Qt::LeftButton, Qt::NoButton);
            EXPECT_FALSE(bandShown()) << c.name;
            if (c.undoes) {
                expectDataRange(c.name);
            } else {
                // The tolerance scales with the expected width, so it stays meaningful whether the
                // range was zoomed or not.
                const double tolerance = 1e-9 * (high.x() - low.x());
                EXPECT_NEAR(chart->BottomAxisMinimum(), low.x(), tolerance) << c.name;
                EXPECT_NEAR(chart->BottomAxisMaximum(), high.x(), tolerance) << c.name;
                EXPECT_NEAR(chart->LeftAxisMinimum(), low.y(), tolerance) << c.name;
                EXPECT_NEAR(chart->LeftAxisMaximum(), high.y(), tolerance) << c.name;
            }
        }
    }
    // An undo keeps the axes on the data as it changes, as before any zoom.
    chart->Series(0)->AddXY(20, 30);
    chart->Refresh();
    EXPECT_DOUBLE_EQ(chart->BottomAxisMaximum(), 20.0);
    EXPECT_DOUBLE_EQ(chart->LeftAxisMaximum(), 30.0);
}

TEST_F(ChartTest, AZoomFixesTheRangeUntilUndone) {
    Show();
    chart->Widget()->show();
    for (int i = 1; i <= 10; ++i) chart->Series(0)->AddXY(i, i);
    chart->Refresh();
    // Zooming through Qt itself, not the mouse, still fixes the range, and UndoZoom returns it to
    // the data, 1 to 10.
    chart->QtChart()->zoom(2.0);
    EXPECT_GT(chart->LeftAxisMinimum(), 1.0);
    chart->UndoZoom();
    EXPECT_DOUBLE_EQ(chart->LeftAxisMinimum(), 1.0);
    EXPECT_DOUBLE_EQ(chart->LeftAxisMaximum(), 10.0);
}

// Counts every pixel that is not white in a 6-pixel band along the grabbed widget's edges, and
// expects none.
TEST_F(ChartTest, TheChartIsWhiteOutToItsEdges) {
    PointSeries* s = chart->Series(0);
    s->AddXY(1, 2);
    s->AddXY(5, 9);
    Show();
    chart->Refresh();
    QCoreApplication::processEvents();
    const QImage image = chart->Widget()->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The band along the edges, where a rounded background in the view's colour would show.
    const int band = 6;
    int grey = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool edge = x < band || y < band || x >= image.width() - band ||
                              y >= image.height() - band;
            if (edge && image.pixelColor(x, y) != QColor(Qt::white)) ++grey;
        }
    EXPECT_EQ(grey, 0);
    EXPECT_EQ(chart->QtChart()->plotAreaBackgroundBrush().color(), QColor(Qt::white));
    EXPECT_TRUE(chart->QtChart()->isPlotAreaBackgroundVisible());
}

namespace {
// Qt's messages while an object lives.
class QtMessages {
public:
    // Take replaces Qt's handler for as long as the object lives, and the destructor restores the
    // one it replaced. Messages in that time reach only Taken.
    QtMessages() { previous_ = qInstallMessageHandler(&QtMessages::Take); }
    ~QtMessages() { qInstallMessageHandler(previous_); }
    // One static list shared by every instance and kept after them, so callers clear it before a
    // new capture.
    static std::vector<std::string>& Taken() {
        static std::vector<std::string> taken;
        return taken;
    }

private:
    static void Take(QtMsgType, const QMessageLogContext&, const QString& text) {
        Taken().push_back(text.toStdString());
    }
    QtMessageHandler previous_;
};

// Counts exact colour matches only, so anti-aliased edges in a blend of colours are not counted.
int PixelsOf(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}
}  // namespace

// Series 0 gets Y values 0, 5 and 10, and the other four are made inactive, so the red pixels
// counted come from series 0 alone.
TEST_F(ChartTest, ALogarithmicAxisLeavesOutOnlyThePointsAtOrBelowZero) {
    PointSeries* s = chart->Series(0);
    const double ys[] = {0, 5, 10};
    for (int i = 0; i < 3; ++i) s->AddXY(i + 1, ys[i]);
    for (int i = 1; i < 5; ++i) chart->Series(i)->SetActive(false);
    Show();
    // Cleared first, so messages from earlier tests do not count.
    QtMessages::Taken().clear();
    const QtMessages messages;
    const QColor red(Qt::red);
    // Each count refreshes, returns to the event loop and grabs the view, so it measures what is
    // drawn now.
    auto drawn = [&] {
        chart->Refresh();
        QCoreApplication::processEvents();
        return PixelsOf(chart->QtChartView()->grab().toImage(), red);
    };
    const int linear = drawn();
    ASSERT_GT(linear, 0);

    chart->SetLeftAxisLogarithmic(true);
    const int logarithmic = drawn();
    EXPECT_GT(logarithmic, 0) << "the points above 0 still show";
    // Fewer red pixels, with two points in Qt's copy, shows that the point at 0 is not drawn while
    // the series keeps it.
    EXPECT_LT(logarithmic, linear) << "the point at 0 does not";
    EXPECT_EQ(s->QtSeries()->count(), 2);
    EXPECT_EQ(s->Count(), 3) << "the series keeps every point";
    EXPECT_EQ(s->Y(0), 0);

    // A later point below 0 is left out as well; the rest stays.
    s->AddXY(4, -3);
    s->AddXY(5, 20);
    EXPECT_GT(drawn(), logarithmic);
    EXPECT_EQ(s->QtSeries()->count(), 3);

    chart->SetLeftAxisLogarithmic(false);
    EXPECT_GT(drawn(), linear) << "all five again";
    EXPECT_EQ(s->QtSeries()->count(), 5);
    // The message after << is built only when the check fails, so front() is read only on a
    // non-empty list.
    EXPECT_TRUE(QtMessages::Taken().empty()) << QtMessages::Taken().front();
}

// Points that are not numbers, or beyond what an axis can reach, never reach Qt, which cannot
// lay them out, nor the axis ranges; points near the ends of the doubles' range still get a
// finite, drawable range.
TEST_F(ChartTest, PointsThatAreNotNumbersAreLeftOutOfTheDrawingAndTheRange) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double huge = std::numeric_limits<double>::max();
    const struct Case {
        const char* name;
        // Series 1 gets each extra point as (x, y) and series 4 as (y, x), so every value reaches
        // both axes.
        std::vector<XY> extra;  // beside (1, 1) .. (10, 10); swapped in a second series
        int drawn;              // of the extra points
        double lo, hi;          // the data range, the same on both axes
    } cases[] = {
        {"NaN", {{nan, 5}, {5, nan}, {nan, nan}}, 0, 1, 10},
        {"infinities", {{inf, 5}, {-inf, 5}, {5, inf}, {5, -inf}, {inf, -inf}}, 0, 1, 10},
        {"mixed", {{nan, inf}, {-inf, nan}, {11, nan}, {inf, 12}, {4, 4}}, 1, 1, 10},
        {"beyond the axes", {{-huge, huge}, {huge, 3}, {2, huge * 0.51}}, 0, 1, 10},
        {"near the limits", {{-huge * 0.49, huge * 0.5}}, 1, -huge * 0.49, huge * 0.5},
        {"large and positive", {{5, huge * 0.5}}, 1, 1, huge * 0.5},
    };
    Show();
    chart->Widget()->show();
    for (const bool logarithmic : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (logarithmic ? " logarithmic" : " linear"));
            // Back to linear before clearing, so each case can switch to logarithmic afresh.
            chart->SetLeftAxisLogarithmic(false);
            for (int i = 0; i < 5; ++i) chart->Series(i)->Clear();
            for (int i = 1; i <= 10; ++i) chart->Series(0)->AddXY(i, i);
            for (const XY& p : c.extra) chart->Series(1)->AddXY(p.x, p.y);
            for (const XY& p : c.extra) chart->Series(4)->AddXY(p.y, p.x);
            chart->Refresh();
            // Logarithmic is tried only when the data range starts above 0; the chart refuses it
            // while the axis reaches below 0.
            if (logarithmic && c.lo > 0) chart->SetLeftAxisLogarithmic(true);
            chart->Refresh();
            QCoreApplication::processEvents();
            EXPECT_FALSE(chart->QtChartView()->grab().toImage().isNull());

            for (int i : {1, 4}) {
                EXPECT_EQ(chart->Series(i)->Count(), static_cast<int>(c.extra.size()));
                EXPECT_EQ(chart->Series(i)->QtSeries()->count(), c.drawn);
                for (const QPointF& p : chart->Series(i)->QtSeries()->points())
                    EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
            }
            // Exact equality: the ranges must be the data's own extremes, with no padding.
            EXPECT_EQ(chart->BottomAxisMinimum(), c.lo);
            EXPECT_EQ(chart->BottomAxisMaximum(), c.hi);
            EXPECT_EQ(chart->LeftAxisMinimum(), c.lo);
            EXPECT_EQ(chart->LeftAxisMaximum(), c.hi);
            // Each axis is either a value or a log axis here. Its width must be finite and
            // positive, so -huge * 0.49 to huge * 0.5 must not overflow.
            for (QAbstractAxis* axis : chart->QtChart()->axes()) {
                const auto* value = qobject_cast<QValueAxis*>(axis);
                const auto* log = qobject_cast<QLogValueAxis*>(axis);
                const double lo = value ? value->min() : log->min();
                const double hi = value ? value->max() : log->max();
                EXPECT_TRUE(std::isfinite(hi - lo) && lo < hi) << lo << " " << hi;
            }
        }
    }
}

namespace {
std::vector<std::string> Strings(const std::vector<QString>& texts) {
    std::vector<std::string> out;
    for (const QString& t : texts) out.push_back(t.toStdString());
    return out;
}
// The texts with every "." as point writes it.
std::vector<std::string> WithPoint(const std::vector<QString>& texts, const QString& point) {
    std::vector<std::string> out;
    for (QString t : texts) out.push_back(t.replace('.', point).toStdString());
    return out;
}
}  // namespace

// Labels with "." are taken as the baseline. Each symbol must then give the same texts with "."
// written as the case's point, and the same positions and heights to within half a pixel.
TEST_F(ChartTest, AxisLabelsWriteTheDecimalSymbolInTheirOwnFormat) {
    // Bottom labels past 1000 with decimals (where a group separator would show), left labels
    // with decimals on the linear axis and with decimals and exponents on the logarithmic one.
    PointSeries* s = chart->Series(0);
    s->AddXY(1000.25, 0.46);
    s->AddXY(1002.5, 1.23);
    s->AddXY(1003.75, 2.49);
    // X 1001 with Y 0.000002 is shown only on the logarithmic pass, where it brings exponents such
    // as "e-" into the left labels.
    chart->Series(1)->AddXY(1001, 0.000002);
    Show();
    const struct {
        const char* name;
        std::string symbol;
        QString point;  // what the labels write for "."
    } cases[] = {
        {"comma", ",", ","},
        {"point", ".", "."},
        {"empty", "", "."},
        {"middle dot", "\xB7", QString(QChar(0xB7))},
        {"slash", "/", "/"},
        {"two characters", "::", "::"},
        {"comma after another symbol", ",", ","},
    };
    for (const bool logarithmic : {false, true}) {
        // Set back to "." before each baseline, so the baseline texts are Qt's own.
        chart->SetDecimalSymbol(".");
        chart->SetLeftAxisLogarithmic(logarithmic);
        // The small value from series 1 is left out of the linear pass.
        chart->Series(1)->SetActive(logarithmic);
        const ShownAxisLabels plain = AxisLabelsOf(*chart);
        const std::vector<QString> left = Texts(plain.left), bottom = Texts(plain.bottom);
        ASSERT_GE(left.size(), 3u);
        ASSERT_GE(bottom.size(), 3u);
        ASSERT_TRUE(std::any_of(left.begin(), left.end(), [](const QString& t) { return t.contains('.'); }));
        ASSERT_TRUE(std::any_of(bottom.begin(), bottom.end(), [](const QString& t) { return t.startsWith("100") && t.contains('.'); }));
        if (logarithmic) {
            ASSERT_TRUE(std::any_of(left.begin(), left.end(), [](const QString& t) { return t.contains("e-"); }));
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (logarithmic ? ", logarithmic" : ", linear"));
            chart->SetDecimalSymbol(c.symbol);
            const ShownAxisLabels shown = AxisLabelsOf(*chart);
            EXPECT_EQ(Strings(Texts(shown.left)), WithPoint(left, c.point));
            EXPECT_EQ(Strings(Texts(shown.bottom)), WithPoint(bottom, c.point));
            // In their places, on one line: the left labels end at the axis, the bottom ones
            // are centred on their ticks.
            for (std::size_t i = 0; i < shown.left.size() && i < plain.left.size(); ++i) {
                EXPECT_NEAR(shown.left[i].bounds.right(), plain.left[i].bounds.right(), 0.5) << i;
                EXPECT_NEAR(shown.left[i].bounds.height(), plain.left[i].bounds.height(), 0.5) << i;
            }
            for (std::size_t i = 0; i < shown.bottom.size() && i < plain.bottom.size(); ++i) {
                EXPECT_NEAR(shown.bottom[i].bounds.center().x(), plain.bottom[i].bounds.center().x(), 0.5) << i;
                EXPECT_NEAR(shown.bottom[i].bounds.height(), plain.bottom[i].bounds.height(), 0.5) << i;
            }
        }
    }
    // Back to "." after a symbol that Qt does not write itself: Qt's own texts again.
    chart->SetDecimalSymbol("::");
    AxisLabelsOf(*chart);
    chart->SetDecimalSymbol(".");
    const ShownAxisLabels back = AxisLabelsOf(*chart);
    EXPECT_TRUE(std::none_of(back.left.begin(), back.left.end(),
                             [](const AxisLabel& l) { return l.text.contains("::"); }));
}

// Only a single "." is a decimal point; a trailing "..." stays. "1234...." gives "1234,...". An
// empty point drops the dot, so "0.4..." gives "04...". A label without a decimal, such as
// "1e-05", is unchanged.
TEST(ChartLabelsTest, ALabelCutShortKeepsItsEllipsis) {
    const struct {
        const char* label;
        const char* point;
        const char* expected;
    } cases[] = {
        {"0.46", ",", "0,46"},
        {"1e-05", ",", "1e-05"},
        {"-1234.5", "::", "-1234::5"},
        {"123456...", ",", "123456..."},
        {"1234....", ",", "1234,..."},
        {"0.4...", "", "04..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithDecimalPoint(c.label, c.point).toStdString(), c.expected) << c.label;
}
