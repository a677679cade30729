/*
 * Sends the marking texts of the current base plate to the plotting library, label by label, for
 * one pen place or one engraving tool. For each label the walk enters the coordinate mapping,
 * sends the straight markings, takes a pump turn, sends the radial markings and takes another.
 * Each text goes through one path: it is measured, placed by its length, sent, and its result
 * sorted into sent, refused or failed. A failure or a stop unwinds the walk at once, while a
 * refusal is only noted. The last speed and underline are carried from marking to marking, so
 * their order affects which settings are sent.
 */
#include "output/plot/MarkingTextPass.h"

#include "data/CheckedMath.h"
#include "model/FontsMarking.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"
#include "output/plot/PassRecords.h"
#include "output/plot/ProducedReport.h"
#include "output/plot/TextPlacement.h"
#include "plotbinding/NVPlotLibrary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"

#include <algorithm>
#include <string>

namespace MarkingTextPass {

using OutputPass::Device;
using OutputPass::Flagged;
using OutputPass::LabelAt;
using OutputPass::SegmentAt;

namespace {

using End = OutputPass::WalkEnd;

// Guards the indexing of Lines, since the count comes from the format and not from the array. A
// count of zero or less passes, and the line loops then run no turn.
void CheckLineCount(int32_t lineCount) {
    if (lineCount > MarkingLineCount)
        throw AppError(ErrSubscriptOutOfRange, "Marking with " + std::to_string(lineCount) + " lines");
}

// The state of one pass. It keeps references to the caller's options and hooks, so both must
// outlive it.
class TextWalk {
public:
    TextWalk(Device device, int32_t number, OutputCoordinates::DeviceOffset calibration,
             const OutputPass::Options& options, const OutputPass::Hooks& hooks,
             OutputCoordinates::CalibrationSource& source)
        : device_(device), number_(number), calibration_(calibration), options_(options), hooks_(hooks),
          mapping_(calibration, source) {}

    End Run() {
        // The plotter's number indexes PlacePens in Selected, so it is checked once here. The
        // engraver's number is only compared with tool numbers and needs no such range.
        if (device_ == Device::Plotter && (number_ < 0 || number_ >= OutputPass::PenPlaceCount))
            throw AppError(ErrSubscriptOutOfRange, "Pen place " + std::to_string(number_));
        // Sizes and records are looked up anew in each round, because a pump turn inside the loop
        // may run code that changes the project.
        for (std::size_t s = 0; s < CurrentBasePlateRecord().Segments.size(); ++s) {
            // This reference is used only for the test below, before the first turn of the
            // segment; afterwards the segment is fetched by index again.
            const SegmentRecord& segment = SegmentAt(s);
            if (segment.ElementName.empty() || (!options_.AllSegments && segment.Selected == FlagFalse))
                continue;
            for (std::size_t l = 0; l < SegmentAt(s).Labels.size(); ++l) {
                mapping_.Enter(SegmentAt(s), LabelAt(s, l));
                if (const End end = StraightMarkings(s, l); end != End::Done)
                    return end;
                // A stop here leaves the radial markings of the same label unsent.
                if (!LabelCheckpoint())
                    return End::Stopped;
                if (const End end = RadialMarkings(s, l); end != End::Done)
                    return end;
                if (!LabelCheckpoint())
                    return End::Stopped;
            }
        }
        return End::Done;
    }

    // Negative once Result has met a failure, which is also the one way to End::Failed; zero
    // otherwise.
    int32_t Failure() const { return failure_; }

private:
    // The engraver goes by the tool alone and the plotter by the pen alone. Tools count from one:
    // number_ 2 selects tool 3. On the plotter, UseCurrentPen and AnyPen each let every pen
    // through.
    bool Selected(int32_t pen, int32_t tool) const {
        if (device_ == Device::Engraver)
            return options_.AnyTool || tool == CheckedMath::Add(number_, 1);
        return options_.UseCurrentPen || options_.AnyPen ||
               pen == options_.PlacePens[static_cast<std::size_t>(number_)];
    }

    template <class Format> void SendSpeed(const Format& format) {
        if (device_ == Device::Engraver) {
            // The engraver gets its three speeds again for each marking; only the plotter's speed
            // is compared with the last one.
            if (hooks_.SetTextSpeeds)
                hooks_.SetTextSpeeds(format.EngravingSpeed, format.RotationSpeed, format.ImmersionSpeed);
            return;
        }
        // Speeds of 20, 20 and 30 in a row cause two calls, for the first and the third marking.
        // With FixedSpeed the markings' own speeds are not sent at all.
        if (options_.FixedSpeed || format.PlotterSpeed == lastSpeed_)
            return;
        lastSpeed_ = format.PlotterSpeed;
        NVPlotLibrary::Plotter_Geschwindigkeit(&lastSpeed_);
    }

    // How the library took one line or character.
    enum class Taken { Sent, Refused, Failed };

