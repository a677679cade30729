#pragma once
// The rating-plate and type-plate workbook import of the keyword "KRV": the element just placed (the
// current segment's, or segment 0's) takes into each marking of its first label the text of the cell
// its section of Import.ini names (RatingPlateSection.h), in the format of "[MARKINGPARAMETER]" with the
// capital height lowered where the text would not fit the marking's height. The type plate reads
// the language from cell I3 and shows it with the title of that language in the element
// information window.
//
// A text for which no selectable height fits its marking gets the fit flag False; the display sizes
// of each marking follow the capital height its text gets.

#include <cstdint>
#include <string>

namespace ImportKRV {

// Errors show the box under "Import.Krv"; the markings written before keep their texts.
void Krv(const std::string& path);

// The capital height (1/10 mm) for the text (bytes in the font's code page) in a marking
// markingHeight micrometres high: importCapitalHeight while it leaves room for ascenders and
// descenders or the text has none, else the valid height that does (or fits the plain height).
// Throws AppError for a character below 32.
int32_t FitTextHeight(const std::string& text, int32_t markingHeight);

} // namespace ImportKRV
