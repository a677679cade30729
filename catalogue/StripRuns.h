#pragma once
// The rules of the strip layout editor: a strip label divided into runs, each a count of labels of
// one width placed one after another from the strip's start edge. The runs are rebuilt from the
// label's separators when the editor opens; the entry check judges the typed width and count; runs
// are added, inserted and removed; and which controls are enabled follows from the runs.
//
// Every length is kept in whole micrometres. A typed width is taken to hundredths of a millimetre
// (halves to even), as the list shows it, so that the used and the remaining length change by what
// the list shows and a strip that is full has exactly nothing left.

#include "data/ProjectRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace StripLayout {

// The most labels a strip holds: its separators are numbered by a 16-bit value.
constexpr int32_t MaxLabelCount = 32767;
// A hundredth of a millimetre, the step of the widths.
constexpr int32_t WidthStep = 10;

// count labels of width micrometres each.
struct Run {
    int32_t width = 0;
    int32_t count = 0;
    bool operator==(const Run&) const = default;
};

struct Runs {
    std::vector<Run> rows; // in strip order from the start edge
    int32_t labelCount = 0;
    int64_t used = 0;      // micrometres
    int64_t remaining = 0; // micrometres
};

// The micrometres taken to a whole hundredth of a millimetre, halves to even.
int64_t ToWidthStep(int64_t micrometres);
// Micrometres as millimetres with two decimals in the user's number format ("12.50").
std::string MillimetreText(int64_t micrometres);

// The runs of the label as its separators divide it. The strip runs along x from its first tag's
// Left edge for Orientation 1 (its length labelWidth), otherwise up from the tag's Bottom edge (its
// length labelHeight). Consecutive pieces of the same length form one run. Without separators
// there are no runs and the whole length, taken to hundredths, remains.
Runs FromSeparators(const LabelRecord& label, int32_t labelWidth, int32_t labelHeight);

// The next run the editor proposes: one label filling what remains; none when nothing remains.
Run Proposal(const Runs& runs);

// The inset of a strip marking from its label's edges: the larger one for a user element whose
// label lies outside the segment's corner.
int32_t LabelMargin(const SegmentRecord& segment, const LabelRecord& label);
// The narrowest label that gets a marking: a margin on both sides and a millimetre between.
int32_t MinimumWidth(int32_t margin);

enum class EntryVerdict {
    Accepted,
    Refused,    // no number, a width of 0 or less, a count below 1, too many labels: no message
    DoesNotFit, // the run is longer than what remains: msg056
};

struct Entry {
    EntryVerdict verdict = EntryVerdict::Refused;
    Run run;               // the width taken to hundredths and the count, once they are numbers
    std::string widthText; // the width box's new text; empty when the box keeps what was typed
};

// The entry check of the two boxes' texts against the runs so far. The count is a whole number
// (a fraction to the nearest, halves to even).
Entry CheckInput(const std::string& widthText, const std::string& countText, const Runs& runs);

// Adds the run before row index (the number of rows appends). False, with nothing changed, for a
// run of no width or count, one beyond what remains or beyond MaxLabelCount.
bool AddRun(Runs& runs, std::size_t index, const Run& run);
// Removes the row; the lengths change by its listed width and count.
void RemoveRun(Runs& runs, std::size_t row);

struct ControlStates {
    bool entries = false; // both entry boxes
    bool add = false;
    bool insertRemove = false;
    bool saveAs = false;
};

// selectedRow is -1 when no row is selected.
ControlStates Controls(const Runs& runs, int selectedRow, bool isDesignerBasePlate);

} // namespace StripLayout
