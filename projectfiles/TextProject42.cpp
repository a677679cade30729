/*
 * Converts a text project into a ProjectRecord by taking its values strictly in file order.
 * Convert starts one Walk; Run reads the base plates, Segment the element and labels of each
 * catalogue row, and Formats the format lines behind the last segment, which ApplyFormats then
 * copies into the markings. Answers supplies what the file does not carry, such as segment rows,
 * fixtures and font metrics, and hears of each step passed over. A read added, dropped or moved
 * shifts the values after it. The end of the file ends the conversion.
 */
#include "projectfiles/TextProject42.h"

#include "data/CheckedMath.h"
#include "model/ProjectOpenSave.h"
#include "model/TagMarkingFormat.h"
#include "platform/error/QuotedText.h"
#include "projectfiles/ExchangeValueReader.h"

#include <cmath>
#include <functional>

namespace TextProject42 {

namespace {

using CheckedMath::Add;
using CheckedMath::Mul;
using CheckedMath::Sub;
using ExchangeFile::ValueError;
using ExchangeFile::ValueReader;

// The most entries one label's arrays take (tags, markings, separators).
constexpr std::size_t MaxLabelEntries = 32767;
// The values of a base plate's own line and of a format line: the fewest bytes they take.
constexpr std::size_t BasePlateValues = 6;
// Formats reads 40 values for each entry: 11 first, the 17 numbered 12 to 28, then 12 more.
constexpr std::size_t FormatValues = 40;
// A strip group narrower than this holds no markings, only separators.
constexpr int32_t MinMarkedPitch = 1600;
// How far a strip marking keeps from the group's edges and from the tag's top and bottom.
constexpr int32_t StripInset = 300;
// The margin value of a format line counts this much more than the margin.
constexpr int32_t MarginOffset = 300;

// One format line of the current base plate. The entry also remembers the text origin once
// ApplyFormat has placed it, and blockWidth is kept beside the format because placing the origin
// needs it.
struct FormatEntry {
    MarkingFormat format;
    int32_t blockWidth = 0;
};

// Holds the state of one conversion and borrows the reader, the project and the answers, which
// must outlive it. The project is filled in place, so after a result other than Converted it may
// hold just a part.
class Walk {
public:
    Walk(ValueReader& reader, ProjectRecord& project, Answers& answers)
        : reader_(reader), project_(project), answers_(answers) {}

    Outcome Run(const std::string& path, float defaultZoom);

private:
    // Runs one step; a failure other than the end of the file is heard of and passed over. False
    // when the step was skipped.
    bool Step(const std::function<void()>& step) {
        // Taken before the step runs, because a general exception carries no line of its own,
        // while a ValueError does.
        const int32_t line = reader_.Line();
        try {
            step();
            return true;
        } catch (const ValueError& error) {
            // The end of the file has to leave the step: passed over like other failures, it would
            // come again at each read that follows.
            if (error.AtEnd())
                throw;
            answers_.Skipped(error.line, error.what());
        } catch (const std::exception& error) {
            answers_.Skipped(line, error.what());
        }
        return false;
    }
    // Picks the reader's method by the type of the field, with text for whatever is not a number
    // or a truth value. The field is assigned after the value has been read, so a failed read
    // leaves it as it was; callers rely on this and set their defaults first.
    template <class T> void Read(T& field) {
        Step([&] {
            if constexpr (std::is_same_v<T, int16_t>)
                field = reader_.Int16();
            else if constexpr (std::is_same_v<T, int32_t>)
                field = reader_.Int32();
            else if constexpr (std::is_same_v<T, bool>)
                field = reader_.Truth();
            else
                field = reader_.Text();
        });
    }
    void Any() {
        Step([&] { reader_.Any(); });
    }
    // Not wrapped in a Step, so a missing line ends the conversion.
    void SkipLine() {
        if (reader_.AtEnd())
            reader_.Fail(ExchangeFile::ErrInputPastEnd, "the file ends where a line is expected");
        reader_.SkipLine();
    }
    // A count of repetitions that each take at least bytesEach bytes of the file: the end of the file
    // when the rest cannot hold them.
    std::size_t Repetitions(int32_t count, std::size_t bytesEach) {
        // A zero or negative count means no repetitions and is no failure.
        if (count <= 0)
            return 0;
        // Checked before callers allocate by the count, so a wild number cannot claim huge memory.
        // With 100 bytes left and 40 each, 100 / 40 + 1 = 3 repetitions pass and 4 fail; the extra
        // one allows for a shorter last entry.
        if (static_cast<std::size_t>(count) > reader_.BytesLeft() / bytesEach + 1)
            reader_.Fail(ExchangeFile::ErrInputPastEnd,
                         "the count " + std::to_string(count) + " is more than the rest of the file holds");
        return static_cast<std::size_t>(count);
    }
    // MarkingNo holds the number of a format line from here on, until ApplyFormat swaps it for the
    // format itself. Each text line is a step of its own, so an unreadable one does not cost the
    // others.
    void ReadMarkingLine(MarkingRecord& marking) {
        Read(marking.MarkingNo);
        for (auto& line : marking.Lines)
            Step([&] {
                line = reader_.Bytes();
                outcome_.cuts.Bound(line, [&] {
                    return project::CutPlace{{"msgCutLine", std::to_string(reader_.Line())}};
                });
            });
    }
    void ReadMarkingLine(LabelRecord& label, std::size_t index) {
        if (index < label.Markings.size()) {
            ReadMarkingLine(label.Markings[index]);
            return;
        }
        // The values are read into a record that is thrown away, so that the reader still moves
        // past them and the next read starts at the right place.
        MarkingRecord ignored;
        ReadMarkingLine(ignored);
        answers_.Skipped(reader_.Line(),
                         "the label " + label.LabelName + " has no marking " + std::to_string(index));
    }

