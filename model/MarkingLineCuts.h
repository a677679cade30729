#pragma once
// Text from outside on its way into a marking line (a workbook cell, a field of a plate list, an
// identification of a Tfpoints file, a line of a text project, a piece of the clipboard's text) is
// bounded where it enters: cut to the longest line a project file holds (MaxMarkingLineBytes, bytes of
// the font's code page), so that the program never holds a project it cannot save. One object serves
// one import or paste: it counts the cuts, keeps where the first text stood, and tells the operator
// once what was cut.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace project {

// A part of a message: the message text of key with insert for its "*".
struct CutPlacePart {
    std::string key;
    std::string insert;
};
// Where a text stood in its source, as the operator finds it there ("row 3, column 2").
using CutPlace = std::vector<CutPlacePart>;

// The place of a row and a column (from 1).
inline CutPlace RowAndColumn(int64_t row, int64_t column) {
    return {{"msgImportCutRow", std::to_string(row)}, {"msgImportCutColumn", std::to_string(column)}};
}

// Bound is plain code in this header, so that the readers that cut (the text projects) build without
// the program's messages; Tell needs them.
class MarkingLineCuts {
public:
    // The line cut to MaxMarkingLineBytes when it is longer; place is asked only for the first cut.
    void Bound(std::string& line, const std::function<CutPlace()>& place) {
        if (CutToMarkingLine(line) && count_++ == 0 && place)
            first_ = place();
    }
    int32_t Count() const { return count_; }
    // When a line was cut: one box that names the source (source: the message text that says where
    // the texts came from, "msgImportTextsCut" with the file, "msgClipboardTextsCut"), the bound, how
    // many were cut and where the first stood. Nothing when none was cut.
    void Tell(const CutPlacePart& source) const;

private:
    int32_t count_ = 0;
    CutPlace first_;
};

} // namespace project
