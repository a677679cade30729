/*
 * Finds the Import.ini section for an element and hands out its cells one by one, beside the fixed
 * rules for language and decimals. CellLineReader looks for the header when built; Found has to be
 * asked before Next is called. It keeps a reference to the lines, which must outlive it.
 */
#include "import/RatingPlateSection.h"

#include "import/ImportIni.h"
#include "platform/error/AppError.h"
#include "platform/registry/FoldedName.h"
#include "platform/registry/Trimmed.h"

namespace Import {

std::string RatingPlateHeader(const std::string& elementName) {
    return elementName == RatingPlateElement ? "[LEISTUNGSSCHILD_DROSSEL_KRV]" : "[KRV_TYPENSCHILD]";
}

PlateLanguage LanguageOf(const std::string& upperLetter) {
    if (upperLetter == "D")
        return {0, 3};
    if (upperLetter == "E")
        return {1, 4};
    if (upperLetter == "NL" || upperLetter == "R")
        return {2, 5};
    if (upperLetter == "F" || upperLetter == "PL")
        return {3, 6};
    return {0, 0};
}

bool IsOneDecimalCell(const CellPlace& cell) {
    return cell.row == 37 && (cell.column == 3 || cell.column == 5 || cell.column == 7);
}

std::string CutAfterOneDecimal(const std::string& text) {
    // "12,345" has its comma at position 2, so four characters remain: "12,3". A text ending in
    // the comma stays whole.
    const size_t comma = text.find(',');
    return comma == std::string::npos ? text : text.substr(0, comma + 2);
}

CellLineReader::CellLineReader(const std::vector<std::string>& lines, const std::string& header)
    : lines_(lines) {
    while (next_ < lines_.size() && !Registry::EqualsFolded(Registry::TrimmedSpaces(lines_[next_]), header))
        ++next_;
    // A header on the last line finds the end of the file and reads nothing.
    found_ = next_ + 1 < lines_.size();
    // Steps from the header to the first body line.
    ++next_;
}

std::optional<CellPlace> CellLineReader::Next() {
    const std::string_view line = NextKeyLine(lines_, next_);
    if (Registry::TrimmedSpaces(line).starts_with('['))
        return std::nullopt;
    return ParseCellReference(line);
}

} // namespace Import