    bool Segment(int32_t plateIndex, const SegmentRow& row, const std::string& plateName);
    void PlainLabels(int32_t plateIndex, SegmentRecord& segment);
    void StripLabels(SegmentRecord& segment, int32_t tagTotal);
    void Formats(int32_t count);
    void ApplyFormats(BasePlateRecord& plate);
    void ApplyFormat(MarkingRecord& marking, int32_t width, int32_t height, bool unlessKnown);

    ValueReader& reader_;
    ProjectRecord& project_;
    Answers& answers_;
    std::vector<FormatEntry> formats_;
    Outcome outcome_;
};

// The values ahead of a strip group's lines, in file order. The zeros and the empty spec stand
// until a header has been read in full.
struct GroupHeader {
    int32_t count = 0;
    std::string spec;
    int32_t group = 0;
    int32_t pitch = 0;
};

Outcome Walk::Run(const std::string& path, float defaultZoom) {
    // Read outside a Step: a header that cannot be read fails the conversion, while one that reads
    // differently gives NotTextProject.
    if (reader_.Text() != Header) {
        outcome_.result = Outcome::Result::NotTextProject;
        return outcome_;
    }
    int32_t deviceCode = 0;
    int32_t plateCount = 0;
    Any();
    Read(deviceCode);
    Read(plateCount);
    project_.Modified = FlagTrue;
    project_.FileName = project::ConvertedProjectName(path);
    project_.DeviceType = DeviceTypeOfCode(deviceCode);
    // A count that cannot be read stays 0 and gives a project without base plates; LastBasePlate
    // is then -1.
    project_.BasePlates.assign(Repetitions(plateCount, BasePlateValues), BasePlateRecord());
    project_.LastBasePlate = static_cast<int32_t>(project_.BasePlates.size()) - 1;
    project_.LastPicture = -1;
    project_.Pictures.clear();
    for (std::size_t p = 0; p < project_.BasePlates.size(); ++p) {
        BasePlateRecord& plate = project_.BasePlates[p];
        int32_t formatCount = 0;
        Read(plate.BasePlateName);
        Read(plate.Caption);
        Any();
        Any();
        Any();
        Read(formatCount);
        // Changed before the catalogue is asked, so that the rows are looked up under the new
        // name.
        if (plate.BasePlateName == "TP endless Tags")
            plate.BasePlateName = "TP endless";
        // The catalogue decides how many segments are read, as the walk takes no such count from
        // the file. Without rows there is no telling which values come next, so the conversion
        // stops and names the base plate.
        const std::vector<SegmentRow> rows = answers_.Segments(plate.BasePlateName);
        if (rows.empty()) {
            outcome_.result = Outcome::Result::UnknownBasePlate;
            outcome_.name = plate.BasePlateName;
            return outcome_;
        }
        plate.ViewX = 0;
        plate.ViewY = 0;
        plate.Zoom = defaultZoom;
        plate.Segments.assign(rows.size(), SegmentRecord());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (!Segment(static_cast<int32_t>(p), rows[r], plate.BasePlateName))
                return outcome_;
            // The format lines follow the last segment's values, so they are read there and not
            // after the loop over the base plates. By then the markings they apply to are in
            // place.
            if (r + 1 == rows.size() && formatCount >= 1) {
                Formats(formatCount);
                ApplyFormats(plate);
            }
        }
    }
    outcome_.result = Outcome::Result::Converted;
    return outcome_;
}

bool Walk::Segment(int32_t plateIndex, const SegmentRow& row, const std::string& plateName) {
    BasePlateRecord& plate = project_.BasePlates[static_cast<std::size_t>(plateIndex)];
    const int32_t index = row.Segment - 1;
    // Takes the values of a row whose number is outside the base plate, so the reading can go on.
    // That works for an empty slot; a named element there ends the conversion below.
    SegmentRecord outside;
    const bool inside = index >= 0 && static_cast<std::size_t>(index) < plate.Segments.size();
    if (!inside)
        answers_.Skipped(reader_.Line(), "the catalogue's segment " + std::to_string(row.Segment) + " of " +
                                             Quoted(plateName) + " is outside its segment count");
    SegmentRecord& segment = inside ? plate.Segments[static_cast<std::size_t>(index)] : outside;
    // A sum that overflows ends this step, and the edges after it keep their former values.
    Step([&] {
        segment.Matching = FlagTrue;
        segment.Left = row.Left;
        segment.Top = row.Top;
        segment.Right = Add(row.Left, row.Width);
        segment.Bottom = Add(row.Top, row.Height);
        segment.VisibleLeft = row.VisibleLeft;
        segment.VisibleTop = row.VisibleTop;
        segment.VisibleRight = Add(row.VisibleLeft, row.VisibleWidth);
        segment.VisibleBottom = Add(row.VisibleTop, row.VisibleHeight);
    });
    std::string name;
    bool user = false;
    int32_t tagTotal = 0;
    Read(name);
    Read(user);
    Read(tagTotal);
    if (name.empty()) {
        segment.ElementName.clear();
        segment.FixtureID = 0;
        segment.UserDefined = FlagFalse;
        segment.ManufacturerName.clear();
    } else {
        int32_t fixture = 0;
        std::string manufacturer;
        if (user) {
            fixture =
                answers_.UserFixture(project_.DeviceType, "DIN A3 " + std::to_string(index) + "fach", name);
            manufacturer = answers_.UserManufacturer();
        } else {
            // The new name has to be settled first, since the fixture, the manufacturer and
            // AddElement are all asked with it.
            if (const std::string renamed = answers_.NewElementName(name); !renamed.empty())
                name = renamed;
            fixture = answers_.CatalogueFixture(project_.DeviceType, plateName, name);
            manufacturer = answers_.Manufacturer(name);
        }
        // Comes before the labels are read, because the first label's type tells which of two
        // layouts follows in the file. An element that cannot be placed therefore ends the
        // conversion, with its name in the outcome.
        if (!inside || !answers_.AddElement(project_, plateIndex, index, name, fixture, user, manufacturer)) {
            outcome_.result = user ? Outcome::Result::UnplacedUser : Outcome::Result::UnplacedElement;
            outcome_.name = name;
            return false;
        }
        if (!segment.Labels.empty() && segment.Labels[0].LabelType == "Strip")
            StripLabels(segment, tagTotal);
        else
            PlainLabels(plateIndex, segment);
    }
    // One more value closes each segment, for an empty slot too.
    Any();
    return true;
}

// Reads for each label a count, the rest of that line, and then as many marking lines as the count
// says. The labels come from the element placed before, not from the file.
void Walk::PlainLabels(int32_t plateIndex, SegmentRecord& segment) {
    for (std::size_t l = 0; l < segment.Labels.size(); ++l) {
        int32_t count = 0;
        Read(count);
        SkipLine();
        const std::size_t markings = Repetitions(count, 1);
        // An endless label grows to the count in the file; other types keep the markings they
        // have. A refused growth is passed over, and the loop below then skips the lines that find
        // no marking.
        if (segment.Labels[l].LabelType == "Endless" && markings > segment.Labels[l].Markings.size())
            Step([&] {
                if (markings > MaxLabelEntries)
                    throw AppError(ErrOverflow, "an endless label of " + std::to_string(markings) + " tags");
                answers_.AddEndlessTags(project_, plateIndex, count);
            });
        // The growth may have rebuilt the segment's labels.
        LabelRecord& label = segment.Labels.at(l);
        // Lines beyond the label's markings are skipped but still used up, so that the next
        // label's count is read from its own line.
        for (std::size_t k = 0; k < markings; ++k) {
            if (k < label.Markings.size())
                ReadMarkingLine(label.Markings[k]);
            else
                SkipLine();
        }
    }
}

// Reads the groups of a strip, each a header with its lines behind it. One header is always read
// ahead: its group number tells whether it still belongs to the current label. tagsRead adds up
// the counts, and once it reaches tagTotal no further header is expected.
void Walk::StripLabels(SegmentRecord& segment, int32_t tagTotal) {
    GroupHeader header;
    int64_t tagsRead = 0;
    // A header that cannot be read leaves the group as it was: false ends the strip's repetition.
    const auto readHeader = [&] {
        return Step([&] {
            // Filled apart from header and copied when complete, so a failure halfway does not mix
            // two groups.
            GroupHeader next;
            next.count = reader_.Int32();
            next.spec = reader_.Text();
            next.group = reader_.Int32();
            next.pitch = reader_.Int32();
            reader_.Any();
            header = next;
            // A negative count adds nothing, and the 64-bit sum has room for many 32-bit counts.
            tagsRead += std::max(next.count, 0);
        });
    };
    readHeader();
    for (LabelRecord& label : segment.Labels) {
        const int32_t group = header.group;
        // Without a "$" in its spec the strip keeps the markings it has: one line goes into
        // marking 0, and the next header is read for the next label.
        if (header.spec.find('$') == std::string::npos) {
            ReadMarkingLine(label, 0);
            if (tagsRead < tagTotal)
                readHeader();
            continue;
        }
        label.HasMarkings = FlagFalse;
        label.HasSeparators = FlagFalse;
        label.Markings.clear();
        label.Separators.clear();
        // Headers with the same group number extend the same label. A different number ends the
        // loop with that header already read, ready for the next label.
        while (header.group == group) {
            const std::size_t count = Repetitions(header.count, 1);
            // Both conditions are tested before anything is added, so a group that is refused
            // leaves no separators behind.
            if (!Step([&] {
                    if (label.TagPositions.empty())
                        throw AppError(ErrSubscriptOutOfRange,
                                       "the strip " + label.LabelName + " has no tag");
                    if (label.Separators.size() + count > MaxLabelEntries)
                        throw AppError(ErrOverflow, "the strip " + label.LabelName + " would get more than " +
                                                        std::to_string(MaxLabelEntries) + " separators");
                }))
                break;
            const TagPosition& tag = label.TagPositions[0];
            // A further group starts where the last one ended. With the tag at 1000, a count of 2
            // and a pitch of 2000, the separators stand at 3000 and 5000, and the next group
            // starts from 5000. It is taken before the loop adds new separators.
            const int32_t x0 = label.Separators.empty() ? tag.Left : label.Separators.back().Left;
            Step([&] {
                for (std::size_t i = 1; i <= count; ++i) {
                    SeparatorRecord separator;
                    separator.Left = separator.Right = Add(x0, Mul(static_cast<int32_t>(i), header.pitch));
                    separator.Top = tag.Top;
                    separator.Bottom = tag.Bottom;
                    label.Separators.push_back(separator);
                }
            });
            label.HasSeparators = FlagTrue;
            // A narrow group gets no markings, yet its lines are in the file and have to be used
            // up.
            if (header.pitch < MinMarkedPitch) {
                for (std::size_t i = 0; i < count; ++i)
                    SkipLine();
            } else {
                label.HasMarkings = FlagTrue;
                for (std::size_t i = 0; i < count; ++i) {
                    // Added before its edges are worked out, so the line read below has a marking
                    // to go to even when a sum overflows.
                    MarkingRecord& marking = label.Markings.emplace_back();
                    marking.Matching = FlagTrue;
                    Step([&] {
                        // With x0 at 1000 and a pitch of 2000, marking i = 1 gets Left 3300 and
                        // Right 3300 + 2000 - 600 = 4700, which is 300 inside its separators at
                        // 3000 and 5000. The smallest marked pitch of 1600 leaves a width of 1000.
                        marking.Left = Add(Add(x0, Mul(static_cast<int32_t>(i), header.pitch)), StripInset);
                        marking.Right = Sub(Add(marking.Left, header.pitch), 2 * StripInset);
                        marking.Top = Add(tag.Top, StripInset);
                        marking.Bottom = Sub(tag.Bottom, StripInset);
                    });
                    ReadMarkingLine(marking);
                }
            }
            // The total is tested first: reading a header past the last group would take values
            // that belong to what follows the strip.
            if (tagsRead >= tagTotal || !readHeader())
                break;
        }
    }
}

// Reads the format lines of one base plate, replacing those of the plate before, and derives the
// sizes from the font's metrics. The entries keep file order, since a marking names its format by
// position.
void Walk::Formats(int32_t count) {
    formats_.assign(Repetitions(count, FormatValues), FormatEntry());
    std::string lastFont;
    FontMetrics font;
    for (FormatEntry& entry : formats_) {
        MarkingFormat& f = entry.format;
        int32_t heightTop = 0;
        int32_t lineDistance = 0;
        int32_t heightBase = 0;
        int32_t margin = 0;
        std::string pen;
        std::string tool;
        Any();
        Read(f.FontName);
        Read(heightTop);
        Any();
        Read(f.FontWidth);
        Read(f.Rotation);
        Read(f.Alignment);
        Any();
        Any();
        Read(lineDistance);
        Read(f.LineCount);
        // The 17 values numbered 12 to 28 are read and dropped.
        for (int i = 12; i <= 28; ++i)
            Any();
        Read(pen);
        Read(f.PlotterSpeed);
        Read(heightBase);
        Read(margin);
        Read(f.Bold);
        Read(f.Italic);
        Read(f.Underline);
        Read(f.CharSet);
        Read(tool);
        Read(f.EngravingSpeed);
        Read(f.RotationSpeed);
        Read(f.ImmersionSpeed);
        // The metrics are asked for again just when the name differs from the line before, so a
        // run of lines in one font asks once.
        if (f.FontName != lastFont) {
            lastFont = f.FontName;
            font = answers_.Font(f.FontName);
        }
        // The order matters: the cell height, character width and line pitch build on FontHeight,
        // and the block width on CharWidth. Each is a step of its own, so one that fails keeps its
        // former value and the rest are still worked out.
        Step([&] { f.FontHeight = Sub(heightTop, heightBase); });
        Step([&] {
            if (font.CapitalHeight == 0)
                throw AppError(ErrDivisionByZero,
                               "the font " + Quoted(f.FontName) + " has no capital height");
            f.CellHeight = CheckedMath::Floor(f.FontHeight * font.FontHeightFactor / font.CapitalHeight);
        });
        Step([&] {
            // The cast makes the whole product a double, so it cannot overflow an integer on the
            // way. A FontHeight of 300 with widths of 80 and 100 gives 2400000 / 10000 = 240.
            f.CharWidth = CheckedMath::Floor(static_cast<double>(f.FontHeight) * font.FontWidth *
                                             f.FontWidth / 10000.0);
        });
        // A FontHeight of 300 and a line distance of 50 give (300 + 50) * 100 = 35000.
        Step([&] { f.LinePitch = Mul(Add(f.FontHeight, lineDistance), 100); });
        // A value of 450 gives a margin of 150; 300 or less gives 0, so the margin does not turn
        // negative.
        Step([&] { f.Margin = margin <= MarginOffset ? 0 : Sub(margin, MarginOffset); });
        Step([&] { entry.blockWidth = Mul(f.CharWidth, font.CharDistance); });
        f.PlotterPen = answers_.PenPosition(pen);
        f.EngravingTool = answers_.ToolPosition(tool);
    }
}

// Copies the format that MarkingNo names into the marking. The number counts from 1, so 0 or one
// past the list is reported and the marking stays as it was.
void Walk::ApplyFormat(MarkingRecord& marking, int32_t width, int32_t height, bool unlessKnown) {
    Step([&] {
        if (marking.MarkingNo < 1 || static_cast<std::size_t>(marking.MarkingNo) > formats_.size())
            throw AppError(ErrSubscriptOutOfRange, "the format " + std::to_string(marking.MarkingNo) +
                                                       " is not one of the base plate's " +
                                                       std::to_string(formats_.size()));
        FormatEntry& entry = formats_[static_cast<std::size_t>(marking.MarkingNo - 1)];
        // An origin of 0, 0 counts as not yet placed.
        const bool known = entry.format.TextX != 0 || entry.format.TextY != 0;
        // The origin is placed in the shared entry, not in the marking, so later markings with the
        // same number can take it over when unlessKnown is set.
        if (!(unlessKnown && known))
            TagMarking::PlaceTextOrigin(entry.format, width, height, entry.blockWidth);
        marking.Format = entry.format;
        // Cleared after the copy, as the number has done its work and the format now stands in the
        // marking itself.
        marking.MarkingNo = 0;
        marking.Filled = FlagTrue;
    });
}

// Runs after Formats and after the base plate's segments have been read. The first marking gives
// the size for its whole label, except that a strip measures the width of each marking.
void Walk::ApplyFormats(BasePlateRecord& plate) {
    for (SegmentRecord& segment : plate.Segments) {
        if (segment.ElementName.empty())
            continue;
        for (LabelRecord& label : segment.Labels) {
            if (label.Markings.empty())
                continue;
            const MarkingRecord& first = label.Markings[0];
            int32_t width = 0;
            int32_t height = 0;
            // A size that overflows skips the whole label, since no origin could be placed with
            // it.
            if (!Step([&] {
                    width = Sub(first.Right, first.Left);
                    height = Sub(first.Bottom, first.Top);
                }))
                continue;
            if (label.LabelType != "Strip") {
                for (MarkingRecord& marking : label.Markings)
                    if (marking.MarkingNo > 0)
                        ApplyFormat(marking, width, height, true);
                continue;
            }
            if (!IsSet(label.HasMarkings))
                continue;
            // A strip's format is placed again whenever the marking width changes.
            int32_t lastWidth = 0;
            for (MarkingRecord& marking : label.Markings) {
                if (marking.MarkingNo < 1)
                    continue;
                int32_t markingWidth = 0;
                if (!Step([&] { markingWidth = Sub(marking.Right, marking.Left); }))
                    continue;
                // With widths of 1400, 1400 and 2400 the first marking places the origin, the
                // second keeps it and the third places it again.
                const bool sameWidth = markingWidth == lastWidth;
                lastWidth = markingWidth;
                ApplyFormat(marking, markingWidth, height, sameWidth);
            }
        }
    }
}

} // namespace

// An unknown code gives an empty name, and so does a code that could not be read, as Run leaves it
// at 0.
std::string DeviceTypeOfCode(int32_t code) {
    switch (code) {
    case 1:
        return "Plotter A3";
    case 2:
        return "Plotter A4";
    case 128:
        return "Engraver A3";
    case 129:
        return "Engraver A4";
    case 256:
        return "Printer Endless";
    case 512:
        return "Printer A4";
    default:
        return {};
    }
}

// Turns an exception that leaves the walk, such as the end of the file, into a Failed outcome.
// That outcome is a new one, so what the walk had gathered in its own is dropped.
Outcome Convert(std::string_view bytes, int32_t codePage, const std::string& path, float defaultZoom,
                ProjectRecord& project, Answers& answers) {
    ValueReader reader(bytes, codePage);
    Walk walk(reader, project, answers);
    try {
        return walk.Run(path, defaultZoom);
    } catch (const std::exception& error) {
        Outcome outcome;
        outcome.result = Outcome::Result::Failed;
        outcome.failure = ExchangeFile::FailureOf("FileAccess.ConvertProjectFileNvp", error);
        return outcome;
    }
}

} // namespace TextProject42
