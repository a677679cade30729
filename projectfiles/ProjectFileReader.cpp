// The readers of the three layouts. 5.1 differs from 5.2 only in its segments (no Matching field);
// 5.0 also in its project (a reserved text, a 16-bit LastBasePlate, no pictures), its labels (no
// radial markings, two unused texts at the end) and its markings (no picture, no Inverse).

#include "platform/error/QuotedText.h"
#include "projectfiles/ProjectFileBytes.h"
#include "projectfiles/ProjectFileFormat.h"

#include <algorithm>
#include <limits>

namespace ProjectFile {

namespace {

// The least number of bytes each element takes in the file, to check an array's count against the
// bytes left before it is allocated.
constexpr std::size_t TagPositionSize = 20;
// Four 32-bit edges and a 16-bit frame type: 16 + 2.
constexpr std::size_t ShapeSize = 18;
constexpr std::size_t SeparatorSize = 16;
constexpr std::size_t DrillingSize = 18;
// Four positions (16), the line count (2), four 32-bit values from LinePitch to Alignment (16),
// the byte count of an empty FontName (2), eight 32-bit values from FontHeight to Underline (32),
// Inverse (2) and six plotter and engraving values (24) make 94. A field added to Format or
// FormatFromLineCount changes this sum.
constexpr std::size_t MarkingFormatMinSize = 94;
constexpr std::size_t MarkingPictureSize = 32;
// An empty line still takes the two bytes of its length.
constexpr std::size_t LinesMinSize = 2 * MarkingLineCount;
// HasPicture, the four 16-bit fields of MarkingHead, the rectangle, then format, picture and
// lines.
constexpr std::size_t MarkingMinSize =
    2 + 4 * 2 + 16 + MarkingFormatMinSize + MarkingPictureSize + LinesMinSize;
// Without HasPicture, Inverse and the picture block.
constexpr std::size_t Marking50MinSize = MarkingMinSize - 2 - 2 - MarkingPictureSize;
// The four head fields, sixteen 32-bit numbers from CenterX to EndY, and five value arrays that
// take two bytes each when they have no dimensions. The format lacks the four positions TextX to
// OriginY, hence the 16 taken off.
constexpr std::size_t RadialMarkingMinSize =
    2 + 3 * 2 + 16 * 4 + 5 * 2 + (MarkingFormatMinSize - 16) + LinesMinSize;
// In file order: two names, Left and Top, four 16-bit fields, Radius, five flags, VCount and
// HCount, two pitches, LastTagInUse, six array descriptors and the reserved text, 62 bytes
// together. A minimum set too high would refuse valid files, one set too low only weakens the
// check of the count.
constexpr std::size_t LabelMinSize = 2 + 2 + 8 + 8 + 4 + 10 + 4 + 8 + 2 + 6 * 2 + 2;
// Off go the radial flag, the radial array and the reserved text; the two unused texts at the end
// add 4, which gives 60.
constexpr std::size_t Label50MinSize = LabelMinSize - 2 - 2 - 2 + 4;
constexpr std::size_t EngravingMinSize = 2 + 2 + 4 + 4;
// Names, flags and FixtureID, then two rectangles of four 32-bit edges, the label array's
// descriptor and the engraving: 60 bytes, or 58 without Matching.
constexpr std::size_t SegmentMinSize = 2 + 2 + 2 + 4 + 2 + 2 + 8 * 4 + 2 + EngravingMinSize;
constexpr std::size_t Segment51MinSize = SegmentMinSize - 2;
constexpr std::size_t BasePlateMinSize = 2 + 2 + 4 + 4 + 4 + 2;
constexpr std::size_t StringMinSize = 2;

// The largest position, length or offset a record may hold, in micrometres (about 268 m, far beyond
// any work area or web): the view adds up to four of them to a scroll offset in 32 bits.
constexpr int32_t MaxCoordinate = 1 << 28;
// The largest character cell or width in tenths of a millimetre; the view draws them in micrometres.
constexpr int32_t MaxCharacterSize = MaxCoordinate / 100;

// Walks the record with a single ByteReader whose position moves on with each field. The order of
// the statements in these methods therefore is the file layout: swapping two reads, or skipping
// one, shifts everything after it. A failure leaves as a ProjectFileDamage exception, so no method
// returns a half-read record. The bytes are only viewed and must outlive the reader.
class RecordReader {
public:
    // Reading starts behind the header, but the span is the whole file, so reported offsets count
    // from the file's first byte.
    RecordReader(std::string_view bytes, Version version, int32_t codePage)
        : in_(bytes, HeaderSize, codePage), version_(version) {}

