// Plate lists: the project they become, the entries and their fields, the field map, the fit of the
// texts, the failures that give the begun project up again, and the offer to engrave.

#include "import/PlateListImport.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "platform/error/QuotedText.h"
#include "platform/registry/MachineSettingsMemory.h"
#include "plotbinding/OutputState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/import/CustomerImportsFixture.h"
#include "tests/import/JetFixture.h"
#include "tests/plotbinding/ScriptedPlot.h"
#include "tests/support/FifoFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using namespace CustomerImports;

// This base plate has two segments, so a list's third entry finds no room. The tests for a faulty
// Import.ini use this section as the good half.
const std::string ProjectSection = "[PROJECT]\r\nBasePlateName=A3 2-slot\r\nManufacturerName=PLM\r\n";

class PlateListImportTest : public CustomerImportTest {
protected:
    // A skip in the base class returns only from the base's SetUp. Without the check this method
    // would go on and write files for a test that is not to run.
    void SetUp() override {
        CustomerImportTest::SetUp();
        if (IsSkipped())
            return;
        WriteIni("; plate lists\r\n" + MarkingParameters() + "\r\n" + ProjectSection);
        // Markings count from 0 and fields from 1, and field 0 means that the marking takes no
        // text. So the first marking gets field 1, the second field 2 and the third stays empty.
        // The first row's lower case shows that label names match in any case, and the row for
        // "Other" must have no effect.
        WriteFieldMap({{"pl plate", 0, 1}, {"PL Plate", 1, 2}, {"PL Plate", 2, 0}, {"Other", 2, 1}});
    }
    // Runs the whole import on a list of this text. The path is returned because some boxes name
    // the file.
    std::string Import(const std::string& list) {
        std::string path = WriteFile("plates.TRB", list);
        ImportFORMAT::Format(path);
        return path;
    }
    // Searches the titles and texts of all boxes shown so far, so it also finds the words inside a
    // box's text.
    bool BoxTitled(const std::string& location) const { return Boxes().find(location) != std::string::npos; }
};

// A field longer than a marking line holds is cut where it enters the tag and a character of the
// list's code page that the font's lacks is left out (the list in 1251, where "\xE6" is a Cyrillic
// letter, the font in 1252); one box names the list, the entry and the field of the first of each, and
// the project can be saved.
TEST_F(PlateListImportTest, AFieldLongerThanAMarkingLineIsCutNamedAndTheProjectSaves) {
    KeyTheCutTexts();
    // One character over the limit of 1024, so exactly one text is cut, and by a single character.
    const std::string longText(MaxMarkingTextLength + 1, 'W');
    auto machine = std::make_unique<Registry::MachineSettingsMemory>();
    machine->Set("SOFTWARE\\norvane", "AnsiCodePage", "1251");
    // The installed settings are global and apply to the import that follows; they are taken out
    // right after it, before any check can end the test.
    Registry::Install(std::move(machine));
    // Both faults sit in the second entry: field 1 has the letter that the font lacks, field 2 the
    // overlong text. The box must therefore name entry 2 twice, with field 2 for the cut and field
    // 1 for the left-out character.
    const std::string path = Import("[PLATES]:PL Plate;1=AB:PL Plate;1=X\xE6;2=" + longText + ":[/PLATES]");
    Registry::Install(nullptr);
    EXPECT_EQ(BoxTexts(), (Lines{"msgImportTextsCut " + path +
                                     " msgImportCutLength 1024 msgImportCutCount 1 msgCutEntry 2 "
                                     "msgCutField 2 msgImportCharsLeftOut " +
                                     path + " msgCharsLeftOutCount 1 msgCutEntry 2 msgCutField 1",
                                 "msg117 *"}))
        << "the cut is told before the device search";
    ASSERT_EQ(Projects.size(), 1u);
    // The letter is dropped and no substitute is put in its place.
    EXPECT_EQ(FirstLines(1)[0], "X");
    EXPECT_EQ(FirstLines(1)[1].size(), MaxMarkingTextLength) << "the cut text is in the tag";
    EXPECT_EQ(WhyNotWritable(), "");
}

