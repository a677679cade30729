#pragma once
// The rating-plate and type-plate sections of Import.ini and the fixed cells of the customer's
// type-plate workbook. No Qt.
//
// A section's header is found trimmed of spaces and upper-cased; its body holds one cell line per
// marking, in marking order: the column letter in the first character (A to Z, either case) and the
// row number after it, blanks around the number allowed. Empty lines and lines with ";" in the first
// column are skipped; a line whose first character after blanks is "[" ends the section.

#include "import/CellMapSection.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Import {

// The element that takes the rating-plate branch; every other one takes the type-plate branch.
inline constexpr const char* RatingPlateElement = "Leistungsschild_Drossel_KRV";
// "[LEISTUNGSSCHILD_DROSSEL_KRV]" for that element, "[KRV_TYPENSCHILD]" for any other.
std::string RatingPlateHeader(const std::string& elementName);

// The type plate's language: the letter of cell I3, upper-cased and untrimmed.
struct PlateLanguage {
    int32_t index = 0;    // added to the row of cell lines naming B45
    int32_t titleRow = 0; // the row of the title in column L; 0: no title
};
PlateLanguage LanguageOf(const std::string& upperLetter);
inline constexpr CellPlace LanguageCell{3, 9};
inline constexpr int32_t TitleColumn = 12;
inline constexpr CellPlace LanguageTextCell{45, 2};

// Cells C37, E37 and G37, whose numeric texts keep one decimal.
bool IsOneDecimalCell(const CellPlace& cell);
// The text cut after the first character behind its first ","; unchanged without one.
std::string CutAfterOneDecimal(const std::string& text);

class CellLineReader {
public:
    // The body starts after the first header line, when the lines go on after it.
    CellLineReader(const std::vector<std::string>& lines, const std::string& header);
    bool Found() const { return found_; }
    // The cell of the next cell line; nullopt at a line beginning with "[". Throws AppError when the
    // lines end first or the line names no cell.
    std::optional<CellPlace> Next();

private:
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
    bool found_ = false;
};

} // namespace Import
