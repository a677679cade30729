// Projects from Tfpoints files: the three layouts, the text lines and their fit, the failures, the
// import entries (the XML declaration and root line, the workbook dialog) and Import.ini.

#include "import/TfpointsImport.h"
#include "data/DataState.h"
#include "import/ProjectImports.h"
#include "markingeditor/MarkingEditorImport.h"
#include "model/DeviceTypes.h"
#include "model/FontsStandard.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "platform/registry/ProgramFolder.h"
#include "platform/settings/UserSettings.h"
#include "projectfiles/ProjectFileFormat.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/import/TfpointsFixture.h"
#include "tests/plotbinding/ScriptedPlot.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using namespace TfpointsTesting;

// A base plate has two slots and "TAV Rail" ten tags, so 25 identifications fill both segments of
// the first plate with 1 to 20 and put 21 to 25 on a second plate. The second slot there stays
// without an element.
TEST_F(TfpointsImportTest, LabelsFillTheTagsAndAddElementsAndBasePlates) {
    Lines identifications;
    // Number 4 has an empty label. It still uses up its tag, so T5 stands on the fifth tag and not
    // on the fourth.
    for (int i = 1; i <= 25; ++i)
        identifications.push_back(Identification("", i == 4 ? "" : "T" + std::to_string(i)));
    Import::TfpointsImport import;
    ASSERT_TRUE(import.ImportFile(Xml("TAV Rail", {}, identifications))) << Boxes();
    EXPECT_EQ(Boxes(), "");
    const ProjectRecord& project = CurrentProjectRecord();
    ASSERT_EQ(project.BasePlates.size(), 2u);
    EXPECT_EQ(project.BasePlates[0].Segments[1].ElementName, "TAV Rail");
    EXPECT_EQ(project.BasePlates[1].Segments[0].ElementName, "TAV Rail");
    EXPECT_EQ(project.BasePlates[1].Segments[1].ElementName, "");
    EXPECT_EQ(FirstLines(0, 0, 0), (Lines{"T1", "T2", "T3", "", "T5", "T6", "T7", "T8", "T9", "T10"}));
    // An empty text on the tag alone would not tell a skipped tag from one written with an empty
    // text; the Filled flag does.
    EXPECT_FALSE(IsSet(Marking(0, 0, 0, 3).Filled)) << "an empty label text takes its tag untouched";
    EXPECT_EQ(FirstLines(0, 1, 0)[9], "T20");
    EXPECT_EQ(FirstLines(1, 0, 0), (Lines{"T21", "T22", "T23", "T24", "T25", "", "", "", "", ""}));
    EXPECT_TRUE(IsSet(Marking(1, 0, 0, 4).Filled));
    EXPECT_EQ(Marking(0, 0, 0, 0).Format.LineCount, WorkingMarkingFormat.LineCount)
        << "texts without a format id take the label's default format";
    // After the import the first base plate is current and no segment, label or marking is
    // selected, although the last text went onto the second plate.
    EXPECT_EQ((std::vector{CurrentBasePlate, CurrentSegment, CurrentLabel, CurrentMarking}),
              (std::vector{0, -1, -1, -1}));
    EXPECT_TRUE(IsSet(project.Modified));
}

// There are 4 header tags over 20 label tags, so each header stands over a block of 20 / 4 = 5.
// The seven labels of "A" take one block and two tags of the next, and "A" is written on both
// header tags. "B" starts a new block at the eleventh tag, leaving three tags empty.
TEST_F(TfpointsImportTest, HeadersHeadBlocksOfLabelTags) {
    Lines identifications;
    for (int i = 1; i <= 10; ++i)
        identifications.push_back(Identification(i <= 7 ? "A" : "B", "L" + std::to_string(i)));
    Import::TfpointsImport import;
    // The file names the model without the trailing blanks that the element has in the catalogue.
    ASSERT_TRUE(import.ImportFile(Xml("TAV Panel", {}, identifications))) << Boxes();
    EXPECT_EQ(import.modelElementName, "TAV Panel  ") << "found by the trimmed name, kept with its blanks";
    EXPECT_EQ(FirstLines(0, 0, 1), (Lines{"L1", "L2", "L3",  "L4", "L5", "L6", "L7", "", "", "",
                                          "L8", "L9", "L10", "",   "",   "",   "",   "", "", ""}));
    EXPECT_EQ(FirstLines(0, 0, 0), (Lines{"A", "A", "B", ""}));
}

