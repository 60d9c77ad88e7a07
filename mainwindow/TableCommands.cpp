// The commands beside the data grid (clear its rows, select every point cell, copy the
// selection as delimited text) and the column-label edits that name the grid's columns.
#include <string>

#include "uTracimond2.h"

namespace {

// Put between rows and after the label row, but never after the last selected row, so the copied
// text ends without a line break.
constexpr const char* kLineEnd = "\r\n";
// Column 0 holds no label; the header row's columns 1 to 6 take the six labels, and the point
// cells sit in the same columns.
constexpr int kGridColumns = 7;

// Appends the cells of one grid row from column left to right, joined by the delimiter.
void AppendRow(std::string& text, const controls::StringGrid& grid, int row, int left, int right,
               const std::string& delimiter) {
    // Both ends are inclusive. A left above right appends nothing.
    for (int col = left; col <= right; ++col) {
        if (col > left) text += delimiter;
        text += grid.Cells(col, row);
    }
}

}  // namespace

// Whichever label edit lost the focus, all six edits are read back into Parameters. The Updating
// check keeps this from running inside another update of the window.
void TfrmTracimond::dtLabelXExit() {
    if (Updating) return;
    Updating = true;
    KLabels& labels = Parameters.labels;
    labels.x = dtLabelX->Text();
    labels.y = dtLabelY->Text();
    labels.sdev = dtLabelSdev->Text();
    labels.sdevY = dtLabelSdevY->Text();
    labels.bitmapX = dtLabelPX->Text();
    labels.bitmapY = dtLabelPY->Text();
    const std::string* header[] = {&labels.x,     &labels.y,       &labels.sdev,
                                   &labels.sdevY, &labels.bitmapX, &labels.bitmapY};
    // Header row 0, where col 1 gets labels.x and col 6 gets labels.bitmapY.
    for (int col = 1; col < kGridColumns; ++col) grid->SetCells(col, 0, *header[col - 1]);
    Updating = false;
}

void TfrmTracimond::btnTableClearClick() {
    if (DataRowCount <= 0) return;
    DataRowCount = 0;
    // Two rows remain, the header and one spare row, whose cells are then emptied. DataRowCount 0
    // marks that spare row as holding no point.
    grid->SetRowCount(2);
    for (int col = 0; col < kGridColumns; ++col) grid->SetCells(col, 1, std::string());
}

void TfrmTracimond::btnTableAllClick() {
    if (DataRowCount < 1) {
        StatusBar->SetSimpleText("No data to select");
        return;
    }
    // Only the point cells are selected: columns 1 to 6 of rows 1 to DataRowCount, with column 0
    // left out.
    grid->SetSelection(controls::GridRect{1, 1, kGridColumns - 1, DataRowCount});
}

void TfrmTracimond::btnTableCopyClick() {
    if (DataRowCount < 1) {
        StatusBar->SetSimpleText("No data to copy");
        return;
    }
    const controls::GridRect r = grid->Selection();
    const std::string& delimiter = Parameters.delimiter;

    std::string text;
    // This same flag goes on to PutOnClipboard, so it knows the text starts with the parameter
    // block.
    if (Parameters.program.include_parameters) text = ParameterText;
    if (Parameters.firstline_labels) {
        AppendRow(text, *grid, 0, r.Left, r.Right, delimiter);
        text += kLineEnd;
    }
    for (int row = r.Top; row <= r.Bottom; ++row) {
        AppendRow(text, *grid, row, r.Left, r.Right, delimiter);
        if (row < r.Bottom) text += kLineEnd;
    }

    // Reached when no parameter block, no label row and only empty cells were collected.
    if (text.empty()) {
        StatusBar->SetSimpleText("Nothing to copy to clipboard");
        return;
    }
    PutOnClipboard(text, Parameters.program.include_parameters);
}
