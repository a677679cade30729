/*
 * Pastes the complete markings of a copied tag into the tag that holds the current marking.
 * PasteAll first checks device class and marking numbers, then saves the undo state and runs the
 * straight and the radial paste. Both go through PasteWholeTag, which picks the target entries and
 * updates the element's node, while a small function per kind writes a single entry. The target is
 * taken from the current label and CurrentMarking, so these must point at the wanted tag
 * beforehand.
 */
#include "model/PasteAllMarkings.h"

#include "data/CheckedMath.h"
#include "model/ClipboardRecords.h"
#include "model/DeviceTypes.h"
#include "model/MarkingFit.h"
#include "model/ModelNeighbours.h"
#include "model/PasteOutcome.h"
#include "model/ProjectClear.h"
#include "model/ProjectState.h"
#include "model/RecordGeometry.h"
#include "model/UndoRedo.h"
#include "platform/error/AppError.h"
#include "shell/Messages.h"

#include <algorithm>

namespace project {

namespace {

// Guards the divisions and remainders by the tag count against zero, and the later conversion of
// CurrentMarking to an unsigned index against negative values.
size_t TagCountOf(const LabelRecord& label) {
    if (label.TagPositions.empty() || CurrentMarking < 0)
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range: no current tag");
    return label.TagPositions.size();
}

// The label can take copyUpper + 1 marking numbers of a kind: it has the kind with as many numbers
// per tag, or the copy holds at most one of it.
bool TakesKind(Flag hasKind, size_t entries, size_t tagCount, int32_t copyUpper) {
    if (copyUpper < 1)
        return true;
    // The label's entries cover all its tags, while copyUpper is the highest number of one tag: 12
    // entries over 4 tags are 3 numbers, so only a copyUpper of 2 matches.
    return hasKind != FlagFalse && static_cast<int32_t>(entries / tagCount) - 1 == copyUpper;
}

// For targets of the copy's size, where the copied Matching still holds and no new fit is needed.
// Only the lines in use are copied; the target's lines beyond LineCount keep their content. The
// clamp keeps a bad LineCount inside the line array.
template <class Entry> void CopyUnchanged(const Entry& copy, Entry& target) {
    target.Filled = FlagTrue;
    target.Matching = copy.Matching;
    target.Format = copy.Format;
    const int32_t lines = std::clamp<int32_t>(copy.Format.LineCount, 0, MarkingLineCount);
    std::copy_n(copy.Lines.begin(), lines, target.Lines.begin());
}

// The product is formed in double, so it cannot overflow int32_t before the division.
int32_t Scaled(int32_t side, int32_t numerator, int32_t denominator) {
    return CheckedMath::Round(static_cast<double>(side) * numerator / denominator);
}

// The copied picture in the target's upper left corner, scaled to fit into it keeping its
// proportions when the sizes differ.
void PastePicture(const MarkingRecord& copy, MarkingRecord& target) {
    // A copy without a picture also takes away the one the target had, so that the tag ends up
    // like the copied one.
    if (copy.HasPicture == FlagFalse) {
        Neighbours().ReleasePicture(target);
        return;
    }
    const MarkingPicture& source = copy.Picture;
    MarkingPicture& picture = target.Picture;
    target.HasPicture = FlagTrue;
    picture.PictureIndex = source.PictureIndex;
    picture.PictureLeft = target.Left;
    picture.PictureTop = target.Top;
    picture.PictureWidth = source.PictureWidth;
    picture.PictureHeight = source.PictureHeight;
    // MapPicture can clear HasPicture, which is why the flag is set before the call and tested
    // again after it.
    MapPicture(AllMarkingsCopy.Pictures, target);
    if (target.HasPicture == FlagFalse)
        return;
    // Besides equal sizes, this catches empty picture sides, which would be divisors below.
    if (SizeOf(copy) == SizeOf(target) || source.PictureWidth <= 0 || source.PictureHeight <= 0)
        return;
    const int32_t w = target.Right - target.Left;
    const int32_t h = target.Bottom - target.Top;
    const double rw = static_cast<double>(w) / source.PictureWidth;
    const double rh = static_cast<double>(h) / source.PictureHeight;
    // The smaller ratio limits the size. A 200 x 100 picture in a 100 x 80 marking has rw 0.5 and
    // rh 0.8, so it becomes 100 wide and 50 high.
    if (rh > rw) {
        picture.PictureWidth = w;
        picture.PictureHeight = Scaled(source.PictureHeight, w, source.PictureWidth);
    } else {
        picture.PictureHeight = h;
        picture.PictureWidth = Scaled(source.PictureWidth, h, source.PictureHeight);
    }
}

// Writes copy k into entry k x n + tag of entries for each copied number the label has; write
// returns the fit result of one number. False when one did not fit or a font failed (which ends
// the paste without refreshing the element).
template <class Entry, class Write>
Flag PasteWholeTag(const std::vector<Entry>& copies, int32_t upper, std::vector<Entry>& entries,
                   Write&& write) {
    const LabelRecord& label = CurrentLabelRecord();
    const size_t n = TagCountOf(label);
    // Entries are ordered by marking number, then tag. With 4 tags, CurrentMarking 9 is tag 1, and
    // the paste goes to entries 1, 5 and 9.
    const size_t tag = static_cast<size_t>(CurrentMarking) % n;
    bool done = true;
    bool allFit = true;
    std::string lastFont;
    for (size_t k = 0; k <= static_cast<size_t>(upper) && k < copies.size() && k * n + tag < entries.size();
         ++k) {
        Entry& target = entries[k * n + tag];
        const FitResult result = write(copies[k], target, lastFont);
        // Numbers written before the failure stay in the label.
        if (result == FitResult::FontFailed)
            return FlagFalse;
        // Two separate results: done is returned and leads to msg080 in PasteAll, while allFit
        // goes to the element's node. A text can be written completely and still not match its
        // area.
        done = done && result == FitResult::Written;
        allFit = allFit && target.Matching != FlagFalse;
    }
    Neighbours().UpdateElementNodes(CurrentProject, CurrentBasePlate, CurrentSegment, allFit);
    return ToFlag(done);
}

} // namespace

void PasteAll() {
    if (!Common::CheckSameDeviceClass(AllMarkingsCopy.DeviceType, CurrentProjectRecord().DeviceType))
        return;
    const LabelRecord& label = CurrentLabelRecord();
    const size_t n = TagCountOf(label);
    // Both kinds are checked before anything is changed, so a refusal leaves the label as it was
    // and adds no undo step.
    if (!TakesKind(label.HasMarkings, label.Markings.size(), n, AllMarkingsCopy.MarkingUpper) ||
        !TakesKind(label.HasRadialMarkings, label.RadialMarkings.size(), n, AllMarkingsCopy.RadialUpper)) {
        Messages::ShowMessage("msg140");
        return;
    }
    UndoRedo::SaveUndoState("mnuUndoPasteAll");
    {
        // Lives until the end of the block, so its destructor runs after the refresh and also when
        // a paste throws.
        const MarkModifiedOnExit modified;
        bool ok = true;
        // An upper bound of 0 is skipped here just as TakesKind lets it pass unchecked. The call
        // stands before "&& ok" so that the radial paste below runs even after a failed straight
        // one.
        if (AllMarkingsCopy.MarkingUpper > 0)
            ok = PasteMarkingWholeTag() != FlagFalse && ok;
        if (AllMarkingsCopy.RadialUpper > 0)
            ok = PasteRadialMarkingWholeTag() != FlagFalse && ok;
        if (!ok)
            Messages::ShowMessage("msg080");
        Neighbours().ClearHighlighting(true);
        Neighbours().RefreshView();
        Neighbours().EnableMenuItems();
        Neighbours().ProcessEvents();
    }
}

Flag PasteMarkingWholeTag() {
    return PasteWholeTag(AllMarkingsCopy.Markings, AllMarkingsCopy.MarkingUpper,
                         CurrentLabelRecord().Markings,
                         [](const MarkingRecord& copy, MarkingRecord& target, std::string& lastFont) {
                             FitResult result = FitResult::Written;
                             if (copy.Filled == FlagFalse)
                                 RemoveText(target);
                             else if (SizeOf(copy) == SizeOf(target))
                                 CopyUnchanged(copy, target);
                             else
                                 result = FitMarking(target, copy.Format, copy.Lines, lastFont);
                             // The picture is pasted whether or not the copy has text; only a font
                             // failure leaves the target's picture alone.
                             if (result != FitResult::FontFailed)
                                 PastePicture(copy, target);
                             return result;
                         });
}

Flag PasteRadialMarkingWholeTag() {
    return PasteWholeTag(
        AllMarkingsCopy.RadialMarkings, AllMarkingsCopy.RadialUpper, CurrentLabelRecord().RadialMarkings,
        [](const RadialMarkingRecord& copy, RadialMarkingRecord& target, std::string& lastFont) {
            // An empty copy empties the target and counts as written, so it does not cause msg080.
            if (copy.Filled == FlagFalse) {
                RemoveRadialText(target);
                return FitResult::Written;
            }
            if (SizeOf(copy) == SizeOf(target)) {
                CopyUnchanged(copy, target);
                return FitResult::Written;
            }
            return FitRadialMarking(target, copy.Format, copy.Lines, lastFont);
        });
}

} // namespace project