// A block is again five label tags. The branch changes from X to Y after the first label, so "2"
// moves on to index 5; the second Y changes nothing, and "3" follows at index 6. Label 0 is the
// header row, 1 the branch row and 2 the label row.
TEST_F(TfpointsImportTest, HeadersAndBranchesStartABlockAtEveryChange) {
    const Lines identifications = {Identification("H", "1", "X"), Identification("H", "2", "Y"),
                                   Identification("H", "3", "Y")};
    Import::TfpointsImport import;
    ASSERT_TRUE(import.ImportFile(Xml("TAV Tree", {}, identifications))) << Boxes();
    EXPECT_EQ(FirstLines(0, 0, 2)[0], "1");
    EXPECT_EQ(FirstLines(0, 0, 2)[5], "2");
    EXPECT_EQ(FirstLines(0, 0, 2)[6], "3");
    EXPECT_EQ(FirstLines(0, 0, 1), (Lines{"X", "Y", "", ""}));
    EXPECT_EQ(FirstLines(0, 0, 0), (Lines{"H", "H", "", ""})) << "the header repeated for every branch";
}

TEST_F(TfpointsImportTest, TextsAreSplitPlacedAndMeasuredInTheirFormat) {
    const Lines formats = {"<Format format_id=\"up\">",
                           "<FontType>ISO_3098</FontType>",
                           "<FontHeight>2,5</FontHeight>",
                           "<Orientation>90</Orientation>",
                           "<LineDistance>0.5</LineDistance>",
                           "<FontAlignment>L</FontAlignment>",
                           "</Format>",
                           "<Format format_id=\"flat\">",
                           "<FontHeight>2.5</FontHeight>",
                           "</Format>"};
    // The first two name the same format in different case. The third has no format id and takes
    // the label's default format; the last two differ in length, so that one fits the width and
    // the other does not.
    const Lines identifications = {Identification("", "A|B", "", "UP"), Identification("", "C|D", "", "up"),
                                   Identification("", "1|2|3|4|5", ""),
                                   Identification("", "VVVVV", "", "flat"),
                                   Identification("", "WWWWWW", "", "flat")};
    // The markings of the 15000 x 6000 tags are 14400 x 5400. The vertical lines are measured as
    // scripted against the height; the flat ones as characters x 25 x 100 against the width.
    ScriptedPlot::Answer(5400);
    ScriptedPlot::Answer(1000);
    ScriptedPlot::Answer(5401);
    Import::TfpointsImport import;
    ASSERT_TRUE(import.ImportFile(Xml("TAV Rail", formats, identifications))) << Boxes();
    const MarkingRecord& ab = Marking(0, 0, 0, 0);
    ASSERT_EQ((std::vector{ab.Right - ab.Left, ab.Bottom - ab.Top}), (std::vector{14400, 5400}));
    EXPECT_EQ((Lines{ab.Lines[0], ab.Lines[1]}), (Lines{"A", "B"}));
    EXPECT_EQ(ab.Format.LineCount, 2);
    EXPECT_EQ(ab.Format.Rotation, 900);
    // The pitch is the height of 2.5 mm plus the distance of 0.5 mm: 2500 + 500 = 3000.
    EXPECT_EQ(ab.Format.LinePitch, 3000);
    // Rotation 900 left: Ax = (W + T) / 2 with T = 2500 - 3000, Ay = the margin 0.
    EXPECT_EQ(ab.Format.OriginX, (14400 + 2500 - 3000) / 2);
    EXPECT_EQ(ab.Format.OriginY, 0);
    EXPECT_TRUE(IsSet(ab.Matching)) << "a length equal to the height fits";
    const MarkingRecord& cd = Marking(0, 0, 0, 1);
    EXPECT_EQ((Lines{cd.Lines[0], cd.Lines[1]}), (Lines{"C", "D"})) << "the loaded format, ids ignoring case";
    EXPECT_FALSE(IsSet(cd.Matching));
    const MarkingRecord& five = Marking(0, 0, 0, 2);
    EXPECT_EQ(five.Lines[4], "5");
    // Four markers add four lines to those of the default format.
    EXPECT_EQ(five.Format.LineCount, WorkingMarkingFormat.LineCount + 4);
    // The flat format has a height of 25 and a width of 100, so a character counts 2500: five V
    // take 12500, and six W take 15000.
    EXPECT_TRUE(IsSet(Marking(0, 0, 0, 3).Matching)) << "12500 of 14400";
    EXPECT_EQ(Marking(0, 0, 0, 3).Format.FontName, Fonts::StandardFontSetting("", false));
    EXPECT_FALSE(IsSet(Marking(0, 0, 0, 4).Matching)) << "15000 of 14400";
    EXPECT_EQ(ScriptedPlot::LastFont(), Marking(0, 0, 0, 4).Format.FontName);
}

