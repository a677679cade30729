/*
 * Turns the plot dialog's highlight and separator options into the output rows and flags of the
 * current base plate, and words its element lines. PrepareOutput builds the rows before it writes
 * the flags, and SetOutputFlags chooses for each segment between clearing, the strip rule and the
 * component rule. StartsNewPage reads what the last run left in the shared output state.
 */
#include "output/plot/PlotOptions.h"

#include "model/OutputFlags.h"
#include "model/OutputRows.h"
#include "model/ProjectState.h"
#include "plotbinding/OutputState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <algorithm>

namespace PlotOptions {

std::vector<HighlightBox> BoxesToUncheck(const Highlights& highlights, HighlightBox clicked) {
    // A scope is true while its box is unchecked, so a sum of 1 means two boxes are checked. With
    // Segments and Texts checked by a click on Texts, Segments and Tags are returned.
    const int scopes = int{highlights.AllSegments} + int{highlights.AllTags} + int{highlights.AllTexts};
    if (scopes != 1)
        return {};
    std::vector<HighlightBox> others;
    for (const HighlightBox box : {HighlightBox::Segments, HighlightBox::Tags, HighlightBox::Texts})
        if (box != clicked)
            others.push_back(box);
    return others;
}

void SetOutputFlags(const Highlights& highlights, const SeparatorOptions& separators) {
    const auto& segments = CurrentBasePlateRecord().Segments;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SegmentRecord& segment = segments[i];
        const auto index = static_cast<int32_t>(i);
        if (segment.ElementName.empty())
            continue;
        // The order matters: an unhighlighted segment is cleared before its type is looked at. The
        // first label's type decides for the whole segment, and one without labels takes the
        // component rule.
        if (!highlights.AllSegments && segment.Selected == FlagFalse)
            OutputFlags::ClearOutputFlags(index);
        else if (!segment.Labels.empty() && segment.Labels.front().LabelType == "Strip")
            OutputFlags::SetTagFlags(index, highlights.AllTags && highlights.AllTexts, separators.Last,
                                     separators.Marked, separators.All);
        else
            OutputFlags::SetComponentFlags(index, highlights.AllTags, highlights.AllTexts);
    }
}

void PrepareOutput(const Highlights& highlights, const SeparatorOptions& separators, bool hasStrips) {
    if (hasStrips)
        Common::BuildOutputRows(highlights.AllSegments, highlights.AllTags, !separators.Marked);
    SetOutputFlags(highlights, separators);
}

std::string ElementLine(int32_t index, const SegmentRecord& segment) {
    std::string segmentWord;
    Others.Lookup("txtSegment", segmentWord);
    std::string line = segmentWord + " " + std::to_string(index + 1) + "  :  ";
    if (segment.ElementName.empty()) {
        std::string notUsed;
        Others.Lookup("txtNotUsed", notUsed);
        return line + notUsed;
    }
    return line + segment.ManufacturerName + " - " + segment.ElementName;
}

bool StartsNewPage() {
    return LastOutputComplete || LastOutputBasePlate != CurrentBasePlate;
}

} // namespace PlotOptions
