// Grid of texts, not editable, with fixed (header) rows and columns that are cells too.
// Cells(col, row) include the fixed ones. RowCount: a smaller count drops rows, new rows start
// empty, at least one row beyond the fixed ones stays. Selection is one inclusive rectangle of
// non-fixed cells; with nothing selected it is the current cell, (1, 1) at start; it stays
// inside the grid when rows are dropped.
#pragma once

#include <string>

#include "Control.h"

class QTableWidget;

namespace controls {

using GridRect = Rect;  // inclusive column (Left, Right) and row (Top, Bottom) indexes

class StringGrid : public Control {
public:
    StringGrid(QWidget* parent, int colCount, int rowCount, int fixedCols = 1,
               int fixedRows = 1);
    ~StringGrid() override;

    std::string Cells(int col, int row) const;
    // Out of range: nothing.
    void SetCells(int col, int row, const std::string& text);
    int ColCount() const { return colCount_; }
    int RowCount() const;
    void SetRowCount(int rows);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);
    GridRect Selection() const;
    // Clamped into the non-fixed cells.
    void SetSelection(const GridRect& r);
    QTableWidget* QtGrid() const;

private:
    void ShowSelection();
    void TakeUserSelection();
    GridRect Clamped(GridRect r) const;

    int colCount_;
    int fixedCols_;
    int fixedRows_;
    GridRect selection_;
    bool writing_ = false;
};

}  // namespace controls