    // Where the next field would start: after Project, the end of the record.
    uint64_t Offset() const { return in_.Offset(); }

    ProjectRecord Project() {
        ProjectRecord project;
        project.Modified = in_.I16();
        project.FileName = in_.Text();
        project.DeviceType = in_.Text();
        if (version_ == Version::V50) {
            in_.Text(); // reserved, unused
            // Kept because the check runs after the base plates are read, when the position has
            // long moved on; the damage is then reported at the index field.
            const uint64_t lastBasePlateAt = in_.Offset();
            project.LastBasePlate = in_.I16();
            project.BasePlates =
                Array<BasePlateRecord>(BasePlateMinSize, "base plates", &RecordReader::BasePlate);
            CheckHasBasePlate(project, lastBasePlateAt);
            return project;
        }
        const uint64_t lastBasePlateAt = in_.Offset();
        project.LastBasePlate = in_.I32();
        const uint64_t lastPictureAt = in_.Offset();
        project.LastPicture = in_.I32();
        project.BasePlates =
            Array<BasePlateRecord>(BasePlateMinSize, "base plates", &RecordReader::BasePlate);
        // Entries beyond LastPicture are refused before they are read: no table holds them.
        const auto pictures = static_cast<std::size_t>(std::max<int64_t>(project.LastPicture, -1) + 1);
        // LastPicture 4 allows up to 5 entries; -1 or less allows none. The sum is formed in 64
        // bits, so the largest 32-bit index does not overflow when 1 is added.
        project.Pictures = Array<std::string>(StringMinSize, "pictures", &RecordReader::Text, pictures);
        CheckHasBasePlate(project, lastBasePlateAt);
        if (version_ == Version::V52) {
            // The old layouts leave these checks to their conversion.
            if (project.LastBasePlate != static_cast<int64_t>(project.BasePlates.size()) - 1)
                in_.Fail(lastBasePlateAt,
                         "LastBasePlate " + std::to_string(project.LastBasePlate) + " does not match the " +
                             std::to_string(project.BasePlates.size()) + " base plates of the file");
            // Together with the limit given to Array this makes the count exact: the limit rules
            // out more than LastPicture + 1 entries, this test rules out fewer.
            if (project.LastPicture < -1 ||
                project.LastPicture >= static_cast<int64_t>(project.Pictures.size()))
                in_.Fail(lastPictureAt, "LastPicture " + std::to_string(project.LastPicture) +
                                            " lies outside the " + std::to_string(project.Pictures.size()) +
                                            " pictures of the file");
        }
        return project;
    }

private:
    // Reads a counted array by calling the given member function once per element. ArrayCount
    // holds the count against the bytes left before reserve allocates: with 620 bytes left, labels
    // of at least 62 bytes can number 10 at most. Elements with longer texts may still run out of
    // bytes later, which fails inside the element's own read.
    template <class T>
    std::vector<T> Array(std::size_t minElementSize, std::string_view what, T (RecordReader::*element)(),
                         std::size_t maxCount = std::numeric_limits<std::size_t>::max()) {
        // The start of the array's descriptor, where a count above maxCount is reported.
        const uint64_t at = in_.Offset();
        const std::size_t count = in_.ArrayCount(minElementSize, what);
        if (count > maxCount)
            in_.Fail(at, std::to_string(count) + " " + std::string(what) + " where at most " +
                             std::to_string(maxCount) + " are declared");
        std::vector<T> items;
        items.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            items.push_back((this->*element)());
        return items;
    }

    // Array takes a member function of RecordReader, so the ByteReader's text needs this wrapper.
    std::string Text() { return in_.Text(); }

    // Every project is drawn on one of its base plates. The endless web is drawn from the first
    // segment of each plate: its first label, unless a strip, steps by its VCount.
    void CheckHasBasePlate(const ProjectRecord& project, uint64_t at) {
        // Tested first and for all three layouts, so the endless checks below have at least one
        // plate to look at.
        if (project.BasePlates.empty())
            in_.Fail(at, "the file holds no base plate");
        if (project.DeviceType != "Printer Endless")
            return;
        for (const BasePlateRecord& plate : project.BasePlates) {
            if (plate.Segments.empty())
                in_.Fail(at, "the endless base plate " + Quoted(plate.BasePlateName) + " holds no segment");
            const SegmentRecord& web = plate.Segments.front();
            // A first segment without an element name needs no label; for the old layouts
            // ConvertSegment empties such a segment anyway.
            if (web.ElementName.empty())
                continue;
            if (web.Labels.empty())
                in_.Fail(at, "the endless element " + Quoted(web.ElementName) + " holds no label");
            const LabelRecord& label = web.Labels.front();
            if (label.LabelType != "Strip" && label.VCount == 0)
                in_.Fail(at, "the endless label " + Quoted(label.LabelName) + " has no tags per column");
        }
    }

