/*
 * Puts the global state the project model works on into a known condition for each test and builds
 * small projects inside it. SetUp resets that state and installs in-memory settings, recorded
 * neighbour calls and scripted dialogs; TearDown removes them so that nothing carries over to the
 * next test. The project builders write straight into the global project list and move the current
 * indices, and they return references into that list for the test to adjust. TemporaryDataFiles
 * does the same job for the two global database connections, which it holds open on files in a
 * folder of its own.
 */
#include "tests/model/ModelTestSupport.h"

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/settings/UserSettings.h"
#include "platform/settings/UserSettingsMemory.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/DataFileMaker.h"

#include <algorithm>

void DeviceTypeListForTest(const std::vector<std::string>& deviceTypes) {
    DeviceTypeList.clear();
    DeviceTypeList.insert(DeviceTypeList.end(), deviceTypes.begin(), deviceTypes.end());
}

bool RecordingNeighbours::Called(const std::string& call) const {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

void ModelTest::SetUp() {
    ResetProjectState();
    DeviceState = DeviceStateRecord();
    SelectedSegmentCount = 0;
    SelectedTagCount = 0;
    SelectedLabelName.clear();
    HighlightAllPlates = FlagFalse;
    // The fixture keeps its own pointer to the same object, so a test can set results beforehand
    // and read the recorded calls afterwards.
    ModelNeighbours::Install(neighbours);
    Settings::Install(std::make_unique<Settings::UserSettingsMemory>());
    DeviceTypeListForTest({});
    dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
    Captions.Clear();
    Others.Clear();
    MessageTexts.Clear();
    for (const auto& [key, text] :
         std::vector<std::pair<std::string, std::string>>{{"mnuUndo", "Undo"},
                                                          {"mnuRedo", "Redo"},
                                                          {"mnuUndoImpossible", "impossible"},
                                                          {"mnuUndoAddElement", "add element"},
                                                          {"mnuUndoEditMarking", "edit marking"}})
        Captions.Add(key, text);
    // The builder below names its projects "Project 1.mpr", "Project 2.mpr" and so on, starting
    // with this same default word.
    Others.Add("defaultFileName", "Project");
    Others.Add("devPlotterA3", "Plotter A3 (display)");
    Others.Add("errFunction", "Error in");
    Others.Add("errNumber", "Error");
    MessageTexts.Add("msg019", "Save changes to *?");
    MessageTexts.Add("msg007", "Device type not available");
    MessageTexts.Add("msg022", "Other device class");
    UndoRedo::InitUndo();
}

void ModelTest::TearDown() {
    dialogs.reset();
    ModelNeighbours::Install(nullptr);
    Settings::Install(nullptr);
    ResetProjectState();
}

// The record is filled locally and then copied into Projects, so only the returned reference
// reaches the stored project. Use it before another project is appended.
ProjectRecord& ModelTest::AddProjectWithPlate(const std::string& deviceType, int segmentCount) {
    ProjectRecord project;
    project.FileName = "Project " + std::to_string(Projects.size() + 1) + ".mpr";
    project.DeviceType = deviceType;
    BasePlateRecord plate;
    plate.BasePlateName = "Plate";
    for (int s = 0; s < segmentCount; ++s) {
        SegmentRecord segment;
        // Neighbouring segments share an edge: segment 0 spans 1000 to 101000 and segment 1 spans
        // 101000 to 201000.
        segment.Left = 1000 + s * 100000;
        segment.Top = 2000;
        segment.Right = segment.Left + 100000;
        segment.Bottom = 300000;
        plate.Segments.push_back(segment);
    }
    project.BasePlates.push_back(plate);
    project.LastBasePlate = 0;
    Projects.push_back(project);
    LastProject = static_cast<int16_t>(Projects.size() - 1);
    CurrentProject = LastProject;
    CurrentBasePlate = 0;
    DeviceState.CurrentDeviceType = deviceType;
    return Projects.back();
}

LabelRecord& ModelTest::AddProjectWithOneLabel(const std::string& deviceType) {
    SegmentRecord& segment = AddProjectWithPlate(deviceType, 1).BasePlates[0].Segments[0];
    segment.ElementName = "Element";
    segment.Labels.resize(1);
    return segment.Labels[0];
}

std::vector<std::string> ModelTest::BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& request : dialogs->messageBox->Asked())
        texts.push_back(request.text);
    return texts;
}

TemporaryDataFiles::TemporaryDataFiles(const std::vector<std::filesystem::path>& catalogueSeeds,
                                       const std::vector<std::filesystem::path>& userSeeds)
    : folder_(DataFileMaker::MakeTemporaryFolder()) {
    DataFileMaker::MakeCatalogueAndUserFiles(folder_, catalogueSeeds, userSeeds);
    Open();
}

TemporaryDataFiles::TemporaryDataFiles(const Copies& copies) : folder_(DataFileMaker::MakeTemporaryFolder()) {
    // The copies take the fixed names that Open looks for, whatever the source files are called.
    std::filesystem::copy_file(copies.catalogue, folder_ / "Norvane.mdb");
    std::filesystem::copy_file(copies.user, folder_ / "User.mdb");
    Open();
}

void TemporaryDataFiles::Open() {
    // Both connections are globals, so two objects of this class alive at once would work on the
    // same pair.
    conDatabase.Open(folder_ / "Norvane.mdb", Db::OpenMode::ReadOnly);
    conUser.Open(folder_ / "User.mdb", Db::OpenMode::ReadWrite);
}

// The connections are closed first because some platforms refuse to delete a file that is still
// open.
TemporaryDataFiles::~TemporaryDataFiles() {
    conDatabase.Close();
    conUser.Close();
    // With an error code passed in, a failed removal is dropped instead of being thrown out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}
