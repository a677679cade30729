#pragma once
// What the import window tells the operator after a read, in one message box that names the file: a
// read that failed says why (the opening's own words, or the text of what was wrong); a bound that
// ended the read names the bound and the rows read before it, which stay in the grid; fields cut to
// a marking line's length say so, with the place of the first, and so do characters left out because
// the font's code page lacks them; a file read as text that looks like
// no text is named with a warning. A read that went well, or was stopped by the operator, tells
// nothing.

#include "import/RowSink.h"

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

} // namespace Import
