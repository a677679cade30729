#include "import/ImportGridModel.h"

#include "data/DataState.h"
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

namespace {

// A cell shows at most this many characters, then "...": a longer text would take seconds to lay out
// at every paint, and no marking line comes near it. The cell keeps its whole text for copying.
constexpr std::size_t MaxShownCharacters = 1000;

} // namespace

QVariant ImportGridModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole) {
        const std::string& cell = grid_.Cell(index.row() + 1, index.column() + 1);
        const QString shown = QString::fromStdString(project::CodePageToUtf8(
            cell.substr(0, MaxShownCharacters), CodePage::UsableCodePage(FontProperties.CodePage)));
        return cell.size() > MaxShownCharacters ? shown + "..." : shown;
    }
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