    // Stores the 16-bit result of a text output. A refused value sent nothing, so the pass goes on
    // without it; any other failure ends the pass.
    Taken Result(int32_t result) {
        LastPlotterResult = NVPlotLibrary::Result16(result);
        if (LastPlotterResult >= 0)
            return Taken::Sent;
        if (LastPlotterResult == OutputPass::RefusedValue) {
            // Kept for the status text in Count, because the shared result is cleared on the next
            // line so that a refusal does not stand there as an error.
            refusedCode_ = LastPlotterResult;
            LastPlotterResult = 0;
            return Taken::Refused;
        }
        failure_ = LastPlotterResult;
        return Taken::Failed;
    }

    // The turns between texts: before a marking's first line, when a text went out since the last
    // turn, a stop ends the pass after the text that was being sent.
    bool BetweenTexts(const MarkingLines& lines) {
        const bool hasText =
            std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return !line.empty(); });
        // A marking with nothing but empty lines takes no turn and leaves the flag set, so the
        // turn falls to the next marking that has text.
        if (!hasText || !sentSinceTurn_)
            return true;
        sentSinceTurn_ = false;
        return OutputPass::Checkpoint();
    }

    // Turns whether or not anything was sent. Clearing the flag spares the next marking a second
    // turn straight after this one.
    bool LabelCheckpoint() {
        sentSinceTurn_ = false;
        return OutputPass::Checkpoint();
    }

    // The end of a marking's output: counted when every line went out, named when one was refused.
    template <class Marking>
    void Count(const Marking& marking, std::size_t s, std::size_t l, std::size_t m, bool radial, bool refused,
               bool sent) {
        // Set even when another line of the marking was refused, since something still went out
        // and the next text owes a turn.
        sentSinceTurn_ = sentSinceTurn_ || sent;
        // A refusal outweighs the lines that were sent: with two lines sent and one refused, the
        // marking goes into Refused and not into Texts.
        if (refused) {
            const OutputPass::RefusedText place{s, l, m, radial};
            if (hooks_.ShowStatus)
                hooks_.ShowStatus(ProducedReport::RefusalText(place, refusedCode_));
            if (hooks_.Sent != nullptr)
                hooks_.Sent->Refused.push_back(place);
            OutputPass::NoteDelivered(hooks_);
            return;
        }
        // A selected marking whose lines are all empty ends here uncounted.
        if (!sent || hooks_.Sent == nullptr)
            return;
        ++hooks_.Sent->Texts;
        hooks_.Sent->LastText = OutputPass::RefusedText{s, l, m, radial};
        // An unfit text is counted in both numbers, so UnfitTexts is a part of Texts.
        if (marking.Matching == FlagFalse)
            ++hooks_.Sent->UnfitTexts;
        OutputPass::NoteDelivered(hooks_);
    }

    // Goes through the markings by index, tests flag and tool or pen first, and only then takes a
    // turn, so skipped markings cost none.
    End StraightMarkings(std::size_t s, std::size_t l) {
        if (LabelAt(s, l).HasMarkings == FlagFalse)
            return End::Done;
        for (std::size_t m = 0; m < LabelAt(s, l).Markings.size(); ++m) {
            if (!Flagged(s, l, &LabelOutputFlags::Markings, m) ||
                !Selected(LabelAt(s, l).Markings[m].Format.PlotterPen,
                          LabelAt(s, l).Markings[m].Format.EngravingTool))
                continue;
            if (!BetweenTexts(LabelAt(s, l).Markings[m].Lines))
                return End::Stopped;
            // Nothing of the project is held across the turn: the marking is found again by index.
            const MarkingRecord& marking = LabelAt(s, l).Markings.at(m);
            // Both references stay valid because no Checkpoint is called until Count is done with
            // them.
            const MarkingFormat& format = marking.Format;
            SendSpeed(format);
            // lastUnderline_ starts at -1, so a first marking with Underline 0 still sends its
            // setting.
            if (format.Underline != lastUnderline_) {
                lastUnderline_ = format.Underline;
                const auto on = static_cast<uint8_t>(lastUnderline_);
                NVPlotLibrary::SetUnderline(&on);
            }
            // One anchor serves all lines of the marking; m also picks the tag whose position the
            // label calibration scales from.
            const OutputCoordinates::Point anchor = TextPlacement::Anchor(mapping_, marking, m);
            // Must come before the first SendText, which reads CurrentPlotterFont and not the
            // format's font name.
            Fonts::FixPlotterFont(format.FontName);
            CheckLineCount(format.LineCount);
            const bool inverse = device_ == Device::Engraver && format.Inverse != 0;
            bool refused = false;
            bool sent = false;
            for (int32_t i = 0; i < format.LineCount; ++i) {
                const std::string& line = marking.Lines[static_cast<std::size_t>(i)];
                if (line.empty())
                    continue;
                const Taken taken = SendText(
                    line, format,
                    [&](int32_t length) {
                        return TextPlacement::LinePoint(anchor, i, format, length, inverse, calibration_);
                    },
                    inverse);
                // Leaves before Count, so lines of this marking that already went out do not add
                // to Texts.
                if (taken == Taken::Failed)
                    return End::Failed;
                refused = refused || taken == Taken::Refused;
                sent = sent || taken == Taken::Sent;
            }
            Count(marking, s, l, m, false, refused, sent);
        }
        return End::Done;
    }

