#pragma once
// A project state kept by the undo ring. It reads like the ProjectRecord it keeps, with the same
// field names down to the component arrays of the labels, but each level's list of children is a
// list of snapshots (it hides the record's own list, which stays empty), and the component arrays
// are held in blocks of records. A snapshot taken beside an earlier one shares every block that is
// equal in both, so a ring of steps that each change a few markings holds the project about once.
// Shared blocks are never changed: a change copies the block first.

#include "data/ProjectRecords.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace UndoRedo {

template <class Record> class SharedBlocks {
public:
    static constexpr std::size_t BlockSize = 512; // records of one block

    // The records in blocks; a block equal to the same block of before is shared with it.
    static SharedBlocks Of(const std::vector<Record>& records, const SharedBlocks* before) {
        SharedBlocks kept;
        kept.size_ = records.size();
        for (std::size_t from = 0; from < records.size(); from += BlockSize) {
            const std::size_t to = std::min(records.size(), from + BlockSize);
            const std::size_t block = from / BlockSize;
            if (before != nullptr && block < before->blocks_.size() &&
                std::equal(records.begin() + static_cast<std::ptrdiff_t>(from),
                           records.begin() + static_cast<std::ptrdiff_t>(to), before->blocks_[block]->begin(),
                           before->blocks_[block]->end())) {
                kept.blocks_.push_back(before->blocks_[block]);
            } else {
                kept.blocks_.push_back(std::make_shared<const std::vector<Record>>(
                    records.begin() + static_cast<std::ptrdiff_t>(from),
                    records.begin() + static_cast<std::ptrdiff_t>(to)));
            }
        }
        return kept;
    }

    std::vector<Record> Records() const {
        std::vector<Record> records;
        records.reserve(size_);
        for (const auto& block : blocks_)
            records.insert(records.end(), block->begin(), block->end());
        return records;
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Record& operator[](std::size_t index) const {
        return (*blocks_[index / BlockSize])[index % BlockSize];
    }

    // Calls change on every record for which needsChange holds; a block with such a record is
    // copied first, so the snapshots that share it keep what they hold.
    template <class NeedsChange, class Change> void ChangeWhere(NeedsChange needsChange, Change change) {
        for (auto& block : blocks_) {
            if (std::none_of(block->begin(), block->end(), needsChange))
                continue;
            auto copy = std::make_shared<std::vector<Record>>(*block);
            for (Record& record : *copy)
                if (needsChange(record))
                    change(record);
            block = std::move(copy);
        }
    }

private:
    std::vector<std::shared_ptr<const std::vector<Record>>> blocks_;
    std::size_t size_ = 0;
};

struct LabelSnapshot : LabelRecord {
    SharedBlocks<TagPosition> TagPositions;
    SharedBlocks<MarkingRecord> Markings;
    SharedBlocks<RadialMarkingRecord> RadialMarkings;
    SharedBlocks<ShapeRecord> Shapes;
    SharedBlocks<SeparatorRecord> Separators;
    SharedBlocks<DrillingRecord> Drillings;
};

struct SegmentSnapshot : SegmentRecord {
    std::vector<LabelSnapshot> Labels;
};

struct BasePlateSnapshot : BasePlateRecord {
    std::vector<SegmentSnapshot> Segments;
};

struct ProjectSnapshot : ProjectRecord {
    std::vector<BasePlateSnapshot> BasePlates;
};

// The project as a snapshot, sharing with before (a snapshot of the same project, or null) what
// both hold alike. The project is left as it was: its lists are only lent while its own fields are
// copied.
ProjectSnapshot SnapshotOf(ProjectRecord& project, const ProjectSnapshot* before);
// The project the snapshot keeps.
ProjectRecord ProjectOf(const ProjectSnapshot& snapshot);

} // namespace UndoRedo
