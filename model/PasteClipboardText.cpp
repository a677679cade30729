/*
 * Spreads the clipboard's text over the selected markings, straight or radial. Both entry points
 * take the same course: ClipboardPieces reads and splits the text, PasteSelectionHolds checks the
 * selection against the number of targets needed, and only then is the undo state saved and
 * HandOut started. HandOut deals the pieces out in scan order, and the function passed to it
 * writes them with the working format into one target. That format also supplies the font whose
 * code page the text is split for, and the lines per target.
 */
#include "model/PasteClipboardText.h"

#include "model/ClipboardText.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/MarkingFit.h"
#include "model/ModelNeighbours.h"
#include "model/PasteOutcome.h"
#include "model/PasteSelection.h"
#include "model/ProjectState.h"
#include "model/SelectionScan.h"
#include "model/TagMarking.h"
#include "model/UndoRedo.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace project {

namespace {

// The pieces of the clipboard's text in the font's code page, each bounded to a marking line and
// without the characters the code page lacks; none after msg152. What was cut or left out is told at
// once, before anything is pasted.
std::optional<std::vector<std::string>> ClipboardPieces(const std::string& fontName) {
    std::string text;
    Clipboard::RetryBudget budget;
    if (!RunClipboardStep(budget, [&] { return Clipboard::Current().GetText(text); }))
        return std::nullopt;
    MarkingLineCuts cuts;
    std::vector<std::string> pieces = SplitClipboardText(text, CodePageOfFont(fontName), cuts);
    // The pieces are strings of their own, so the full text can go before the cuts are told. clear
    // alone would keep the buffer; shrink_to_fit asks for its release.
    text.clear();
    text.shrink_to_fit();
    cuts.Tell(ClipboardSource());
    return pieces;
}

// Rounds up: 7 pieces at 3 lines each need (7 + 2) / 3 = 3 targets, and no pieces need none.
// lineCount must be at least 1, which WorkingLineCount ensures.
int32_t TagsNeeded(size_t pieces, int32_t lineCount) {
    const auto perTag = static_cast<size_t>(lineCount);
    return static_cast<int32_t>((pieces + perTag - 1) / perTag);
}

// Hands the pieces out to the selected targets, lineCount per target, until they run out;
// write(target, lines, present) receives a target's pieces when at least one is not empty
// (present[i]: line i got a piece that is not empty). Each segment's node learns whether its targets
// fit.
template <class Entry, class Write>
void HandOut(const std::vector<std::string>& pieces, int32_t lineCount, Write&& write) {
    // Counts across all targets and segments, so each target goes on where the one before stopped.
    size_t next = 0;
    bool elementFits = true;
    ScanSelection<Entry>(
        [&](int32_t, Entry& target) {
            MarkingLines lines;
            std::array<bool, MarkingLineCount> present{};
            bool any = false;
            // The last target may get fewer pieces: 5 pieces at 2 lines leave the third target
            // with one piece and its second line not present.
            for (int32_t i = 0; i < lineCount && next < pieces.size(); ++i, ++next) {
                lines[static_cast<size_t>(i)] = pieces[next];
                present[static_cast<size_t>(i)] = !pieces[next].empty();
                any = any || present[static_cast<size_t>(i)];
            }
            // An empty piece still uses up its line. A target that gets nothing but empty pieces
            // is passed over unchanged, which lets blank lines in the text skip a marking.
            if (any)
                write(target, lines, present);
            // Targets that were passed over count too, with the Matching they already had.
            elementFits = elementFits && target.Matching != FlagFalse;
            return next < pieces.size();
        },
        [&](int32_t segment) {
            ModelNeighbours::Current().UpdateElementNodes(CurrentProject, CurrentBasePlate, segment,
                                                          elementFits);
            // Starts afresh, so that an unfit text in one segment does not mark the next one.
            elementFits = true;
        });
}

// A LineCount below 1 would make TagsNeeded divide by zero, and one above MarkingLineCount would
// run past the line arrays in HandOut.
int32_t WorkingLineCount(int16_t lineCount) {
    return std::clamp<int32_t>(lineCount, 1, MarkingLineCount);
}

} // namespace

void PasteMarkingFromClipboard() {
    Messages::Guard("PasteMarkingFromClipboard", [] {
        const auto pieces = ClipboardPieces(WorkingMarkingFormat.FontName);
        const int32_t lineCount = WorkingLineCount(WorkingMarkingFormat.LineCount);
        // Tested before the undo state is saved, so an unreadable clipboard or an unsuitable
        // selection changes nothing. The test of pieces comes first because the second one
        // dereferences it.
        if (!pieces || !PasteSelectionHolds(TagsNeeded(pieces->size(), lineCount), true))
            return;
        UndoRedo::SaveUndoState("mnuUndoPasteFromClipboard");
        const MarkModifiedOnExit modified;
        // Has to precede HandOut, which copies the working format into each target.
        Fonts::FixPlotterFont(WorkingMarkingFormat.FontName);
        HandOut<MarkingRecord>(*pieces, lineCount,
                               [&](MarkingRecord& target, const MarkingLines& lines, const auto& present) {
                                   const int32_t w = target.Right - target.Left;
                                   const int32_t h = target.Bottom - target.Top;
                                   target.Filled = FlagTrue;
                                   target.Matching = FlagTrue;
                                   for (size_t i = 0; i < present.size(); ++i) {
                                       // A line without a piece, or with an empty one, keeps its
                                       // previous text and is not measured.
                                       if (!present[i])
                                           continue;
                                       target.Lines[i] = lines[i];
                                       // The first line that does not fit settles Matching for the
                                       // whole marking; later lines are still written but no
                                       // longer measured.
                                       if (target.Matching != FlagFalse && !LineFits(lines[i], w, h))
                                           target.Matching = FlagFalse;
                                   }
                                   target.Format = WorkingMarkingFormat;
                               });
    });
}

void PasteRadialMarkingFromClipboard() {
    Messages::Guard("PasteRadialMarkingFromClipboard", [] {
        const auto pieces = ClipboardPieces(WorkingRadialMarkingFormat.FontName);
        const int32_t lineCount = WorkingLineCount(WorkingRadialMarkingFormat.LineCount);
        if (!pieces || !PasteSelectionHolds(TagsNeeded(pieces->size(), lineCount), false))
            return;
        // As with straight markings, saved after the checks and before the first target is
        // written.
        UndoRedo::SaveUndoState("mnuUndoPasteFromClipboard");
        const MarkModifiedOnExit modified;
        Fonts::FixPlotterFont(WorkingRadialMarkingFormat.FontName);
        HandOut<RadialMarkingRecord>(
            *pieces, lineCount,
            [&](RadialMarkingRecord& target, const MarkingLines& lines, const auto& present) {
                target.Filled = FlagTrue;
                target.Matching = FlagTrue;
                // Unlike the straight paste, no line is measured against the area here; Matching
                // is set to true before the text length is calculated.
                target.Format = WorkingRadialMarkingFormat;
                for (size_t i = 0; i < present.size(); ++i) {
                    if (present[i])
                        target.Lines[i] = lines[i];
                }
                // Comes last because it is given only the target, so format and lines must already
                // be in it.
                TagMarking::CalculateTextLength(target);
            });
    });
}

} // namespace project
