/*
 * Walks a list of rows with a 1-based position that can also stand before the first or after the
 * last row. Reset replaces the rows, while the four moves change only the position, which Current
 * and Caption then read. With no rows the position stays kNoPosition, and Previous and Next do
 * nothing.
 */
#include "printing/SupportPlateNavigator.h"

namespace SupportPlates {

void Navigator::Reset(std::vector<PlateRow> rows) {
    rows_ = std::move(rows);
    position_ = rows_.empty() ? kNoPosition : 1;
}

void Navigator::First() {
    position_ = rows_.empty() ? kNoPosition : 1;
}

void Navigator::Last() {
    position_ = rows_.empty() ? kNoPosition : Count();
}

void Navigator::Previous() {
    if (rows_.empty()) {
        return;
    }
    if (position_ == kAfterLast) {
        position_ = Count();
    } else if (position_ > 1) {
        --position_;
    } else {
        position_ = kBeforeFirst;
    }
}

void Navigator::Next() {
    if (rows_.empty()) {
        return;
    }
    if (position_ == kBeforeFirst) {
        position_ = 1;
    } else if (position_ >= 1 && position_ < Count()) {
        ++position_;
    } else {
        // With two rows, Next leads from 1 to 2, then here, and stays here when repeated.
        position_ = kAfterLast;
    }
}

const PlateRow* Navigator::Current() const {
    return position_ >= 1 && position_ <= Count() ? &rows_[static_cast<size_t>(position_ - 1)] : nullptr;
}

std::string Navigator::Caption(const std::string& recordNo, const std::string& recordCount) const {
    if (rows_.empty()) {
        return {};
    }
    switch (position_) {
    case kAfterLast:
        return "EOF";
    case kBeforeFirst:
        return "BOF";
    case kNoPosition:
        return {};
    default:
        return recordNo + " " + std::to_string(position_) + " " + recordCount + " " + std::to_string(Count());
    }
}

} // namespace SupportPlates
