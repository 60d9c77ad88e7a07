// The fixed row and column of a grid far larger than its view stay drawn at the top and left
// wherever the view scrolls, and the user still selects only the other cells.
#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>
#include <functional>

#include "Fixture.h"
#include "StringGrid.h"

using namespace controls;

// Fixture with a 7-column grid of 694 rows. The columns total 40+4*102+2*78=604 pixels and the
// rows 694*18 pixels, against a 300 by 220 view, so the grid scrolls both ways. The grid is shown
// and focused before each test.
class GridScrollTest : public WindowTest {
protected:
    static constexpr int kRows = 694;  // the label row and 693 points
    // Must equal the width given to column 0 below. The strip and sampling helpers rely on this.
    static constexpr int kFixedWidth = 40;
    // Must equal the default row height set below.
    static constexpr int kFixedHeight = 18;

    void SetUp() override {
        WindowTest::SetUp();
        grid = std::make_unique<StringGrid>(window.get(), 7, 2);
        grid->SetDefaultColWidth(86);
        grid->SetDefaultRowHeight(18);
        const int widths[] = {kFixedWidth, 102, 102, 102, 102, 78, 78};
        for (int c = 0; c < 7; ++c) grid->SetColWidths(c, widths[c]);
        // Narrower and lower than its cells, so it scrolls both ways.
        grid->SetBounds(0, 0, 300, 220);
        grid->SetRowCount(kRows);
        std::vector<std::vector<std::string>> rows{{"N", "X", "Y", "SDEV", "SDEV/Y", "X [px]", "Y [px]"}};
        for (int r = 1; r < kRows; ++r) {
            const std::string n = std::to_string(r);
            rows.push_back({n, "x" + n, "y" + n, "s" + n, "q" + n, "px" + n, "py" + n});
        }
        grid->SetRows(0, rows);
        Show();
        view = grid->QtGrid();
        view->setFocus();
        // Processes pending layout and paint events, so the first screenshot shows the finished
        // view.
        QCoreApplication::processEvents();
    }

