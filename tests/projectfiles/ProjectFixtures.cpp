/*
 * Builds the sample projects the codec tests write and read back, from the inside out: markings go
 * into labels, labels into segments, segments into base plates. Values are computed from tag,
 * marking or segment numbers, so records mixed up or read in the wrong order differ from the
 * expected ones. The byte-level tests look for some of these values in the written file, so a
 * change here can break them.
 */
#include "tests/projectfiles/ProjectFixtures.h"

namespace Fixtures {

namespace {

// Each place gets first + 10 * l + c, so exchanged indexes show: with first 0, place (1, 2) holds
// 12 and (0, 2) holds 2. With 0 characters the loops do nothing, but the line count stays.
DynamicArray2D<int32_t> Values(int32_t lines, int32_t characters, int32_t first) {
    DynamicArray2D<int32_t> values;
    values.Resize(lines, characters);
    for (int32_t c = 0; c < characters; ++c)
        for (int32_t l = 0; l < lines; ++l)
            values(l, c) = first + 10 * l + c;
    return values;
}

// Tags lie 10000 apart and a tag's markings 3000 apart: tag 1, number 1 spans 11000 to 20000
// across and 5000 to 7500 down. Rotation goes through 0, 900, 1800 and 2700 and starts again at
// tag 4.
MarkingRecord MakeMarking(int tag, int number) {
    MarkingRecord marking;
    marking.MarkingNo = static_cast<int16_t>(number);
    marking.Filled = number == 0 ? FlagTrue : FlagFalse;
    marking.Left = 1000 + tag * 10000;
    marking.Top = 2000 + number * 3000;
    marking.Right = marking.Left + 9000;
    marking.Bottom = marking.Top + 2500;
    marking.Format.TextX = 100;
    marking.Format.TextY = -200;
    marking.Format.LineCount = 1;
    marking.Format.LinePitch = 3500;
    marking.Format.Rotation = 900 * (tag % 4);
    marking.Format.Alignment = 6;
    marking.Format.FontName = "Hershey Simplex";
    marking.Format.FontHeight = 25;
    marking.Format.CellHeight = 36;
    marking.Format.CharWidth = 20;
    marking.Format.FontWidth = 100;
    marking.Format.CharSet = 1;
    marking.Format.Inverse = tag % 2 == 0 ? FlagTrue : FlagFalse;
    marking.Format.PlotterPen = 1;
    marking.Format.ImmersionSpeed = 7;
    // The last two bytes are above 0x7F, which shows whether lines are stored unconverted. For tag
    // 0 the line has four bytes.
    marking.Lines[0] = "X" + std::to_string(tag) + "\xB0\xFF";
    // The fifth line is filled although LineCount is 1, so a codec that stored just the shown
    // lines would lose it.
    marking.Lines[4] = "last";
    return marking;
}

RadialMarkingRecord MakeRadialMarking(int tag, int number) {
    RadialMarkingRecord marking;
    marking.MarkingNo = static_cast<int16_t>(number);
    marking.Filled = FlagTrue;
    marking.CenterX = 5000 + tag;
    marking.CenterY = 6000;
    marking.DegreesBegin = 45;
    marking.DegreesEnd = 315;
    marking.OuterRight = 9000;
    marking.StartX = -3;
    // The arrays cover three shapes: 2 x 3 with values that differ by tag, 3 x 0 and 1 x 1. The
    // third and fourth keep their defaults.
    marking.Format.ValueList1 = Values(2, 3, tag);
    marking.Format.ValueList2 = Values(3, 0, 0);
    marking.Format.ValueList5 = Values(1, 1, -1);
    // The lines are stored but not shown: the arrays hold no place for their characters.
    marking.Format.LineCount = 0;
    marking.Format.Direction = 1;
    marking.Format.FontName = "Hershey Duplex";
    marking.Format.FontHeight = 30;
    marking.Lines[0] = "ring";
    marking.Lines[1] = "\x80uro";
    return marking;
}

// Segments are 90000 wide and start 100000 apart, so index 1 spans 100000 to 190000. The visible
// area is 1 smaller on each side, which keeps the two rectangles distinct.
SegmentRecord MakeSegment(const std::string& element, int index) {
    SegmentRecord segment;
    segment.ElementName = element;
    segment.Matching = index % 2 == 0 ? FlagTrue : FlagFalse;
    segment.FixtureID = 4000 + index;
    segment.ManufacturerName = "Kelvara";
    segment.Left = index * 100000;
    segment.Top = 2000;
    segment.Right = segment.Left + 90000;
    segment.Bottom = 52000;
    segment.VisibleLeft = segment.Left + 1;
    segment.VisibleTop = segment.Top + 1;
    segment.VisibleRight = segment.Right - 1;
    segment.VisibleBottom = segment.Bottom - 1;
    segment.Engraving.EngravingMaterial = "material02";
    segment.Engraving.FrameImmersionDepth = 150;
    return segment;
}

} // namespace

// The count of tags drives everything else: one row of tags, and for each marking number one
// marking per tag. It must fit in 16 bits, as HCount and LastTagInUse do.
LabelRecord MakeLabel(const std::string& type, int tags, int markingsPerTag, int radialPerTag,
                      bool withComponents) {
    LabelRecord label;
    label.LabelName = type + " label";
    label.LabelType = type;
    label.Left = 500;
    label.Top = 700;
    label.FrameType = 2;
    label.Orientation = 1;
    label.Radius = 1000;
    label.VCount = 1;
    label.HCount = static_cast<int16_t>(tags);
    label.HPitch = 10000;
    label.LastTagInUse = static_cast<int16_t>(tags - 1);
    for (int t = 0; t < tags; ++t)
        label.TagPositions.push_back(
            {FlagFalse, t == 0 ? FlagTrue : FlagFalse, t * 10000, 0, t * 10000 + 9000, 8000});
    // The flags follow from the counts, so they agree with the arrays below; a test that needs a
    // contradiction changes the flag afterwards.
    label.HasMarkings = ToFlag(markingsPerTag > 0);
    // The tag runs fastest, so marking k of tag t stands at index k * tags + t. With two tags,
    // index 2 is the second marking of the first tag.
    for (int k = 0; k < markingsPerTag; ++k)
        for (int t = 0; t < tags; ++t)
            label.Markings.push_back(MakeMarking(t, k));
    label.HasRadialMarkings = ToFlag(radialPerTag > 0);
    for (int k = 0; k < radialPerTag; ++k)
        for (int t = 0; t < tags; ++t)
            label.RadialMarkings.push_back(MakeRadialMarking(t, k));
    if (withComponents) {
        label.HasShapes = label.HasSeparators = label.HasDrillings = FlagTrue;
        for (int t = 0; t < tags; ++t) {
            // The tag number goes into the first field of each component, which tells the
            // otherwise equal records apart.
            label.Shapes.push_back({t, 1, 2, 3, 4});
            label.Separators.push_back({t, 5, 6, 7});
            label.Drillings.push_back({t, 8, 9, 10, -1});
        }
    }
    return label;
}

// Covers the cases the codec has to keep: several labels in a segment, a free segment, radial
// markings, a picture, a reserved text and texts outside ASCII. The zooms 0.75, 1.5 are exact in
// binary.
ProjectRecord FullProject() {
    ProjectRecord project;
    project.Modified = FlagTrue;
    project.FileName = "/home/op/Projekte/Schaltschrank Süd.mpr";
    project.DeviceType = "Plotter A3";
    BasePlateRecord first;
    first.BasePlateName = "Carrier 12";
    first.Caption = "Base plate 1";
    first.ViewX = 1234;
    first.ViewY = -5;
    first.Zoom = 0.75F;
    first.Segments.push_back(MakeSegment("Tag element", 0));
    first.Segments[0].Labels.push_back(MakeLabel("Tag", 2, 2, 0, true));
    first.Segments[0].Labels.push_back(MakeLabel("Strip", 3, 1, 0, false));
    first.Segments.push_back(MakeSegment("", 1)); // free
    first.Segments.push_back(MakeSegment("Ring €", 2));
    first.Segments[2].UserDefined = FlagTrue;
    first.Segments[2].Labels.push_back(MakeLabel("Tag", 2, 0, 2, false));
    first.Segments[2].Labels[0].LabelName = "L1\\Ring €";
    BasePlateRecord second;
    second.BasePlateName = "Endless web";
    second.Caption = "Base plate 2";
    second.Zoom = 1.5F;
    for (const char* type : {"Container", "Endless", "EndlessContainer", "Alternate"}) {
        // The number of segments so far is the new index, read before the segment is added, so the
        // four get 0 to 3.
        second.Segments.push_back(
            MakeSegment(std::string(type) + " element", static_cast<int>(second.Segments.size())));
        second.Segments.back().Labels.push_back(MakeLabel(type, 2, 1, 0, std::string(type) == "Container"));
    }
    second.Segments[0].Labels[0].HasLayout = FlagTrue;
    second.Segments[0].Labels[0].ReservedText = "kept";
    // Marking 1 belongs to the second tag. Its picture index 1 names the last of the two pictures
    // below.
    second.Segments[0].Labels[0].Markings[1].HasPicture = FlagTrue;
    second.Segments[0].Labels[0].Markings[1].Picture = {1, 0, 2, FlagTrue, FlagFalse, 100, 200, 10000, 10000};
    project.BasePlates = {first, second};
    // Holds the highest index, not the count: two base plates give 1, and LastPicture works the
    // same way.
    project.LastBasePlate = 1;
    project.Pictures = {"/home/op/Projekte/Schaltschrank Süd/0.bmp",
                        "/home/op/Projekte/Schaltschrank Süd/1.bmp"};
    project.LastPicture = 1;
    return project;
}

// Makes one label of columns * rows tags with one marking each. The grid counts are set after
// MakeLabel, which puts the whole number of tags into HCount.
ProjectRecord LargeProject(int columns, int rows) {
    ProjectRecord project;
    project.FileName = "/tmp/large.mpr";
    project.DeviceType = "Plotter A3";
    project.LastBasePlate = 0;
    project.BasePlates.resize(1);
    project.BasePlates[0].BasePlateName = "Carrier 12";
    project.BasePlates[0].Segments.push_back(MakeSegment("Large", 0));
    LabelRecord label = MakeLabel("Tag", columns * rows, 1, 0, false);
    label.HCount = static_cast<int16_t>(columns);
    label.VCount = static_cast<int16_t>(rows);
    for (auto& marking : label.Markings) {
        marking.Filled = FlagTrue;
        // The left edge differs from tag to tag, so no two texts are equal: tag 2 starts at 21000
        // and reads X-21000.
        marking.Lines[0] = "X-" + std::to_string(marking.Left);
    }
    project.BasePlates[0].Segments[0].Labels.push_back(std::move(label));
    return project;
}

} // namespace Fixtures
