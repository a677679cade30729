#pragma once
// The output flags: for every label of every segment of the current base plate, which tags and items
// the next plot, engrave or print run produces. Whoever starts an output builds the table with
// SetupOutputFlags; the output dialogs fill it segment by segment from their options before each run
// and after each option change; the output previews of the marking view and the runs read it.
//
// A component array exists only while the label's matching Has flag is set; the procedures touch no
// other. A segment index without an entry in the table (a free segment, or one past the base plate
// the table was built for) changes nothing.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <vector>

struct LabelOutputFlags {
    std::vector<Flag> Tags;           // one per TagPosition: cut or draw this tag's frame
    std::vector<Flag> Markings;       // one per entry of the label's Markings
    std::vector<Flag> RadialMarkings; // one per entry of the label's RadialMarkings
    std::vector<Flag> Shapes;
    std::vector<Flag> Separators;
    std::vector<Flag> Drillings;
    bool operator==(const LabelOutputFlags&) const = default;
};

namespace OutputFlags {

// Builds the table for the current base plate, every flag False (empty without a base plate), and
// leaves out the texts that do not fit again.
void SetupOutputFlags();
// Whether the texts that do not fit their marking areas are produced too: the operator chose to
// produce the base plate anyway (Common::ConfirmPrint); until the next SetupOutputFlags.
void ProduceUnfitTexts(bool produce);
// A marking's text goes into the next output: it is filled and fits, or unfit texts are produced.
bool TextProduced(const MarkingRecord& marking);
bool TextProduced(const RadialMarkingRecord& marking);
// Markings, RadialMarkings, Shapes and Separators of the segment := False.
void ClearComponentFlags(int32_t segment);
// Tags and Drillings of the segment := False.
void ClearOutlineFlags(int32_t segment);
// Every flag of the segment := False.
void ClearOutputFlags(int32_t segment);
// The texts and graphics of a segment that is not a strip: markings that hold a fitting text or a
// picture, of the selected tags (of all with allTags), selected (all with allTexts); shapes and
// separators of the tags holding text (selected tags without allTags), none without allTexts.
void SetComponentFlags(int32_t segment, bool allTags, bool allTexts);
// The tag frames of the printed sheet: of the tags in scope, only those holding text unless allFrames.
void SetFrameFlags(int32_t segment, bool allTags, bool allFrames);
// The outlines and drillings to cut: of the tags in scope holding text (filled...), or all in scope
// (all...), else none.
void SetOutlineFlags(int32_t segment, bool allTags, bool filledOutlines, bool allOutlines,
                     bool filledDrillings, bool allDrillings);
// The markings and separators of a strip segment from its output rows (Common::BuildOutputRows must
// have run): none, only the closing separator, all, or with markedSeparators those around the
// produced markings.
void SetTagFlags(int32_t segment, bool allTagsAndTexts, bool lastSeparator, bool markedSeparators,
                 bool allSeparators);

} // namespace OutputFlags