    QScrollBar* Vertical() const { return view->verticalScrollBar(); }
    QScrollBar* Horizontal() const { return view->horizontalScrollBar(); }
    // Takes the column first, as StringGrid does, and passes the row first to the model.
    QModelIndex Cell(int col, int row) const { return view->model()->index(row, col); }
    // True only when both scroll bars sit at their maximum.
    bool AtTheEnd() const {
        return Vertical()->value() == Vertical()->maximum() &&
               Horizontal()->value() == Horizontal()->maximum();
    }
    // The view as the screen shows it, scrolled pixels and all.
    QImage Shot() const {
        // Flushes pending paints so the grab shows the current state.
        QCoreApplication::processEvents();
        // Grabs from the screen rather than rendering the widget, so pixels the view moved while
        // scrolling are captured as they appear.
        const QPoint at = view->viewport()->mapTo(window.get(), QPoint(0, 0));
        return window->screen()
            ->grabWindow(window->winId(), at.x(), at.y(), view->viewport()->width(),
                         view->viewport()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    static QImage TopStrip(const QImage& shot) { return shot.copy(0, 0, shot.width(), kFixedHeight); }
    static QImage LeftStrip(const QImage& shot) { return shot.copy(0, 0, kFixedWidth, shot.height()); }
    // Sends one wheel event to the centre of the viewport, with no pixel delta. 120 is one notch,
    // and negative values move toward the end.
    void Wheel(QPoint angle) {
        const QPointF at(view->viewport()->width() / 2.0, view->viewport()->height() / 2.0);
        QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
    }

    // Row 0 along the top and column 0 down the left, each cell where the view draws it, in
    // the button colour, hit by a point on i
    void ExpectFixedCellsInPlace() const {
        const QImage shot = Shot();
        const QRgb button = view->palette().button().color().rgb();
        const int width = view->viewport()->width();
        const int height = view->viewport()->height();
        // The first column to the right of the fixed column. It must exist, which the next
        // assertion checks.
        const int firstCol = view->columnAt(kFixedWidth);
        const int lastCol = view->columnAt(width - 1);
        ASSERT_GT(firstCol, 0);
        for (int c = firstCol; c <= lastCol; ++c) {
            const QRect cell = view->visualRect(Cell(c, 0));
            EXPECT_EQ(cell.top(), 0) << "column " << c;
            // A spot 4 pixels inside the cell's right edge, clipped to the view, halfway down the
            // fixed row. A spot that falls over the fixed column is skipped, since the corner cell
            // covers it.
            const QPoint free(std::min(cell.right(), width - 1) - 4, kFixedHeight / 2);
            if (free.x() <= kFixedWidth) continue;
            EXPECT_EQ(view->indexAt(free), Cell(c, 0)) << "column " << c;
            EXPECT_EQ(shot.pixel(free), button) << "column " << c;
        }
        // The same check down the left side, starting with the first row below the fixed row.
        const int firstRow = view->rowAt(kFixedHeight);
        const int lastRow = view->rowAt(height - 1);
        ASSERT_GT(firstRow, 0);
        // rowAt gives -1 when the bottom of the view lies past the last row, so the loop then runs
        // to the last row.
        for (int r = firstRow; r <= (lastRow < 0 ? kRows - 1 : lastRow); ++r) {
            const QRect cell = view->visualRect(Cell(0, r));
            EXPECT_EQ(cell.left(), 0) << "row " << r;
            // Keeps the sample at least one pixel below the fixed row, so a partly hidden row is
            // not sampled on the corner or top strip.
            const QPoint free(kFixedWidth - 4, std::max(cell.center().y(), kFixedHeight + 1));
            EXPECT_EQ(view->indexAt(free), Cell(0, r)) << "row " << r;
            EXPECT_EQ(shot.pixel(free), button) << "row " << r;
        }
        EXPECT_EQ(view->indexAt(QPoint(kFixedWidth - 4, 4)), Cell(0, 0));
        EXPECT_EQ(shot.pixel(kFixedWidth - 4, 4), button) << "the corner cell";
    }

    std::unique_ptr<StringGrid> grid;
    QTableView* view = nullptr;
};

TEST_F(GridScrollTest, TheFixedCellsStayWhereverTheUserScrolls) {
    const struct {
        const char* how;
        std::function<void()> scroll;
    } cases[] = {
        {"the wheel",
         [this] {
             // At most 400 iterations. Each iteration turns one notch down and one notch right,
             // and the loop stops once both bars reach their end.
             for (int i = 0; i < 400 && !AtTheEnd(); ++i) {
                 Wheel(QPoint(0, -120));
                 Wheel(QPoint(-120, 0));
             }
         }},
        {"the scroll bars",
         [this] {
             Vertical()->triggerAction(QAbstractSlider::SliderToMaximum);
             Horizontal()->triggerAction(QAbstractSlider::SliderToMaximum);
         }},
        {"Ctrl+End", [this] { QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier); }},
        {"the keys",
         [this] {
             for (int i = 0; i < 100 && !AtTheEnd(); ++i) QTest::keyClick(view, Qt::Key_PageDown);
             QTest::keyClick(view, Qt::Key_End);
         }},
    };
    // The starting picture. Each case must restore it exactly after Ctrl+Home.
    const QImage home = Shot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Each case starts from the top left, which the assertion confirms before scrolling.
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        ASSERT_EQ(Vertical()->value(), 0);
        c.scroll();
        ASSERT_TRUE(AtTheEnd());
        ExpectFixedCellsInPlace();
        const QImage end = Shot();
        EXPECT_EQ(end.copy(0, 0, kFixedWidth, kFixedHeight), home.copy(0, 0, kFixedWidth, kFixedHeight))
            << "the corner cell";
        // Each strip follows the other way of scrolling only.
        Vertical()->setValue(0);
        EXPECT_EQ(TopStrip(Shot()), TopStrip(end)) << "the fixed row stays at the top";
        // With the view back at the bottom and moved to the left edge, the left strip, which
        // depends only on the vertical position, must match.
        Vertical()->setValue(Vertical()->maximum());
        Horizontal()->setValue(0);
        EXPECT_EQ(LeftStrip(Shot()), LeftStrip(end)) << "the fixed column stays at the left";
        QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(Shot(), home) << "back at the start the view looks as before";
    }
}

