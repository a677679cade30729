#pragma once
// MarkingGridModel: the editor's grid as a table model: row 0 the header, column 0 the row number,
// both in the window's regular font, the cells shown as Unicode from the working font's code page.
// The header row's texts are also the model's column headers, for a view that keeps the header
// standing while its rows scroll.
// Sync tells the view what changed: rows added or taken away at the end and the cells' texts, so the
// view keeps its current row; only a new number of columns resets it.

#include "markingeditor/MarkingGrid.h"

#include <QAbstractTableModel>

class MarkingGridModel : public QAbstractTableModel {
public:
    explicit MarkingGridModel(MarkingEditorRules::MarkingGrid& grid, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void Sync();

private:
    MarkingEditorRules::MarkingGrid& grid_;
    // The rows and columns the view knows.
    int rows_ = 0;
    int columns_ = 0;
};
