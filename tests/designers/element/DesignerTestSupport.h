#pragma once
// Shared set-up of the designers' tests: recording services that also record the project tree's
// selection, the designers' catalogue fixture and an empty user file on temporary data files, the
// message keys as their own texts, and stored user labels written in place.

#include "tests/model/ModelTestSupport.h"

#include <cstdint>
#include <memory>
#include <string>

class DesignerServices : public RecordingNeighbours {
public:
    void SelectProjectNode(int32_t level) override {
        calls.push_back("SelectProjectNode " + std::to_string(level));
    }
    void RefreshScrollBars() override { calls.push_back("RefreshScrollBars"); }
    void ClearHighlighting(bool clearSegments) override {
        calls.push_back(clearSegments ? "ClearHighlighting segments" : "ClearHighlighting");
        RecordingNeighbours::ClearHighlighting(clearSegments);
    }
    void ResetView() override {
        calls.push_back("ResetView");
        RecordingNeighbours::ResetView();
    }
};

// One stored label row of a user element.
struct StoredLabel {
    std::string Name; // the whole name, "group\element"
    std::string Type = "Tag";
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 10000;
    int32_t Height = 5000;
    int32_t HCount = 1;
    int32_t VCount = 1;
    int32_t HDistance = 12000;
    int32_t VDistance = 6000;
    int32_t Orientation = 1;
};

class DesignerTest : public ModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The design project added behind the open ones and its base plate built for the type.
    void OpenDesignProject(const std::string& basePlateType, int32_t fullSizeWidth = 0);
    // The Elements row (once) and the label's Labels row and placement.
    static void Store(const std::string& elementName, const StoredLabel& label);
    // New scripted boxes, nothing asked yet.
    void FreshBoxes();
    // The message boxes' titles so far (error boxes carry their location there).
    std::vector<std::string> BoxTitles() const;

    std::shared_ptr<DesignerServices> services = std::make_shared<DesignerServices>();
    std::unique_ptr<TemporaryDataFiles> files;
};
