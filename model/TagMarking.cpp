/*
 * Works out how tall a text may be on a tag, finds free places for texts and lengthens the endless
 * label. The height limits combine the selectable heights with the font's row in the Fonts table,
 * and the character check then compares a text's height with them. The free-place search first
 * collects a run of positions from the current segment, label and marking, then tests each for
 * content. Radial mode decides throughout whether the radial or the straight entries and format
 * are read. Growth rebuilds the label's parallel lists by one copying rule and afterwards
 * renumbers the current marking and the selection, so those indices must not be used across the
 * call without being read again.
 */
#include "model/TagMarking.h"

#include "data/CheckedMath.h"
#include "data/Connections.h"
#include "data/DatabaseFontProperties.h"
#include "data/LookupLists.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/NeighbourState.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

namespace TagMarking {

namespace {

// The font heights offered, as numbers; an entry that is no number is skipped.
std::vector<int32_t> SelectableHeights() {
    std::vector<int32_t> heights;
    for (const auto& entry : FontHeightList) {
        int32_t value = 0;
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
        // Only a leading number has to parse, since end is not looked at; zero and negative
        // heights are dropped.
        if (error == std::errc() && value > 0)
            heights.push_back(value);
    }
    // Throwing here lets callers use front() and min_element without testing for an empty list.
    if (heights.empty())
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range: FontHeightList");
    return heights;
}

// The largest selectable height not above value; the smallest one when every one is above it.
int32_t SnapDown(int32_t value, const std::vector<int32_t>& heights) {
    // Starting from the minimum gives the fallback for a small value, and the list needs no order:
    // with 20, 25 and 35, a value of 30 gives 25 and a value of 10 gives 20.
    int32_t snapped = *std::min_element(heights.begin(), heights.end());
    for (const int32_t height : heights) {
        if (height <= value && height > snapped)
            snapped = height;
    }
    return snapped;
}

// What the font itself imposes on a height. The initial values also serve a font that has no row
// in the table.
struct FontCaps {
    int32_t OverSizeFactor = DefaultOverSizeFactor;
    int32_t MaxHeight = 0; // 0: no cap
};

// The catalogue's over-size factor and device-class cap of the font.
FontCaps CapsOf(const std::string& fontName) {
    const Db::Rowset rows = conDatabase.Query(
        "SELECT OverSizeFactor, MaxPlottingHeight, MaxEngravingHeight FROM Fonts WHERE FontName = ?",
        {fontName});
    FontCaps caps;
    if (rows.Empty())
        return caps;
    // The factor becomes a divisor in the limits, so 0 or a negative number must not replace the
    // default.
    if (const int32_t factor = Db::ToInt32(rows.At(0, 0)); factor > 0)
        caps.OverSizeFactor = factor;
    const std::string& deviceType = DeviceState.CurrentDeviceType;
    // Stays 0, meaning no cap, when the device is neither a plotter nor an engraver.
    int32_t cap = 0;
    if (Common::IsDeviceClass(deviceType, Common::DeviceClass::Plotter))
        cap = Db::ToInt32(rows.At(0, 1));
    else if (Common::IsDeviceClass(deviceType, Common::DeviceClass::Engraver))
        cap = Db::ToInt32(rows.At(0, 2));
    constexpr int32_t Uncapped = 1000;
    // The table's 1000 and negative values both become 0, the one value that Limit reads as
    // uncapped.
    caps.MaxHeight = cap == Uncapped ? 0 : std::max(0, cap);
    return caps;
}

// Divides micrometres by the micrometres needed per 1/10 mm of font height, then snaps and caps.
// With heights 25, 35 and 50, length 9000 and divisor 200 give 45, snapped to 35. A cap of 30 is
// applied last and gives 30, so a capped result need not be a selectable height.
int32_t Limit(double length, double divisor, const std::vector<int32_t>& heights, const FontCaps& caps) {
    const int32_t snapped = SnapDown(static_cast<int32_t>(std::floor(length / divisor)), heights);
    return caps.MaxHeight > 0 ? std::min(snapped, caps.MaxHeight) : snapped;
}

// Empties a copied entry so that IsOccupied sees it as free; for a straight marking that means
// resetting the picture as well as the text.
template <class Entry> void ClearEndlessEntry(Entry& entry) {
    entry.Filled = FlagFalse;
    entry.Matching = FlagTrue;
    entry.Lines = MarkingLines();
    if constexpr (std::is_same_v<Entry, MarkingRecord>) {
        entry.HasPicture = FlagFalse;
        entry.Picture = MarkingPicture();
    }
}

// For a TagPosition this overload is preferred to the template below. It also clears both flags,
// so a new tag does not inherit the state of the one it was copied from.
void MoveRight(TagPosition& tag, int32_t dx) {
    tag.Left = CheckedMath::Add(tag.Left, dx);
    tag.Right = CheckedMath::Add(tag.Right, dx);
    tag.Selected = FlagFalse;
    tag.Filled = FlagFalse;
}

template <class Entry> void MoveRight(Entry& entry, int32_t dx) {
    // A radial marking keeps several absolute x coordinates, and all those listed must move
    // together or the ring would be distorted. The y values stay, because growth goes to the right
    // only.
    if constexpr (std::is_same_v<Entry, RadialMarkingRecord>) {
        for (int32_t* x : {&entry.CenterX, &entry.InnerLeft, &entry.InnerRight, &entry.OuterLeft,
                           &entry.OuterRight, &entry.StartX, &entry.EndX})
            *x = CheckedMath::Add(*x, dx);
    } else {
        entry.Left = CheckedMath::Add(entry.Left, dx);
        entry.Right = CheckedMath::Add(entry.Right, dx);
    }
}

// Each block of n entries grows by added entries, each a copy of the entry columnHeight places
// before it moved one pitch right; newEntry finishes a new one in block k.
template <class Entry, class NewEntry>
void GrowBlocks(std::vector<Entry>& entries, size_t n, size_t added, size_t columnHeight, int32_t pitch,
                NewEntry&& newEntry) {
    // A list the label does not use stays empty instead of gaining entries.
    if (entries.empty())
        return;
    std::vector<Entry> grown;
    // The list is taken to be whole blocks of n; entries after the last whole block would not be
    // carried over.
    grown.reserve(entries.size() / n * (n + added));
    for (size_t k = 0; k < entries.size() / n; ++k) {
        const size_t blockStart = grown.size();
        grown.insert(grown.end(), entries.begin() + static_cast<std::ptrdiff_t>(k * n),
                     entries.begin() + static_cast<std::ptrdiff_t>((k + 1) * n));
        for (size_t t = n; t < n + added; ++t) {
            // The source is read from grown, not entries, so later columns build on new ones. With
            // n = 4, columnHeight = 2 and added = 4, entry 4 copies 2 and entry 6 copies 4, ending
            // two pitches right of entry 2. The min falls back to the block's first entry when the
            // block is shorter than a column.
            Entry entry = grown[blockStart + t - std::min(columnHeight, t)];
            MoveRight(entry, pitch);
            newEntry(entry, k);
            grown.push_back(entry);
        }
    }
    entries = std::move(grown);
}

} // namespace

void InitMarkingFormat(MarkingFormat& format) {
    format = MarkingFormat();
    format.LineCount = 1;
}

void InitRadialMarkingFormat(RadialMarkingFormat& format) {
    format = RadialMarkingFormat();
    format.LineCount = 1;
}

HeightRatios GetHeightRatios(int32_t width, int32_t height) {
    // The first parsed height is taken as the smallest, so the list must begin with it. Times 100
    // turns 1/10 mm into micrometres, in 64 bits to avoid overflow.
    const int64_t smallest = int64_t{SelectableHeights().front()} * 100;
    const auto lines = [&](int32_t length) {
        // With a smallest height of 20, a length of 7000 holds 7000 / 2000 = 3 lines; 15000 would
        // hold 7 and is clamped to 5. Negative lengths give 0.
        return static_cast<int32_t>(std::clamp<int64_t>(length / smallest, 0, MaxLines));
    };
    return {lines(height), width > 0 ? lines(width) : 0};
}

FontLimits GetFontLimits(int16_t lineCount, int32_t width, int32_t height) {
    return GetFontLimitsOf(RadialMarkingMode != FlagFalse ? WorkingRadialMarkingFormat.FontName
                                                          : WorkingMarkingFormat.FontName,
                           lineCount, width, height);
}

FontLimits GetFontLimitsOf(const std::string& fontName, int16_t lineCount, int32_t width, int32_t height) {
    const std::vector<int32_t> heights = SelectableHeights();
    const FontCaps caps = CapsOf(fontName);
    // A line count below 1 is treated as one line, which also keeps the divisors above 0.
    const double lines = std::max<int16_t>(lineCount, 1);
    // A per cent factor equals micrometres per 1/10 mm of height: two lines at 120 give 240, so a
    // height of 12000 allows 50 before snapping.
    const double plain = lines * caps.OverSizeFactor;
    const double ascDesc = (AscDescFactor > 0 ? AscDescFactor : 1.0) * lines * 100;
    FontLimits limits;
    limits.Height = Limit(height, plain, heights, caps);
    limits.HeightAscDesc = Limit(height, ascDesc, heights, caps);
    // Without a width both width limits stay 0.
    if (width > 0) {
        limits.Width = Limit(width, plain, heights, caps);
        limits.WidthAscDesc = Limit(width, ascDesc, heights, caps);
    }
    return limits;
}

bool ValidateCharactersBelow(const std::string& text, int32_t fontHeight, int32_t ascDescLimit) {
    // An unknown font has no character flags to consult, and at or below the limit even ascenders
    // and descenders fit, so both cases pass.
    if (!FontProperties.FontFound || fontHeight <= ascDescLimit)
        return true;
    // The cast keeps characters above 127 from turning into negative codes where char is signed.
    // An empty text passes.
    return std::none_of(text.begin(), text.end(), [](char c) {
        return AscDescFlag(FontProperties.FontIndex, static_cast<unsigned char>(c));
    });
}

bool ValidateCharacters(const std::string& text, int32_t fontHeight, const FontLimits& limits) {
    // Rotation is in tenths of a degree, so 0 and 1800 are the two directions in which the lines
    // stack across the height.
    const bool horizontal = RadialMarkingMode != FlagFalse || WorkingMarkingFormat.Rotation == 0 ||
                            WorkingMarkingFormat.Rotation == 1800;
    return ValidateCharactersBelow(text, fontHeight, horizontal ? limits.HeightAscDesc : limits.WidthAscDesc);
}

std::vector<RunPosition> WalkRun(int32_t first, int32_t last) {
    const auto& plate = CurrentBasePlateRecord();
    const auto& segments = plate.Segments;
    const auto& currentSegment = segments.at(static_cast<size_t>(CurrentSegment));
    const auto& currentLabel = currentSegment.Labels.at(static_cast<size_t>(CurrentLabel));
    const bool radial = RadialMarkingMode != FlagFalse;
    std::vector<RunPosition> run;
    // Clips the range to the entries that exist, so a last beyond the label's end simply means all
    // the rest.
    const auto add = [&](int32_t s, int32_t l, int32_t from, int32_t to) {
        const auto& label = segments[static_cast<size_t>(s)].Labels[static_cast<size_t>(l)];
        const auto entries =
            static_cast<int32_t>(radial ? label.RadialMarkings.size() : label.Markings.size());
        for (int32_t m = std::max(from, 0); m <= std::min(to, entries - 1); ++m)
            run.push_back({s, l, m});
    };
    // The labels of the run in segment s from label index from on; false when one with a layout ends it.
    const auto addLabels = [&](int32_t s, int32_t from) {
        const auto& labels = segments[static_cast<size_t>(s)].Labels;
        for (auto l = static_cast<size_t>(from); l < labels.size(); ++l) {
            // A label with another name is passed over without ending the run.
            if (labels[l].LabelName != currentLabel.LabelName)
                continue;
            // Tested before adding, so none of the entries of the label that ends the run are
            // included.
            if (labels[l].HasLayout != FlagFalse)
                return false;
            add(s, static_cast<int32_t>(l), first, last);
        }
        return true;
    };
    // The current label starts at CurrentMarking; first applies only to the labels after it.
    add(CurrentSegment, CurrentLabel, CurrentMarking, last);
    // The rest of the current segment is walked before the current label's own layout is
    // considered, so the order of the two operands matters.
    if (!addLabels(CurrentSegment, CurrentLabel + 1) || currentLabel.HasLayout != FlagFalse)
        return run;
    for (auto s = static_cast<size_t>(CurrentSegment) + 1; s < segments.size(); ++s) {
        // The first segment with a different element ends the walk: in the sequence A, A, B, A,
        // starting at the first, the last A is not reached.
        if (segments[s].ElementName != currentSegment.ElementName || !addLabels(static_cast<int32_t>(s), 0))
            break;
    }
    return run;
}

bool IsOccupied(const RunPosition& position) {
    const auto& label = CurrentBasePlateRecord()
                            .Segments.at(static_cast<size_t>(position.Segment))
                            .Labels.at(static_cast<size_t>(position.Label));
    const auto m = static_cast<size_t>(position.Marking);
    if (RadialMarkingMode != FlagFalse)
        return label.RadialMarkings.at(m).Filled != FlagFalse;
    return label.Markings.at(m).Filled != FlagFalse || label.Markings.at(m).HasPicture != FlagFalse;
}

bool FindFreeMarking(int32_t first, int32_t last, int32_t& segment, int32_t& label, int32_t& marking) {
    const std::vector<RunPosition> run = WalkRun(first, last);
    bool previousOccupied = false;
    for (const RunPosition& position : run) {
        // The outputs are written at every step, which is how a failed search reports the last
        // position; an empty run leaves them untouched.
        segment = position.Segment;
        label = position.Label;
        marking = position.Marking;
        const bool occupied = IsOccupied(position);
        // Free entries ahead of the first occupied one do not count: for free, occupied, occupied,
        // free the fourth is returned.
        if (!occupied && previousOccupied)
            return true;
        previousOccupied = occupied;
    }
    return false;
}

void AddEndlessTags(int32_t requiredCount, int32_t availableCount, Flag keepSelection) {
    auto& label = CurrentBasePlateRecord().Segments.at(0).Labels.at(0);
    const auto n = static_cast<int32_t>(label.TagPositions.size());
    const int32_t columnHeight = std::max<int32_t>(label.VCount, 1);
    int32_t added = CheckedMath::Sub(requiredCount, availableCount);
    // With no tag there is nothing to copy, and n is a divisor further down.
    if (n == 0 || added <= 0)
        return;
    // Rounds up to whole columns: 5 tags with a column height of 3 become 6.
    if (keepSelection == FlagFalse)
        added = CheckedMath::Mul((added + columnHeight - 1) / columnHeight, columnHeight);
    // The label's grid is the ceiling: 5 columns of 3 with 12 tags present leave room for 3,
    // whatever was asked.
    added = std::min(added, std::max(0, label.HCount * label.VCount - n));
    if (added == 0)
        return;
    const bool movesSelection = CurrentSegment == 0 && CurrentLabel == 0;
    // The marking lists hold blocks of n entries one after another; this is the block in which the
    // selection starts, or -1 for none. It has to be taken while the old numbering is still valid.
    const int32_t selectedBlock = movesSelection && SelectionFirst >= 0 ? SelectionFirst / n : -1;
    const bool selectNew = keepSelection == FlagFalse && selectedBlock >= 0;

    const auto un = static_cast<size_t>(n);
    const auto uAdded = static_cast<size_t>(added);
    const auto uColumn = static_cast<size_t>(columnHeight);
    // The tag positions are a single block and follow the same copying rule as GrowBlocks, so tags
    // and their entries stay aligned.
    for (int32_t t = n; t < n + added; ++t) {
        TagPosition tag = label.TagPositions[static_cast<size_t>(t - std::min(columnHeight, t))];
        MoveRight(tag, label.HPitch);
        label.TagPositions.push_back(tag);
    }
    GrowBlocks(label.Markings, un, uAdded, uColumn, label.HPitch, [&](MarkingRecord& entry, size_t k) {
        ClearEndlessEntry(entry);
        entry.Selected = ToFlag(selectNew && static_cast<int32_t>(k) == selectedBlock);
    });
    GrowBlocks(label.RadialMarkings, un, uAdded, uColumn, label.HPitch,
               [&](RadialMarkingRecord& entry, size_t k) {
                   ClearEndlessEntry(entry);
                   entry.Selected = ToFlag(selectNew && static_cast<int32_t>(k) == selectedBlock);
               });
    // Shapes, separators and drillings keep their copied content and are only moved.
    const auto keep = [](auto&, size_t) {};
    GrowBlocks(label.Shapes, un, uAdded, uColumn, label.HPitch, keep);
    GrowBlocks(label.Separators, un, uAdded, uColumn, label.HPitch, keep);
    GrowBlocks(label.Drillings, un, uAdded, uColumn, label.HPitch, keep);

    if (!movesSelection)
        return;
    // Each earlier block has grown by added entries. With n = 4 and added = 2, marking 9 in block
    // 2 becomes 13, still the second entry of its block.
    if (CurrentMarking >= 0)
        CurrentMarking += CurrentMarking / n * added;
    if (selectedBlock < 0)
        return;
    SelectionFirst += selectedBlock * added;
    SelectionLast += selectedBlock * added;
    if (selectNew) {
        // The selection now runs to the end of its grown block: for block 2 in the same example, 2
        // * 6 + 6 - 1 = 17.
        SelectionLast = selectedBlock * (n + added) + n + added - 1;
        SelectedTagCount += added;
    }
}

} // namespace TagMarking
