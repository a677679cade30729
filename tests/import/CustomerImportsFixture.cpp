/*
 * Sets up the data, files and placed element that the customer import tests work on, and reads the
 * outcome back from the current project. SetUp makes a temporary folder, puts the extended
 * catalogue copy there and loads the lookups, and PlaceElement relies on this because its element
 * names come from the added rows. The Write functions then lay down the import's input, and
 * FirstLines, Marking and Boxes show what the import did with it. Import.ini is the one file
 * outside the temporary folder: it lies beside the executable, so TearDown removes it by itself.
 */
#include "tests/import/CustomerImportsFixture.h"

#include "data/CollectionsLookups.h"
#include "model/DeviceTypes.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "platform/registry/ProgramFolder.h"
#include "projectfiles/ProjectFileFormat.h"
#include "shell/FileAccessUserData.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/import/CatalogueCopy.h"
#include "tests/import/JetFixture.h"
#include "tests/model/DataFileMaker.h"
#include "tests/platform/office/XlsxFixture.h"
#include "tests/plotbinding/ScriptedPlot.h"

#include <fstream>
#include <map>

namespace CustomerImports {

namespace {

namespace fs = std::filesystem;

// The names tie the rows together: ElementLabels joins an element to its label, and Markings hang
// on the label's name. The sizes fit the labels exactly or with room: marking 3 of "PL Label"
// starts at 10000 and is 20000 high, which ends at the label's height of 30000.
std::vector<std::string> CatalogueRows() {
    std::string markings = "INSERT INTO Markings (LabelName, MarkingNo, [Left], [Top], Width, Height) VALUES "
                           "('PL Label', 1, 0, 0, 20000, 5000), ('PL Label', 2, 0, 5000, 20000, 5000),"
                           "('PL Label', 3, 0, 10000, 5000, 20000)";
    // MarkingNo counts from 1 while the tests' entries count from 0, so the low marking n = 4 is
    // entry 3. Tops lie 1000 apart under heights of 4000, so the markings overlap; the last ends
    // at 31000 + 4000 = 35000, inside the label's 40000.
    for (int n = 1; n <= 31; ++n)
        markings += ", ('KRV Label', " + std::to_string(n) + ", 0, " + std::to_string(n * 1000) +
                    ", 40000, " + (n == 4 ? "1000" : "4000") + ")";
    return {"INSERT INTO Labels (LabelName, LabelType, Width, Height, HCount, VCount, HDistance, VDistance,"
            " Orientation, Radius, FrameType) VALUES ('PL Label', 'Container', 30000, 30000, 1, 1, 0, 0, 1, "
            "0, 0),"
            " ('KRV Label', 'Container', 60000, 40000, 1, 1, 0, 0, 1, 0, 0)",
            markings,
            "INSERT INTO Elements (ElementName, GrpM, Orientation, Message) VALUES ('PL Plate', 'PLM', 1, 0),"
            " ('HD Plate', 'HALDORIN', 1, 0), ('Leistungsschild_Drossel_KRV', 'KRV', 1, 0), ('KRV Typ', "
            "'KRV', 1, 0)",
            "INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top]) VALUES ('PL Plate', 'PL "
            "Label', 1000, 1000),"
            " ('HD Plate', 'PL Label', 1000, 1000), ('Leistungsschild_Drossel_KRV', 'KRV Label', 1000, 1000),"
            " ('KRV Typ', 'KRV Label', 1000, 1000)"};
}

// Binary mode keeps the "\r\n" of the texts as given. The stream is a temporary that closes at the
// end of the statement, so the file is complete when the function returns.
void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

} // namespace

// Just the capital height varies; a test that needs another value has to write its own section.
std::string MarkingParameters(int32_t capitalHeight) {
    return "[MARKINGPARAMETER]\r\ntextRows=1\r\ntextLineDistance=10\r\ntextRotation=0\r\ntextMargin=0\r\n"
           "textAlign=6\r\nfontName=ISO_3098\r\nfontVersalHeight=" +
           std::to_string(capitalHeight) +
           "\r\nprozWidth=100\r\ncharSet=1\r\nbold=0\r\nitalic=0\r\nunderline=0\r\nplotterPen=1\r\n"
           "plotterSpeed=0\r\nengravingTool=1\r\nengravingSpeed=0\r\nrotationSpeed=0\r\nimmersionSpeed=0\r\n";
}

// Both pointers share one object: the model reports to it through neighbours, and the tests read
// infos through the typed one.
CustomerImportTest::CustomerImportTest() {
    neighbours = info;
}

void CustomerImportTest::SetUp() {
    ModelTest::SetUp();
    // GTEST_SKIP leaves this function only. A derived SetUp goes on running and has to ask
    // IsSkipped itself, and TearDown still runs, then with an empty folder.
    if (!ImportTesting::DataFilesBuilt())
        GTEST_SKIP() << "the data files are not built";
    folder = DataFileMaker::MakeTemporaryFolder();
    // The copy has to be in place before the lookups are loaded, and the files object keeps it
    // until TearDown.
    files = ImportTesting::CatalogueCopyWith(folder, CatalogueRows());
    Collections::LoadPlotterFonts();
    Collections::LoadFontHeights();
    Collections::LoadPensAndTools();
    Collections::LoadRanges();
    Collections::LoadFontAscendersAndDescenders();
    DeviceTypeListForTest({"Plotter A3", "Rizavura D3"});
    // The same type as PlaceElement's default, so a test that names no device stays on the
    // standard one.
    DeviceState.StdDeviceType = "Plotter A3";
    DeviceState.CurrentDeviceType = "Plotter A3";
    // WriteFieldMap puts Format.mdb into this same folder.
    UserDataFolder = folder.string();
    ScriptedPlot::Reset();
    // The star is where the argument goes, so a box reads as its key followed by the argument and
    // can be checked without the real wording.
    for (const char* key : {"msg004", "msg008", "msg117", "msg128", "msg129"})
        MessageTexts.Add(key, std::string(key) + " *");
    Captions.Add("lblLanguageInfo", "Element *:");
}

void CustomerImportTest::TearDown() {
    // A missing file is no error here, so tests that never wrote one pass through as well.
    fs::remove(Registry::ExecutableFolder() / "Import.ini");
    UserDataFolder.clear();
    // Released before the folder is deleted, because the database copies lie in it.
    files.reset();
    std::error_code ignored;
    if (!folder.empty())
        fs::remove_all(folder, ignored);
    ModelTest::TearDown();
}

void CustomerImportTest::WriteIni(const std::string& text) const {
    Write(Registry::ExecutableFolder() / "Import.ini", text);
}

// The values of a row must stand in the order of the columns declared here. "Other" comes first in
// the file, so Markings is not simply the first table.
void CustomerImportTest::WriteFieldMap(const std::vector<FieldMapRow>& rows) const {
    JetFixture::Table table{"Markings",
                            {{"LabelName", JetFixture::ColumnType::Text},
                             {"MarkingNo", JetFixture::ColumnType::Long},
                             {"FieldNo", JetFixture::ColumnType::Long}},
                            {}};
    for (const FieldMapRow& row : rows)
        table.rows.push_back({row.labelName, row.markingNo, row.fieldNo});
    JetFixture::Write(folder / "Format.mdb", {{JetFixture::Table{"Other", {{"Name"}}, {}}, table}, ""});
}

std::string CustomerImportTest::WriteFile(const std::string& name, const std::string& text) const {
    Write(folder / name, text);
    return (folder / name).string();
}

// Texts and formulas go into the XML as they are, so the caller escapes them ("&amp;" for "&"). A
// reference given twice keeps the later cell.
std::string CustomerImportTest::WriteWorkbook(const std::string& sheetName,
                                              const std::vector<WorkbookCell>& cells) const {
    XlsxFixture::Workbook book;
    // Rows in order, each with its cells in column order.
    std::map<int, std::map<std::string, std::string>> rows;
    for (const WorkbookCell& cell : cells) {
        // Splits "B5" into "B" and "5". The column is padded on the left to three characters so
        // that the map's text order is the sheet's order: "  Z" sorts before " AA", where the bare
        // "Z" would come after "AA". A column of more than three letters would make the pad length
        // wrap around.
        const size_t digits = cell.reference.find_first_of("0123456789");
        const std::string column = cell.reference.substr(0, digits);
        std::string& xml =
            rows[std::stoi(cell.reference.substr(digits))][std::string(3 - column.size(), ' ') + column];
        // The preserve attribute keeps outer blanks, as in " z ", for the import to deal with. A
        // formula gets an empty value element, and a number is written with six decimals, 7.25 as
        // 7.250000.
        if (const auto* text = std::get_if<std::string>(&cell.value))
            xml = "<c r=\"" + cell.reference + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + *text +
                  "</t></is></c>";
        else if (const auto* formula = std::get_if<Formula>(&cell.value))
            xml = "<c r=\"" + cell.reference + "\"><f>" + formula->text + "</f><v></v></c>";
        else
            xml = "<c r=\"" + cell.reference + "\"><v>" + std::to_string(std::get<double>(cell.value)) +
                  "</v></c>";
    }
    std::string sheet;
    for (const auto& [row, columns] : rows) {
        sheet += "<row r=\"" + std::to_string(row) + "\">";
        for (const auto& [column, xml] : columns)
            sheet += xml;
        sheet += "</row>";
    }
    book.sheets = {{sheetName, sheet}, {"EINGABE.XLSX", ""}};
    // Counts through the whole run, so two workbooks written by one test get different paths.
    static int written = 0;
    const fs::path file = folder / ("book" + std::to_string(++written) + ".xlsx");
    XlsxFixture::Write(file, book);
    return file.string();
}

// Each step builds on the one before: device type, project, base plate, segment, element. A failed
// assertion ends only this function, and the calling test runs on.
void CustomerImportTest::PlaceElement(const std::string& elementName, const std::string& deviceType) {
    Common::SetDeviceType(deviceType);
    project::AddProject(false);
    project::AddBasePlate("A3 4-slot", false);
    CurrentSegment = 0;
    ASSERT_TRUE(project::AddElement(elementName, 0, FlagFalse, "KRV", FlagFalse, FlagFalse)) << Boxes();
}

Lines CustomerImportTest::FirstLines(size_t segment) {
    Lines texts;
    for (const MarkingRecord& marking : CurrentBasePlateRecord().Segments.at(segment).Labels.at(0).Markings)
        texts.push_back(marking.Lines[0]);
    return texts;
}

// The reference leads into the project itself, so a test can also set an old text or format before
// it imports.
MarkingRecord& CustomerImportTest::Marking(size_t segment, size_t entry) {
    return CurrentBasePlateRecord().Segments.at(segment).Labels.at(0).Markings.at(entry);
}

// Reads the dialogs object in place at the time; a test that replaces it starts again with no
// boxes.
std::string CustomerImportTest::Boxes() const {
    std::string boxes;
    for (const auto& request : dialogs->messageBox->Asked())
        boxes += request.title + ": " + request.text + "\n";
    return boxes;
}

// To be called before the import whose boxes are compared: "msgImportCutCount *" then shows as
// "msgImportCutCount 1".
void CustomerImportTest::KeyTheCutTexts() {
    for (const char* key : {"msgImportTextsCut", "msgImportCutLength", "msgImportCutCount", "msgImportCutRow",
                            "msgImportCutColumn", "msgCutSection", "msgCutRecord", "msgCutEntry",
                            "msgCutField", "msgImportCharsLeftOut", "msgCharsLeftOutCount",
                            "msgImportUncomputed", "msgImportUncomputedCount", "msgImportUncomputedFirst"})
        MessageTexts.Add(key, std::string(key) + " *");
}

std::string CustomerImportTest::WhyNotWritable() {
    std::string reason;
    return ProjectFile::Write(CurrentProjectRecord(), 1252, reason) ? std::string() : reason;
}

} // namespace CustomerImports
