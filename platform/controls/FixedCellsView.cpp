#include "FixedCellsView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>

namespace controls {

namespace {

// Sum of the sizes of the first count sections: where the fixed ones end.
int FixedExtent(const QHeaderView* header, int count) {
    int extent = 0;
    for (int i = 0; i < count; ++i) extent += header->sectionSize(i);
    return extent;
}

// The fixed section under a position measured from the view's edge, -1 for none.
int FixedSectionAt(const QHeaderView* header, int count, int position) {
    if (position < 0) return -1;
    for (int i = 0, end = 0; i < count; ++i) {
        end += header->sectionSize(i);
        if (position < end) return i;
    }
    return -1;
}

// Scrolls back until the cell's edge, edge(), lies clear of the fixed strip of the given
// extent: one item a step when scrolling by items, the missing pixels at once otherwise.
template <typename Edge>
void Uncover(QScrollBar* bar, bool byItems, int extent, Edge edge) {
    for (int e = edge(); e < extent && bar->value() > bar->minimum(); e = edge())
        bar->setValue(bar->value() - (byItems ? 1 : extent - e));
}

}  // namespace

FixedCellsView::FixedCellsView(QWidget* parent, int fixedCols, int fixedRows)
    : QTableView(parent), fixedCols_(std::max(fixedCols, 0)), fixedRows_(std::max(fixedRows, 0)) {
    // Rows of one height slide under the fixed rows a whole row at a time; columns differ in
    // width, so they go by pixels and none is left half covered by the fixed columns.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
}

int FixedCellsView::FixedCols() const {
    return model() ? std::min(fixedCols_, model()->columnCount(rootIndex())) : 0;
}

int FixedCellsView::FixedRows() const {
    return model() ? std::min(fixedRows_, model()->rowCount(rootIndex())) : 0;
}

bool FixedCellsView::IsFixed(const QModelIndex& index) const {
    return index.isValid() && (index.row() < FixedRows() || index.column() < FixedCols());
}

int FixedCellsView::FixedWidth() const { return FixedExtent(horizontalHeader(), FixedCols()); }

int FixedCellsView::FixedHeight() const { return FixedExtent(verticalHeader(), FixedRows()); }

QModelIndex FixedCellsView::indexAt(const QPoint& point) const {
    if (scrolledCellsOnly_ || !model()) return QTableView::indexAt(point);
    const bool inFixedCols = point.x() >= 0 && point.x() < FixedWidth();
    const bool inFixedRows = point.y() >= 0 && point.y() < FixedHeight();
    if (!inFixedCols && !inFixedRows) return QTableView::indexAt(point);
    const int col = inFixedCols ? FixedSectionAt(horizontalHeader(), FixedCols(), point.x())
                                : columnAt(point.x());
    const int row = inFixedRows ? FixedSectionAt(verticalHeader(), FixedRows(), point.y())
                                : rowAt(point.y());
    if (row < 0 || col < 0) return QModelIndex();
    return model()->index(row, col, rootIndex());
}

QRect FixedCellsView::visualRect(const QModelIndex& index) const {
    QRect rect = QTableView::visualRect(index);
    if (rect.isEmpty()) return rect;
    if (index.row() < FixedRows()) rect.moveTop(verticalHeader()->sectionPosition(index.row()));
    if (index.column() < FixedCols())
        rect.moveLeft(horizontalHeader()->sectionPosition(index.column()));
    return rect;
}

void FixedCellsView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    if (!index.isValid()) return;
    // A cell beneath the fixed ones is out of sight: show it next to them, top and left edge
    // first when it is larger than the room.
    if (index.row() >= FixedRows())
        Uncover(verticalScrollBar(), verticalScrollMode() == ScrollPerItem, FixedHeight(),
                [&] { return visualRect(index).top(); });
    if (index.column() >= FixedCols())
        Uncover(horizontalScrollBar(), horizontalScrollMode() == ScrollPerItem, FixedWidth(),
                [&] { return visualRect(index).left(); });
}

void FixedCellsView::mousePressEvent(QMouseEvent* event) {
    pressedOnFixed_ = IsFixed(indexAt(event->position().toPoint()));
    QTableView::mousePressEvent(event);
}

void FixedCellsView::mouseMoveEvent(QMouseEvent* event) {
    // Dragging on from a fixed cell selects nothing, as the press did not.
    if (pressedOnFixed_ && event->buttons() != Qt::NoButton) return;
    // A drag over the fixed cells goes on to the scrolled cells beneath them; each such move
    // brings the cell it reached into view.
    const QScopedValueRollback<bool> scrolled(scrolledCellsOnly_,
                                              event->buttons() != Qt::NoButton);
    QTableView::mouseMoveEvent(event);
}

