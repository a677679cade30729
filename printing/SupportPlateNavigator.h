#pragma once
// The data control of the support-plate finder: first, previous, next and last over the rows of the
// support-plate query, with the positions of a record set (1-based, -1 none, -2 before the first
// row, -3 after the last), the caption and whether printing is possible.

#include "data/SupportPlateQueries.h"

#include <string>
#include <vector>

namespace SupportPlates {

inline constexpr int32_t kNoPosition = -1;
inline constexpr int32_t kBeforeFirst = -2;
inline constexpr int32_t kAfterLast = -3;

class Navigator {
public:
    // A new result, positioned on its first row.
    void Reset(std::vector<PlateRow> rows);
    void First();
    void Previous();
    void Next();
    void Last();

    int32_t Position() const { return position_; }
    int32_t Count() const { return static_cast<int32_t>(rows_.size()); }
    // The row at the position; null off a row.
    const PlateRow* Current() const;
    // "EOF", "BOF", empty, or recordNo p recordCount n.
    std::string Caption(const std::string& recordNo, const std::string& recordCount) const;
    bool PrintEnabled() const { return Current() != nullptr; }

private:
    std::vector<PlateRow> rows_;
    int32_t position_ = kNoPosition;
};

} // namespace SupportPlates
