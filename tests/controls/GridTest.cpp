/*
 * Tests for StringGrid on a 400 by 300 grid. They cover cell storage, where columns come first and
 * fixed cells are included, and how row count changes drop or add empty rows. They check that the
 * selection is clipped to data cells and that mouse and keys select only data cells. They also
 * cover bulk row writes with SetRows, including very large loads. Each test reads back through the
 * StringGrid interface and, where needed, through the underlying QTableView, its model and its
 * selection model.
 */
#include <QTableView>

#include "Fixture.h"
#include "StringGrid.h"

using namespace controls;

class GridTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        grid = std::make_unique<StringGrid>(window.get(), 7, 2);
        grid->SetBounds(0, 0, 400, 300);
    }
    std::unique_ptr<StringGrid> grid;
};

TEST_F(GridTest, CellsIncludeTheFixedOnesAndRowCountDropsOrAddsEmptyRows) {
    grid->SetCells(0, 0, "N");
    grid->SetCells(1, 0, "X");
    grid->SetRowCount(4);
    grid->SetCells(0, 3, "3");
    grid->SetCells(6, 3, "1.5");
    EXPECT_EQ(grid->Cells(0, 0), "N");
    EXPECT_EQ(grid->Cells(6, 3), "1.5");
    EXPECT_EQ(grid->Cells(6, 2), "");
    // Shrinking to 2 rows and growing back to 4 must clear the dropped rows, not keep their old
    // contents.
    grid->SetRowCount(2);
    grid->SetRowCount(4);
    EXPECT_EQ(grid->Cells(6, 3), "") << "new rows start empty";
    EXPECT_EQ(grid->Cells(1, 0), "X");
    // Column 9 and row 9 lie outside the 7 by 4 grid.
    grid->SetCells(9, 9, "outside");  // ignored
    EXPECT_EQ(grid->Cells(9, 9), "");
    grid->SetColWidths(0, 40);
    grid->SetColWidths(5, 78);
    EXPECT_EQ(grid->ColWidths(0), 40);
    EXPECT_EQ(grid->ColWidths(5), 78);
    // The grid allows no editing in place.
    EXPECT_EQ(grid->QtGrid()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(GridTest, SelectionNeverHoldsAFixedCellAndStaysInsideTheGrid) {
    EXPECT_EQ(grid->Selection(), (GridRect{1, 1, 1, 1})) << "the current cell at start";
    grid->SetRowCount(11);
    const struct {
        GridRect asked, got;
    } cases[] = {
        {{1, 1, 6, 10}, {1, 1, 6, 10}},
        {{0, 0, 6, 10}, {1, 1, 6, 10}},
        {{6, 10, 2, 3}, {2, 3, 6, 10}},
        {{3, 4, 99, 99}, {3, 4, 6, 10}},
    };
    for (const auto& c : cases) {
        grid->SetSelection(c.asked);
        EXPECT_EQ(grid->Selection(), c.got);
    }
    grid->SetSelection({2, 5, 4, 9});
    // Shrinking to 7 rows clips the bottom to row 6. Shrinking to 2 clips it to row 1, the only
    // data row left.
    grid->SetRowCount(7);
    EXPECT_EQ(grid->Selection(), (GridRect{2, 5, 4, 6}));
    grid->SetRowCount(2);
    EXPECT_EQ(grid->Selection(), (GridRect{2, 1, 4, 1}));
}

TEST_F(GridTest, TheUserSelectsARectangleOfNonFixedCells) {
    Show();
    grid->SetRowCount(6);
    grid->Widget()->show();
    QTableView* w = grid->QtGrid();
    // Takes the row first, unlike GridRect and Cells, which take the column first.
    auto centre = [w](int row, int col) {
        return w->visualRect(w->model()->index(row, col)).center();
    };
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, centre(2, 3));
    EXPECT_EQ(grid->Selection(), (GridRect{3, 2, 3, 2}));
    EXPECT_TRUE(w->hasFocus()) << "takes the focus on click";
    QTest::mouseClick(w->viewport(), Qt::LeftButton, Qt::ShiftModifier, centre(4, 5));
    EXPECT_EQ(grid->Selection(), (GridRect{3, 2, 5, 4}));
    for (auto cell : {std::make_pair(0, 0), std::make_pair(0, 4), std::make_pair(3, 0)}) {
        QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, centre(cell.first, cell.second));
        EXPECT_EQ(grid->Selection(), (GridRect{3, 2, 5, 4})) << "a fixed cell takes no click";
    }
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, centre(1, 1));
    // From (1,1), Up and Left would reach fixed cells, so neither moves.
    QTest::keyClick(w, Qt::Key_Up);
    QTest::keyClick(w, Qt::Key_Left);
    EXPECT_EQ(grid->Selection(), (GridRect{1, 1, 1, 1})) << "the keys stop at the fixed cells";
    QTest::keyClick(w, Qt::Key_Down);
    EXPECT_EQ(grid->Selection(), (GridRect{1, 2, 1, 2}));
}

