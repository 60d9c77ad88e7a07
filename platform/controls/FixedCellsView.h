// A table view whose first rows and columns stay in place while the other cells scroll beneath
// them. The fixed cells stay ordinary cells of the model: the view paints them once more over
// the scrolled cells where they stand, a point there hits them, and a cell brought into view is
// scrolled out from under them. No widget or object per cell: the strips are painted.
#pragma once

#include <QPen>
#include <QTableView>

namespace controls {

class FixedCellsView : public QTableView {
public:
    FixedCellsView(QWidget* parent, int fixedCols, int fixedRows);

    QModelIndex indexAt(const QPoint& point) const override;
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;

private:
    bool IsFixed(const QModelIndex& index) const;
    int FixedCols() const;
    int FixedRows() const;
    // Width of the fixed columns, height of the fixed rows.
    int FixedWidth() const;
    int FixedHeight() const;
    struct CellLook {
        QStyleOptionViewItem option;  // the view's item option before a cell's own state
        QPen gridPen;
    };
    CellLook Look() const;
    void PaintStrip(QPainter& painter, const CellLook& look, const QRect& strip, bool fixedRow,
                    bool fixedCol) const;
    void PaintCell(QPainter& painter, const CellLook& look, const QModelIndex& index,
                   const QRect& cell) const;

    int fixedCols_;
    int fixedRows_;
    bool scrolledCellsOnly_ = false;  // while a drag rectangle is turned into cells
    bool pressedOnFixed_ = false;
};

}  // namespace controls
