/*
 * Surrounds a Tfpoints import with everything it reads and asks for, and takes it away again
 * afterwards. SetUp copies the catalogue with the TAV elements into a temporary folder, loads the
 * collections, sets the device and the standard font, resets the scripted plotter library and
 * writes TAV.ini into the program folder. A test then builds its input with Xml or WriteRaw, runs
 * the import, and reads the outcome from the current project through Marking and FirstLines and
 * from the message boxes through Boxes. The model names in the SQL rows, in TavIni and in the
 * tests have to agree, as do the device names in SetUp and in FixtureIDs.
 */
#include "tests/import/TfpointsFixture.h"

#include "data/CollectionsLookups.h"
#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/FontsStandard.h"
#include "model/ProjectState.h"
#include "platform/registry/ProgramFolder.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/import/CatalogueCopy.h"
#include "tests/model/DataFileMaker.h"
#include "tests/plotbinding/ScriptedPlot.h"

#include <fstream>

namespace TfpointsTesting {

namespace {

namespace fs = std::filesystem;

// One label of 10 tags; a header label of 4 tags over a label of 20; header, branch and label rows.
constexpr const char* TavElements[] = {
    R"sql(INSERT INTO Labels (LabelName, LabelType, Width, Height, HCount, VCount, HDistance, VDistance, Orientation, Radius, FrameType) VALUES
    ('TAV Row 10', 'Tag', 15000, 6000, 10, 1, 16000, 0, 1, 0, 0),
    ('TAV Head 4', 'Tag', 15000, 6000, 4, 1, 16000, 0, 1, 0, 0),
    ('TAV Body 20', 'Tag', 15000, 6000, 10, 2, 16000, 7000, 1, 0, 0),
    ('TAV Branch 4', 'Tag', 15000, 6000, 4, 1, 16000, 0, 1, 0, 0))sql",
    R"sql(INSERT INTO Elements (ElementName, GrpM, Orientation, Message) VALUES
    ('TAV Rail', 'TAV', 1, 0), ('TAV Panel  ', 'TAV', 1, 0), ('TAV Tree', 'TAV', 1, 0), ('TAV Loose', 'TAV', 1, 0),
    ('TAV Flat', 'TAV', 1, 0))sql",
    R"sql(INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top]) VALUES
    ('TAV Rail', 'TAV Row 10', 1000, 1000),
    ('TAV Panel  ', 'TAV Head 4', 1000, 1000), ('TAV Panel  ', 'TAV Body 20', 1000, 10000),
    ('TAV Tree', 'TAV Head 4', 1000, 1000), ('TAV Tree', 'TAV Branch 4', 1000, 8000),
    ('TAV Tree', 'TAV Body 20', 1000, 16000),
    ('TAV Loose', 'TAV Head 4', 1000, 1000), ('TAV Loose', 'TAV Body 20', 1000, 10000),
    ('TAV Flat', 'TAV Row 10', 1000, 1000), ('TAV Flat', 'TAV Head 4', 1000, 10000))sql",
    R"sql(INSERT INTO FixtureIDs (DeviceType, BasePlateName, ElementName, FixtureID) VALUES
    ('Plotter A3', 'A3 2-slot', 'TAV Rail', 901), ('Plotter A3', 'A3 2-slot', 'TAV Panel  ', 902),
    ('Plotter A3', 'A3 2-slot', 'TAV Tree', 903), ('Plotter A3', 'A3 2-slot', 'TAV Loose', 904),
    ('Plotter A3', 'A3 2-slot', 'TAV Flat', 905))sql"};

// "TAV Loose" has no line: its two label names take no role. "TAV Flat" heads 4 label tags with 10.
} // namespace

// "TAV Rail" has a single label and needs no line: its import succeeds without one. The two blanks
// after "TAV Panel" are those of the element's name in the table.
const char* const TavIni = "; label roles\r\n"
                           "model=TAV Panel  ;header=TAV Head 4;label=TAV Body 20;\r\n"
                           "model=TAV Tree;header=TAV Head 4;branch=TAV Branch 4;label=TAV Body 20;\r\n"
                           "model=TAV Flat;header=TAV Row 10;label=TAV Head 4;\r\n";

// The label comes before the branch in the parameters but after it in the XML, so that the common
// call can leave out the branch. The texts go in unescaped; a caller must not pass "<" or "&" as
// plain text.
std::string Identification(const std::string& header, const std::string& label, const std::string& branch,
                           const std::string& labelFormat) {
    const std::string id = labelFormat.empty() ? "" : " format_id=\"" + labelFormat + "\"";
    return "<Identification><Header>" + header + "</Header><Branch>" + branch + "</Branch><Label" + id + ">" +
           label + "</Label></Identification>";
}

