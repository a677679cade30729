// Version 4.2 text projects rebuilt on a copy of the built catalogue and user file: through the
// model's open command with the file access installed as the program installs it, and directly for
// the refusals and the device codes.

#include "projectfiles/FileAccessTextProjects.h"
#include "projectfiles/ProjectFileFormat.h"
#include "projectfiles/TextProject42.h"

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/ProjectOpenSave.h"
#include "model/ProjectState.h"
#include "platform/registry/MachineSettingsMemory.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/platform/db/ScratchDb.h"

#include <sys/stat.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

const fs::path BinDir = NORVANE_BIN_DIR;

// The catalogue's additions: a base plate of the old endless name's new one, and two fonts whose
// characters stand apart, so that each format's block width shows.
constexpr std::string_view CatalogueAdditions = R"(
INSERT INTO BasePlates (BasePlateName, BasePlateType) VALUES ('TP endless', 'Endless');
INSERT INTO BasePlateSegments VALUES ('TP endless', 1, 0, 0, 110000, 297000, 0, 0, 110000, 297000);
UPDATE Fonts SET CharDistance = 2 WHERE FontName = 'HP_2';
UPDATE Fonts SET CharDistance = 3 WHERE FontName = 'Block_Light';
)";
// A user element U1 with one tag, whose fixture on two-slot plates is 77.
constexpr std::string_view UserAdditions = R"(
INSERT INTO Elements (ElementName, Designed) VALUES ('U1', -1);
INSERT INTO Labels VALUES ('U\U1', 'Tag', 10000, 5000, 1, 1, 10000, 5000, 1, 0, 0, 0);
INSERT INTO ElementLabels VALUES ('U1', 'U\U1', 1000, 1000);
INSERT INTO Markings VALUES ('U\U1', 0, 500, 500, 9000, 4000);
INSERT INTO FixtureIDs VALUES ('Plotter A3', 'DIN A3 2fach', 'U1', 77);
INSERT INTO FixtureIDs VALUES ('Plotter A3', 'DIN A3 4fach', 'U1', 78);
)";

class TextFileNeighbours : public RecordingNeighbours {
public:
    bool OpenProjectFromNvpFile(const std::string& path) override {
        return FileAccess::OpenProjectFromNvpFile(path);
    }
};

std::string Line(std::initializer_list<std::string_view> values) {
    std::string line;
    for (const auto value : values)
        line.append(line.empty() ? "" : ",").append(value);
    return line + "\r\n";
}

