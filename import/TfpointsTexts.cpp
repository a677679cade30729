// One text of a Tfpoints import into the marking at the cursor: its format (the file's format of its
// id, or the label's default format), split into lines at the file's new-line marker, placed in the
// tag and measured line by line.

#include "import/TfpointsImport.h"

#include "data/CheckedMath.h"
#include "import/ImportMeasuring.h"
#include "import/TextDecoding.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "model/TagMarkingFormat.h"
#include "platform/error/AppError.h"
#include "platform/error/QuotedText.h"
#include "platform/registry/FoldedName.h"

namespace Import {

namespace {

// The first position of the marker at or after from, ignoring case; npos for none and for an empty
// marker (a text is never split at nothing).
size_t FindMarker(const std::string& text, const std::string& marker, size_t from) {
    // LoadFormat's counting loop steps on by marker.size(), so a match of an empty marker would
    // keep it at the same position.
    if (marker.empty())
        return std::string::npos;
    return Registry::FindFolded(text, marker, from);
}

} // namespace

// Sets currentFormat_ and currentCodePage_ for the id, fills settings left open from the label's
// format and adds a line for each marker in the text. FitTextToLabel calls it when the id differs
// from the last one, so the line count found here also holds for following texts of the same id.
void TfpointsImport::LoadFormat(const std::string& formatId, const std::string& text) {
    lastFormatId_ = formatId;
    if (formatId.empty()) {
        currentFormat_ = WorkingMarkingFormat;
        currentCodePage_ = defaultCodePage_;
    } else {
        const std::optional<size_t> index = file.FormatIndex(formatId);
        if (!index)
            throw AppError(ErrSubscriptOutOfRange, "No format of the id " + Quoted(formatId));
        currentFormat_ = importFormats.at(*index);
        currentCodePage_ = formatCodePages_.at(*index);
    }
    MarkingFormat& f = currentFormat_;
    const MarkingFormat& label = WorkingMarkingFormat;
    if (f.Rotation == -1)
        f.Rotation = label.Rotation;
    // Without a height of its own the format takes the label's sizes as one set, and pen and tool
    // with them even where they were not 0. The two checks below then replace single zeros.
    if (f.FontHeight == 0) {
        f.FontHeight = label.FontHeight;
        f.LinePitch = label.LinePitch;
        f.CellHeight = label.CellHeight;
        f.CharWidth = label.CharWidth;
        f.PlotterPen = label.PlotterPen;
        f.EngravingTool = label.EngravingTool;
    }
    if (f.PlotterPen == 0)
        f.PlotterPen = label.PlotterPen;
    if (f.EngravingTool == 0)
        f.EngravingTool = label.EngravingTool;
    const std::string marker = FromUtf8(file.NewLineMarker, currentCodePage_);
    // Two markers in the text raise a LineCount of 1 to 3. The search goes on behind the marker
    // found, so matches do not overlap.
    for (size_t q = FindMarker(text, marker, 0); q != std::string::npos;
         q = FindMarker(text, marker, q + marker.size()))
        f.LineCount = static_cast<int16_t>(CheckedMath::Add(f.LineCount, 1));
    PlaceTextLines();
}

void TfpointsImport::PlaceTextLines() {
    TagMarking::PlaceTextOrigin(currentFormat_, tagWidth_, tagHeight_,
                                CheckedMath::Mul(currentFormat_.CharWidth, defaultCharDistance_));
}

void TfpointsImport::FitTextToLabel(const std::string& formatId, const std::string& utf8Text,
                                    size_t identification, const char* xmlTag) {
    // The text in the code page of the font of the format it gets.
    const std::optional<size_t> index = formatId.empty() ? std::nullopt : file.FormatIndex(formatId);
    const int32_t codePage = index ? formatCodePages_.at(*index) : defaultCodePage_;
    CodePage::LossyTake take;
    const std::string text = FromUtf8(utf8Text, codePage, take);
    const auto place = [&] {
        // The operator's count starts at 1: index 0 is named as identification 1.
        return project::CutPlace{{"msgCutIdentification", std::to_string(identification + 1)},
                                 {"msgCutXmlTag", xmlTag}};
    };
    cuts_.LeftOut(take.leftOut, place);
    // lastFormatId_ holds no value before the first load, so an empty id, which stands for the
    // default format, is loaded too.
    if (!lastFormatId_ || *lastFormatId_ != formatId)
        LoadFormat(formatId, text);
    MarkingRecord& marking = CurrentLabelRecord().Markings.at(static_cast<size_t>(CurrentMarking));
    if (currentFormat_.LineCount == 1) {
        marking.Lines[0] = text;
    } else {
        const std::string marker = FromUtf8(file.NewLineMarker, currentCodePage_);
        size_t n = 0;
        size_t p = 0;
        // With the marker "#", "A#BC#D" gives q = 1 and 4: "A" and "BC" go to Lines[0] and
        // Lines[1], and p = 5 leaves "D" for Lines[2] after the loop.
        for (size_t q = FindMarker(text, marker, p); q != std::string::npos && n < TagMarking::MaxLines;
             q = FindMarker(text, marker, p)) {
            marking.Lines[n++] = text.substr(p, q - p);
            p = q + marker.size();
        }
        // Four markers make five lines, the last one stored below; a fifth marker brings n to
        // MaxLines and leaves no place for the rest.
        if (n == TagMarking::MaxLines)
            throw AppError(ErrSubscriptOutOfRange, "A text of more than five lines: " + Quoted(utf8Text));
        marking.Lines[n] = text.substr(p);
    }
    for (std::string& line : marking.Lines)
        cuts_.Bound(line, place);
    marking.Format = currentFormat_;
    marking.Filled = FlagTrue;
    const MarkingFormat& f = marking.Format;
    // Rotations 0 and 1800 run along the width of the marking's box; other values are measured
    // against its height.
    const int32_t room = f.Rotation == 0 || f.Rotation == 1800
                             ? CheckedMath::Sub(marking.Right, marking.Left)
                             : CheckedMath::Sub(marking.Bottom, marking.Top);
    // LineCount comes from the format, not from this text, so it is checked before it serves as an
    // index. One line that does not fit is enough to clear Matching.
    for (int32_t line = 0; line < f.LineCount; ++line) {
        if (line >= TagMarking::MaxLines)
            throw AppError(ErrSubscriptOutOfRange, "More than five lines in a format");
        const std::string& lineText = marking.Lines[static_cast<size_t>(line)];
        if (!lineText.empty() && !LineFits(lineText, f.FontName, f.FontHeight, f.FontWidth, room))
            marking.Matching = FlagFalse;
    }
}

} // namespace Import
