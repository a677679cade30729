#pragma once
// What the import window tells the operator after a read, in a message box: a read that failed
// names the file ("msg105"); a bound that refused the file or ended the read names the bound (the
// rows read before it stay in the grid); a file read as text that looks like no text is named with a
// warning. A read that went well, or was stopped by the operator, tells nothing.

#include "import/RowSink.h"

#include <optional>
#include <string>

namespace Import {

struct ReadNotice {
    std::string key;    // of MessageTexts
    std::string insert; // what stands for the text's "*"
};

std::optional<ReadNotice> NoticeOf(const ReadResult& result, const std::string& path);

} // namespace Import