std::string Text(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// A marking line: the format number and five texts. A count line holds more than the count: the
// rest of its line is skipped.
std::string Marking(int format, std::string_view first) {
    return Line({std::to_string(format), Text(first), "\"\"", "\"\"", "\"\"", "\"\""});
}

// A format line of 40 values.
std::string Format(std::string_view font, int heightTop, int heightBase, int width, int rotation,
                   int alignment, int margin) {
    std::string line = "0," + Text(font) + "," + std::to_string(heightTop) + ",0," + std::to_string(width) +
                       "," + std::to_string(rotation) + "," + std::to_string(alignment) + ",0,0,10,1";
    for (int i = 12; i <= 28; ++i)
        line += ",0";
    line += "," + Text("P2") + ",7," + std::to_string(heightBase) + "," + std::to_string(margin) +
            ",1,0,0,1," + Text("T1") + ",4,5,6\r\n";
    return line;
}

std::string Header(int deviceCode, int plates) {
    return Line({Text("Projektdatei Version 4.2")}) +
           Line({"0", std::to_string(deviceCode), std::to_string(plates)});
}

std::string Plate(std::string_view name, int formats) {
    return Line({Text(name), Text("Caption"), "0", "0", "0", std::to_string(formats)});
}

std::string FreeSegment() {
    return Line({"\"\"", "#FALSE#", "0"}) + Line({"0"});
}

// Three base plates: a renamed tag element with two formats, a user element on segment 3, and an
// endless element under the old base-plate name whose texts outnumber its tags.
std::string MainProject() {
    std::string file = Header(1, 3);
    file += Plate("A3 2-slot", 2);
    file += Line({Text("KT tag 10x5 old"), "#FALSE#", "0"});
    file += Line({"2", "the rest of the line is skipped"}) + Marking(1, "A1") + Marking(2, "B1");
    file += Line({"0", "0"}) + Line({"0"});
    file += FreeSegment();
    file += Format("HP_2", 60, 10, 100, 0, 2, 250) + Format("Block_Light", 40, 0, 50, 0, 2, 800);
    file += Plate("A3 4-slot", 0) + FreeSegment() + FreeSegment();
    file += Line({Text("U1"), "#TRUE#", "0"}) + Line({"1", "0"}) + Marking(0, "U text") + Line({"0"});
    file += FreeSegment();
    file += Plate("TP endless Tags", 0);
    file += Line({Text("KT endless 9x5"), "#FALSE#", "0"}) + Line({"25", "0"});
    for (int i = 0; i < 25; ++i)
        file += Marking(0, "E" + std::to_string(i));
    file += Line({"0"});
    return file;
}

class TextProjectsTest : public ModelTest {
protected:
    void SetUp() override {
        neighbours = textFiles;
        ModelTest::SetUp();
        Registry::Install(std::make_unique<Registry::MachineSettingsMemory>());
        DefaultZoom = 0.5F;
        DeviceTypeListForTest({"Plotter A3", "Printer Endless"});
        const fs::path catalogue = scratch.Path() / "Norvane.mdb";
        const fs::path user = scratch.Path() / "User.mdb";
        fs::copy_file(BinDir / "Norvane.mdb", catalogue);
        fs::copy_file(BinDir / "User.mdb", user);
        TestDb::RunSql(catalogue, CatalogueAdditions);
        TestDb::RunSql(user, UserAdditions);
        files = std::make_unique<TemporaryDataFiles>(TemporaryDataFiles::Copies{catalogue, user});
        for (const auto& [key, text] :
             std::vector<std::pair<std::string, std::string>>{{"msg000", "Not found: *"},
                                                              {"msg112", "No 4.2 project"},
                                                              {"msg114", "Not in the catalogue"},
                                                              {"msg115", "No such user element"}})
            MessageTexts.Add(key, text);
        Others.Add("trvManufacturer03", "My elements");
        PenList = {"P1", "P2"};
        EngravingToolList = {"T1"};
    }
    void TearDown() override {
        files.reset();
        PenList.clear();
        EngravingToolList.clear();
        ModelTest::TearDown();
    }

    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path file = scratch.Path() / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // The last box: an error box by its title, any other by its text.
    std::string LastBox() const {
        const auto& asked = dialogs->messageBox->Asked();
        if (asked.empty())
            return "<none>";
        return asked.back().title.rfind("Error in", 0) == 0 ? asked.back().title : asked.back().text;
    }

    // The bytes converted into a new current slot.
    bool Convert(const std::string& bytes) {
        Projects.assign(1, ProjectRecord());
        CurrentProject = 0;
        LastProject = 0;
        return FileAccess::ConvertProjectFileNvp(Write("p.NVP", bytes).string());
    }

    std::shared_ptr<TextFileNeighbours> textFiles = std::make_shared<TextFileNeighbours>();
    TestDb::ScratchFolder scratch;
    std::unique_ptr<TemporaryDataFiles> files;
};

TEST_F(TextProjectsTest, OpensAsAModifiedProjectBesideTheFile) {
    std::string path = Write("x.NVP", MainProject()).string();
    project::OpenProject(path);
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{});
    ASSERT_EQ(Projects.size(), 1U);
    const ProjectRecord& project = Projects[0];
    EXPECT_EQ(project.FileName, (scratch.Path() / "x.mpr").string());
    EXPECT_EQ(project.Modified, FlagTrue);
    EXPECT_EQ(project.DeviceType, "Plotter A3");
    EXPECT_EQ(DeviceState.CurrentDeviceType, "Plotter A3");
    // The open command asks at once where to save the converted project (cancelled here).
    ASSERT_EQ(dialogs->fileDialog->Asked().size(), 1U);
    EXPECT_EQ(dialogs->fileDialog->Asked()[0].kind, Dialogs::FileDialogRequest::Kind::Save);
    ASSERT_EQ(project.BasePlates.size(), 3U);
    EXPECT_EQ(project.BasePlates[2].BasePlateName, "TP endless");
    EXPECT_EQ(project.BasePlates[0].Zoom, 0.5F);

    // The renamed element under its new name and fixture; the free segment empty.
    const SegmentRecord& tag = project.BasePlates[0].Segments[0];
    EXPECT_EQ(tag.ElementName, "KT 10x5 tag");
    EXPECT_EQ(tag.FixtureID, 48);
    EXPECT_EQ(tag.ManufacturerName, "Kestrel Terminals");
    EXPECT_EQ(project.BasePlates[0].Segments[1].ElementName, "");
    // The user element on segment 3 takes the fixture of two-slot plates.
    const SegmentRecord& user = project.BasePlates[1].Segments[2];
    EXPECT_EQ(user.ElementName, "U1");
    EXPECT_EQ(user.FixtureID, 77);
    EXPECT_EQ(user.UserDefined, FlagTrue);
    EXPECT_EQ(user.Labels.at(0).Markings.at(0).Lines[0], "U text");
    // The endless label grew to its 25 texts before they were read.
    const LabelRecord& endless = project.BasePlates[2].Segments[0].Labels.at(0);
    EXPECT_EQ(endless.TagPositions.size(), 25U);
    ASSERT_GE(endless.Markings.size(), 25U);
    EXPECT_EQ(endless.Markings[24].Lines[0], "E24");
}

