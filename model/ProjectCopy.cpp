/*
 * Fills the internal clipboard records from the current project and puts the texts of selected
 * markings on the system clipboard. Base plates, segments and strips are taken as whole records,
 * while marking copies walk the selection through ScanSelection, whose callback returns false to
 * end the scan. Each internal record also notes the device type of its source project. For the
 * system clipboard the lines are joined first and then converted to UTF-8 by the code page of the
 * working format's font.
 */
#include "model/ProjectCopy.h"

#include "model/ClipboardRecords.h"
#include "model/ClipboardText.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/SelectionScan.h"
#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"

#include <algorithm>

namespace project {

namespace {

// Entry i x tagCount + tag of each block, and the highest block index (0 without entries).
template <class Entry>
int32_t CopyBlocks(const std::vector<Entry>& entries, size_t tagCount, size_t tag,
                   std::vector<Entry>& copies) {
    // The tag count must not be zero; CopyAll checks that before calling. With 12 entries and 4
    // tags there are 3 blocks, so tag 1 yields entries 1, 5 and 9, and the upper index returned is
    // 2.
    const size_t blocks = entries.size() / tagCount;
    copies.clear();
    for (size_t i = 0; i < blocks; ++i)
        copies.push_back(entries.at(i * tagCount + tag));
    return static_cast<int32_t>(blocks) - 1;
}

template <class Entry, class Format>
void CopySelection(MarkingsCopyRecord<Format>& copy, int32_t width, int32_t height) {
    copy.DeviceType = CurrentProjectRecord().DeviceType;
    copy.Width = width;
    copy.Height = height;
    // A negative count becomes 0 here; cast directly it would ask for an enormous number of slots.
    const auto slots = static_cast<size_t>(std::max(SelectedTagCount, 0));
    // Assigning replaces whatever an earlier, larger selection left. Slots the scan does not reach
    // stay False with empty lines.
    copy.Filled.assign(slots, FlagFalse);
    copy.Matching.assign(slots, FlagFalse);
    copy.Formats.assign(slots, Format());
    copy.Lines.assign(slots, MarkingLines());
    size_t i = 0;
    ScanSelection<Entry>([&](int32_t, Entry& entry) {
        // Matters when there are no slots at all: the first entry found would otherwise be written
        // past the end of the arrays.
        if (i == slots)
            return false;
        copy.Filled[i] = entry.Filled;
        copy.Matching[i] = entry.Matching;
        copy.Formats[i] = entry.Format;
        const int32_t lines = std::clamp<int32_t>(entry.Format.LineCount, 0, MarkingLineCount);
        std::copy_n(entry.Lines.begin(), lines, copy.Lines[i].begin());
        ++i;
        return i < slots;
    });
    // Falls below the number of slots when the scan runs out of entries early.
    copy.Count = static_cast<int32_t>(i);
}

// The clipboard text of the selection: lineCount lines per marking, each ending in CR LF; false when
// fewer markings than SelectedTagCount are found.
template <class Entry> bool SelectionText(int32_t lineCount, std::string& text) {
    // One line count serves all markings, so 3 markings with a count of 2 give 6 text lines, empty
    // lines included.
    const int32_t lines = std::clamp(lineCount, 0, MarkingLineCount);
    int32_t found = 0;
    ScanSelection<Entry>([&](int32_t, Entry& entry) {
        for (int32_t line = 0; line < lines; ++line)
            text += entry.Lines[static_cast<size_t>(line)] + "\r\n";
        ++found;
        return found < SelectedTagCount;
    });
    // The second test turns down a selection count of zero, which the equality alone would accept.
    return found == SelectedTagCount && found > 0;
}

template <class Entry>
bool CopyToClipboard(const char* location, int32_t lineCount, const std::string& fontName) {
    bool copied = false;
    Messages::Guard(location, [&] {
        Clipboard::RetryBudget budget;
        // The clipboard is cleared before the text is gathered, so a return further down leaves no
        // older text on it. The same budget object serves this step and the setting of the text.
        if (!RunClipboardStep(budget, [] { return Clipboard::Current().Clear(); }))
            return;
        std::string text;
        if (!SelectionText<Entry>(lineCount, text))
            return;
        const std::string unicode = CodePageToUtf8(text, CodePageOfFont(fontName));
        copied = RunClipboardStep(budget, [&] { return Clipboard::Current().SetText(unicode); });
    });
    return copied;
}

} // namespace

void CopyAll() {
    auto& label = CurrentLabelRecord();
    const size_t tagCount = label.TagPositions.size();
    if (tagCount == 0 || CurrentMarking < 0)
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range: no current tag");
    // Whichever marking of a tag is current, the whole tag is copied: with 3 tags, marking 7
    // belongs to tag 1.
    const size_t tag = static_cast<size_t>(CurrentMarking) % tagCount;
    AllMarkingsCopy.DeviceType = CurrentProjectRecord().DeviceType;
    AllMarkingsCopy.Pictures = TakePictures();
    if (label.HasMarkings != FlagFalse)
        AllMarkingsCopy.MarkingUpper = CopyBlocks(label.Markings, tagCount, tag, AllMarkingsCopy.Markings);
    else
        AllMarkingsCopy.MarkingUpper = 0;
    if (label.HasRadialMarkings != FlagFalse)
        AllMarkingsCopy.RadialUpper =
            CopyBlocks(label.RadialMarkings, tagCount, tag, AllMarkingsCopy.RadialMarkings);
    else
        AllMarkingsCopy.RadialUpper = 0;
}

void CopyBasePlate() {
    BasePlateCopy.DeviceType = CurrentProjectRecord().DeviceType;
    BasePlateCopy.BasePlate = CurrentBasePlateRecord();
    BasePlateCopy.Pictures = TakePictures();
}

void CopyMarkings() {
    // The size of the current marking stands for the whole selection. An index of -1 makes at()
    // throw before the copy record is touched.
    const auto& marking = CurrentLabelRecord().Markings.at(static_cast<size_t>(CurrentMarking));
    CopySelection<MarkingRecord>(MarkingsCopy, marking.Right - marking.Left, marking.Bottom - marking.Top);
}

void CopyRadialMarkings() {
    // The width is the thickness of the ring and the height its outer radius: with OuterRight 100,
    // InnerRight 70 and CenterX 40 they are 30 and 60.
    const auto& marking = CurrentLabelRecord().RadialMarkings.at(static_cast<size_t>(CurrentMarking));
    CopySelection<RadialMarkingRecord>(RadialMarkingsCopy, marking.OuterRight - marking.InnerRight,
                                       marking.OuterRight - marking.CenterX);
}

void CopySegment() {
    SegmentCopy.DeviceType = CurrentProjectRecord().DeviceType;
    SegmentCopy.BasePlateName = CurrentBasePlateRecord().BasePlateName;
    SegmentCopy.Slot = static_cast<int16_t>(CurrentSegment);
    SegmentCopy.Segment = CurrentSegmentRecord();
    SegmentCopy.Pictures = TakePictures();
}

void CopyStrip() {
    // The label record alone does not say which element it belongs to, so the element's name,
    // fixture and manufacturer are taken from the segment.
    const auto& segment = CurrentSegmentRecord();
    StripCopy.DeviceType = CurrentProjectRecord().DeviceType;
    StripCopy.BasePlateName = CurrentBasePlateRecord().BasePlateName;
    StripCopy.ElementName = segment.ElementName;
    StripCopy.Slot = static_cast<int16_t>(CurrentSegment);
    StripCopy.LabelIndex = static_cast<int16_t>(CurrentLabel);
    StripCopy.FixtureID = segment.FixtureID;
    StripCopy.UserDefined = segment.UserDefined;
    StripCopy.ManufacturerName = segment.ManufacturerName;
    StripCopy.Label = CurrentLabelRecord();
    StripCopy.Pictures = TakePictures();
}

bool CopyMarkingsToClipboard() {
    // Line count and font come from the working format, not from the markings selected.
    return CopyToClipboard<MarkingRecord>("CopyMarkingsToClipboard", WorkingMarkingFormat.LineCount,
                                          WorkingMarkingFormat.FontName);
}

bool CopyRadialMarkingsToClipboard() {
    return CopyToClipboard<RadialMarkingRecord>("CopyRadialMarkingsToClipboard",
                                                WorkingRadialMarkingFormat.LineCount,
                                                WorkingRadialMarkingFormat.FontName);
}

} // namespace project