    // Works like StraightMarkings, but sends each character as a text of its own, at its own
    // point. The label calibration is not applied; only the device offset is handed to the
    // placement.
    End RadialMarkings(std::size_t s, std::size_t l) {
        if (LabelAt(s, l).HasRadialMarkings == FlagFalse)
            return End::Done;
        for (std::size_t m = 0; m < LabelAt(s, l).RadialMarkings.size(); ++m) {
            if (!Flagged(s, l, &LabelOutputFlags::RadialMarkings, m) ||
                !Selected(LabelAt(s, l).RadialMarkings[m].Format.PlotterPen,
                          LabelAt(s, l).RadialMarkings[m].Format.EngravingTool))
                continue;
            if (!BetweenTexts(LabelAt(s, l).RadialMarkings[m].Lines))
                return End::Stopped;
            const RadialMarkingRecord& marking = LabelAt(s, l).RadialMarkings.at(m);
            const RadialMarkingFormat& format = marking.Format;
            SendSpeed(format);
            Fonts::FixPlotterFont(format.FontName);
            CheckLineCount(format.LineCount);
            bool refused = false;
            bool sent = false;
            for (int32_t i = 0; i < format.LineCount; ++i) {
                const std::string& line = marking.Lines[static_cast<std::size_t>(i)];
                // A character is one byte of the line. An empty line runs no turn and needs no
                // layout.
                for (std::size_t c = 0; c < line.size(); ++c) {
                    const auto character = static_cast<int32_t>(c);
                    // All three layout lists are checked before any is read. With lists 10
                    // characters wide, indexes 0 to 9 pass and an eleventh character raises the
                    // error after the first ten were sent.
                    for (const DynamicArray2D<int32_t>* values :
                         {&format.ValueList1, &format.ValueList2, &format.ValueList5})
                        if (i >= values->Lines() || character >= values->Characters())
                            throw AppError(ErrSubscriptOutOfRange,
                                           "Radial marking: no layout for character " + std::to_string(c) +
                                               " of line " + std::to_string(i));
                    const Taken taken = SendText(
                        std::string(1, line[c]), format,
                        [&](int32_t length) {
                            return TextPlacement::CharacterPoint(
                                marking.CenterX, marking.CenterY, format.ValueList1(i, character),
                                format.ValueList2(i, character), format.ValueList5(i, character), length,
                                calibration_);
                        },
                        false);
                    if (taken == Taken::Failed)
                        return End::Failed;
                    // Gathered over all lines, so one refused character marks the whole radial
                    // marking as refused, while its other characters are still sent.
                    refused = refused || taken == Taken::Refused;
                    sent = sent || taken == Taken::Sent;
                }
            }
            Count(marking, s, l, m, true, refused, sent);
        }
        return End::Done;
    }

    // Measures the text, places it and sends it.
    template <class Format, class Place>
    Taken SendText(const std::string& text, const Format& format, Place place, bool inverse) {
        const char* bytes = text.c_str();
        const char* font = CurrentPlotterFont.c_str();
        // The point depends on the length, so measuring comes first, with the same font, height
        // and width as the output below; otherwise the text would not fit its point.
        const int32_t length =
            NVPlotLibrary::Plotter_Textlaenge(&bytes, &font, &format.FontHeight, &format.FontWidth);
        const TextPlacement::TextPoint point = place(length);
        const auto& output =
            inverse ? NVPlotLibrary::Plotter_Text_ausgeben_invers : NVPlotLibrary::Plotter_Text_ausgeben;
        return Result(output(&bytes, &font, &format.FontHeight, &format.FontWidth, &point.At.X, &point.At.Y,
                             &point.Angle));
    }

    Device device_;
    int32_t number_;
    // Held beside mapping_ because TextPlacement takes the plain offset for its points.
    OutputCoordinates::DeviceOffset calibration_;
    const OutputPass::Options& options_;
    const OutputPass::Hooks& hooks_;
    OutputCoordinates::LabelMapping mapping_;
    int32_t lastSpeed_ = 0;
    int32_t lastUnderline_ = -1;
    int32_t failure_ = 0;
    int32_t refusedCode_ = 0;
    bool sentSinceTurn_ = false; // a text went out since the last pump turn
};

} // namespace

const char* Location(Device device) {
    return device == Device::Engraver ? "EngraveProject.EngraveTexts" : "PlotProject.PlotTexts";
}

bool Run(Device device, int32_t number, OutputCoordinates::DeviceOffset calibration,
         const OutputPass::Options& options, const OutputPass::Hooks& hooks,
         OutputCoordinates::CalibrationSource& source) {
    // Each pass builds a new walk, so speed and underline remembered from an earlier pass suppress
    // nothing.
    return OutputPass::RunWalk(Location(device), device, hooks,
                               [&] { return TextWalk(device, number, calibration, options, hooks, source); });
}

} // namespace MarkingTextPass
