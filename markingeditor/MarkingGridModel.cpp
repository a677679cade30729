/*
 * Shows the grid to a Qt view in two steps: data reads cells, flags and headers straight from the
 * grid, while the row and column counts are those last announced by Sync. Sync must therefore run
 * after the grid changes. The grid is held by reference and must outlive the model.
 */
#include "markingeditor/MarkingGridModel.h"

#include "data/DataState.h"
#include "model/ClipboardText.h"
#include "platform/codepage/CodePage.h"
#include "shell/Fonts.h"
#include "shell/ProgramGlobals.h"

#include <QBrush>
#include <QColor>

MarkingGridModel::MarkingGridModel(MarkingEditorRules::MarkingGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {}

int MarkingGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int MarkingGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant MarkingGridModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int column = index.column();
    // The grid may have shrunk since the last Sync while the view still asks for its old rows;
    // those get an empty value.
    if (row >= grid_.fgdPreview.Rows() || column >= MarkingEditorRules::GridColumns)
        return {};
    if (role == Qt::DisplayRole) {
        if (row == 0)
            return column == 0 ? QString()
                               : QString::fromStdString(grid_.columnHeaders.at(static_cast<size_t>(column)));
        if (column == 0)
            return row;
        return QString::fromStdString(project::CodePageToUtf8(
            grid_.fgdPreview.Cell(row, column), CodePage::UsableCodePage(FontProperties.CodePage)));
    }
    if (role == Qt::ForegroundRole && row > 0 && column > 0 && !grid_.isMatching(row))
        return QBrush(QColor(255, 0, 0));
    if (role == Qt::BackgroundRole && (row == 0 || column == 0))
        return QBrush(QColor(224, 224, 224));
    // The header and the row numbers are captions, not texts in the working font.
    if (role == Qt::FontRole && (row == 0 || column == 0))
        return FontRegular9.font;
    return {};
}

QVariant MarkingGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || grid_.fgdPreview.Rows() == 0)
        return QAbstractTableModel::headerData(section, orientation, role);
    // createIndex does not check against the announced counts, as index() would, so a header can
    // be read before the first Sync.
    return data(createIndex(0, section), role);
}

void MarkingGridModel::Sync() {
    const int rows = grid_.fgdPreview.Rows();
    const int columns = grid_.gridColumns;
    if (columns != columns_) {
        beginResetModel();
        rows_ = rows;
        columns_ = columns;
        endResetModel();
        return;
    }
    if (rows > rows_) {
        // Qt needs the count changed between the begin and end calls. Going from 4 to 6 rows
        // announces rows 4 and 5, wherever the grid really inserted; dataChanged below then has
        // the shifted texts read again.
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    if (rows_ > 0 && columns_ > 0) {
        emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
        emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
    }
}
