/*
 * Stores the grid texts row by row in one flat vector of rows times columns strings and serves
 * them to the Qt view. Fixed cells are painted with the brushes given at construction. Fixed cells
 * get no item flags, so the view can neither enable nor select them. Each text write is
 * bounds-checked and followed by dataChanged, and the row count changes only inside Qt's begin and
 * end insert or remove calls.
 */
#include "StringGridModel.h"

#include <algorithm>

#include "Latin1.h"

namespace controls {

StringGridModel::StringGridModel(int colCount, int fixedCols, int fixedRows,
                                 const QBrush& fixedBackground, const QBrush& fixedText,
                                 QObject* parent)
    : QAbstractTableModel(parent),
      colCount_(colCount),
      fixedCols_(fixedCols),
      fixedRows_(fixedRows),
      fixedBackground_(fixedBackground),
      fixedText_(fixedText) {}

int StringGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount_;
}

bool StringGridModel::Inside(int col, int row) const {
    return col >= 0 && row >= 0 && col < colCount_ && row < rows_;
}

// Row-major index: with 4 columns, cell (col 2, row 3) is at 3*4+2 = 14. The product is taken in
// size_t rather than int.
std::size_t StringGridModel::At(int col, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(colCount_) +
           static_cast<std::size_t>(col);
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !Inside(index.column(), index.row())) return QVariant();
    const bool fixed = index.column() < fixedCols_ || index.row() < fixedRows_;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return ToQt(texts_[At(index.column(), index.row())]);
    case Qt::BackgroundRole:
        return fixed ? QVariant(fixedBackground_) : QVariant();
    case Qt::ForegroundRole:
        return fixed ? QVariant(fixedText_) : QVariant();
    default:
        return QVariant();
    }
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.column() < fixedCols_ || index.row() < fixedRows_)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

const std::string& StringGridModel::Text(int col, int row) const {
    // Out-of-range cells get a reference to this static empty string, which outlives the call.
    static const std::string kEmpty;
    return Inside(col, row) ? texts_[At(col, row)] : kEmpty;
}

void StringGridModel::SetText(int col, int row, const std::string& text) {
    if (!Inside(col, row)) return;
    texts_[At(col, row)] = text;
    const QModelIndex cell = index(row, col);
    emit dataChanged(cell, cell);
}

void StringGridModel::SetRows(int firstRow, const std::vector<std::vector<std::string>>& rows) {
    if (firstRow < 0 || firstRow >= rows_ || rows.empty()) return;
    // end is the row after the last one written, capped at the row count and computed in long long
    // so the sum cannot wrap. For example, with 10 rows, firstRow 8 and 5 given rows, only rows 8
    // and 9 are written.
    const int end = static_cast<int>(std::min<long long>(
        rows_, static_cast<long long>(firstRow) + static_cast<long long>(rows.size())));
    for (int r = firstRow; r < end; ++r) {
        const std::vector<std::string>& texts = rows[static_cast<std::size_t>(r - firstRow)];
        const int cols = std::min(colCount_, static_cast<int>(texts.size()));
        for (int c = 0; c < cols; ++c) texts_[At(c, r)] = texts[static_cast<std::size_t>(c)];
    }
    emit dataChanged(index(firstRow, 0), index(end - 1, colCount_ - 1));
}

void StringGridModel::SetRowCount(int rows) {
    rows = std::max(rows, 0);
    if (rows > rows_) {
        beginInsertRows(QModelIndex(), rows_, rows - 1);
        // At(0, rows) is rows times colCount, the new vector size; any added strings start empty.
        texts_.resize(At(0, rows));
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows(QModelIndex(), rows, rows_ - 1);
        texts_.resize(At(0, rows));
        texts_.shrink_to_fit();
        rows_ = rows;
        endRemoveRows();
    }
}

}  // namespace controls
