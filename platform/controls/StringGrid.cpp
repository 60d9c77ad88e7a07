/*
 * Builds the text grid on a FixedCellsView table backed by a StringGridModel parented to the view.
 * The grid keeps its own selection rectangle in selection_. Code writes go through Clamped and
 * ShowSelection, which push the rectangle into Qt's selection model, and user changes come back
 * through TakeUserSelection. The writing_ flag is set around row-count and selection writes, so
 * the signals they raise are not taken for user changes. Fixed counts below zero become zero, and
 * columns and rows are raised to at least one beyond the fixed ones.
 */
#include "StringGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

#include "FixedCellsView.h"
#include "StringGridModel.h"

namespace controls {

StringGrid::StringGrid(QWidget* parent, int colCount, int rowCount, int fixedCols, int fixedRows)
    : Control(new FixedCellsView(parent, std::max(fixedCols, 0), std::max(fixedRows, 0))),
      colCount_(std::max(colCount, fixedCols + 1)),
      fixedCols_(std::max(fixedCols, 0)),
      fixedRows_(std::max(fixedRows, 0)),
      selection_{fixedCols_, fixedRows_, fixedCols_, fixedRows_} {
    QTableView* grid = QtGrid();
    model_ = new StringGridModel(colCount_, fixedCols_, fixedRows_, grid->palette().button(),
                                 grid->palette().buttonText(), grid);
    grid->setModel(model_);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // Rows all have the default height: nothing is measured or stored per row.
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setFocusPolicy(Qt::StrongFocus);
    grid->setWordWrap(false);
    // Runs before the selection signals are connected, and also pushes the starting selection at
    // (fixedCols, fixedRows) into the view.
    SetRowCount(rowCount);
    auto follow = [this] {
        if (!writing_) TakeUserSelection();
    };
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, grid,
                     follow);
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, grid, follow);
}

StringGrid::~StringGrid() {
    // The selection model reports the model's teardown; nobody is listening any more.
    if (Widget()) QtGrid()->selectionModel()->disconnect(QtGrid());
}

QTableView* StringGrid::QtGrid() const { return static_cast<QTableView*>(Widget()); }

std::string StringGrid::Cells(int col, int row) const {
    return Widget() ? model_->Text(col, row) : std::string();
}

void StringGrid::SetCells(int col, int row, const std::string& text) {
    if (Widget()) model_->SetText(col, row, text);
}

void StringGrid::SetRows(int firstRow, const std::vector<std::vector<std::string>>& rows) {
    if (Widget()) model_->SetRows(firstRow, rows);
}

int StringGrid::RowCount() const { return Widget() ? model_->Rows() : 0; }

void StringGrid::SetRowCount(int rows) {
    if (!Widget()) return;
    writing_ = true;
    model_->SetRowCount(std::max(rows, fixedRows_ + 1));
    writing_ = false;
    // Dropped rows can leave the rectangle below the last row. For example, with one fixed row,
    // Bottom 9 and a new count of 5, Bottom becomes 4.
    selection_ = Clamped(selection_);
    ShowSelection();
}

int StringGrid::ColWidths(int col) const { return Widget() ? QtGrid()->columnWidth(col) : 0; }

void StringGrid::SetColWidths(int col, int width) {
    if (!Widget() || col < 0 || col >= colCount_) return;
    // Qt keeps a column no narrower than a minimum that grows with the font.
    QHeaderView* header = QtGrid()->horizontalHeader();
    // Lowering Qt's minimum first lets a narrow width take effect, though the minimum never goes
    // below 1.
    if (width < header->minimumSectionSize()) header->setMinimumSectionSize(std::max(width, 1));
    QtGrid()->setColumnWidth(col, width);
}

void StringGrid::SetDefaultColWidth(int width) {
    if (!Widget()) return;
    QtGrid()->horizontalHeader()->setMinimumSectionSize(1);
    QtGrid()->horizontalHeader()->setDefaultSectionSize(width);
}

void StringGrid::SetDefaultRowHeight(int height) {
    if (!Widget()) return;
    QtGrid()->verticalHeader()->setMinimumSectionSize(1);
    QtGrid()->verticalHeader()->setDefaultSectionSize(height);
}

GridRect StringGrid::Selection() const { return selection_; }

void StringGrid::SetSelection(const GridRect& r) {
    selection_ = Clamped(r);
    ShowSelection();
}

GridRect StringGrid::Clamped(GridRect r) const {
    // Corners are swapped first, then each edge is clamped into the non-fixed range. For example,
    // with 5 columns and 1 fixed, Left 7 becomes 4 and Left -2 becomes 1.
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
    const int lastCol = std::max(colCount_ - 1, fixedCols_);
    const int lastRow = std::max(RowCount() - 1, fixedRows_);
    r.Left = std::clamp(r.Left, fixedCols_, lastCol);
    r.Right = std::clamp(r.Right, fixedCols_, lastCol);
    r.Top = std::clamp(r.Top, fixedRows_, lastRow);
    r.Bottom = std::clamp(r.Bottom, fixedRows_, lastRow);
    return r;
}

void StringGrid::ShowSelection() {
    if (!Widget()) return;
    QItemSelectionModel* selection = QtGrid()->selectionModel();
    const QModelIndex topLeft = model_->index(selection_.Top, selection_.Left);
    writing_ = true;
    selection->clearSelection();
    // NoUpdate moves the current cell to the top-left without selecting it, so the following
    // select sets exactly the rectangle.
    selection->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
    selection->select(
        QItemSelection(topLeft, model_->index(selection_.Bottom, selection_.Right)),
        QItemSelectionModel::Select);
    writing_ = false;
}

void StringGrid::TakeUserSelection() {
    const QItemSelectionModel* selection = QtGrid()->selectionModel();
    const QItemSelection ranges = selection->selection();
    const QModelIndex current = selection->currentIndex();
    GridRect r = selection_;
    // The selection model may hold several ranges; only the first is kept. With no range, a
    // current non-fixed cell becomes a one-cell selection, and otherwise the old rectangle stays.
    if (!ranges.isEmpty()) {
        const QItemSelectionRange& s = ranges.first();
        r = GridRect{s.left(), s.top(), s.right(), s.bottom()};
    } else if (current.isValid() && current.row() >= fixedRows_ &&
               current.column() >= fixedCols_) {
        r = GridRect{current.column(), current.row(), current.column(), current.row()};
    }
    const GridRect clamped = Clamped(r);
    selection_ = clamped;
    // Qt is rewritten only when clamping changed the rectangle or extra ranges were dropped, so
    // the view matches selection_ again.
    if (!(clamped == r) || ranges.size() > 1) ShowSelection();
}

}  // namespace controls