    // A 32-bit number that must lie within low .. high.
    int32_t Bounded(int32_t low, int32_t high, std::string_view what) {
        // Taken before the read, which moves the position past the number.
        const uint64_t at = in_.Offset();
        const int32_t value = in_.I32();
        if (value < low || value > high)
            in_.Fail(at, std::string(what) + " " + std::to_string(value) + " lies outside " +
                             std::to_string(low) + " to " + std::to_string(high));
        return value;
    }

    // Serves pitches and the places of radial characters as well as positions, so the message says
    // position for those too.
    int32_t Coordinate() { return Bounded(-MaxCoordinate, MaxCoordinate, "the position"); }
    // Sizes are never negative: a negative cell would turn the drawing inside out.
    int32_t CharacterSize() { return Bounded(0, MaxCharacterSize, "the character size"); }

    // Left, Top, Right and Bottom, in this order, as every rectangle of the file stores them.
    template <class Record> void Rectangle(Record& record) {
        // Four separate statements keep the file order; as arguments of one call their order of
        // evaluation would be left to the compiler.
        record.Left = Coordinate();
        record.Top = Coordinate();
        record.Right = Coordinate();
        record.Bottom = Coordinate();
    }

    BasePlateRecord BasePlate() {
        BasePlateRecord plate;
        plate.BasePlateName = in_.Text();
        plate.Caption = in_.Text();
        plate.ViewX = Coordinate();
        plate.ViewY = Coordinate();
        plate.Zoom = in_.F32();
        // The 5.0 segment has the same minimum as the 5.1 one: their labels differ, but the
        // minimum counts only the descriptor of the label array.
        plate.Segments = Array<SegmentRecord>(version_ == Version::V52 ? SegmentMinSize : Segment51MinSize,
                                              "segments", &RecordReader::Segment);
        return plate;
    }

    // The version shows in two places, the Matching field and the label layout; the rest is common
    // to the three layouts.
    SegmentRecord Segment() {
        SegmentRecord segment;
        segment.ElementName = in_.Text();
        segment.Selected = in_.I16();
        // Older files have no bytes for this field; ConvertSegment sets it to FlagTrue afterwards.
        if (version_ == Version::V52)
            segment.Matching = in_.I16();
        segment.FixtureID = in_.I32();
        segment.UserDefined = in_.I16();
        segment.ManufacturerName = in_.Text();
        Rectangle(segment);
        // Stored like another rectangle, but under field names that Rectangle does not fill.
        segment.VisibleLeft = Coordinate();
        segment.VisibleTop = Coordinate();
        segment.VisibleRight = Coordinate();
        segment.VisibleBottom = Coordinate();
        segment.Labels = version_ == Version::V50
                             ? Array<LabelRecord>(Label50MinSize, "labels", &RecordReader::Label50)
                             : Array<LabelRecord>(LabelMinSize, "labels", &RecordReader::Label);
        segment.Engraving.EngravingMaterial = in_.Text();
        segment.Engraving.ReservedText = in_.Text();
        segment.Engraving.ReservedValue = in_.I32();
        segment.Engraving.FrameImmersionDepth = in_.I32();
        return segment;
    }

    // The fields both label layouts share up to Radius.
    void LabelHead(LabelRecord& label) {
        label.LabelName = in_.Text();
        label.LabelType = in_.Text();
        label.Left = Coordinate();
        label.Top = Coordinate();
        label.HasLayout = in_.I16();
        label.DesignerHighlight = in_.I16();
        label.FrameType = in_.I16();
        label.Orientation = in_.I16();
        label.Radius = in_.I32();
    }

    // The grid follows the component flags, whose number differs between the layouts. That is why
    // it is read apart from LabelHead, with Label and Label50 reading their own flags in between.
    void LabelGrid(LabelRecord& label) {
        label.VCount = in_.I16();
        label.HCount = in_.I16();
        label.VPitch = Coordinate();
        label.HPitch = Coordinate();
        label.LastTagInUse = in_.I16();
    }

