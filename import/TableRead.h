#pragma once
// The import window's reading of workbooks and database files into its raw grid: the sheets or
// tables of the file, the one chosen, and its cells as text (CellText.h) in the font's code page.
//
// The first read of a file (no entry chosen) lists the sheets or tables in order and chooses the first;
// later reads take the chosen entry and leave the list alone. A workbook widens the grid to its used
// range's columns + 1; a database table reserves its record count + 2 rows, so that a stopped read
// leaves the rows not read empty. An empty sheet or a table without records is read without rows; a
// file without any sheet or table fails (BadDocument). The cells handed over whose formulas hold no
// value are counted, the first by its place in the sheet (ReadResult::uncomputed).

#include "import/RowSink.h"
#include "platform/office/Tables.h"

#include <QLocale>

#include <cstdint>
#include <string>
#include <vector>

namespace Import {

struct SheetChoice {
    std::vector<std::string> names; // UTF-8
    int32_t chosen = -1;            // the entry read; -1 before the first read
};

enum class TableKind { Workbook, Database };

ReadResult ReadTable(Office::TabularSource& source, TableKind kind, SheetChoice& choice, int32_t fontCodePage,
                     const QLocale& locale, RowSink& sink);
// The read error of a failure of platform/office.
ReadError ErrorOf(Office::Failure failure);
// The same as a read's result: Stopped is a stopped read; reason is why the file was not opened.
ReadResult ResultOf(Office::Failure failure, const std::string& reason = {});

} // namespace Import