TEST_F(GridTest, RowsGoInAsOneBlockAndTheViewShowsThem) {
    Show();
    grid->SetRowCount(4);
    grid->SetCells(3, 2, "kept");
    grid->SetSelection(GridRect{2, 2, 3, 3});
    const QImage before = grid->QtGrid()->viewport()->grab().toImage();
    // Row 3 is short, a fourth row and an eighth column lie beyond the grid.
    grid->SetRows(1, {{"1", "a", "b", "c", "d", "e", "f", "beyond"}, {"2", "g", "h"}, {"3"}, {"4", "x"}});
    EXPECT_EQ(grid->Cells(0, 1), "1");
    EXPECT_EQ(grid->Cells(6, 1), "f");
    EXPECT_EQ(grid->Cells(2, 2), "h");
    EXPECT_EQ(grid->Cells(3, 2), "kept") << "a short row leaves the rest";
    EXPECT_EQ(grid->Cells(0, 3), "3");
    EXPECT_EQ(grid->RowCount(), 4);
    EXPECT_EQ(grid->Cells(1, 4), "");
    const QAbstractItemModel* model = grid->QtGrid()->model();
    // Fixed cells take no flags, so they cannot be selected, and they are painted with the
    // palette's button brush. Data cells are selectable and have no background of their own.
    EXPECT_EQ(model->flags(model->index(1, 0)), Qt::NoItemFlags) << "fixed look and rule";
    EXPECT_EQ(model->index(1, 0).data(Qt::BackgroundRole).value<QBrush>(),
              grid->QtGrid()->palette().button());
    EXPECT_TRUE(model->flags(model->index(1, 1)) & Qt::ItemIsSelectable);
    EXPECT_FALSE(model->index(1, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(grid->Selection(), (GridRect{2, 2, 3, 3})) << "writing is no selection";
    // Start rows -1 and 9 both lie outside the grid, so neither call writes anything.
    grid->SetRows(-1, {{"x"}});  // outside: nothing
    grid->SetRows(9, {{"x"}});
    EXPECT_EQ(grid->Cells(0, 0), "");
    QCoreApplication::processEvents();
    // The grab must differ from the one taken before the writes, which shows the model notified
    // the view.
    EXPECT_NE(grid->QtGrid()->viewport()->grab().toImage(), before) << "the view was told";
}

TEST_F(GridTest, ABulkLoadShrunkAndGrownAgainLeavesTheNewRowsEmpty) {
    // 8001 rows: the label row plus an 8000-row block, written with one SetRows call.
    const int rows = 8001;
    grid->SetCells(1, 0, "X");
    grid->SetRowCount(rows);
    std::vector<std::vector<std::string>> block(rows - 1, std::vector<std::string>(7, "v"));
    grid->SetRows(1, block);
    EXPECT_EQ(grid->Cells(6, rows - 1), "v");
    EXPECT_EQ(grid->QtGrid()->model()->rowCount(), rows);
    // Keeps rows 0 to 2. Growing back must leave rows 3 to 8000 empty, while rows 1 and 2 keep
    // their "v".
    grid->SetRowCount(3);
    EXPECT_EQ(grid->Cells(0, 5), "") << "dropped rows read as empty";
    grid->SetRowCount(rows);
    for (int row : {1, 2, 3, rows / 2, rows - 1})
        for (int col : {0, 3, 6})
            EXPECT_EQ(grid->Cells(col, row), row < 3 ? "v" : "") << col << "," << row;
    EXPECT_EQ(grid->Cells(1, 0), "X");
    const QAbstractItemModel* model = grid->QtGrid()->model();
    EXPECT_EQ(model->flags(model->index(rows - 1, 0)), Qt::NoItemFlags)
        << "a grown row has its fixed cell";
}

TEST_F(GridTest, TheSelectionAfterABulkLoadIsShownAndTheUserCanMoveIt) {
    Show();
    grid->SetDefaultRowHeight(18);
    grid->SetRowCount(5001);
    grid->SetRows(1, std::vector<std::vector<std::string>>(5000, {"n", "1", "2"}));
    // Each block row sets only 3 of the 7 columns, and the load leaves the selection at its
    // starting cell.
    EXPECT_EQ(grid->Selection(), (GridRect{1, 1, 1, 1})) << "loading is no selection";
    grid->SetSelection(GridRect{1, 1, 6, 5000});
    EXPECT_EQ(grid->Selection(), (GridRect{1, 1, 6, 5000}));
    const QItemSelectionModel* shown = grid->QtGrid()->selectionModel();
    const QAbstractItemModel* model = grid->QtGrid()->model();
    EXPECT_TRUE(shown->isSelected(model->index(5000, 6)));
    // A whole-grid selection covers column 6 but never the fixed column 0.
    EXPECT_FALSE(shown->isSelected(model->index(5000, 0)));
    // Rows added by the bulk load take the default height of 18.
    EXPECT_EQ(grid->QtGrid()->rowHeight(4000), 18);
    QTableView* w = grid->QtGrid();
    w->scrollToBottom();
    QCoreApplication::processEvents();
    const QPoint last = w->visualRect(model->index(5000, 2)).center();
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, last);
    EXPECT_EQ(grid->Selection(), (GridRect{2, 5000, 2, 5000}));
    QTest::keyClick(w, Qt::Key_Down);
    // Down from row 5000, the last row, leaves the selection unchanged.
    EXPECT_EQ(grid->Selection(), (GridRect{2, 5000, 2, 5000})) << "the last row stops the keys";
    grid->SetRowCount(10);
    // Shrinking to 10 rows moves the single selected cell up to row 9, and the selection model
    // shows it there.
    EXPECT_EQ(grid->Selection(), (GridRect{2, 9, 2, 9}));
    EXPECT_TRUE(shown->isSelected(model->index(9, 2)));
}