// The folder comes first because the catalogue is copied into it. The standard device has to be
// the "Plotter A3" of the FixtureIDs rows; with no standard device the import ends with msg143.
void TfpointsImportTest::SetUp() {
    ModelTest::SetUp();
    // The skip leaves SetUp here, but GoogleTest still calls TearDown, which therefore must cope
    // with a folder and files that were never made.
    if (!ImportTesting::DataFilesBuilt())
        GTEST_SKIP() << "the data files are not built";
    folder = DataFileMaker::MakeTemporaryFolder();
    // The catalogue with the TAV elements, copied again for the test.
    files = ImportTesting::CatalogueCopyWith(folder, {std::begin(TavElements), std::end(TavElements)});
    conUser.Execute("DELETE FROM MarkingDefaults");
    Collections::LoadFontHeights();
    Collections::LoadPensAndTools();
    DeviceTypeListForTest({"Plotter A3"});
    DeviceState.StdDeviceType = "Plotter A3";
    DeviceState.CurrentDeviceType = "Plotter A3";
    Fonts::StandardFontSetting("ISO_3098", false);
    ScriptedPlot::Reset();
    MessageTexts.Add("msg099", "msg099");
    // The star marks where the text to insert goes: the box for the model "TAV Rail" reads msg143
    // "TAV Rail".
    MessageTexts.Add("msg143", "msg143 *");
    Write(Registry::ExecutableFolder() / "TAV.ini", TavIni);
}

void TfpointsImportTest::TearDown() {
    // Removing a file that does not exist is no error for fs::remove, so this also holds for tests
    // that deleted TAV.ini themselves or wrote no Import.ini.
    fs::remove(Registry::ExecutableFolder() / "TAV.ini");
    fs::remove(Registry::ExecutableFolder() / "Import.ini");
    // The data files are let go before the folder that holds their copy is deleted. The error code
    // keeps a failed deletion from throwing out of TearDown.
    files.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    ModelTest::TearDown();
}

void TfpointsImportTest::Write(const fs::path& file, const std::string& bytes) {
    // Binary mode keeps the CR LF of the texts as written on all platforms. The stream is a
    // temporary, so the file is closed by the end of the statement and can be read at once.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string TfpointsImportTest::Xml(const std::string& model, const Lines& formats,
                                    const Lines& identifications) {
    std::string text = "<?xml version=\"1.0\"?>\r\n<Tfpoints>\r\n<Model model_id=\"" + model +
                       "\">\r\n<Newlinechar>|</Newlinechar>\r\n<FormatList>\r\n";
    // The format list is never empty: without formats of its own the file gets one with the id "0"
    // and no values, which a test can name as a label's format.
    const Lines withDefault = formats.empty() ? Lines{"<Format format_id=\"0\">", "</Format>"} : formats;
    for (const std::string& line : withDefault)
        text += "\t" + line + "\r\n";
    text += "</FormatList>\r\n<IdentificationList>\r\n";
    for (const std::string& line : identifications)
        text += "\t" + line + "\r\n";
    text += "</IdentificationList>\r\n</Model>\r\n</Tfpoints>\r\n";
    // The counter is shared with WriteRaw and raised before use, so two files of one test do not
    // overwrite each other: import1.XML may be followed by raw2.xml.
    const fs::path file = folder / ("import" + std::to_string(++written) + ".XML");
    Write(file, text);
    return file.string();
}

std::string TfpointsImportTest::WriteRaw(const std::string& text) {
    const fs::path file = folder / ("raw" + std::to_string(++written) + ".xml");
    Write(file, text);
    return file.string();
}

const MarkingRecord& TfpointsImportTest::Marking(size_t basePlate, size_t segment, size_t label,
                                                 size_t marking) {
    // The indexes count from 0, and at() throws on one that does not exist, so a project that came
    // out too small fails the test instead of reading past the end.
    return CurrentProjectRecord().BasePlates.at(basePlate).Segments.at(segment).Labels.at(label).Markings.at(
        marking);
}

Lines TfpointsImportTest::FirstLines(size_t basePlate, size_t segment, size_t label) {
    Lines texts;
    for (const MarkingRecord& marking :
         CurrentProjectRecord().BasePlates.at(basePlate).Segments.at(segment).Labels.at(label).Markings)
        texts.push_back(marking.Lines[0]);
    return texts;
}

// The list grows over the whole test and is not cleared by a call; a test that looks for new boxes
// has to remember where it stood before.
std::string TfpointsImportTest::Boxes() const {
    std::string boxes;
    for (const auto& request : dialogs->messageBox->Asked())
        boxes += request.title + ": " + request.text + "\n";
    return boxes;
}

} // namespace TfpointsTesting