TEST_F(GridScrollTest, TheFixedCellsLookAsThePlainTableDrawsThem) {
    // A plain table on the same model, with headers hidden and the same column widths and row
    // height, placed over the grid. It takes no focus, so it draws no current-cell highlight.
    QTableView plain(window.get());
    plain.setModel(view->model());
    plain.horizontalHeader()->hide();
    plain.verticalHeader()->hide();
    // A minimum section size of 1 lets the 40-pixel and 18-pixel sizes be kept as set.
    plain.horizontalHeader()->setMinimumSectionSize(1);
    plain.verticalHeader()->setMinimumSectionSize(1);
    plain.verticalHeader()->setDefaultSectionSize(18);
    for (int c = 0; c < 7; ++c) plain.setColumnWidth(c, view->columnWidth(c));
    plain.setGeometry(view->geometry());
    plain.setFocusPolicy(Qt::NoFocus);
    plain.show();
    plain.raise();
    QCoreApplication::processEvents();
    const QImage mine = view->viewport()->grab().toImage();
    const QImage table = plain.viewport()->grab().toImage();
    EXPECT_EQ(TopStrip(mine), TopStrip(table));
    // Compares the corner cell and the first three fixed cells below it.
    EXPECT_EQ(mine.copy(0, 0, kFixedWidth, 4 * kFixedHeight), table.copy(0, 0, kFixedWidth, 4 * kFixedHeight));
}

TEST_F(GridScrollTest, CtrlHomeShowsTheFirstDataCellBesideTheFixedOnes) {
    const QImage home = Shot();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End makes the bottom-right cell, column 6, row 693, the only selection.
    EXPECT_EQ(grid->Selection(), (GridRect{6, kRows - 1, 6, kRows - 1}));
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    // Ctrl+Home goes to the first data cell (1,1), not to the fixed corner, and that cell sits
    // right against the fixed row and column.
    EXPECT_EQ(grid->Selection(), (GridRect{1, 1, 1, 1}));
    EXPECT_EQ(Vertical()->value(), 0);
    EXPECT_EQ(Horizontal()->value(), 0);
    EXPECT_EQ(view->visualRect(Cell(1, 1)).topLeft(), QPoint(kFixedWidth, kFixedHeight));
    EXPECT_EQ(Shot(), home);
}

// Starting from the last cell, each press must leave the current cell wholly in view, below and to
// the right of the fixed strips, with the selection equal to that single cell.
TEST_F(GridScrollTest, AKeyMoveNeverLeavesTheCurrentCellBeneathTheFixedOnes) {
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    const struct {
        Qt::Key key;
        int presses;
    } moves[] = {{Qt::Key_Up, 30}, {Qt::Key_Left, 6}, {Qt::Key_PageUp, 3}, {Qt::Key_Down, 3},
                 {Qt::Key_Right, 6}, {Qt::Key_Home, 1}, {Qt::Key_PageUp, 100}};
    for (const auto& m : moves) {
        for (int i = 0; i < m.presses; ++i) {
            QTest::keyClick(view, m.key);
            const QRect cell = view->visualRect(view->currentIndex());
            SCOPED_TRACE(::testing::Message() << "key " << m.key << " press " << i << " cell "
                                              << view->currentIndex().column() << ","
                                              << view->currentIndex().row());
            ASSERT_GE(cell.top(), kFixedHeight);
            ASSERT_GE(cell.left(), kFixedWidth);
            ASSERT_LE(cell.bottom(), view->viewport()->height());
            const GridRect s = grid->Selection();
            ASSERT_EQ(s, (GridRect{view->currentIndex().column(), view->currentIndex().row(),
                                   view->currentIndex().column(), view->currentIndex().row()}));
        }
    }
    EXPECT_EQ(grid->Selection().Left, 1);
    // Home has already reached column 1. One hundred Page Up presses reach row 1 and stop there.
    EXPECT_EQ(grid->Selection().Top, 1) << "Page Up ends at the first point row";
}

