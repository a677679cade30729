#pragma once
// ImportGridModel: one of the import window's grids as a table model. The grid's fixed row 0 is the
// view's horizontal header (the column titles) and its fixed column 0 the vertical header (empty),
// so that both stay in place while the cells scroll: view cell (r, c) is grid cell (r + 1, c + 1).
// Cells are shown as Unicode from the font's code page, a long one cut after its first 1000
// characters. The shape shown is taken at each Reset, one
// reset per rebuild, so that rows a reader adds meanwhile are not seen half-made.

#include "import/ImportGrid.h"

#include <QAbstractTableModel>

class ImportGridModel : public QAbstractTableModel {
public:
    explicit ImportGridModel(const Import::ImportGrid& grid, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void Reset();

private:
    const Import::ImportGrid& grid_;
    int rows_ = 0;
    int columns_ = 0;
};
