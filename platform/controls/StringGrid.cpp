#include "StringGrid.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>

#include "Latin1.h"

namespace controls {

StringGrid::StringGrid(QWidget* parent, int colCount, int rowCount, int fixedCols, int fixedRows)
    : Control(new QTableWidget(parent)),
      colCount_(std::max(colCount, fixedCols + 1)),
      fixedCols_(std::max(fixedCols, 0)),
      fixedRows_(std::max(fixedRows, 0)),
      selection_{fixedCols_, fixedRows_, fixedCols_, fixedRows_} {
    QTableWidget* grid = QtGrid();
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setFocusPolicy(Qt::StrongFocus);
    grid->setWordWrap(false);
    grid->setColumnCount(colCount_);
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

QTableWidget* StringGrid::QtGrid() const { return static_cast<QTableWidget*>(Widget()); }

std::string StringGrid::Cells(int col, int row) const {
    if (!Widget()) return std::string();
    const QTableWidgetItem* item = QtGrid()->item(row, col);
    return item ? FromQt(item->text()) : std::string();
}

void StringGrid::SetCells(int col, int row, const std::string& text) {
    if (!Widget() || col < 0 || row < 0 || col >= colCount_ || row >= RowCount()) return;
    if (QTableWidgetItem* item = QtGrid()->item(row, col)) {
        item->setText(ToQt(text));
        return;
    }
    writing_ = true;
    QtGrid()->setItem(row, col, NewItem(col, row, ToQt(text)));
    writing_ = false;
}

QTableWidgetItem* StringGrid::NewItem(int col, int row, const QString& text) const {
    auto* item = new QTableWidgetItem(text);
    if (col < fixedCols_ || row < fixedRows_) {
        // Fixed cells can be neither selected nor made current.
        item->setFlags(Qt::NoItemFlags);
        item->setBackground(QtGrid()->palette().button());
        item->setForeground(QtGrid()->palette().buttonText());
    } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    return item;
}

void StringGrid::PutCell(int col, int row, const QString& text) {
    if (QTableWidgetItem* item = QtGrid()->item(row, col))
        item->setText(text);
    else
        QtGrid()->setItem(row, col, NewItem(col, row, text));
}

void StringGrid::WriteQuietly(int firstRow, int lastRow, const std::function<void()>& write) {
    if (firstRow > lastRow) return;
    QAbstractItemModel* model = QtGrid()->model();
    writing_ = true;
    {
        // Each cell would tell the view on its own; the block tells it once below.
        const QSignalBlocker quiet(model);
        write();
    }
    writing_ = false;
    emit model->dataChanged(model->index(firstRow, 0), model->index(lastRow, colCount_ - 1));
}

void StringGrid::SetRows(int firstRow, const std::vector<std::vector<std::string>>& rows) {
    if (!Widget() || firstRow < 0) return;
    const int end = static_cast<int>(
        std::min<long long>(RowCount(), static_cast<long long>(firstRow) + static_cast<long long>(rows.size())));
    WriteQuietly(firstRow, end - 1, [&] {
        for (int r = firstRow; r < end; ++r) {
            const std::vector<std::string>& texts = rows[static_cast<std::size_t>(r - firstRow)];
            const int cols = std::min(colCount_, static_cast<int>(texts.size()));
            for (int c = 0; c < cols; ++c) PutCell(c, r, ToQt(texts[static_cast<std::size_t>(c)]));
        }
    });
}

int StringGrid::RowCount() const { return Widget() ? QtGrid()->rowCount() : 0; }

void StringGrid::SetRowCount(int rows) {
    if (!Widget()) return;
    rows = std::max(rows, fixedRows_ + 1);
    const int old = RowCount();
    writing_ = true;
    QtGrid()->setRowCount(rows);
    writing_ = false;
    // New rows start empty; their fixed cells get the fixed look.
    WriteQuietly(old, rows - 1, [&] {
        for (int r = old; r < rows; ++r)
            for (int c = 0; c < colCount_; ++c)
                if (c < fixedCols_ || r < fixedRows_) PutCell(c, r, QString());
    });
    selection_ = Clamped(selection_);
    ShowSelection();
}

int StringGrid::ColWidths(int col) const { return Widget() ? QtGrid()->columnWidth(col) : 0; }

void StringGrid::SetColWidths(int col, int width) {
    if (!Widget() || col < 0 || col >= colCount_) return;
    // Qt keeps a column no narrower than a minimum that grows with the font.
    QHeaderView* header = QtGrid()->horizontalHeader();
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
    QTableWidget* grid = QtGrid();
    writing_ = true;
    grid->clearSelection();
    grid->setCurrentCell(selection_.Top, selection_.Left, QItemSelectionModel::NoUpdate);
    grid->setRangeSelected(QTableWidgetSelectionRange(selection_.Top, selection_.Left,
                                                      selection_.Bottom, selection_.Right),
                           true);
    writing_ = false;
}

void StringGrid::TakeUserSelection() {
    QTableWidget* grid = QtGrid();
    const QList<QTableWidgetSelectionRange> ranges = grid->selectedRanges();
    GridRect r = selection_;
    if (!ranges.isEmpty()) {
        const QTableWidgetSelectionRange& s = ranges.first();
        r = GridRect{s.leftColumn(), s.topRow(), s.rightColumn(), s.bottomRow()};
    } else if (grid->currentRow() >= fixedRows_ && grid->currentColumn() >= fixedCols_) {
        r = GridRect{grid->currentColumn(), grid->currentRow(), grid->currentColumn(),
                     grid->currentRow()};
    }
    const GridRect clamped = Clamped(r);
    selection_ = clamped;
    if (!(clamped == r) || ranges.size() > 1) ShowSelection();
}

}  // namespace controls