    void LabelTail(LabelRecord& label) {
        // Shapes and drillings have the same 18 bytes and share one template, while a separator
        // has no frame type.
        label.Shapes = Array<ShapeRecord>(ShapeSize, "shapes", &RecordReader::FramedRectangle<ShapeRecord>);
        label.Separators = Array<SeparatorRecord>(SeparatorSize, "separators", &RecordReader::Separator);
        label.Drillings =
            Array<DrillingRecord>(DrillingSize, "drillings", &RecordReader::FramedRectangle<DrillingRecord>);
    }

    // The Has flags are stored but do not steer the reading: an array's descriptor follows in the
    // file whatever its flag says, and skipping one for FlagFalse would misread the rest of the
    // label.
    LabelRecord Label() {
        const uint64_t at = in_.Offset();
        LabelRecord label;
        LabelHead(label);
        label.HasMarkings = in_.I16();
        label.HasRadialMarkings = in_.I16();
        label.HasShapes = in_.I16();
        label.HasSeparators = in_.I16();
        label.HasDrillings = in_.I16();
        LabelGrid(label);
        label.TagPositions = Array<TagPosition>(TagPositionSize, "tags", &RecordReader::Tag);
        label.Markings = Array<MarkingRecord>(MarkingMinSize, "markings", &RecordReader::Marking);
        label.RadialMarkings =
            Array<RadialMarkingRecord>(RadialMarkingMinSize, "radial markings", &RecordReader::RadialMarking);
        LabelTail(label);
        label.ReservedText = in_.Text();
        // Needs the tags and the five component arrays, so it comes last; a mismatch concerns the
        // label as a whole and is reported at its start.
        CheckBlocks(label, at);
        return label;
    }

    // Does not call CheckBlocks: ConvertLabel50 first empties the arrays whose flags are off and
    // then makes the same test. Checking here would refuse files that the conversion accepts.
    LabelRecord Label50() {
        LabelRecord label;
        LabelHead(label);
        label.HasMarkings = in_.I16();
        label.HasShapes = in_.I16();
        label.HasSeparators = in_.I16();
        label.HasDrillings = in_.I16();
        LabelGrid(label);
        label.TagPositions = Array<TagPosition>(TagPositionSize, "tags", &RecordReader::Tag);
        label.Markings = Array<MarkingRecord>(Marking50MinSize, "markings", &RecordReader::Marking50);
        LabelTail(label);
        in_.Text(); // two unused texts
        in_.Text();
        return label;
    }

    // With n tags, each component array holds whole blocks of n entries (entry t + n * k is component
    // k of tag t); without tags it holds none.
    void CheckBlocks(const LabelRecord& label, uint64_t at) {
        // With 4 tags, 8 markings form two blocks, and entry 5 = 1 + 4 * 1 is the second marking
        // of tag 1. Six shapes would leave half a block and are refused. The test for zero tags
        // comes before the remainder, which would otherwise divide by zero.
        const std::size_t tags = label.TagPositions.size();
        const std::pair<std::size_t, const char*> components[] = {
            {label.Markings.size(), "markings"},
            {label.RadialMarkings.size(), "radial markings"},
            {label.Shapes.size(), "shapes"},
            {label.Separators.size(), "separators"},
            {label.Drillings.size(), "drillings"}};
        for (const auto& [count, what] : components) {
            if (count != 0 && (tags == 0 || count % tags != 0))
                in_.Fail(at, "the label " + Quoted(label.LabelName) + " holds " + std::to_string(count) +
                                 " " + what + " for its " + std::to_string(tags) + " tags");
        }
    }

    // Two 16-bit flags and a rectangle, the 20 bytes of TagPositionSize.
    TagPosition Tag() {
        TagPosition tag;
        tag.Selected = in_.I16();
        tag.Filled = in_.I16();
        Rectangle(tag);
        return tag;
    }

