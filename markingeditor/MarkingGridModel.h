#pragma once
// MarkingGridModel: the editor's grid as a table model: row 0 the header, column 0 the row number,
// the cells shown as Unicode from the working font's code page. A rebuild is one reset.

#include "markingeditor/MarkingEditor.h"

#include <QAbstractTableModel>

class MarkingGridModel : public QAbstractTableModel {
public:
    explicit MarkingGridModel(MarkingEditorRules::MarkingEditor& editor, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void Reset();

private:
    MarkingEditorRules::MarkingEditor& editor_;
};
