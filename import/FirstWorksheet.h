#pragma once
// The first worksheet of a customer workbook, read whole for the workbook importers: its name and its
// cells as text. ".xlsx" files are read as such, every other file as an ".xls" workbook; the file is
// closed again before the importer writes anything. The cells read whose formulas were saved without
// their values are noted, each once, for the box the importer shows at its end (TellUncomputed).

#include "import/CellMapSection.h"
#include "import/RowSink.h"
#include "platform/office/Tables.h"

#include <QLocale>

#include <set>
#include <string>
#include <utility>

namespace Import {

class FirstWorksheet {
public:
    // Throws AppError when the file cannot be opened or its first sheet read, or it has no sheet.
    // uncomputed must outlive the sheet.
    FirstWorksheet(const std::string& path, UncomputedCells& uncomputed);
    const std::string& Name() const { return name_; }
    // The cell's value as text (CellText.h) in the user's locale, untrimmed; "" for an empty cell and
    // for a formula without its value, which is noted.
    std::string Text(const CellPlace& cell);

private:
    std::string name_;
    Office::SheetCells cells_;
    QLocale locale_ = QLocale::system();
    UncomputedCells& uncomputed_;
    std::set<std::pair<int32_t, int32_t>> noted_;
};

// One box that names the workbook, how many of the cells read hold formulas without their values and
// the first of them; nothing when none does.
void TellUncomputed(const UncomputedCells& uncomputed, const std::string& path);

} // namespace Import
