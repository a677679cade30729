#include "import/ImportGridModel.h"

#include "data/DatabaseFontProperties.h"
#include "model/ClipboardText.h"
#include "platform/codepage/CodePage.h"

ImportGridModel::ImportGridModel(const Import::ImportGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {
    Reset();
}

int ImportGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int ImportGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant ImportGridModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole)
        return QString::fromStdString(
            project::CodePageToUtf8(grid_.Cell(index.row() + 1, index.column() + 1),
                                    CodePage::UsableCodePage(FontProperties.CodePage)));
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant ImportGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole)
        return orientation == Qt::Horizontal ? QString::fromStdString(grid_.Title(section + 1)) : QString();
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

void ImportGridModel::Reset() {
    beginResetModel();
    rows_ = grid_.Rows() - 1;
    columns_ = grid_.Columns() - 1;
    endResetModel();
}