// A line longer than a marking line holds is cut where the file's text enters the tag and a character
// the font's code page lacks is left out; one box names the file, the identification and its element
// of the first of each, and the project can be saved.
TEST_F(TfpointsImportTest, ALineLongerThanAMarkingLineIsCutNamedAndTheProjectSaves) {
    // Each text is replaced by its own key and a star for the inserted value, so the expected box
    // below shows which messages were joined, in what order and with what values.
    for (const char* key :
         {"msgImportTextsCut", "msgImportCutLength", "msgImportCutCount", "msgCutIdentification",
          "msgCutXmlTag", "msgImportCharsLeftOut", "msgCharsLeftOutCount"})
        MessageTexts.Add(key, std::string(key) + " *");
    const std::string longLine(MaxMarkingTextLength + 10, 'W');
    Import::TfpointsImport import;
    // The two faults are in different identifications, so the box has to name 2 for the cut and 1
    // for the character left out; one place kept for both would show up here.
    const std::string path = Xml("TAV Rail", {},
                                 {Identification("", "T\xF0\x9F\x98\x80"
                                                     "1"),
                                  Identification("", longLine)});
    ASSERT_TRUE(import.ImportFile(path)) << Boxes().substr(0, 200);
    // Comparing the whole list also proves that a single box was shown for both faults.
    EXPECT_EQ(BoxTexts(), Lines{"msgImportTextsCut " + path +
                                " msgImportCutLength 1024 msgImportCutCount 1 msgCutIdentification 2 "
                                "msgCutXmlTag Label msgImportCharsLeftOut " +
                                path + " msgCharsLeftOutCount 1 msgCutIdentification 1 msgCutXmlTag Label"});
    const Lines lines = FirstLines(0, 0, 0);
    EXPECT_EQ(lines[0], "T1");
    const std::string& cut = lines[1];
    // The kept text has the full permitted length and is the beginning of the original line.
    EXPECT_TRUE(cut.size() == MaxMarkingTextLength && longLine.starts_with(cut)) << cut.size();
    std::string reason;
    // Saving is tried as well because an overlong line or a character outside code page 1252 could
    // come through the import and fail only when the project is written.
    EXPECT_TRUE(ProjectFile::Write(CurrentProjectRecord(), 1252, reason)) << reason;
}

TEST_F(TfpointsImportTest, AMeasuringFailureFitsAndASecondTextOfTheFormatStaysOneLine) {
    const Lines formats = {"<Format format_id=\"f\">", "<FontHeight>2.5</FontHeight>", "</Format>"};
    // -1 stands for a measurement that failed. At 2500 a character the ten W would take 25000 of
    // 14400, so the fit expected below can come only from the failure.
    ScriptedPlot::Answer(-1);
    Import::TfpointsImport import;
    ASSERT_TRUE(import.ImportFile(
        Xml("TAV Rail", formats,
            {Identification("", "WWWWWWWWWW", "", "f"), Identification("", "X|Y", "", "f")})));
    EXPECT_TRUE(IsSet(Marking(0, 0, 0, 0).Matching));
    // The first text in this format has one line, and the second is held to that: it keeps its
    // marker as a character. In the test above "C|D" was split because the first text of its
    // format had two lines.
    EXPECT_EQ(Marking(0, 0, 0, 1).Lines[0], "X|Y");
    EXPECT_EQ(Marking(0, 0, 0, 1).Format.LineCount, 1);
}

