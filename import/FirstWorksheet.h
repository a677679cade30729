#pragma once
// The first worksheet of a customer workbook, read whole for the workbook importers: its name and its
// cells as text. ".xlsx" files are read as such, every other file as an ".xls" workbook; the file is
// closed again before the importer writes anything.

#include "import/CellMapSection.h"
#include "platform/office/Tables.h"

#include <QLocale>

#include <string>

namespace Import {

class FirstWorksheet {
public:
    // Throws AppError when the file cannot be opened or its first sheet read, or it has no sheet.
    explicit FirstWorksheet(const std::string& path);
    const std::string& Name() const { return name_; }
    // The cell's value as text (CellText.h) in the user's locale, untrimmed; "" for an empty cell.
    std::string Text(const CellPlace& cell) const;

private:
    std::string name_;
    Office::SheetCells cells_;
    QLocale locale_ = QLocale::system();
};

} // namespace Import