TEST_F(TextProjectsTest, FormatsTakeTheirOwnFontsBlockWidthAndMargin) {
    ASSERT_TRUE(Convert(MainProject())) << testing::PrintToString(BoxTexts());
    const LabelRecord& label = Projects[0].BasePlates[0].Segments[0].Labels.at(0);
    const MarkingRecord& first = label.Markings.at(0);
    const MarkingRecord& second = label.Markings.at(1);
    EXPECT_EQ(first.Lines[0], "A1");
    EXPECT_EQ(second.Lines[0], "B1");
    for (const auto* marking : {&first, &second}) {
        EXPECT_EQ(marking->MarkingNo, 0);
        EXPECT_EQ(marking->Filled, FlagTrue);
    }
    // The box of both: the label's first marking.
    const int32_t W = first.Right - first.Left;
    const int32_t H = first.Bottom - first.Top;
    // HP_2: height 60 - 10, margin 250 - 300 below 0; 43 wide, two apart: right-aligned, the start
    // lies 86 right of the origin at the box's right edge.
    const MarkingFormat& f1 = first.Format;
    EXPECT_EQ(std::vector({f1.FontHeight, f1.Margin, f1.CharWidth, f1.CellHeight, f1.LinePitch}),
              std::vector({50, 0, 43, 71, 6000}));
    EXPECT_EQ(std::vector({f1.OriginX, f1.OriginY, f1.TextX, f1.TextY}),
              std::vector({W, (H - 5000) / 2, W + 86, (H - 5000) / 2}));
    EXPECT_EQ(std::vector({f1.PlotterPen, f1.EngravingTool, f1.PlotterSpeed, f1.ImmersionSpeed}),
              std::vector({2, 1, 7, 6}));
    // Block_Light: margin 800 - 300; 17 wide, three apart.
    const MarkingFormat& f2 = second.Format;
    EXPECT_EQ(f2.FontName, "Block_Light");
    EXPECT_EQ(std::vector({f2.Margin, f2.CharWidth}), std::vector({500, 17}));
    EXPECT_EQ(std::vector({f2.OriginX, f2.OriginY, f2.TextX}),
              std::vector({W - 500, (H - 4000) / 2, W - 500 + 51}));
}

