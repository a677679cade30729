#include "markingeditor/MarkingGridModel.h"

#include "data/DatabaseFontProperties.h"
#include "model/ClipboardText.h"
#include "platform/codepage/CodePage.h"

#include <QBrush>
#include <QColor>

MarkingGridModel::MarkingGridModel(MarkingEditorRules::MarkingEditor& editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {}

int MarkingGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : editor_.fgdPreview.Rows();
}

int MarkingGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : editor_.gridColumns;
}

QVariant MarkingGridModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        if (row == 0)
            return column == 0
                       ? QString()
                       : QString::fromStdString(editor_.columnHeaders.at(static_cast<size_t>(column)));
        if (column == 0)
            return row;
        return QString::fromStdString(project::CodePageToUtf8(
            editor_.fgdPreview.Cell(row, column), CodePage::UsableCodePage(FontProperties.CodePage)));
    }
    if (role == Qt::ForegroundRole && row > 0 && column > 0 && !editor_.isMatching(row))
        return QBrush(QColor(255, 0, 0));
    if (role == Qt::BackgroundRole && (row == 0 || column == 0))
        return QBrush(QColor(224, 224, 224));
    return {};
}

void MarkingGridModel::Reset() {
    beginResetModel();
    endResetModel();
}
