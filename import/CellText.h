#pragma once
// The text form of a workbook's or database's cell in the import's grids: texts and error values as
// they are stored; numbers as a General cell shows them in the user's locale (its decimal separator,
// no grouping, up to 15 significant digits: 7.25 is "7,25" under German); dates "YYYY-MM-DD", with
// " hh:mm:ss" when a time is present; Booleans "TRUE" and "FALSE"; nothing for a formula without its
// value. UTF-8.

#include "platform/office/Tables.h"

#include <QLocale>

#include <string>

namespace Import {

std::string CellText(const Office::Cell& cell, const QLocale& locale);

} // namespace Import