TEST_F(TextProjectsTest, StripGroupsGetSeparatorsAndMarkingsByTheirPitch) {
    std::string file = Header(1, 1) + Plate("A3 2-slot", 0);
    file += Line({Text("KT strip 6"), "#FALSE#", "5"});
    // The first label: two groups of pitch 1500 (lines skipped) and 6000; the second a plain label,
    // whose text has no marking to go to and is passed over.
    file += Line({"2", Text("$1"), "1", "1500", "0"}) + Line({"skipped"}) + Line({"skipped"});
    file += Line({"2", Text("$2"), "1", "6000", "0"}) + Marking(0, "S1") + Marking(0, "S2");
    file += Line({"1", Text("A"), "2", "0", "0"}) + Marking(0, "Plain");
    file += Line({"0"}) + FreeSegment();
    ASSERT_TRUE(Convert(file)) << testing::PrintToString(BoxTexts());
    const auto& labels = Projects[0].BasePlates[0].Segments[0].Labels;
    ASSERT_EQ(labels.size(), 2U);
    const LabelRecord& strip = labels[0];
    const TagPosition& tag = strip.TagPositions.at(0);
    std::vector<int32_t> lefts;
    for (const auto& separator : strip.Separators)
        lefts.push_back(separator.Left - tag.Left);
    EXPECT_EQ(lefts, std::vector<int32_t>({1500, 3000, 9000, 15000}));
    ASSERT_EQ(strip.Markings.size(), 2U);
    EXPECT_EQ(strip.HasMarkings, FlagTrue);
    const MarkingRecord& second = strip.Markings[1];
    EXPECT_EQ(std::vector({second.Left - tag.Left, second.Right - second.Left, second.Top - tag.Top,
                           tag.Bottom - second.Bottom}),
              std::vector({9300, 5400, 300, 300}));
    EXPECT_EQ(second.Lines[0], "S2");
}

TEST_F(TextProjectsTest, DeviceCodes) {
    const std::pair<int, std::string> codes[] = {{1, "Plotter A3"},
                                                 {2, "Plotter A4"},
                                                 {128, "Engraver A3"},
                                                 {129, "Engraver A4"},
                                                 {256, "Printer Endless"},
                                                 {512, "Printer A4"},
                                                 {3, ""}};
    for (const auto& [code, deviceType] : codes) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(Convert(Header(code, 0)));
        EXPECT_EQ(Projects[0].DeviceType, deviceType);
        EXPECT_EQ(Projects[0].LastBasePlate, -1);
    }
}