QModelIndex FixedCellsView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableView::moveCursor(action, modifiers);
    // A key that keeps the current cell (Ctrl+Home on the first one after the wheel took the
    // view away) still brings it back into view.
    if (next.isValid() && next == currentIndex()) scrollTo(next);
    return next;
}

void FixedCellsView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    // A dragged rectangle spans the scrolled cells, also those that lie beneath the fixed ones.
    const QScopedValueRollback<bool> scrolled(scrolledCellsOnly_, true);
    QTableView::setSelection(rect, command);
}

void FixedCellsView::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // The viewport moved its pixels, the fixed strips with them: paint them afresh where
    // they stand.
    viewport()->update();
}

void FixedCellsView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!model() || (FixedCols() == 0 && FixedRows() == 0)) return;
    const int width = viewport()->width();
    const int height = viewport()->height();
    const int fixedWidth = FixedWidth();
    const int fixedHeight = FixedHeight();
    const CellLook look = Look();
    QPainter painter(viewport());
    PaintStrip(painter, look, QRect(0, fixedHeight, fixedWidth, height - fixedHeight), false, true);
    PaintStrip(painter, look, QRect(fixedWidth, 0, width - fixedWidth, fixedHeight), true, false);
    PaintStrip(painter, look, QRect(0, 0, fixedWidth, fixedHeight), true, true);
}

// What every cell of one paint shares, asked of the style once.
FixedCellsView::CellLook FixedCellsView::Look() const {
    CellLook look;
    initViewItemOption(&look.option);
    const auto color = static_cast<QRgb>(
        style()->styleHint(QStyle::SH_Table_GridLineColor, &look.option, this));
    look.gridPen = QPen(QColor::fromRgba(color), 1, gridStyle());
    return look;
}

// Paints the cells of one strip: the fixed rows (fixedRow), the fixed columns (fixedCol) or
// both, each where it stands while the other coordinate follows the scroll position.
void FixedCellsView::PaintStrip(QPainter& painter, const CellLook& look, const QRect& strip,
                                bool fixedRow, bool fixedCol) const {
    if (strip.isEmpty()) return;
    const int lastRow = model()->rowCount(rootIndex()) - 1;
    const int lastCol = model()->columnCount(rootIndex()) - 1;
    const auto endOf = [](int at, int last) { return at < 0 ? last : at; };
    const int firstRow = fixedRow ? 0 : rowAt(strip.top());
    const int endRow = fixedRow ? FixedRows() - 1 : endOf(rowAt(strip.bottom()), lastRow);
    const int firstCol = fixedCol ? 0 : columnAt(strip.left());
    const int endCol = fixedCol ? FixedCols() - 1 : endOf(columnAt(strip.right()), lastCol);
    const QHeaderView* rows = verticalHeader();
    const QHeaderView* cols = horizontalHeader();

    painter.save();
    painter.setClipRect(strip);
    painter.fillRect(strip, viewport()->palette().brush(viewport()->backgroundRole()));
    for (int row = std::max(firstRow, 0); firstRow >= 0 && row <= endRow; ++row) {
        if (isRowHidden(row)) continue;
        const int y = fixedRow ? rows->sectionPosition(row) : rowViewportPosition(row);
        for (int col = std::max(firstCol, 0); firstCol >= 0 && col <= endCol; ++col) {
            if (isColumnHidden(col)) continue;
            const int x = fixedCol ? cols->sectionPosition(col) : columnViewportPosition(col);
            PaintCell(painter, look, model()->index(row, col, rootIndex()),
                      QRect(x, y, columnWidth(col), rowHeight(row)));
        }
    }
    painter.restore();
}

// One cell as the table itself draws it: its row panel and the delegate inside the grid
// lines, then the grid lines along its right and bottom edge.
void FixedCellsView::PaintCell(QPainter& painter, const CellLook& look, const QModelIndex& index,
                               const QRect& cell) const {
    const int gridSize = showGrid() ? 1 : 0;
    QStyleOptionViewItem option = look.option;
    option.rect = cell.adjusted(0, 0, -gridSize, -gridSize);
    if (selectionModel() && selectionModel()->isSelected(index))
        option.state |= QStyle::State_Selected;
    if (option.state & QStyle::State_Enabled) {
        const bool enabled = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
        if (!enabled) option.state &= ~QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
    }
    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
    itemDelegateForIndex(index)->paint(&painter, option, index);
    if (!gridSize) return;
    painter.save();
    painter.setPen(look.gridPen);
    const int right = cell.left() + cell.width() - 1;
    const int bottom = cell.top() + cell.height() - 1;
    painter.drawLine(cell.left(), bottom, right, bottom);
    painter.drawLine(right, cell.top(), right, bottom);
    painter.restore();
}

}  // namespace controls
