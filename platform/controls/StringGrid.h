// Grid of texts, not editable, with fixed (header) rows and columns that are cells too.
// The fixed cells stay in view wherever the grid scrolls; the others scroll beneath them.
// Cells(col, row) include the fixed ones. RowCount: a smaller count drops rows, new rows start
// empty, at least one row beyond the fixed ones stays. Selection is one inclusive rectangle of
// non-fixed cells; with nothing selected it is the current cell, (1, 1) at start; it stays
// inside the grid when rows are dropped. Many cells go in at once through SetRows, which tells
// the view once for the whole block instead of once per cell. The texts live in a model of
// their own; the view makes no object per cell.
#pragma once

#include <string>
#include <vector>

#include "Control.h"

class QTableView;

namespace controls {

class StringGridModel;

using GridRect = Rect;  // inclusive column (Left, Right) and row (Top, Bottom) indexes

class StringGrid : public Control {
public:
    StringGrid(QWidget* parent, int colCount, int rowCount, int fixedCols = 1,
               int fixedRows = 1);
    ~StringGrid() override;

    std::string Cells(int col, int row) const;
    // Out of range: nothing.
    void SetCells(int col, int row, const std::string& text);
    // Row firstRow + i gets the texts of rows[i], column 0 first (fixed cells included); rows
    // and columns beyond the grid are left out, and a short row leaves its other cells as they
    // are. One notice to the view for the whole block.
    void SetRows(int firstRow, const std::vector<std::vector<std::string>>& rows);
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
    QTableView* QtGrid() const;

private:
    void ShowSelection();
    void TakeUserSelection();
    GridRect Clamped(GridRect r) const;

    int colCount_;
    int fixedCols_;
    int fixedRows_;
    StringGridModel* model_ = nullptr;  // owned by the view
    GridRect selection_;
    bool writing_ = false;
};

}  // namespace controls
