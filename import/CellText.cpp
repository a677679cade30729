/*
 * Chooses a cell's text by its type; only numbers depend on the locale.
 */
#include "import/CellText.h"

namespace Import {

std::string CellText(const Office::Cell& cell, const QLocale& locale) {
    switch (cell.type) {
    case Office::CellType::Empty:
    case Office::CellType::Uncomputed:
        return {};
    case Office::CellType::Text:
    case Office::CellType::Date:
    case Office::CellType::Error:
        return cell.text;
    case Office::CellType::Boolean:
        return cell.number != 0 ? "TRUE" : "FALSE";
    case Office::CellType::Number: {
        // Works on a copy because the grouping option has to change: 1234.5 is "1234,5" under
        // German, not "1.234,5".
        QLocale general = locale;
        general.setNumberOptions(QLocale::OmitGroupSeparator);
        return general.toString(cell.number, 'G', 15).toStdString();
    }
    }
    return {};
}

} // namespace Import