    // The part of the format that plain and radial markings share, from LineCount to the end.
    // hasInverse is false only for 5.0 markings, which have no bytes for that field.
    template <class Format> void FormatFromLineCount(Format& format, bool hasInverse) {
        const uint64_t lineCountAt = in_.Offset();
        format.LineCount = in_.I16();
        // LineCount later serves as the bound for indexing the marking's lines, of which there are
        // MarkingLineCount, so a larger number must not get past this point.
        if (format.LineCount < 0 || format.LineCount > MarkingLineCount)
            in_.Fail(lineCountAt, "a marking of " + std::to_string(format.LineCount) + " lines, not 0 to " +
                                      std::to_string(MarkingLineCount));
        format.LinePitch = Coordinate();
        // Both layouts hold a 32-bit value here under different member names. The branch not
        // chosen is discarded at compile time, so neither format type needs the other's member.
        if constexpr (std::is_same_v<Format, MarkingFormat>)
            format.Rotation = in_.I32();
        else
            format.Direction = in_.I32();
        format.Margin = in_.I32();
        format.Alignment = in_.I32();
        format.FontName = in_.Text();
        format.FontHeight = CharacterSize();
        format.CellHeight = CharacterSize();
        format.CharWidth = CharacterSize();
        format.FontWidth = CharacterSize();
        format.CharSet = in_.I32();
        format.Bold = in_.I32();
        format.Italic = in_.I32();
        format.Underline = in_.I32();
        // When absent, Inverse keeps the record's default and PlotterPen follows Underline
        // directly.
        if (hasInverse)
            format.Inverse = in_.I16();
        format.PlotterPen = in_.I32();
        format.PlotterSpeed = in_.I32();
        format.EngravingTool = in_.I32();
        format.EngravingSpeed = in_.I32();
        format.RotationSpeed = in_.I32();
        format.ImmersionSpeed = in_.I32();
    }

    // Reads the four positions only plain markings have, then hands over to the shared part.
    MarkingFormat Format(bool hasInverse) {
        MarkingFormat format;
        format.TextX = Coordinate();
        format.TextY = Coordinate();
        format.OriginX = Coordinate();
        format.OriginY = Coordinate();
        FormatFromLineCount(format, hasInverse);
        return format;
    }

    MarkingPicture Picture() {
        MarkingPicture picture;
        picture.PictureIndex = in_.I32();
        picture.PictureFitsHeight = in_.I32();
        picture.PictureAlignment = in_.I32();
        picture.PictureMirrorX = in_.I16();
        picture.PictureMirrorY = in_.I16();
        picture.PictureLeft = in_.I32();
        picture.PictureTop = in_.I32();
        picture.PictureWidth = in_.I32();
        picture.PictureHeight = in_.I32();
        return picture;
    }

    // The file gives no count of lines: a marking holds MarkingLineCount strings whatever its
    // LineCount says, and unused ones must be read too. The bytes stay unconverted, so a line's
    // size is its length in code page bytes, which CheckCharacterPlaces relies on.
    void Lines(MarkingLines& lines) {
        for (auto& line : lines)
            line = in_.Bytes();
    }

    // The fields every marking layout begins with.
    template <class Marking> void MarkingHead(Marking& marking) {
        marking.MarkingNo = in_.I16();
        marking.Selected = in_.I16();
        marking.Filled = in_.I16();
        marking.Matching = in_.I16();
    }

    MarkingRecord Marking() {
        MarkingRecord marking;
        MarkingHead(marking);
        marking.HasPicture = in_.I16();
        Rectangle(marking);
        marking.Format = Format(true);
        marking.Picture = Picture();
        Lines(marking.Lines);
        return marking;
    }

    // HasPicture, the picture and Inverse have no bytes in this layout and keep the defaults of a
    // fresh record.
    MarkingRecord Marking50() {
        MarkingRecord marking;
        MarkingHead(marking);
        Rectangle(marking);
        marking.Format = Format(false);
        Lines(marking.Lines);
        return marking;
    }

    // The first index runs fastest in the file, so the outer loop goes over characters. For 2
    // lines of 3 characters the values arrive as (0,0), (1,0), (0,1), (1,1), (0,2), (1,2);
    // exchanging the loops would scatter the places.
    DynamicArray2D<int32_t> Values(std::string_view what) {
        const Extents2D extents = in_.ValueArrayExtents(what);
        DynamicArray2D<int32_t> values;
        values.Resize(extents.lines, extents.characters);
        for (int32_t c = 0; c < extents.characters; ++c)
            for (int32_t l = 0; l < extents.lines; ++l)
                values(l, c) = Coordinate();
        return values;
    }

