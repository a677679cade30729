#pragma once
// Text from outside on its way into a marking line (a workbook cell, a field of a plate list, an
// identification of a Tfpoints file, a line of a text project, a piece of the clipboard's text, a
// text typed or pasted into the marking editor) is bounded where it enters: cut to the longest line
// the output takes (MaxMarkingTextLength, bytes of the font's code page), so that the program never
// holds a project it cannot produce; and a character the font's code page lacks is left out. One
// object serves one import or paste: it counts the cuts and the characters left out, keeps where the
// first of each stood, and tells the operator once what was cut or left out.

#include "data/ProjectRecords.h"

#include <cstddef>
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
// The place of a row alone (from 1).
inline CutPlace Row(int64_t row) {
    return {{"msgCutRow", std::to_string(row)}};
}

// Where the texts came from, as the message says it: the message text of cutKey for texts that were
// cut, of leftOutKey for characters left out, each with insert for its "*" (the file's path).
struct TextSource {
    std::string cutKey;
    std::string leftOutKey;
    std::string insert;
    // The texts were cut to their first characters, which the message says after cutKey's text;
    // false where that text says itself how they were cut.
    bool cutAtEnd = true;
};
inline TextSource FileSource(std::string path) {
    return {"msgImportTextsCut", "msgImportCharsLeftOut", std::move(path)};
}
inline TextSource ClipboardSource() {
    return {"msgClipboardTextsCut", "msgClipboardCharsLeftOut", {}};
}

// Bound and LeftOut are plain code in this header, so that the readers that cut (the text projects)
// build without the program's messages; Tell needs them.
class MarkingLineCuts {
public:
    // The line cut to MaxMarkingTextLength when it is longer; place is asked only for the first cut.
    void Bound(std::string& line, const std::function<CutPlace()>& place) {
        if (CutToMarkingLine(line) && count_++ == 0 && place)
            first_ = place();
    }
    // characters left out of a text at place (the code page lacks them); place is asked only for the
    // first.
    void LeftOut(std::size_t characters, const std::function<CutPlace()>& place) {
        if (characters == 0)
            return;
        if (leftOut_ == 0 && place)
            firstLeftOut_ = place();
        leftOut_ += static_cast<int64_t>(characters);
    }
    // Both for one line: the characters its conversion left out, then its cut.
    void Take(std::string& line, std::size_t leftOut, const std::function<CutPlace()>& place) {
        LeftOut(leftOut, place);
        Bound(line, place);
    }
    // The same for a text bounded where it was made (the part an edit put into a line).
    void Note(bool cut, std::size_t leftOut, const std::function<CutPlace()>& place) {
        LeftOut(leftOut, place);
        if (cut && count_++ == 0 && place)
            first_ = place();
    }
    int32_t Count() const { return count_; }
    int64_t LeftOutCount() const { return leftOut_; }
    bool Any() const { return count_ > 0 || leftOut_ > 0; }
    // When a line was cut or a character left out: one box that names the source, the bound, how
    // many were cut and where the first stood, how many characters were left out and where the first
    // stood. Nothing when there was neither.
    void Tell(const TextSource& source) const;

private:
    int32_t count_ = 0;
    CutPlace first_;
    int64_t leftOut_ = 0;
    CutPlace firstLeftOut_;
};

} // namespace project