TEST_F(TfpointsImportTest, AnEmptyMarkerLeavesEveryTextOneLine) {
    // The file is written raw because Xml puts "|" into every Newlinechar element.
    const std::string file = WriteRaw(
        "<?xml version=\"1.0\"?>\r\n<Tfpoints>\r\n<Model model_id=\"TAV Rail\">\r\n"
        "<Newlinechar></Newlinechar>\r\n<FormatList>\r\n<Format format_id=\"1\">\r\n"
        "</Format>\r\n</FormatList>\r\n<IdentificationList>\r\n" +
        Identification("", "A|B", "", "1") + "\r\n</IdentificationList>\r\n</Model>\r\n</Tfpoints>\r\n");
    Import::TfpointsImport import;
    ASSERT_TRUE(import.ImportFile(file));
    EXPECT_EQ(Marking(0, 0, 0, 0).Lines[0], "A|B");
    EXPECT_EQ(Marking(0, 0, 0, 0).Format.LineCount, 1);
}

// In both cases the first identification is good and the second stops the import: by six lines in
// the default format, of which five are still accepted in the test of split texts, or by a format
// id that the file does not define.
TEST_F(TfpointsImportTest, LayoutFaultsShowTheBoxAndKeepWhatWasWritten) {
    const std::pair<Lines, std::string> cases[] = {
        // The first text of the label's default format since another format was loaded.
        {{Identification("", "ok", "", "0"), Identification("", "1|2|3|4|5|6")}, "Import.ImportLabels"},
        {{Identification("", "ok"), Identification("", "x", "", "missing")}, "Import.ImportLabels"},
    };
    for (const auto& [identifications, location] : cases) {
        // The boxes of the first case are still listed in the second, so the search starts behind
        // them; otherwise an old box would satisfy it.
        const size_t before = Boxes().size();
        Import::TfpointsImport import;
        EXPECT_FALSE(import.ImportFile(Xml("TAV Rail", {}, identifications)));
        EXPECT_NE(Boxes().find(location, before), std::string::npos) << Boxes();
        EXPECT_EQ(Marking(0, 0, 0, 0).Lines[0], "ok");
        EXPECT_TRUE(neighbours->Called("BuildTree")) << "the partly filled project gets its tree";
    }
}

TEST_F(TfpointsImportTest, ModelsAndDevicesThatDoNotFitMakeNoProject) {
    // Neither model brings up a box here: the import returns false and leaves any message to its
    // caller. The expected text is empty for both.
    const std::pair<std::string, std::string> cases[] = {
        {"TAV Nowhere", ""}, // no element of the firm
        {"TAV Loose", ""},   // no TAV.ini line for its two label names
    };
    for (const auto& [model, boxes] : cases) {
        Import::TfpointsImport import;
        EXPECT_FALSE(import.ImportFile(Xml(model, {}, {Identification("", "x")}))) << model;
        EXPECT_EQ(Boxes(), boxes) << model;
        EXPECT_TRUE(Projects.empty()) << model;
    }
    // Without a standard device no base plate can be chosen for a model that is otherwise valid.
    // This case does show a box, with the model's name.
    DeviceState.StdDeviceType.clear();
    Import::TfpointsImport import;
    EXPECT_FALSE(import.ImportFile(Xml("TAV Rail", {}, {Identification("", "x")})));
    EXPECT_EQ(dialogs->messageBox->Asked().back().text, "msg143 \"TAV Rail\"");
    EXPECT_TRUE(Projects.empty());
}