TEST_F(GridScrollTest, ScrolledTheMouseSelectsDataCellsOnly) {
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    QWidget* port = view->viewport();
    const int lastRow = kRows - 1;
    // The first data row in sight lies just below the fixed row.
    const QPoint first(view->visualRect(Cell(4, 0)).center().x(), kFixedHeight + 2);
    const QModelIndex top = view->indexAt(first);
    // After Ctrl+End, the top row in view must lie deep in the grid.
    ASSERT_GT(top.row(), 600);
    QTest::mouseClick(port, Qt::LeftButton, {}, first);
    EXPECT_EQ(grid->Selection(), (GridRect{top.column(), top.row(), top.column(), top.row()}));
    const GridRect chosen{top.column(), top.row(), 6, lastRow};
    QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier,
                      view->visualRect(Cell(6, lastRow)).center());
    EXPECT_EQ(grid->Selection(), chosen);
    // Points on the fixed row next to the corner, on the fixed row above column 4, on the corner
    // itself, and on the fixed column. None of them may change the selection, with or without
    // Shift.
    const QPoint fixed[] = {{kFixedWidth + 5, 5}, {first.x(), 5}, {5, 5}, {5, 100}};
    for (const QPoint& p : fixed) {
        QTest::mouseClick(port, Qt::LeftButton, {}, p);
        EXPECT_EQ(grid->Selection(), chosen) << "a fixed cell takes no click at " << p.x() << "," << p.y();
        QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, p);
        EXPECT_EQ(grid->Selection(), chosen) << "nor a shift click";
    }
    // A drag onto the fixed row goes on to the row beneath it and brings that into view.
    // (From the middle, away from the edges where the view scrolls by itself.)
    const QPoint from(view->visualRect(Cell(5, lastRow)).center().x(), port->height() / 2);
    const int fromRow = view->indexAt(from).row();
    const QPoint onFixedRow(from.x(), kFixedHeight / 2);
    // The click first makes this cell the anchor, so the drag starts from it.
    QTest::mouseClick(port, Qt::LeftButton, {}, from);
    QTest::mousePress(port, Qt::LeftButton, {}, from);
    // Moves up in 5-pixel steps, so the view sees a continuous drag, and ends on the fixed row.
    for (int y = from.y(); y > onFixedRow.y(); y -= 5) QTest::mouseMove(port, QPoint(from.x(), y));
    QTest::mouseMove(port, onFixedRow);
    QTest::mouseRelease(port, Qt::LeftButton, {}, onFixedRow);
    const GridRect dragged = grid->Selection();
    // The drag keeps column 5 and stretches from the start row up to the row reached. That row may
    // be above the first row in view, because the view scrolled.
    EXPECT_EQ(dragged, (GridRect{5, dragged.Top, 5, fromRow}));
    EXPECT_LE(dragged.Top, top.row());
    EXPECT_EQ(view->currentIndex(), Cell(5, dragged.Top));
    EXPECT_GE(view->visualRect(view->currentIndex()).top(), kFixedHeight);
    // A drag from a fixed cell selects nothing.
    const GridRect before = grid->Selection();
    QTest::mousePress(port, Qt::LeftButton, {}, onFixedRow);
    for (int y = onFixedRow.y(); y < from.y(); y += 5) QTest::mouseMove(port, QPoint(from.x(), y));
    QTest::mouseRelease(port, Qt::LeftButton, {}, from);
    EXPECT_EQ(grid->Selection(), before);
    const QItemSelectionModel* shown = view->selectionModel();
    // Samples every 7th row of the fixed column, and every cell of the fixed row, to check that
    // none shows as selected.
    for (int r = 0; r < kRows; r += 7) EXPECT_FALSE(shown->isSelected(Cell(0, r))) << r;
    for (int c = 0; c < 7; ++c) EXPECT_FALSE(shown->isSelected(Cell(c, 0))) << c;
}

TEST_F(GridScrollTest, AFewRowsOfScrollLeaveNoCopyOfTheFixedRowBehind) {
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    const QRgb button = view->palette().button().color().rgb();
    // From the end, one notch back, one forward, then the same sideways. These small scrolls let
    // the view move pixels rather than repaint everything.
    for (const QPoint angle : {QPoint(0, 120), QPoint(0, -120), QPoint(120, 0), QPoint(-120, 0)}) {
        // This grab only flushes pending paints, so the scroll starts from a fully drawn view.
        Shot();  // painted before the view moves its pixels
        Wheel(angle);
        const QImage shot = Shot();
        // A spot free of text near the right edge of the last column wholly in sight.
        int col = 6;
        while (view->visualRect(Cell(col, 0)).right() >= shot.width()) --col;
        const int x = view->visualRect(Cell(col, 0)).right() - 4;
        ASSERT_GT(x, kFixedWidth);
        // Samples the middle of each row below the fixed row. None may show the button colour,
        // which would be a copy of the fixed row left behind by the scroll.
        for (int y = kFixedHeight + kFixedHeight / 2; y < shot.height(); y += kFixedHeight)
            EXPECT_NE(shot.pixel(x, y), button) << "a data cell at " << y;
        // The fixed column must show the button colour in the middle of every row, the corner
        // included.
        for (int y = kFixedHeight / 2; y < shot.height(); y += kFixedHeight)
            EXPECT_EQ(shot.pixel(kFixedWidth - 4, y), button) << "a fixed cell at " << y;
    }
}
