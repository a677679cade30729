#pragma once
// The number of tags of an endless strip, the first label of the current base plate's first
// segment, as the format toolbar's cmbNoOfTags sets it: brought up to whole groups of VCount tags,
// new tags copied from the tag one group before them shifted by the repeat pitch, removals asked.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <optional>
#include <string>

namespace MainWindow {

// The most tags a strip takes.
inline constexpr int32_t kMaxEndlessLastTag = 30000;

// The strip's new last tag index for an entry: the number rounded to a whole one (halves to even),
// then up to whole groups. nullopt for an entry that is no number, a count below 1, a VCount below 1
// and more than kMaxEndlessLastTag + 1 tags.
std::optional<int32_t> EndlessLastTag(const std::string& entry, int32_t vCount);

// The arrays of the strip lengthened or shortened from last tag oldLast to newLast; blocks of one
// item number keep their tags.
void ResizeEndlessTags(LabelRecord& strip, int32_t oldLast, int32_t newLast);
void ResizeEndlessMarkings(LabelRecord& strip, int32_t oldLast, int32_t newLast);
void ResizeEndlessShapes(LabelRecord& strip, int32_t oldLast, int32_t newLast);
void ResizeEndlessSeparators(LabelRecord& strip, int32_t oldLast, int32_t newLast);

// An entry index t + oldCount x k of a strip now of newCount tags: t + newCount x k, or -1 when tag t
// is gone. A negative index stays.
int32_t MovedEntry(int32_t index, int32_t oldCount, int32_t newCount);

// The count of the entry taken over: true when the strip has it now (also when it had it before);
// shown is the count the strip has afterwards. The current marking and the selection keep their
// tag and marking number; a current tag beyond a shortened strip clears the selection.
struct EndlessCountResult {
    bool accepted = false;
    std::string shown;
};
EndlessCountResult AlterEndlessCount(const std::string& entry);

} // namespace MainWindow
