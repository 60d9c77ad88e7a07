// The cell texts of a StringGrid as a Qt table model: one flat block of 8-bit texts, row after
// row, fixed cells included. Fixed cells show the button colours and can be neither selected
// nor made current. Texts become Qt strings only when the view asks for them, so a grid of
// thousands of rows holds no per-cell objects and fills in one pass.
#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <string>
#include <vector>

namespace controls {

class StringGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    StringGridModel(int colCount, int fixedCols, int fixedRows, const QBrush& fixedBackground,
                    const QBrush& fixedText, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    int Rows() const { return rows_; }
    // Out of range: empty.
    const std::string& Text(int col, int row) const;
    // Out of range: nothing. Tells the view about the one cell.
    void SetText(int col, int row, const std::string& text);
    // Row firstRow + i gets rows[i] from column 0; what lies beyond the grid is left out, a
    // short row leaves its other cells. One notice for the whole block.
    void SetRows(int firstRow, const std::vector<std::vector<std::string>>& rows);
    // Drops rows from the end or appends empty ones, as one removal or insertion.
    void SetRowCount(int rows);

private:
    bool Inside(int col, int row) const;
    std::size_t At(int col, int row) const;

    int colCount_;
    int fixedCols_;
    int fixedRows_;
    int rows_ = 0;
    QBrush fixedBackground_;
    QBrush fixedText_;
    std::vector<std::string> texts_;  // rows_ * colCount_, row-major
};

}  // namespace controls
