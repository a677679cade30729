// The project-file codec: golden bytes, round trips, the old layouts and damaged files.

#include "projectfiles/ProjectFileFormat.h"
#include "tests/projectfiles/OldLayoutWriter.h"
#include "tests/projectfiles/ProjectFixtures.h"

#include <gtest/gtest.h>

namespace {

using OldLayout::I16;
using OldLayout::I32;
using OldLayout::Str;
using ProjectFile::Version;

// The byte literals in the tests below depend on this page, in which ü is 0xFC and € is 0x80.
constexpr int32_t Cp1252 = 1252;

// A refused project is recorded as a test failure with the writer's reason, and the caller goes on
// with an empty string.
std::string Write(const ProjectRecord& project, int32_t codePage = Cp1252) {
    std::string reason;
    auto bytes = ProjectFile::Write(project, codePage, reason);
    EXPECT_TRUE(bytes) << reason;
    return bytes ? *bytes : std::string();
}

// The message reads through outcome.damage, which works because gtest evaluates it just when the
// check fails, that is, when there is damage.
ProjectRecord Read(const std::string& bytes) {
    auto outcome = ProjectFile::Read(bytes, Cp1252);
    EXPECT_FALSE(outcome.damage) << outcome.damage->offset << ": " << outcome.damage->reason;
    return outcome.project;
}

// A project of one base plate with one segment holding the label.
ProjectRecord WithLabel(const LabelRecord& label) {
    ProjectRecord project;
    project.FileName = "P";
    project.DeviceType = "Plotter A3";
    project.LastBasePlate = 0;
    project.BasePlates.resize(1);
    project.BasePlates[0].Segments.resize(1);
    // A segment with an empty ElementName counts as free, so the one that carries the label gets a
    // name.
    project.BasePlates[0].Segments[0].ElementName = "E";
    project.BasePlates[0].Segments[0].Labels.push_back(label);
    return project;
}

// Gives the first match, so the needle must be long enough not to occur earlier in the file by
// chance.
std::size_t Find(const std::string& haystack, const std::string& needle) {
    const auto at = haystack.find(needle);
    EXPECT_NE(at, std::string::npos);
    return at;
}

// Pins the layout against bytes put together by hand, so a mistake made alike in writer and
// reader, which a round trip would not show, is caught here.
TEST(ProjectFileCodec, TheSmallestProjectHasTheseBytes) {
    ProjectRecord project;
    project.FileName = "P";
    project.DeviceType = "Tag";
    project.LastBasePlate = 0;
    project.BasePlates.resize(1);
    project.BasePlates[0].Zoom = 1.0F;
    project.BasePlates[0].Segments.resize(1); // free: Labels 00 00
    // The literals with zero bytes carry an explicit length, since a plain char pointer would end
    // at the first zero. The I32(-1) is LastPicture of a project without pictures. In the segment,
    // the I16(-1) after the empty name and Selected is Matching, which a new record has set.
    const std::string expected =
        "Quillenstrand 5.2 DataFormat" + std::string("\x00\x00", 2) + std::string("\x01\x00P", 3) +
        std::string("\x03\x00Tag", 5) + I32(0) + I32(-1) + I16(1) + I32(1) + I32(0) + // one base plate
        I16(0) + I16(0) + I32(0) + I32(0) + I32(0x3F800000) +                         // names, view, zoom 1.0
        I16(1) + I32(1) + I32(0) +                                                    // one segment
        I16(0) + I16(0) + I16(-1) + I32(0) + I16(0) + I16(0) + std::string(32, '\0') +
        I16(0) +                                    // Labels: no elements
        I16(0) + I16(0) + I32(0) + I32(0) + I16(0); // engraving, then Pictures 00 00
    EXPECT_EQ(Write(project), expected);
}

// Measures records by how much the file grows when one is added. The starting label already holds
// one tag, marking, shape, separator and drilling, so their 10-byte descriptors are paid for and
// the growth is the element alone; adding to an empty array would also add 8 bytes of descriptor.
TEST(ProjectFileCodec, RecordsTakeTheirFixedSizes) {
    LabelRecord label = Fixtures::MakeLabel("Tag", 1, 1, 0, true);
    // The font name and the lines are emptied so that a copied marking adds its fixed part and
    // nothing else.
    label.Markings[0].Format.FontName.clear();
    label.Markings[0].Lines = {};
    const std::size_t base = Write(WithLabel(label)).size();
    // Each change works on a fresh copy, so the sizes do not add up from one check to the next.
    const auto grown = [&](auto change) {
        LabelRecord copy = label;
        change(copy);
        return Write(WithLabel(copy)).size() - base;
    };
    // The sum is HasPicture, four 16-bit fields, the rectangle, the format with an empty font
    // name, the picture and the lengths of five empty lines: 162 bytes.
    EXPECT_EQ(grown([](LabelRecord& l) { l.Markings.push_back(l.Markings[0]); }), 2 + 8 + 16 + 94 + 32 + 10U);
    EXPECT_EQ(grown([](LabelRecord& l) { l.Markings[0].Format.FontName = "Ab"; }), 2U);
    EXPECT_EQ(grown([](LabelRecord& l) { l.Shapes.push_back({}); }), 18U);
    EXPECT_EQ(grown([](LabelRecord& l) { l.Drillings.push_back({}); }), 18U);
    EXPECT_EQ(grown([](LabelRecord& l) { l.Separators.push_back({}); }), 16U);
    EXPECT_EQ(grown([](LabelRecord& l) { l.TagPositions.push_back({}); }), 20U);
}

TEST(ProjectFileCodec, TagsAndValueArraysAreStoredWithTheirDescriptors) {
    const std::string bytes = Write(Fixtures::FullProject());
    EXPECT_NE(bytes.find(std::string("\x03\x00Tag", 5)), std::string::npos);
    // Two tags: one dimension of two elements from 0, then 2 x 20 bytes.
    const std::string twoTags = I16(1) + I32(2) + I32(0);
    // The needle goes on into the first tag, which has Filled set and spans 0 to 9000, because the
    // descriptor alone could match another array of two.
    const std::size_t tags =
        Find(bytes, twoTags + I16(0) + I16(-1) + I32(0) + I32(0) + I32(9000) + I32(8000));
    // Skips the 10-byte descriptor and the 20 bytes of the first tag to reach the second, which
    // starts at 10000.
    EXPECT_EQ(bytes.substr(tags + 10 + 20, 20),
              I16(0) + I16(0) + I32(10000) + I32(0) + I32(19000) + I32(8000));
    // A 2 x 3 array: two dimensions (lines, characters), then the values with the line index fastest.
    std::string values = I16(2) + I32(2) + I32(0) + I32(3) + I32(0);
    // The fixture fills place (l, c) with 10 * l + c for tag 0, so the file must hold 0, 10, 1,
    // 11, 2, 12. Stored with the character index fastest it would be 0, 1, 2, 10, 11, 12.
    for (int c = 0; c < 3; ++c)
        for (int l = 0; l < 2; ++l)
            values += I32(10 * l + c);
    const std::size_t at = Find(bytes, values);
    // The next array follows without a gap and has three lines of no characters, so its descriptor
    // is complete though no value comes after it.
    EXPECT_EQ(bytes.substr(at + values.size(), 2 + 16), I16(2) + I32(3) + I32(0) + I32(0) + I32(0)); // 3 x 0
}

TEST(ProjectFileCodec, WriteReadWriteGivesTheSameRecordsAndBytes) {
    const ProjectRecord project = Fixtures::FullProject();
    const std::string bytes = Write(project);
    const ProjectRecord read = Read(bytes);
    EXPECT_EQ(read, project);
    // A 3 x 0 array has no values, so its line count survives only through the descriptor; a
    // reader that turned it into 0 x 0 would fail here.
    EXPECT_EQ(read.BasePlates[0].Segments[2].Labels[0].RadialMarkings[0].Format.ValueList2.Lines(), 3);
    EXPECT_EQ(Write(read), bytes);
    // Bytes after the last picture are not damage; the reader stops when the records are complete.
    EXPECT_EQ(Read(bytes + "trailing bytes"), project);
}

TEST(ProjectFileCodec, TextsGoThroughTheCodePageAndLinesStayBytes) {
    const ProjectRecord project = Fixtures::FullProject();
    const std::string bytes = Write(project);
    // The literal is split after \xFC because d is a hex digit and would otherwise be read as part
    // of the escape.
    EXPECT_NE(bytes.find("Schaltschrank S\xFC"
                         "d.mpr"),
              std::string::npos);
    EXPECT_NE(bytes.find("Ring \x80"), std::string::npos);
    // The first marking line is stored as the record's own four bytes after the length 4, with no
    // conversion of B0 and FF.
    EXPECT_NE(bytes.find(std::string("\x04\x00X0\xB0\xFF", 6)), std::string::npos);

    // The Greek capital omega has no place in code page 1252, so the write must fail and name both
    // the field and its text.
    ProjectRecord greek = project;
    greek.DeviceType = "Ωmega";
    std::string reason;
    EXPECT_FALSE(ProjectFile::Write(greek, Cp1252, reason));
    EXPECT_NE(reason.find("DeviceType \"Ωmega\""), std::string::npos) << reason;
    // Code page 1253 has the omega but no ü, so the texts with umlauts are replaced before the
    // same project is written with it. Two pictures remain because LastPicture is still 1.
    greek.FileName = "/tmp/x.mpr";
    greek.Pictures = {"a", "b"};
    for (auto& plate : greek.BasePlates)
        for (auto& segment : plate.Segments)
            segment.ElementName = segment.ManufacturerName = "E";
    for (auto& plate : greek.BasePlates)
        for (auto& segment : plate.Segments)
            for (auto& label : segment.Labels)
                label.LabelName = "L";
    const auto written = ProjectFile::Write(greek, 1253, reason);
    ASSERT_TRUE(written) << reason;
    EXPECT_EQ(ProjectFile::Read(*written, 1253).project, greek);

    ProjectRecord longText = project;
    // The length field has 16 bits: 65536 bytes are one too many, and after pop_back the 65535
    // left are the longest text that must still make the round trip.
    longText.BasePlates[0].Caption = std::string(65536, 'x');
    EXPECT_FALSE(ProjectFile::Write(longText, Cp1252, reason));
    longText.BasePlates[0].Caption.pop_back();
    EXPECT_EQ(Read(Write(longText)), longText);
}

// A marking line longer than a project holds is refused with the place the operator finds it at: the
// line, the marking of its tag, the label, the element with its slot and the base plate.
TEST(ProjectFileCodec, AnOverlongMarkingLineIsNamedByItsTag) {
    LabelRecord label;
    label.LabelName = "KT tag";
    label.TagPositions.resize(3);
    // Six markings for three tags are two per tag, sorted by marking first and tag second. Entry 4
    // is therefore marking 4 / 3 + 1 = 2 of tag 4 % 3 + 1 = 2.
    label.Markings.resize(6);
    label.RadialMarkings.resize(3);
    ProjectRecord project = WithLabel(LabelRecord{});
    // The faulty label sits in the second base plate and the second segment, so a message that
    // named the first one, or counted from 0, would not match.
    project.BasePlates.resize(2);
    project.BasePlates[1].BasePlateName = "A3 2-slot";
    project.BasePlates[1].Caption = "Cabinet 2";
    project.BasePlates[1].Segments.resize(2);
    project.BasePlates[1].Segments[1].ElementName = "KT 10x5";
    project.BasePlates[1].Segments[1].Labels = {label};
    // One byte over the limit, which makes the 65536 of the expected message.
    const std::string tooLong(MaxMarkingLineBytes + 1, 'W');
    struct Case {
        bool radial;
        std::size_t entry;
        std::size_t line;
        const char* place;
    };
    const Case cases[] = {
        {false, 4, 1, "the marking line 2 of marking 2 of tag 2"},
        {false, 0, 4, "the marking line 5 of marking 1 of tag 1"},
        {true, 2, 0, "the radial marking line 1 of marking 1 of tag 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // Starts again from the intact project, so that just one line is too long in each case.
        ProjectRecord broken = project;
        LabelRecord& written = broken.BasePlates[1].Segments[1].Labels[0];
        (c.radial ? written.RadialMarkings[c.entry].Lines : written.Markings[c.entry].Lines)[c.line] =
            tooLong;
        std::string reason;
        EXPECT_FALSE(ProjectFile::Write(broken, Cp1252, reason));
        EXPECT_EQ(reason, std::string(c.place) +
                              " of the label \"KT tag\" (element \"KT 10x5\" in slot 2 of the base plate "
                              "\"Cabinet 2\") is 65536 bytes long, more than a project file holds (65535)");
    }
}

// Tries every length from 0 to one byte short of the whole, so cuts inside the header, a number, a
// text and a descriptor are all met. A refused file must leave a default project, not the records
// read up to the cut, and the reported offset may not lie beyond the bytes given.
TEST(ProjectFileCodec, EveryCutOfTheFileIsRefused) {
    const std::string bytes = Write(Fixtures::FullProject());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const auto outcome = ProjectFile::Read(bytes.substr(0, length), Cp1252);
        ASSERT_TRUE(outcome.damage) << "cut at " << length;
        EXPECT_EQ(outcome.project, ProjectRecord()) << "cut at " << length;
        EXPECT_LE(outcome.damage->offset, length);
    }
}

// The offset must match exactly, while reason is a part of the message that has to occur in it.
struct DamageCase {
    const char* name;
    std::string bytes;
    uint64_t offset;
    const char* reason;
};

// Builds files by hand up to the field under test, so the expected offsets follow from the sizes
// of the pieces in front of it.
TEST(ProjectFileCodec, DamageIsFoundBeforeAllocatingAndSaysWhere) {
    const std::string head = std::string(ProjectFile::Header52) + I16(0) + Str("P") + Str("Plotter A3");
    // LastBasePlate 0 and LastPicture -1 come first, then one base plate up to its zoom; the
    // segments array has to follow.
    const std::string onePlate =
        I32(0) + I32(-1) + I16(1) + I32(1) + I32(0) + Str("B") + Str("") + I32(0) + I32(0) + I32(0);
    // A segment with one label, up to its tag array.
    const std::string label = Str("L") + Str("Tag") + I32(0) + I32(0) + I16(0) + I16(0) + I16(0) + I16(1) +
                              I32(0) + I16(-1) + I16(0) + I16(0) + I16(0) + I16(0) + I16(1) + I16(1) +
                              I32(0) + I32(0) + I16(0);
    const std::string segment = Str("E") + I16(0) + I16(-1) + I32(0) + I16(0) + Str("M") +
                                std::string(32, '\0') + I16(1) + I32(1) + I32(0) + label;
    const std::string upToTags = head + onePlate + I16(1) + I32(1) + I32(0) + segment;
    // Enough bytes after the damage that the label's own least size is covered.
    const std::string pad(64, '\0');
    // The count stands 2 bytes after the start of the array, behind the number of dimensions. At
    // 20 bytes a tag, 2147483647 tags need 42949672940 bytes, far more than are left, which lets
    // the reader refuse the count from the sizes alone.
    const std::string huge = upToTags + I16(1) + I32(0x7FFFFFFF) + I32(0) + pad;
    const std::string emptyPlate = Str("B") + Str("") + I32(0) + I32(0) + I32(0) + I16(0);
    // For the undefined byte, the 28-byte header and the 2 bytes of Modified end at 30, the text
    // length takes 30 and 31, the a stands at 32 and 0x81 at 33. A contradiction between a field
    // and an array is reported at the field, or at the start of the label for markings without
    // tags. The 300 zero bytes are more than the one empty marking and the rest of the file take.
    const DamageCase cases[] = {
        {"0x7FFFFFFF tags", huge, upToTags.size() + 2, "2147483647 tags need at least 42949672940 bytes"},
        {"three dimensions", upToTags + I16(3) + pad, upToTags.size(), "has 3 dimensions"},
        {"lower bound 1", upToTags + I16(1) + I32(1) + I32(1) + pad, upToTags.size() + 6, "lower bound 1"},
        {"negative count", upToTags + I16(1) + I32(-2) + I32(0) + pad, upToTags.size() + 2,
         "negative count -2"},
        {"undefined byte", head.substr(0, 30) + Str("a\x81"), 33,
         "byte 0x81 is no character of code page 1252"},
        {"LastBasePlate beyond", head + I32(1) + I32(-1) + I16(1) + I32(1) + I32(0) + emptyPlate + I16(0),
         head.size(), "LastBasePlate 1 does not match the 1 base plates"},
        {"LastPicture beyond", head + I32(0) + I32(0) + I16(1) + I32(1) + I32(0) + emptyPlate + I16(0),
         head.size() + 4, "LastPicture 0 lies outside the 0 pictures"},
        {"markings without tags", upToTags + I16(0) + I16(1) + I32(1) + I32(0) + std::string(300, '\0'),
         upToTags.size() - label.size(), "holds 1 markings for its 0 tags"},
    };
    for (const auto& c : cases) {
        const auto outcome = ProjectFile::Read(c.bytes, Cp1252);
        ASSERT_TRUE(outcome.damage) << c.name;
        EXPECT_EQ(outcome.damage->offset, c.offset) << c.name << ": " << outcome.damage->reason;
        EXPECT_NE(outcome.damage->reason.find(c.reason), std::string::npos)
            << c.name << ": " << outcome.damage->reason;
    }
    // Shows the contrast to the claimed 42949672940 bytes: the file that claims them is tiny.
    EXPECT_LT(huge.size(), 400U);
}

// Records the view could not draw are damage of the file, found where they stand.
TEST(ProjectFileCodec, RecordsTheViewCannotDrawAreRefused) {
    struct Case {
        const char* name;
        void (*damage)(ProjectRecord&);
        const char* reason;
    };
    // The smallest int is written as -0x7FFFFFFF - 1 because 0x80000000 would be an unsigned
    // literal.
    const Case cases[] = {
        {"six lines",
         [](ProjectRecord& p) { p.BasePlates[0].Segments[0].Labels[0].Markings[0].Format.LineCount = 6; },
         "a marking of 6 lines"},
        {"lines 32767",
         [](ProjectRecord& p) { p.BasePlates[0].Segments[0].Labels[0].Markings[0].Format.LineCount = 32767; },
         "a marking of 32767 lines"},
        {"negative lines",
         [](ProjectRecord& p) { p.BasePlates[0].Segments[0].Labels[0].Markings[0].Format.LineCount = -1; },
         "a marking of -1 lines"},
        {"radial text without places",
         [](ProjectRecord& p) {
             RadialMarkingRecord& radial = p.BasePlates[0].Segments[0].Labels[0].RadialMarkings[0];
             // The fixture stores its radial lines with LineCount 0, so they need no places.
             // Showing one line of four characters while the first value array is emptied creates
             // the contradiction.
             radial.Format.LineCount = 1;
             radial.Lines[0] = "ABCD";
             radial.Format.ValueList1.Erase();
         },
         "line 1 of a radial marking has 4 characters but 0 x 0 places"},
        {"tag at INT_MAX",
         [](ProjectRecord& p) { p.BasePlates[0].Segments[0].Labels[0].TagPositions[0].Right = 0x7FFFFFFF; },
         "the position 2147483647 lies outside"},
        {"label at INT_MIN",
         [](ProjectRecord& p) { p.BasePlates[0].Segments[0].Labels[0].Left = -0x7FFFFFFF - 1; },
         "the position -2147483648 lies outside"},
        {"view at INT_MIN", [](ProjectRecord& p) { p.BasePlates[0].ViewX = -0x7FFFFFFF - 1; },
         "the position -2147483648 lies outside"},
        {"pictures at INT_MAX", [](ProjectRecord& p) { p.LastPicture = 0x7FFFFFFF; }, "pictures"},
        {"huge cell",
         [](ProjectRecord& p) {
             p.BasePlates[0].Segments[0].Labels[0].Markings[0].Format.CellHeight = 1 << 30;
         },
         "the character size 1073741824 lies outside"},
        {"negative cell",
         [](ProjectRecord& p) { p.BasePlates[0].Segments[0].Labels[0].Markings[0].Format.CharWidth = -20; },
         "the character size -20 lies outside 0 to"},
        {"no base plate",
         [](ProjectRecord& p) {
             p.BasePlates.clear();
             // Set to match the empty array, so that the missing base plate is reported and not an
             // index that does not fit.
             p.LastBasePlate = -1;
         },
         "the file holds no base plate"},
        {"pictures beyond LastPicture",
         [](ProjectRecord& p) {
             p.Pictures = {"a", "b", "c"};
             // LastPicture is the highest index, so 1 declares two pictures and the third is too
             // many.
             p.LastPicture = 1;
         },
         "3 pictures where at most 2 are declared"},
    };
    for (const Case& c : cases) {
        ProjectRecord project = WithLabel(Fixtures::MakeLabel("Tag", 2, 1, 1, true));
        // The undamaged project must be readable first; otherwise the refusal below could have
        // another cause than the change.
        ASSERT_FALSE(ProjectFile::Read(Write(project), Cp1252).damage) << c.name;
        c.damage(project);
        // The writer takes these records without complaint, since Write expects success; refusing
        // them is the reader's part.
        const auto outcome = ProjectFile::Read(Write(project), Cp1252);
        ASSERT_TRUE(outcome.damage) << c.name;
        EXPECT_GT(outcome.damage->offset, ProjectFile::HeaderSize) << c.name;
        EXPECT_NE(outcome.damage->reason.find(c.reason), std::string::npos)
            << c.name << ": " << outcome.damage->reason;
    }
}

// Changes just the 2-byte number of dimensions in a sound file. Other arrays may have one
// dimension, but a value array needs none or two.
TEST(ProjectFileCodec, ValueArraysTakeNoOrTwoDimensions) {
    std::string bytes = Write(WithLabel(Fixtures::MakeLabel("Tag", 1, 0, 1, false)));
    const std::string twoByThree = I16(2) + I32(2) + I32(0) + I32(3) + I32(0);
    const std::size_t at = Find(bytes, twoByThree);
    for (int dimensions : {1, 3}) {
        std::string damaged = bytes;
        damaged.replace(at, 2, I16(dimensions));
        const auto outcome = ProjectFile::Read(damaged, Cp1252);
        ASSERT_TRUE(outcome.damage);
        EXPECT_EQ(outcome.damage->offset, at);
        EXPECT_NE(outcome.damage->reason.find("not 0 or 2"), std::string::npos);
    }
}

// The old-layout writer puts out texts as the UTF-8 bytes they are stored in, while the reader
// decodes them with the code page. The two bytes of ü would come back as two characters, so the
// names with ü and € are replaced.
ProjectRecord AsciiProject() {
    ProjectRecord project = Fixtures::FullProject();
    project.FileName = "/old/Plant.mpr";
    project.BasePlates[0].Segments[2].ElementName = "Ring";
    project.BasePlates[0].Segments[2].Labels[0].LabelName = "L1\\Ring";
    project.Pictures = {"/old/Plant/0.bmp", "/old/Plant/1.bmp"};
    return project;
}

// Runs the two steps an old file goes through: reading it in its own layout, then turning the
// records into a current project under the given path and zoom.
ProjectRecord Convert(Version version, const std::string& bytes, const std::string& path, float zoom = 0.5F) {
    const auto outcome = ProjectFile::Read(bytes, Cp1252);
    EXPECT_FALSE(outcome.damage) << outcome.damage->reason;
    EXPECT_EQ(outcome.version, version);
    ProjectRecord converted;
    const auto problem = ProjectFile::ConvertOldProject(version, outcome.project, path, zoom, converted);
    EXPECT_FALSE(problem) << *problem;
    return converted;
}

// What the conversion makes of a project: every segment Matching, views reset, free segments empty.
ProjectRecord Expected(ProjectRecord project, float zoom) {
    for (auto& plate : project.BasePlates) {
        plate.ViewX = plate.ViewY = 0;
        plate.Zoom = zoom;
        for (auto& segment : plate.Segments) {
            // The old layouts do not store the field. The fixtures clear it in segments with an
            // odd index, so a conversion that left it alone could be told apart.
            segment.Matching = FlagTrue;
            // The fixture gives its free segment an engraving material too, so this reset has an
            // effect to check.
            if (segment.ElementName.empty())
                segment.Engraving = {};
        }
    }
    return project;
}

TEST(ProjectFileConversion, Version51KeepsEverythingButMatchingAndTheView) {
    const ProjectRecord old = AsciiProject();
    EXPECT_EQ(Convert(Version::V51, OldLayout::Write51(old), old.FileName), Expected(old, 0.5F));

    // A path other than the stored one replaces FileName and also sets Modified, here from false
    // to true; with the same path Modified keeps its value.
    ProjectRecord moved = Expected(old, 0.5F);
    moved.FileName = "/new/Plant.mpr";
    ProjectRecord unmodified = old;
    unmodified.Modified = FlagFalse;
    EXPECT_EQ(Convert(Version::V51, OldLayout::Write51(unmodified), "/new/Plant.mpr"), moved);
    EXPECT_EQ(Convert(Version::V51, OldLayout::Write51(unmodified), old.FileName).Modified, FlagFalse);

    ProjectRecord noPictures = old;
    noPictures.LastPicture = -1;
    noPictures.Pictures.clear();
    EXPECT_TRUE(Convert(Version::V51, OldLayout::Write51(noPictures), old.FileName).Pictures.empty());
}

TEST(ProjectFileConversion, Version50DropsWhatItsFlagsDoNotName) {
    ProjectRecord old = AsciiProject();
    old.BasePlates[0].Segments[2].Labels.clear(); // 5.0 has no radial markings
    LabelRecord& label = old.BasePlates[0].Segments[0].Labels[0];
    // Write50 ignores the flag and stores the shapes, so it is the conversion that has to drop
    // them.
    label.HasShapes = FlagFalse; // the shapes stay in the file
    const ProjectRecord converted = Convert(Version::V50, OldLayout::Write50(old), old.FileName, 2.0F);

    ProjectRecord expected = Expected(old, 2.0F);
    // The 5.0 file carries none of what is reset from here on, so the converted records must hold
    // the defaults, not the values of the project it was written from.
    expected.LastPicture = -1;
    expected.Pictures.clear();
    for (auto& plate : expected.BasePlates)
        for (auto& segment : plate.Segments)
            for (auto& l : segment.Labels) {
                l.ReservedText.clear();
                for (auto& marking : l.Markings) {
                    marking.HasPicture = FlagFalse;
                    marking.Picture = {};
                    marking.Format.Inverse = FlagFalse;
                }
            }
    expected.BasePlates[0].Segments[0].Labels[0].Shapes.clear();
    EXPECT_EQ(converted, expected);
    // An empty picture has the index -1, since 0 would name the first picture.
    EXPECT_EQ(converted.BasePlates[0].Segments[0].Labels[0].Markings[0].Picture.PictureIndex, -1);
    // The converted project is a sound current one.
    EXPECT_EQ(Read(Write(converted)), converted);
}

// In the old layouts these indexes pass the reader and are refused by the conversion, whereas a
// current file with such an index is already damaged on reading.
TEST(ProjectFileConversion, AnUpperIndexBeyondTheOldArrayIsRefused) {
    ProjectRecord old = AsciiProject();
    // There are two base plates, so 1 is the highest index that fits.
    old.LastBasePlate = 2;
    ProjectRecord converted;
    for (const auto& [version, bytes] : {std::pair{Version::V51, OldLayout::Write51(old)},
                                         std::pair{Version::V50, OldLayout::Write50(old)}}) {
        const auto outcome = ProjectFile::Read(bytes, Cp1252);
        ASSERT_FALSE(outcome.damage) << outcome.damage->reason;
        const auto problem = ProjectFile::ConvertOldProject(version, outcome.project, "p", 1.0F, converted);
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find("LastBasePlate 2"), std::string::npos);
    }
    old.LastBasePlate = 1;
    // LastBasePlate is put right first, so that LastPicture 5 with two pictures is the one thing
    // wrong. Just 5.1 is tried, as 5.0 does not store this field.
    old.LastPicture = 5;
    const auto outcome = ProjectFile::Read(OldLayout::Write51(old), Cp1252);
    EXPECT_TRUE(ProjectFile::ConvertOldProject(Version::V51, outcome.project, "p", 1.0F, converted));
}

} // namespace