// The ratio of label tags to header tags is 4 / 10, which is 0 in whole numbers, so no block can
// be formed. This is noticed only after the project was made, unlike the models above, which leave
// no project behind.
TEST_F(TfpointsImportTest, ARatioOfNoWholeTagFailsBeforeTheFilling) {
    Import::TfpointsImport import;
    EXPECT_FALSE(import.ImportFile(Xml("TAV Flat", {}, {Identification("A", "x")})));
    EXPECT_FALSE(Projects.empty()) << "the project stays";
}

TEST_F(TfpointsImportTest, OnlyTheDeclarationAndTheBareRootLineAreTaken) {
    // The body is the same and valid in all cases, so the head alone decides.
    const std::string body =
        "<Model model_id=\"TAV Rail\">\r\n<Newlinechar>|</Newlinechar>\r\n<FormatList>\r\n"
        "<Format format_id=\"1\">\r\n</Format>\r\n</FormatList>\r\n<IdentificationList>\r\n" +
        Identification("", "x") + "\r\n</IdentificationList>\r\n</Model>\r\n</Tfpoints>\r\n";
    // Lines that are empty or hold only blanks and tabs may stand between the two lines, and the
    // declaration may carry an encoding. Refused are an attribute on the root, another version,
    // single quotes, both on one line, and a missing declaration.
    const std::pair<std::string, bool> cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n\t \t\r\n<Tfpoints>\r\n", true},
        {"<?xml version=\"1.0\"?>\r\n<Tfpoints version=\"2\">\r\n", false},
        {"<?xml version=\"1.1\"?>\r\n<Tfpoints>\r\n", false},
        {"<?xml version='1.0'?>\r\n<Tfpoints>\r\n", false},
        {"<?xml version=\"1.0\"?><Tfpoints>\r\n", false},
        {"<Tfpoints>\r\n", false},
    };
    for (const auto& [head, imported] : cases) {
        // Projects and boxes of earlier cases remain, so each case is judged by what it adds: one
        // project and no box, or no project and the single box msg099.
        const size_t projects = Projects.size();
        const size_t boxes = BoxTexts().size();
        EXPECT_EQ(Import::OpenProjectFromXml(WriteRaw(head + body)), imported) << head;
        EXPECT_EQ(Projects.size(), projects + (imported ? 1 : 0)) << head;
        const Lines texts = BoxTexts();
        EXPECT_EQ(Lines(texts.begin() + static_cast<std::ptrdiff_t>(boxes), texts.end()),
                  imported ? Lines{} : Lines{"msg099"})
            << head;
    }
}

// A file that cannot be opened must not also be reported as one of the wrong form: one box, and
// not msg099 behind it.
TEST_F(TfpointsImportTest, AFileThatCannotBeReadShowsTheErrorBoxOnly) {
    EXPECT_FALSE(Import::OpenProjectFromXml((folder / "gone.XML").string()));
    ASSERT_EQ(dialogs->messageBox->Asked().size(), 1u);
    EXPECT_NE(Boxes().find("Import.OpenProjectFromXml"), std::string::npos) << Boxes();
}

TEST_F(TfpointsImportTest, TheWorkbookDialogStartsWhereTheLastImportWas) {
    const fs::path kept = folder / "Kept.xlsx";
    // The content is no workbook and need not be: neither keyword used below has an importer, and
    // the test is about the dialog and the stored path.
    Write(kept, "x");
    // The stored file does not exist but its folder does, so the folder can still be offered while
    // the file name stays empty.
    Settings::SaveSetting("Settings", MarkingEditorRules::ImportPathSetting,
                          (folder / "Deleted.xlsx").string());
    dialogs->fileDialog->Then(kept.string());
    Import::ImportSpreadsheet("OTHER");
    ASSERT_EQ(dialogs->fileDialog->Asked().size(), 1u);
    EXPECT_EQ(dialogs->fileDialog->Asked()[0].folder, folder.string());
    EXPECT_EQ(dialogs->fileDialog->Asked()[0].fileName, "") << "a deleted file is not preset";
    // The choice is stored although nothing was imported.
    EXPECT_EQ(Settings::GetSetting("Settings", MarkingEditorRules::ImportPathSetting), kept.string());

    std::string otherCase = kept.string();
    // "Kept.xlsx" has nine characters, so the replacement begins at its first letter and turns it
    // into "KEPT.xlsx"; the folder before it is untouched.
    otherCase.replace(otherCase.size() - 9, 4, "KEPT");
    dialogs->fileDialog->Then(otherCase);
    Import::ImportSpreadsheet("krv"); // the keywords compare case-sensitively: no importer
    // The stored file exists this time and is preset with its full path.
    EXPECT_EQ(dialogs->fileDialog->Asked()[1].fileName, kept.string());
    EXPECT_EQ(Settings::GetSetting("Settings", MarkingEditorRules::ImportPathSetting), kept.string())
        << "the same file in other case is not stored again";
    EXPECT_TRUE(Projects.empty());
    EXPECT_EQ(Boxes(), "");
}