TEST_F(PlateListImportTest, EntriesBecomeElementsOfANewEngravingProjectWithTheirTexts) {
    struct Case {
        std::string list;
        Lines first, second;
    };
    // The second list shows that keywords match in any case and that line breaks and blanks around
    // names are ignored. In the third, empty entries between two colons are skipped, a field
    // without an equals sign is taken whole with its trailing blank, and "2=a=b" is split at the
    // first sign, giving "a=b". The name before the sign does not choose the field, its position
    // does: "x=Y" is field 2. The fourth list has one entry more than the plate has segments.
    const std::vector<Case> cases = {
        {"[PLATES]:PL Plate;1=AB;2=CD:PL Plate;1=X;x=Y:[/PLATES]", {"AB", "CD", ""}, {"X", "Y", ""}},
        {"[plates]:\r\n PL Plate ; 1 = AB ; 2=CD:\r\nPL Plate;1=X;x=Y:\r\n[/plates]\r\n",
         {"AB", "CD", ""},
         {"X", "Y", ""}},
        {"[PLATES]::PL Plate;whole ;2=a=b::PL Plate;1=X;;:[/PLATES]", {"whole ", "a=b", ""}, {"X", "", ""}},
        {"[PLATES]:PL Plate;1=A:PL Plate;1=B:PL Plate;1=C:[/PLATES]", {"A", "", ""}, {"B", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Without this the projects of the cases would pile up, and the count of one below would
        // fail from the second case on.
        ResetProjectState();
        // The old dialogs end before the new ones are made; a plain assignment would construct the
        // new object while the old one still lives. The new object starts with no boxes, so each
        // case sees only its own.
        dialogs.reset();
        dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
        Import(c.list);
        EXPECT_EQ(BoxTexts(), Lines{"msg117 *"}) << "only the device search reports: no engraver";
        ASSERT_EQ(Projects.size(), 1u);
        EXPECT_EQ(CurrentProjectRecord().DeviceType, "Rizavura D3");
        EXPECT_EQ(CurrentBasePlateRecord().BasePlateName, "A3 2-slot");
        ASSERT_EQ(CurrentBasePlateRecord().Segments.size(), 2u);
        EXPECT_EQ(CurrentBasePlateRecord().Segments[1].ElementName, "PL Plate");
        EXPECT_EQ(FirstLines(0), c.first);
        EXPECT_EQ(FirstLines(1), c.second);
        EXPECT_EQ(CurrentSegment, 1) << "the surplus entry takes no segment";
    }
    // The loop leaves the project of the last list in place, so these checks look at the marking
    // with the text "B". Its font and height come from the marking parameters that SetUp wrote to
    // Import.ini.
    const MarkingRecord& x = Marking(1, 0);
    EXPECT_TRUE(IsSet(x.Filled));
    EXPECT_TRUE(IsSet(x.Matching));
    EXPECT_EQ(x.Format.FontName, "ISO_3098");
    EXPECT_EQ(x.Format.FontHeight, 25);
    EXPECT_EQ(x.Format.LinePitch, 3500);
    EXPECT_FALSE(IsSet(Marking(1, 1).Filled)) << "an empty text leaves its marking as it was";
    EXPECT_TRUE(IsSet(CurrentBasePlateRecord().Segments[1].Labels[0].TagPositions[0].Filled))
        << "the tags of the texts are marked for the output";
    EXPECT_TRUE(info->Called("EnableMenuItems"));
    EXPECT_TRUE(info->Called("RefreshView"));
}

TEST_F(PlateListImportTest, TheFieldMapTakesTwelveFieldsAndLeavesMarkingsWithoutAField) {
    WriteFieldMap({{"PL Plate", 0, 12}, {"PL Plate", 1, 5}, {"PL Plate", 2, 1}});
    std::string fields;
    // Builds ";f1=v1" up to ";f13=v13". Twelve is the highest field a map may name, so the
    // thirteenth is surplus and must be passed over without an error.
    for (int f = 1; f <= 13; ++f)
        fields += ";f" + std::to_string(f) + "=v" + std::to_string(f);
    Import("[PLATES]:PL Plate" + fields + ":PL Plate;1=one:[/PLATES]");
    EXPECT_EQ(FirstLines(0), (Lines{"v12", "v5", "v1"}));
    // The second entry has field 1 alone, which the map gives to the third marking. The other two
    // ask for fields the entry lacks and get empty texts.
    EXPECT_EQ(FirstLines(1), (Lines{"", "", "one"})) << "field 12 and 5 past the entry's fields";
    // A freshly made record serves as the measure of an untouched marking.
    const MarkingRecord before;
    EXPECT_EQ(Marking(1, 1).Format, before.Format) << "format and flags left as they were";
    EXPECT_FALSE(IsSet(Marking(1, 1).Filled));
}

TEST_F(PlateListImportTest, ATextLongerThanItsMarkingIsFlaggedAndItsElementMarked) {
    // 2500 per character at 25 and 100 %: eight fit into 20000, nine do not.
    Import("[PLATES]:PL Plate;1=ABCDEFGH;2=ABCDEFGHI:PL Plate;1=ABCDEFGH:[/PLATES]");
    // The scripted library gives 8 x 25 x 100 = 20000, exactly the width of the 20 mm marking; the
    // nine characters checked next give 22500.
    EXPECT_TRUE(IsSet(Marking(0, 0).Matching)) << "a length equal to the width fits";
    EXPECT_FALSE(IsSet(Marking(0, 1).Matching));
    // One text that does not fit is enough to flag the whole segment, although the first marking
    // of the same label fits. The other segment keeps its own state.
    EXPECT_FALSE(IsSet(CurrentBasePlateRecord().Segments[0].Matching)) << "the tree shows it not fitting";
    EXPECT_TRUE(IsSet(CurrentBasePlateRecord().Segments[1].Matching));
}

// An engraver that starts is offered the project in the engrave dialog start-up installs; while none
// is installed the offer fails in the import's error box.
TEST_F(PlateListImportTest, AStartedEngraverIsOfferedTheProjectInTheInstalledDialog) {
    // Makes the device search find an engraver. Without an answer scripted here the search ends in
    // the box msg117, as the other tests show.
    ScriptedPlot::Text("PlotterListe_anzeigen", "0;Rizavura D3;SN1;9;2;0\n");
    int shown = 0;
    ImportFORMAT::InstallEngraveDialog([&] {
        ++shown;
        EXPECT_EQ(CurrentProjectRecord().DeviceType, "Rizavura D3");
    });
    Import("[PLATES]:PL Plate;1=A:[/PLATES]");
    EXPECT_EQ(shown, 1) << Boxes();
    EXPECT_EQ(Projects.size(), 1u);
    EXPECT_EQ(CurrentPlotter.Index, -1) << "the device is forgotten after the dialog";

    // An empty function takes the dialog out again. This also matters beyond the next check,
    // because the lambda refers to the local counter and must not stay installed once the test has
    // returned.
    ImportFORMAT::InstallEngraveDialog({});
    Import("[PLATES]:PL Plate;1=A:[/PLATES]");
    EXPECT_TRUE(BoxTitled("Import.Format")) << Boxes();
    EXPECT_NE(Boxes().find("Not installed"), std::string::npos) << Boxes();
}

TEST_F(PlateListImportTest, AnOpenedEngraverThatFailsToStartShowsNoDialogAndTheProjectStays) {
    ScriptedPlot::Text("PlotterListe_anzeigen", "0;Rizavura D3;SN1;9;2;0\n");
    // The device is found as before, but its start now returns -4.
    ScriptedPlot::Result("Plotter_initialisieren", 0, -4);
    MessageTexts.Add("errPlotter04", "no device");
    Import("[PLATES]:PL Plate;1=A:[/PLATES]");
    const auto calls = ScriptedPlot::Calls();
    // Shows that a start was tried. The checks below alone would also hold if no engraver had been
    // found, since the project stays in that case too.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Plotter_initialisieren"), calls.end()) << Boxes();
    EXPECT_EQ(Projects.size(), 1u);
    EXPECT_EQ(CurrentPlotter.Index, -1) << "the device is forgotten";
}

TEST_F(PlateListImportTest, FailuresBeforeTheProjectBuildNothing) {
    struct Case {
        std::string ini, list, box;
    };
    // The first case differs from the good file only by the blank before the equals sign:
    // Import.ini does not accept it there, though the plate list does. The second lacks the
    // marking parameters. The last two have a good Import.ini and a faulty list, one without the
    // colon after the opening keyword, one without the closing keyword.
    const std::vector<Case> cases = {
        {MarkingParameters() + "[PROJECT]\r\nBasePlateName =A3 2-slot\r\nManufacturerName=PLM\r\n",
         "[PLATES]:PL Plate;1=A:[/PLATES]", "msg129 *"},
        {ProjectSection, "[PLATES]:PL Plate;1=A:[/PLATES]", "msg129 *"},
        // "@" stands for the file, which the box names.
        {MarkingParameters() + ProjectSection, "[PLATES]PL Plate;1=A:[/PLATES]", "msg128 @"},
        {MarkingParameters() + ProjectSection, "[PLATES]:PL Plate;1=A:", "msg128 @"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        dialogs.reset();
        dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
        WriteIni(c.ini);
        const std::string path = Import(c.list);
        ASSERT_FALSE(BoxTexts().empty());
        // The path is known only after the import has run, so the placeholder is filled in here;
        // the msg129 cases have none and stay as they are.
        std::string box = c.box;
        if (const std::size_t at = box.find('@'); at != std::string::npos)
            box.replace(at, 1, path);
        // Only the last box is compared, so a case may show others before it.
        EXPECT_EQ(BoxTexts().back(), box);
        EXPECT_TRUE(Projects.empty());
        EXPECT_EQ(CurrentProject, -1);
    }
}

TEST_F(PlateListImportTest, AFailureAfterTheProjectWasBegunGivesItUpAgain) {
    struct Case {
        std::vector<FieldMapRow> map;
        std::string list;
        std::string box;
    };
    // In the first case a good entry comes before the unknown label, so part of the project exists
    // when the import fails. The second has two blanks before the closing keyword: they count as
    // an entry, unlike the empty one between two colons. The third map names field 13, one above
    // the highest. The fourth names marking 3 on a label whose markings are 0 to 2.
    const std::vector<Case> cases = {
        {{{"PL Plate", 0, 1}}, "[PLATES]:PL Plate;1=A:Nope;1=B:[/PLATES]", "msg008 \"Nope\""},
        {{{"PL Plate", 0, 1}}, "[PLATES]:PL Plate;1=A:  [/PLATES]", "Import.Format"},
        {{{"PL Plate", 0, 13}}, "[PLATES]:PL Plate;1=A:[/PLATES]", "Import.Format"},
        {{{"PL Plate", 3, 1}}, "[PLATES]:PL Plate;1=A:[/PLATES]", "Import.Format"},
    };
    for (const Case& c : cases) {
        // The project state is not reset between the cases, so a project left over from one would
        // also show in the next.
        SCOPED_TRACE(c.list);
        dialogs.reset();
        dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
        WriteFieldMap(c.map);
        Import(c.list);
        EXPECT_NE(Boxes().find(c.box), std::string::npos) << Boxes();
        EXPECT_TRUE(Projects.empty()) << "no project left that the tree does not show";
        EXPECT_EQ(CurrentProject, -1);
    }
    // Comes last because it removes the map that SetUp wrote, and every import after it would fail
    // for that reason.
    std::filesystem::remove(folder / "Format.mdb");
    dialogs.reset();
    dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
    Import("[PLATES]:PL Plate;1=A:[/PLATES]");
    EXPECT_TRUE(BoxTitled("Import.Format")) << "no field map";
    EXPECT_TRUE(Projects.empty());
}

// The field map's table Markings is read by its columns' names, in any order and case. One that lacks
// a column the map reads, or holds a text where a whole number belongs, is named in the box under
// "Import.Format" with the file, the table and the column, and no project is built from it.
TEST_F(PlateListImportTest, AFieldMapLackingAColumnOrHoldingTextsIsNamedAndBuildsNothing) {
    using JetFixture::ColumnType;
    using Row = std::vector<JetFixture::Value>;
    const std::string label = "PL Plate";
    struct Case {
        const char* name;
        std::vector<JetFixture::Column> columns;
        std::vector<Row> rows;
        // The end of the expected message, following the table and the path of the map.
        std::string fault; // empty: the map is read
    };
    // Records count from 1 and the first faulty one is named. A text "1" is not turned into a
    // number, while a double is accepted if it is whole: 1.0 in record 1 passes and 1.5 in record
    // 2 is refused. The last map has an additional column and a record whose numbers are Null;
    // both are passed over, and the texts arrive as with the usual map.
    const std::vector<Case> cases = {
        {"no FieldNo",
         {{"LabelName"}, {"MarkingNo", ColumnType::Long}},
         {{label, int32_t{0}}, {label, int32_t{1}}},
         "lacks the column FieldNo"},
        {"no LabelName",
         {{"MarkingNo", ColumnType::Long}, {"FieldNo", ColumnType::Long}},
         {{int32_t{0}, int32_t{1}}},
         "lacks the column LabelName"},
        {"texts in FieldNo",
         {{"LabelName"}, {"MarkingNo", ColumnType::Long}, {"FieldNo"}},
         {{label, int32_t{0}, std::string("1")}},
         "holds no whole number in the column FieldNo of record 1"},
        {"texts in MarkingNo",
         {{"LabelName"}, {"MarkingNo"}, {"FieldNo", ColumnType::Long}},
         {{label, std::string("0"), int32_t{1}}, {label, std::string("1"), int32_t{2}}},
         "holds no whole number in the column MarkingNo of record 1"},
        {"a fraction in FieldNo",
         {{"LabelName"}, {"MarkingNo", ColumnType::Long}, {"FieldNo", ColumnType::Double}},
         {{label, int32_t{0}, 1.0}, {label, int32_t{1}, 1.5}},
         "holds no whole number in the column FieldNo of record 2"},
        {"numbers in LabelName",
         {{"LabelName", ColumnType::Long}, {"MarkingNo", ColumnType::Long}, {"FieldNo", ColumnType::Long}},
         {{int32_t{7}, int32_t{0}, int32_t{1}}},
         "holds no text in the column LabelName of record 1"},
        {"the columns in another order and case, a record without a field",
         {{"fieldno", ColumnType::Long}, {"LABELNAME"}, {"Remark"}, {"markingNo", ColumnType::Long}},
         {{int32_t{1}, label, std::string("x"), int32_t{0}},
          {std::nullopt, label, std::nullopt, std::nullopt},
          {int32_t{2}, label, std::nullopt, int32_t{1}}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProjectState();
        dialogs.reset();
        dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
        // Replaces the map from SetUp by a database with just this table; the empty second value
        // means that it has no password.
        JetFixture::Write(folder / "Format.mdb", {{JetFixture::Table{"Markings", c.columns, c.rows}}, ""});
        Import("[PLATES]:PL Plate;1=A1;2=A2:[/PLATES]");
        if (c.fault.empty()) {
            EXPECT_EQ(BoxTexts(), Lines{"msg117 *"});
            ASSERT_EQ(Projects.size(), 1u);
            EXPECT_EQ(FirstLines(0), (Lines{"A1", "A2", ""}));
            continue;
        }
        // Compares the complete list of boxes, so a second box would fail the case as well. Each
        // box ends with a line break.
        EXPECT_EQ(Boxes(), "Error in Import.Format: Error 3000: The table Markings of the field map " +
                               QuotedPath((folder / "Format.mdb").string()) + " " + c.fault + "\n");
        EXPECT_TRUE(Projects.empty());
    }
}

// A field map that cannot be opened is named with the one reason why: the opening's own words for a
// file that is none (a folder, a FIFO, a missing one), what its contents are for one that is no
// database (an empty file, other bytes, an SQLite data file) or a protected one.
TEST_F(PlateListImportTest, AFieldMapThatCannotBeOpenedIsNamedWithItsReason) {
    MessageTexts.Add("msgImportReason", "Reason: *.");
    MessageTexts.Add("msgImportNotADocument", "It is not a file of the kind its ending names.");
    MessageTexts.Add("msgImportProtected", "It is protected by a password.");
    const std::filesystem::path file = folder / "Format.mdb";
    const auto write = [&](const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; };
    // Declared outside the loop because the FIFO must outlast the function that makes it and still
    // be there when the import opens the map.
    std::unique_ptr<TestSupport::FifoFile> fifo;
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string text;
    };
    // Only the missing file gives error 53, the other cases give 75. The star in each text stands
    // for the map's name. The SQLite case copies a data file that also ends in .mdb, so the
    // contents and not the ending decide.
    const std::vector<Case> cases = {
        {"a folder", [&] { std::filesystem::create_directory(file); },
         "Error 75: * cannot be opened. Reason: it is a folder, not a regular file."},
        {"a FIFO", [&] { fifo = std::make_unique<TestSupport::FifoFile>(file); },
         "Error 75: * cannot be opened. Reason: it is not a regular file."},
        {"no file", [] {}, "Error 53: * cannot be opened. Reason: No such file or directory."},
        {"an empty file", [&] { write(""); },
         "Error 75: * cannot be opened. It is not a file of the kind its ending names."},
        {"pages of other bytes", [&] { write(std::string(8192, 'x')); },
         "Error 75: * cannot be opened. It is not a file of the kind its ending names."},
        {"an SQLite data file", [&] { std::filesystem::copy_file(folder / "Norvane.mdb", file); },
         "Error 75: * cannot be opened. It is not a file of the kind its ending names."},
        {"a database password",
         [&] {
             JetFixture::Write(file, {{JetFixture::Table{"Markings", {{"LabelName"}}, {}}}, "secret"});
         },
         "Error 75: * cannot be opened. It is protected by a password."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.reset();
        dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
        // The owner of a FIFO from the case before lets go first; then whatever is left at the
        // path is removed, a folder included. On the first pass that is the map from SetUp. Each
        // case so starts with nothing there, which is all that "no file" needs.
        fifo.reset();
        std::filesystem::remove_all(file);
        c.make();
        Import("[PLATES]:PL Plate;1=A1:[/PLATES]");
        std::string text = c.text;
        // Fills in the path with the quoting the program uses, so the message can be compared as a
        // whole.
        text.replace(text.find('*'), 1, "The field map " + QuotedPath(file.string()));
        EXPECT_EQ(Boxes(), "Error in Import.Format: " + text + "\n");
        EXPECT_TRUE(Projects.empty());
    }
}

} // namespace
