/*
 * Walks the current base plate's segments, labels and markings and sends the selected texts to the
 * plotter. EngraveTexts runs one TextWalk inside an error guard. Run goes through segments and
 * labels, Label filters the markings by output flag and tool, and Straight and Radial set speeds
 * and font, measure each piece of text, place it and send it. A false from any of them travels
 * straight up and ends the pass, so nothing after a refused output or a stop is sent.
 */
#include "output/engrave/EngraveTexts.h"

#include "data/CheckedMath.h"
#include "model/FontsMarking.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"
#include "output/NVPlotLibrary.h"
#include "output/engrave/EngraveFailure.h"
#include "output/engrave/PassRecords.h"
#include "output/plot/TextPlacement.h"
#include "platform/error/AppError.h"
#include "shell/ErrorBoundary.h"

#include <string>

namespace EngraveProject {

namespace {

using OutputCoordinates::CalibrationSource;
using OutputCoordinates::DeviceOffset;
using OutputCoordinates::LabelMapping;

// LineCount comes from the marking's format and is used to index its Lines, so it is checked
// before the loops. Zero passes and sends nothing.
void CheckLineCount(int32_t lineCount) {
    if (lineCount < 0 || lineCount > MarkingLineCount)
        throw AppError(ErrSubscriptOutOfRange,
                       "Subscript out of range: line count " + std::to_string(lineCount));
}

// The library takes the address of each argument, for texts the address of a char pointer, hence
// the local pointers. They stay valid only as long as the strings passed in.
int32_t TextLength(const std::string& text, const std::string& font, int32_t height, int32_t width) {
    const char* textData = text.c_str();
    const char* fontData = font.c_str();
    return NVPlotLibrary::Plotter_Textlaenge(&textData, &fontData, &height, &width);
}

int32_t SendText(const std::string& text, const std::string& font, int32_t height, int32_t width,
                 const TextPlacement::TextPoint& point, bool inverse) {
    const char* textData = text.c_str();
    const char* fontData = font.c_str();
    // The normal and the inverse output take the same arguments, so only the function is chosen
    // here.
    const auto& output =
        inverse ? NVPlotLibrary::Plotter_Text_ausgeben_invers : NVPlotLibrary::Plotter_Text_ausgeben;
    return NVPlotLibrary::Result16(
        output(&textData, &fontData, &height, &width, &point.At.X, &point.At.Y, &point.Angle));
}

class TextWalk {
public:
    // Tool indexes count from 0 and a marking's EngravingTool from 1, so index 2 selects the
    // markings with tool 3. The checked addition keeps the largest index from overflowing.
    TextWalk(int32_t toolIndex, DeviceOffset calibration, const EngraveOptions& options,
             EngravePassHooks& hooks, CalibrationSource& source)
        : tool_(CheckedMath::Add(toolIndex, 1)), calibration_(calibration), options_(options), hooks_(hooks),
          mapping_(calibration, source) {}

    bool Run() {
        for (std::size_t s = 0; s < CurrentBasePlateRecord().Segments.size(); ++s) {
            const SegmentRecord& segment = SegmentAt(s);
            // A segment without an element name is skipped even when all segments are in scope.
            if (segment.ElementName.empty() || (!options_.AllSegments && segment.Selected == FlagFalse))
                continue;
            for (std::size_t l = 0; l < SegmentAt(s).Labels.size(); ++l) {
                if (!Label(s, l))
                    return false;
            }
        }
        return true;
    }

private:
    // With OneTool each marking matches, whatever tool it names, so a single pass covers them all.
    bool Selected(int32_t engravingTool) const { return options_.OneTool || engravingTool == tool_; }

    bool Label(std::size_t s, std::size_t l) {
        // The mapping has to be on this label before its straight markings are sent, because
        // Straight takes their anchor from it.
        mapping_.Enter(SegmentAt(s), LabelAt(s, l));
        if (LabelAt(s, l).HasMarkings != FlagFalse) {
            for (std::size_t m = 0; m < LabelAt(s, l).Markings.size(); ++m) {
                const MarkingRecord& marking = LabelAt(s, l).Markings[m];
                // The order of the tests matters: Straight sends output, so it may run only for a
                // flagged marking of this tool. A marking that fails either test is passed over
                // and the walk goes on.
                if (Flagged(s, l, &LabelOutputFlags::Markings, m) && Selected(marking.Format.EngravingTool) &&
                    !Straight(marking, m))
                    return false;
            }
        }
        // Asked once after the straight markings and once after the radial ones, also for a label
        // without any. A stop therefore takes effect between these groups, not between two
        // markings of a group.
        if (StopAfterTurn())
            return false;
        if (LabelAt(s, l).HasRadialMarkings != FlagFalse) {
            for (std::size_t m = 0; m < LabelAt(s, l).RadialMarkings.size(); ++m) {
                const RadialMarkingRecord& marking = LabelAt(s, l).RadialMarkings[m];
                if (Flagged(s, l, &LabelOutputFlags::RadialMarkings, m) &&
                    Selected(marking.Format.EngravingTool) && !Radial(marking))
                    return false;
            }
        }
        return !StopAfterTurn();
    }