    RadialMarkingRecord RadialMarking() {
        const uint64_t at = in_.Offset();
        RadialMarkingRecord marking;
        MarkingHead(marking);
        marking.CenterX = Coordinate();
        marking.CenterY = Coordinate();
        marking.DegreesBegin = in_.I32();
        marking.DegreesEnd = in_.I32();
        marking.InnerLeft = Coordinate();
        marking.InnerTop = Coordinate();
        marking.InnerRight = Coordinate();
        marking.InnerBottom = Coordinate();
        marking.OuterLeft = Coordinate();
        marking.OuterTop = Coordinate();
        marking.OuterRight = Coordinate();
        marking.OuterBottom = Coordinate();
        marking.StartX = Coordinate();
        marking.StartY = Coordinate();
        marking.EndX = Coordinate();
        marking.EndY = Coordinate();
        // The value arrays precede both LineCount and the texts, so whether they are large enough
        // can be judged only once the whole marking is read.
        marking.Format.ValueList1 = Values("values");
        marking.Format.ValueList2 = Values("values");
        marking.Format.ValueList3 = Values("values");
        marking.Format.ValueList4 = Values("values");
        marking.Format.ValueList5 = Values("values");
        // Radial markings are read only in 5.1 and 5.2, whose formats hold Inverse.
        FormatFromLineCount(marking.Format, true);
        Lines(marking.Lines);
        CheckCharacterPlaces(marking, at);
        return marking;
    }

    // A radial marking's characters are drawn at the places its value arrays hold, one per character
    // of every line it shows.
    void CheckCharacterPlaces(const RadialMarkingRecord& marking, uint64_t at) {
        // Looks at the first LineCount lines only; texts beyond them are not shown and need no
        // places. If LineCount is 2 and the second line has 3 bytes, each of the five arrays must
        // have at least 2 lines and 3 characters. An empty line passes even when the arrays are
        // empty. Larger arrays are accepted.
        const RadialMarkingFormat& format = marking.Format;
        for (int32_t i = 0; i < format.LineCount; ++i) {
            const auto length = static_cast<int32_t>(marking.Lines.at(static_cast<size_t>(i)).size());
            for (const auto* values : {&format.ValueList1, &format.ValueList2, &format.ValueList3,
                                       &format.ValueList4, &format.ValueList5}) {
                if (length > 0 && (values->Lines() <= i || values->Characters() < length))
                    in_.Fail(at, "line " + std::to_string(i + 1) + " of a radial marking has " +
                                     std::to_string(length) + " characters but " +
                                     std::to_string(values->Lines()) + " x " +
                                     std::to_string(values->Characters()) + " places");
            }
        }
    }

    // A shape or a drilling: its rectangle and its frame type.
    template <class Record> Record FramedRectangle() {
        // The record type is a template argument, so each use gives Array a plain member function
        // that returns the right type.
        Record record;
        Rectangle(record);
        record.FrameType = in_.I16();
        return record;
    }

    SeparatorRecord Separator() {
        SeparatorRecord separator;
        Rectangle(separator);
        return separator;
    }

    // Holds the only read position, which the nested calls share.
    ByteReader in_;
    // Consulted in Project, BasePlate and Segment; from the labels down, the choice of member
    // function carries the layout.
    Version version_;
};

} // namespace

// A file shorter than the header gives a shorter piece, which equals none of the three 28-byte
// headers, so no length test is needed.
std::optional<Version> VersionOfHeader(std::string_view fileBytes) {
    const std::string_view header = fileBytes.substr(0, HeaderSize);
    if (header == Header52)
        return Version::V52;
    if (header == Header51)
        return Version::V51;
    if (header == Header50)
        return Version::V50;
    return std::nullopt;
}

ReadOutcome Read(std::string_view fileBytes, int32_t codePage) {
    ReadOutcome outcome;
    const auto version = VersionOfHeader(fileBytes);
    if (!version) {
        outcome.damage = Damage{0, "the file does not begin with a project file header"};
        return outcome;
    }
    // Set before reading starts, so the caller learns the version even of a damaged file.
    outcome.version = *version;
    // Damage anywhere in the record arrives here as one exception and becomes a value in the
    // outcome. Other exceptions, such as a failed allocation, pass through to the caller.
    try {
        RecordReader reader(fileBytes, *version, codePage);
        outcome.project = reader.Project();
        // Reached only when the whole record was read; after damage recordEnd stays 0 and marks no
        // position.
        outcome.recordEnd = reader.Offset();
    } catch (const ProjectFileDamage& damage) {
        // With damage reported the project is an empty record, so callers must look at damage
        // before they use it.
        outcome.project = {};
        outcome.damage = Damage{damage.offset, damage.what()};
    }
    return outcome;
}

} // namespace ProjectFile
