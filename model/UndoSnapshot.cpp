/*
 * Converts a project to a snapshot and back by walking its levels: project, base plates, segments,
 * labels, component arrays. On the way down each record is paired with the earlier snapshot's
 * record at the same index, and at the bottom SharedBlocks::Of decides which blocks the two can
 * share. On the way up, plain records are rebuilt and filled with full copies, so a restored
 * project shares no storage with the ring. Taking a snapshot briefly empties the live lists, so
 * nothing else may read the project meanwhile.
 */
#include "model/UndoSnapshot.h"

#include <type_traits>
#include <utility>

namespace UndoRedo {
namespace {

// Runs its callable when the scope ends, by return or by exception.
template <class Undo> struct OnExit {
    Undo undo;
    ~OnExit() { undo(); }
};

// Visits the same component array of each label given, one array after the other.
template <class Visit, class... Labels> void ForEachComponentArray(Visit visit, Labels&... labels) {
    visit(labels.TagPositions...);
    visit(labels.Markings...);
    visit(labels.RadialMarkings...);
    visit(labels.Shapes...);
    visit(labels.Separators...);
    visit(labels.Drillings...);
}

// A copy of the record's own fields without its lists: lend swaps the lists with those of an
// empty holder before the copy and again after it.
template <class Record, class Lend> Record FieldsOf(Record& record, Lend lend) {
    // Holder must be declared before giveBack: locals are destroyed in reverse order, so the
    // second swap still finds it alive.
    Record holder;
    lend(record, holder);
    // The return value is copied before this destructor runs, so the copy sees empty lists and the
    // caller's record gets its own back even when copying throws.
    const OnExit giveBack{[&] { lend(record, holder); }};
    return record;
}

template <class Snapshot, class List> const List* ListOf(const Snapshot* snapshot, List Snapshot::*list) {
    return snapshot != nullptr ? &(snapshot->*list) : nullptr;
}

// The snapshots of a list of records, each taken beside the earlier snapshot at the same place.
template <class Snapshot, class Record, class Take>
std::vector<Snapshot> SnapshotsOf(std::vector<Record>& records, const std::vector<Snapshot>* earlier,
                                  Take take) {
    // Pairing is by index alone. With two earlier entries and three records, the third gets null;
    // a record inserted in front shifts the pairs, which can cost sharing but never correctness.
    std::vector<Snapshot> snapshots;
    snapshots.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        snapshots.push_back(
            take(records[i], earlier != nullptr && i < earlier->size() ? &(*earlier)[i] : nullptr));
    return snapshots;
}

template <class Record, class Snapshot, class Restore>
std::vector<Record> RecordsOf(const std::vector<Snapshot>& snapshots, Restore restore) {
    std::vector<Record> records;
    records.reserve(snapshots.size());
    for (const Snapshot& snapshot : snapshots)
        records.push_back(restore(snapshot));
    return records;
}

LabelSnapshot SnapshotOfLabel(LabelRecord& label, const LabelSnapshot* before) {
    // Stands in for a missing earlier snapshot: it has no blocks, so nothing matches and every
    // block is made new.
    static const LabelSnapshot none;
    LabelSnapshot snapshot;
    // Assigns only the LabelRecord part, whose arrays arrive empty; the arrays filled below are
    // the snapshot's members of the same names.
    static_cast<LabelRecord&>(snapshot) = FieldsOf(label, [](LabelRecord& record, LabelRecord& holder) {
        ForEachComponentArray([](auto& a, auto& b) { a.swap(b); }, record, holder);
    });
    ForEachComponentArray(
        [](const auto& records, auto& blocks, const auto& earlier) {
            blocks = std::remove_reference_t<decltype(blocks)>::Of(records, &earlier);
        },
        std::as_const(label), snapshot, before != nullptr ? *before : none);
    return snapshot;
}

// The snapshot of a record with one list of records that have snapshots of their own.
template <class Snapshot, class Record, class List, class Snapshots, class Take>
Snapshot SnapshotWithList(Record& record, const Snapshot* before, List Record::*list,
                          Snapshots Snapshot::*snapshots, Take take) {
    Snapshot snapshot;
    static_cast<Record&>(snapshot) =
        FieldsOf(record, [list](Record& lender, Record& holder) { (lender.*list).swap(holder.*list); });
    // Runs after FieldsOf has handed the list back; before that, record.*list would be empty.
    snapshot.*snapshots = SnapshotsOf(record.*list, ListOf(before, snapshots), take);
    return snapshot;
}

SegmentSnapshot SnapshotOfSegment(SegmentRecord& segment, const SegmentSnapshot* before) {
    return SnapshotWithList(segment, before, &SegmentRecord::Labels, &SegmentSnapshot::Labels,
                            SnapshotOfLabel);
}

BasePlateSnapshot SnapshotOfBasePlate(BasePlateRecord& plate, const BasePlateSnapshot* before) {
    return SnapshotWithList(plate, before, &BasePlateRecord::Segments, &BasePlateSnapshot::Segments,
                            SnapshotOfSegment);
}

LabelRecord LabelOf(const LabelSnapshot& snapshot) {
    // Copies the base part only, with its empty arrays; the visit then fills each from its blocks.
    LabelRecord label = snapshot;
    ForEachComponentArray([](auto& records, const auto& blocks) { records = blocks.Records(); }, label,
                          snapshot);
    return label;
}

SegmentRecord SegmentOf(const SegmentSnapshot& snapshot) {
    SegmentRecord segment = snapshot;
    segment.Labels = RecordsOf<LabelRecord>(snapshot.Labels, LabelOf);
    return segment;
}

BasePlateRecord BasePlateOf(const BasePlateSnapshot& snapshot) {
    BasePlateRecord plate = snapshot;
    plate.Segments = RecordsOf<SegmentRecord>(snapshot.Segments, SegmentOf);
    return plate;
}

} // namespace

ProjectSnapshot SnapshotOf(ProjectRecord& project, const ProjectSnapshot* before) {
    return SnapshotWithList(project, before, &ProjectRecord::BasePlates, &ProjectSnapshot::BasePlates,
                            SnapshotOfBasePlate);
}

ProjectRecord ProjectOf(const ProjectSnapshot& snapshot) {
    ProjectRecord project = snapshot;
    project.BasePlates = RecordsOf<BasePlateRecord>(snapshot.BasePlates, BasePlateOf);
    return project;
}

} // namespace UndoRedo
