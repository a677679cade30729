/*
 * Stands in for the services around the model, so that commands run without a device, a dialog or
 * a project file. A test sets the answers first, such as deviceFound or reader, then runs the
 * command and checks what was recorded. Many actions go as text into the inherited calls, where
 * their order can be compared, while others that carry data have lists of their own. CommandTest
 * keeps the installed object in command, through which tests reach both.
 */
#pragma once
// Recording neighbour services with a scripted output device, element catalogue, project files and
// marking editor, for the tests of the project commands.

#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "tests/model/ModelTestSupport.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CommandNeighbours : public RecordingNeighbours {
public:
    // Output device
    bool deviceFound = true;
    // Separate from deviceFound, so a test can have a device that is found but fails to open.
    bool deviceOpens = true;
    std::optional<std::vector<int32_t>> fixtures; // none: the device reports no fixture codes
    // Element catalogue
    ModelNeighbours::ElementChoice choice;
    std::vector<std::pair<std::string, std::string>> imports;
    std::vector<std::string> elementInfos;
    // Project files: the reader fills the record being read; the writer records what it wrote.
    std::function<bool(const std::string& path)> reader;
    // When false, the save reports failure, yet its file name is still added to written.
    bool writerSucceeds = true;
    std::vector<std::string> written;
    std::vector<std::string> recentFiles;
    std::vector<std::string> projectMenuCaptions;
    // Marking editor
    std::vector<ModelNeighbours::SelectionRoutine> widened;
    std::vector<ModelNeighbours::MarkingEditorOptions> editors;

    // The word quiet is appended only when the flag is set, so an expected entry reads like
    // "SelectPlotter 1 0 0 quiet".
    bool SelectPlotter(int32_t typeFilter, int32_t kindFilter, int32_t flagMask, bool quiet) override {
        calls.push_back("SelectPlotter " + std::to_string(typeFilter) + " " + std::to_string(kindFilter) +
                        " " + std::to_string(flagMask) + (quiet ? " quiet" : ""));
        return deviceFound;
    }
    bool InitializePlotter() override { return deviceOpens; }
    // Without a value the call fails and leaves PlotterFixtures alone; an empty list succeeds and
    // empties it.
    bool GetFixtures() override {
        if (!fixtures)
            return false;
        PlotterFixtures = *fixtures;
        return true;
    }
    void ResetPlotter() override { calls.push_back("ResetPlotter"); }
    ModelNeighbours::ElementChoice ChooseElement(bool isNewBasePlate) override {
        calls.push_back(isNewBasePlate ? "ChooseElement new" : "ChooseElement");
        return choice;
    }
    void ShowElementInfo(const std::string& text) override { elementInfos.push_back(text); }
    void ImportSpreadsheet(const std::string& element, const std::string& keyword) override {
        imports.emplace_back(element, keyword);
    }
    void AddBasePlateNode(bool) override { calls.push_back("AddBasePlateNode"); }
    void RemoveBasePlateNode(int32_t index, bool select) override {
        calls.push_back("RemoveBasePlateNode " + std::to_string(index) + (select ? " true" : " false"));
    }

    // With no reader set, opening fails; the check also keeps an empty function from being called,
    // which would throw.
    bool OpenProjectFromFile(const std::string& path) override { return reader && reader(path); }
    // Uses the same reader as the other format, so the entry in calls is what tells the two apart.
    bool OpenProjectFromNvpFile(const std::string& path) override {
        calls.push_back("NvpReader");
        return reader && reader(path);
    }
    // Records the path but reports failure each time, whatever reader is set to.
    bool OpenProjectFromXml(const std::string& path) override {
        calls.push_back("XmlImport " + path);
        return false;
    }
    bool SaveProjectToFile() override;
    bool CopyProjectPictures(const std::string&, const std::string&) override { return true; }
    void UpdateRecentFiles(const std::string& fileName, bool) override { recentFiles.push_back(fileName); }
    void SetProjectMenuCaption(int32_t, const std::string& caption) override {
        projectMenuCaptions.push_back(caption);
    }
    // The base version still runs, so whatever it records or does is kept.
    void ResetView() override {
        calls.push_back("ResetView");
        RecordingNeighbours::ResetView();
    }

    void WidenSelection(ModelNeighbours::SelectionRoutine routine) override { widened.push_back(routine); }
    void ShowMarkingEditor(const ModelNeighbours::MarkingEditorOptions& options) override {
        editors.push_back(options);
    }
};

// ModelTest with CommandNeighbours installed.
class CommandTest : public ModelTest {
protected:
    void SetUp() override;
    std::shared_ptr<CommandNeighbours> command = std::make_shared<CommandNeighbours>();
};
