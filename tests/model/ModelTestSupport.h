#pragma once
// Shared set-up of the project-model tests: a clean model state, recording neighbour services,
// scripted message boxes, the texts the model reads, and small projects built in place.

#include "data/ProjectRecords.h"
#include "model/ModelNeighbours.h"
#include "platform/dialogs/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RecordingNeighbours : public ModelNeighbours::Services {
public:
    std::vector<std::string> calls;
    std::string caption;
    std::string undoCaption;
    std::string redoCaption;
    bool newBasePlateResult = false;
    bool deviceDialogResult = false;
    std::function<void(bool saveAs)> onSave;

    void RefreshView() override { calls.push_back("RefreshView"); }
    void LoadPictures() override { calls.push_back("LoadPictures"); }
    void RemovePictures() override { calls.push_back("RemovePictures"); }
    void EnableMenuItems() override { calls.push_back("EnableMenuItems"); }
    void ResetToolbar() override { calls.push_back("ResetToolbar"); }
    void SetCaption(const std::string& text) override { caption = text; }
    void SetMenuCaption(std::string_view item, const std::string& text) override {
        (item == "mnuUndo" ? undoCaption : redoCaption) = text;
    }
    void ShowExplorer(bool show) override { calls.push_back(show ? "ShowExplorer" : "HideExplorer"); }
    void BuildTree(bool, bool) override { calls.push_back("BuildTree"); }
    void AddProjectNode() override { calls.push_back("AddProjectNode"); }
    void RemoveProjectNode(bool selectFirst) override {
        calls.push_back(std::string("RemoveProjectNode ") + (selectFirst ? "true" : "false"));
    }
    void AddElementNode(int32_t segment) override {
        calls.push_back("AddElementNode " + std::to_string(segment));
    }
    bool ChooseDeviceForNewProject() override {
        calls.push_back("DevicesDialog");
        return deviceDialogResult;
    }
    bool NewBasePlate() override {
        calls.push_back("NewBasePlate");
        return newBasePlateResult;
    }
    void SaveProject(bool saveAs) override {
        calls.push_back(saveAs ? "SaveProject as" : "SaveProject");
        if (onSave)
            onSave(saveAs);
    }
    bool Called(const std::string& call) const;
};

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends a project of the device type with one base plate of segmentCount segments, each
    // 100000 wide side by side from (1000, 2000), and makes it and its base plate current.
    ProjectRecord& AddProjectWithPlate(const std::string& deviceType, int segmentCount);
    // The same with one segment holding the element "Element" with one empty label, returned.
    LabelRecord& AddProjectWithOneLabel(const std::string& deviceType);
    // The message-box texts asked so far.
    std::vector<std::string> BoxTexts() const;

    std::shared_ptr<RecordingNeighbours> neighbours = std::make_shared<RecordingNeighbours>();
    std::unique_ptr<Dialogs::ScriptedDialogs> dialogs;
};

// Makes the device types in use those given, in this order.
void DeviceTypeListForTest(const std::vector<std::string>& deviceTypes);

// The model tests' fixture folder, and the folder the data files are built in.
inline const std::filesystem::path ModelFixtures = std::filesystem::path(NORVANE_FIXTURES) / "model";
inline const std::filesystem::path BuiltDataDir = NORVANE_BIN_DIR;

// Temporary catalogue and user files made from the data-file schemas and the given seed SQL files,
// opened as conDatabase and conUser for the lifetime of the object.
class TemporaryDataFiles {
public:
    TemporaryDataFiles(const std::vector<std::filesystem::path>& catalogueSeeds,
                       const std::vector<std::filesystem::path>& userSeeds);
    struct Copies {
        std::filesystem::path catalogue;
        std::filesystem::path user;
    };
    // Copies of existing data files.
    explicit TemporaryDataFiles(const Copies& copies);
    ~TemporaryDataFiles();
    TemporaryDataFiles(const TemporaryDataFiles&) = delete;
    TemporaryDataFiles& operator=(const TemporaryDataFiles&) = delete;

private:
    void Open();
    std::filesystem::path folder_;
};