    bool Straight(const MarkingRecord& marking, std::size_t index) {
        const MarkingFormat& format = marking.Format;
        // Speeds go first, so that they apply to all lines of this marking. The false marks them
        // as a marking's own, which leaves the lists fixed in the dialog in force.
        hooks_.SetTextSpeeds(false, format.EngravingSpeed, format.RotationSpeed, format.ImmersionSpeed);
        // The library keeps the underline setting between texts, so it is sent only when it
        // differs from that of the straight marking before.
        if (format.Underline != lastUnderline_) {
            lastUnderline_ = format.Underline;
            const uint8_t on = format.Underline != 0 ? 1 : 0;
            NVPlotLibrary::SetUnderline(&on);
        }
        const OutputCoordinates::Point anchor = TextPlacement::Anchor(mapping_, marking, index);
        // Measuring and sending below use CurrentPlotterFont and not the marking's FontName, so
        // this call has to come before them.
        Fonts::FixPlotterFont(format.FontName);
        CheckLineCount(format.LineCount);
        const bool inverse = format.Inverse != 0;
        for (int32_t i = 0; i < format.LineCount; ++i) {
            const std::string& line = marking.Lines[static_cast<std::size_t>(i)];
            if (line.empty())
                continue;
            // The length is measured with the same font, height and width as the output, since
            // LinePoint places the line by it.
            const int32_t length = TextLength(line, CurrentPlotterFont, format.FontHeight, format.FontWidth);
            const TextPlacement::TextPoint point =
                TextPlacement::LinePoint(anchor, i, format, length, inverse, calibration_);
            if (!Accepted(hooks_, SendText(line, CurrentPlotterFont, format.FontHeight, format.FontWidth,
                                           point, inverse)))
                return false;
        }
        return true;
    }

    // Places each character by itself, from the marking's centre and its entries in three value
    // lists. Unlike Straight it does not use the label mapping, and its output is never inverse.
    bool Radial(const RadialMarkingRecord& marking) {
        const RadialMarkingFormat& format = marking.Format;
        hooks_.SetTextSpeeds(false, format.EngravingSpeed, format.RotationSpeed, format.ImmersionSpeed);
        Fonts::FixPlotterFont(format.FontName);
        CheckLineCount(format.LineCount);
        for (int32_t i = 0; i < format.LineCount; ++i) {
            const std::string& line = marking.Lines[static_cast<std::size_t>(i)];
            for (std::size_t c = 0; c < line.size(); ++c) {
                const auto character = static_cast<int32_t>(c);
                // All three lists must hold an entry for this line and character before any is
                // read. If a line has 12 characters and a list only 10, characters 0 to 9 are sent
                // and character 10 throws, which ends the pass.
                if (i >= format.ValueList1.Lines() || i >= format.ValueList2.Lines() ||
                    i >= format.ValueList5.Lines() || character >= format.ValueList1.Characters() ||
                    character >= format.ValueList2.Characters() ||
                    character >= format.ValueList5.Characters())
                    throw AppError(ErrSubscriptOutOfRange, "Subscript out of range: character " +
                                                               std::to_string(c) + " of line " +
                                                               std::to_string(i));
                // One byte of the line makes one character, measured and sent as a text of its
                // own.
                const std::string one(1, line[c]);
                const int32_t length =
                    TextLength(one, CurrentPlotterFont, format.FontHeight, format.FontWidth);
                const TextPlacement::TextPoint point = TextPlacement::CharacterPoint(
                    marking.CenterX, marking.CenterY, format.ValueList1(i, character),
                    format.ValueList2(i, character), format.ValueList5(i, character), length, calibration_);
                if (!Accepted(hooks_, SendText(one, CurrentPlotterFont, format.FontHeight, format.FontWidth,
                                               point, false)))
                    return false;
            }
        }
        return true;
    }

    int32_t tool_;
    DeviceOffset calibration_;
    const EngraveOptions& options_;
    EngravePassHooks& hooks_;
    LabelMapping mapping_;
    // Lasts for one pass, since each EngraveTexts call builds a new TextWalk.
    int32_t lastUnderline_ = -1;
};

} // namespace

bool EngraveTexts(int32_t toolIndex, DeviceOffset calibration, const EngraveOptions& options,
                  EngravePassHooks& hooks, CalibrationSource& source) {
    // Stays false when the guarded code throws, so a run-time error reaches the caller like a
    // refused output.
    bool ok = false;
    Messages::Guard("EngraveProject.EngraveTexts", [&] {
        // Declared inside the guarded code, so it is destroyed when the walk ends, also when it
        // ends by an exception.
        const BusyPointer busy(hooks);
        ok = TextWalk(toolIndex, calibration, options, hooks, source).Run();
    });
    return ok;
}

} // namespace EngraveProject
