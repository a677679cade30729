/*
 * Passes a reader's rows on to its sink while holding them to the row and field limits, cutting
 * long fields and adding up what was cut or left out. Begin comes before the rows, and a read
 * leaves through Finish, which ends a begun sink and writes the totals into the result.
 */
#include "import/RowSink.h"

#include <algorithm>

namespace Import {

void RowFeed::Begin() {
    sink_.Begin();
    begun_ = true;
}

void RowFeed::Reserve(int32_t rows, int32_t columns) {
    sink_.Reserve(std::clamp(rows, 0, MaxRows), std::clamp(columns, 0, MaxFields));
}

std::optional<ReadResult> RowFeed::Add(std::vector<std::string> fields, RowLeftOut leftOut) {
    if (rows_ == MaxRows)
        return ReadResult{ReadError::TooManyRows};
    if (fields.size() > static_cast<size_t>(MaxFields))
        return ReadResult{ReadError::TooManyFields};
    ++rows_;
    if (leftOut.characters > 0) {
        // Tested before the sum grows, so only the first row with a loss sets the place.
        if (leftOut_ == 0)
            firstLeftOut_ = {rows_, leftOut.column};
        leftOut_ += static_cast<int64_t>(leftOut.characters);
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (CutToMarkingLine(fields[i]) && cutFields_++ == 0)
            firstCut_ = {rows_, static_cast<int32_t>(i) + 1};
    }
    if (sink_.Add(std::move(fields)) == SinkAnswer::Stop)
        return ReadResult{ReadError::None, true};
    return std::nullopt;
}

ReadResult RowFeed::Finish(ReadResult result) {
    if (begun_)
        sink_.End();
    result.rows = rows_;
    result.cutFields = cutFields_;
    result.firstCut = firstCut_;
    result.leftOut = leftOut_;
    result.firstLeftOut = firstLeftOut_;
    return result;
}

SinkAnswer RowCollector::Add(std::vector<std::string> fields) {
    rows.push_back(std::move(fields));
    // After the push the size is at least 1, so a stopAt of 0 never matches.
    return static_cast<int32_t>(rows.size()) == stopAt ? SinkAnswer::Stop : SinkAnswer::Go;
}

} // namespace Import