TEST_F(TextProjectsTest, RefusalsAndFilesCutShort) {
    const std::string main = MainProject();
    const struct {
        const char* what;
        std::string file;
        std::string box;
    } cases[] = {
        {"another version", Line({Text("Projektdatei Version 4.3")}) + Line({"0", "1", "0"}),
         "No 4.2 project"},
        {"an unknown base plate", Header(1, 1) + Plate("Nope", 0), "Not in the catalogue"},
        {"a catalogue element the catalogue lacks",
         Header(1, 1) + Plate("A3 2-slot", 0) + Line({Text("Ghost"), "#FALSE#", "0"}),
         "Not in the catalogue"},
        {"a user element the library lacks",
         Header(1, 1) + Plate("A3 2-slot", 0) + Line({Text("Ghost"), "#TRUE#", "0"}), "No such user element"},
        {"cut in the first plate", main.substr(0, main.size() / 4),
         "Error in FileAccess.ConvertProjectFileNvp"},
        {"cut in the endless texts", main.substr(0, main.size() - 40),
         "Error in FileAccess.ConvertProjectFileNvp"},
        {"a count the file cannot hold", Header(1, 40000), "Error in FileAccess.ConvertProjectFileNvp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = Write("c.NVP", c.file);
        Projects.assign(1, ProjectRecord());
        CurrentProject = 0;
        EXPECT_FALSE(FileAccess::OpenProjectFromNvpFile(file.string()));
        EXPECT_EQ(LastBox(), c.box);
    }
    EXPECT_FALSE(FileAccess::OpenProjectFromNvpFile((scratch.Path() / "none.NVP").string()));
    EXPECT_EQ(LastBox().substr(0, 11), "Not found: ");
    // A file that never ends is not read on, and the box keeps the reader's reason.
    ASSERT_EQ(::mkfifo((scratch.Path() / "fifo.NVP").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", scratch.Path() / "zero.NVP");
    for (const char* name : {"fifo.NVP", "zero.NVP"}) {
        SCOPED_TRACE(name);
        const fs::path file = scratch.Path() / name;
        EXPECT_FALSE(FileAccess::OpenProjectFromNvpFile(file.string()));
        EXPECT_EQ(LastBox(), "Error in FileAccess.OpenProjectFromNvpFile");
        EXPECT_EQ(dialogs->messageBox->Asked().back().text,
                  "Error 75: " + file.string() + ": it is not a regular file");
    }
}

// A marking line longer than a project holds is cut where the file's text enters the tag, the box
// names the file and the line, and the project can be written.
TEST_F(TextProjectsTest, AMarkingLineLongerThanAProjectHoldsIsCutNamedAndTheProjectWrites) {
    for (const char* key : {"msgImportTextsCut", "msgImportCutLength", "msgImportCutCount", "msgCutLine"})
        MessageTexts.Add(key, std::string(key) + " *");
    const std::string longText(MaxMarkingTextLength + 1, 'W');
    // Line 10 holds the user element's marking.
    const std::string file = Header(1, 1) + Plate("A3 4-slot", 0) + FreeSegment() + FreeSegment() +
                             Line({Text("U1"), "#TRUE#", "0"}) + Line({"1", "0"}) + Marking(0, longText) +
                             Line({"0"}) + FreeSegment();
    ASSERT_TRUE(Convert(file)) << LastBox();
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"msgImportTextsCut " + (scratch.Path() / "p.NVP").string() +
                                       " msgImportCutLength 1024 msgImportCutCount 1 msgCutLine 10"});
    EXPECT_EQ(Projects[0].BasePlates.at(0).Segments.at(2).Labels.at(0).Markings.at(0).Lines[0].size(),
              MaxMarkingTextLength);
    std::string reason;
    EXPECT_TRUE(ProjectFile::Write(Projects[0], 1252, reason)) << reason;
}

// The converted project is open under its ".mpr" name: opening the text project again, or that
// name, is refused while it is open (saving one would overwrite the other).
TEST_F(TextProjectsTest, AConvertedProjectCannotBeOpenTwice) {
    MessageTexts.Add("msg141", "* is open already");
    std::string path = Write("x.NVP", MainProject()).string();
    const std::string converted = (scratch.Path() / "x.mpr").string();
    project::OpenProject(path);
    ASSERT_EQ(Projects.size(), 1U);
    ASSERT_EQ(Projects[0].FileName, converted);
    for (std::string again : {path, (scratch.Path() / "x.nvp").string(), converted}) {
        SCOPED_TRACE(again);
        const std::size_t boxes = BoxTexts().size();
        project::OpenProject(again);
        EXPECT_EQ(Projects.size(), 1U);
        ASSERT_EQ(BoxTexts().size(), boxes + 1);
        EXPECT_EQ(BoxTexts().back(), converted + " is open already");
    }
}

} // namespace