TEST_F(TfpointsImportTest, TavIniIsReadFromTheProgramFolderOnly) {
    fs::remove(Registry::ExecutableFolder() / "TAV.ini");
    const fs::path current = fs::current_path();
    // A valid TAV.ini lies in the working directory during the import, so reading it by its bare
    // name would succeed and the test would notice.
    fs::current_path(folder);
    Write(folder / "TAV.ini", TavIni);
    EXPECT_FALSE(Import::OpenProjectFromXml(Xml("TAV Panel", {}, {Identification("A", "x")})));
    // The working directory is put back before TearDown deletes that folder. The check before it
    // is an EXPECT because an ASSERT would leave the test with the directory still changed.
    fs::current_path(current);
    EXPECT_TRUE(Projects.empty());
    EXPECT_NE(Boxes().find("Import.GetLabelNames"), std::string::npos) << Boxes();
    EXPECT_NE(Boxes().find("msg099"), std::string::npos) << Boxes();
}

// The marking parameters of Import.ini with the font's metrics.
TEST_F(TfpointsImportTest, ImportIniGivesTheWorkingFormatWithItsPitchAndDisplaySizes) {
    // All keys but immersionSpeed are listed, which is appended for the read that is to succeed.
    const std::string keys =
        "textRows=2\r\ntextLineDistance=10\r\ntextRotation=90\r\ntextMargin=500\r\n"
        "textAlign=6\r\nfontName=ISO_3098\r\nfontVersalHeight=25\r\nprozWidth=100\r\n"
        "charSet=1\r\nbold=0\r\nitalic=0\r\nunderline=0\r\nplotterPen=1\r\nplotterSpeed=20\r\n"
        "engravingTool=1\r\nengravingSpeed=14\r\nrotationSpeed=35000\r\n";
    const fs::path ini = Registry::ExecutableFolder() / "Import.ini";
    EXPECT_FALSE(Import::GetImportParameter("")) << "no file";
    EXPECT_NE(Boxes().find("Import.GetImportParameter"), std::string::npos) << Boxes();
    // "TextRows" differs from the known "textRows" only in case and counts as unknown, so the keys
    // compare case-sensitively. The read is refused without a box, unlike the missing file above.
    Write(ini, "[MARKINGPARAMETER]\r\n" + keys + "TextRows=1\r\n");
    const size_t boxes = BoxTexts().size();
    EXPECT_FALSE(Import::GetImportParameter(""));
    EXPECT_EQ(BoxTexts().size(), boxes) << "an unknown key shows nothing";
    Write(ini, "[MARKINGPARAMETER]\r\n" + keys + "immersionSpeed=6\r\n");
    ASSERT_TRUE(Import::GetImportParameter(""));
    // The height of 25 gives 2500 and the line distance of 10 another 1000, so both keys are in
    // tenths of a millimetre.
    EXPECT_EQ(WorkingMarkingFormat.LinePitch, 3500);
    EXPECT_EQ(WorkingMarkingFormat.Rotation, 900);
    // The display sizes are not in the file; they follow from the height 25 and the width 100 by
    // the same functions that are called here, with the metrics of the loaded font.
    EXPECT_EQ(WorkingMarkingFormat.CellHeight, TagMarking::CellHeightOf(25));
    EXPECT_EQ(WorkingMarkingFormat.CharWidth, TagMarking::CharWidthOf(25, 100));
}

} // namespace
