#pragma once
// What the import window tells the operator after a read, in one message box that names the file: a
// read that failed says why (the opening's own words, or the text of what was wrong); a bound that
// ended the read names the bound and the rows read before it, which stay in the grid; fields cut to
// a marking line's length say so, with the place of the first, and so do characters left out because
// the font's code page lacks them; so do a workbook's formulas saved without their values, read as
// empty cells, with how many there are and the first by its reference, so that the operator saves the
// workbook again from a spreadsheet program; a file read as text that looks like no text is named
// with a warning. A read that went well, or was stopped by the operator, tells nothing. The reasons
// and the formulas' sentences serve the customers' workbook imports and the plate list's field map
// too.

#include "import/RowSink.h"
#include "platform/office/OfficeDocuments.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Import {

// One sentence: a text of MessageTexts and what stands for its "*".
struct NoticePart {
    std::string key;
    std::string insert;
    bool operator==(const NoticePart&) const = default;
};

// The box's text is the parts' texts joined by blanks.
struct ReadNotice {
    std::vector<NoticePart> parts;
};

std::optional<ReadNotice> NoticeOf(const ReadResult& result, const std::string& path);
// Why a workbook or database file was not opened or read, as the import window says it: the opening's
// own words (reason: a folder, a pipe, its size), or what is wrong with its contents.
std::string ReasonOf(Office::Failure failure, const std::string& reason = {});
// The error number of a file that could not be used: ErrFileNotFound where there is none by that
// name, ErrPathFileAccess for any other.
int32_t ErrorNumberOf(const std::string& path);
// The sentences on the workbook's formulas without values; none when there are none.
std::vector<NoticePart> UncomputedNotice(const UncomputedCells& cells, const std::string& path);
// The notice in one box, its parts' texts joined by blanks.
void ShowNotice(const ReadNotice& notice);

} // namespace Import
