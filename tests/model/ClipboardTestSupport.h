#pragma once
// Shared set-up of the copy, clearing and paste tests: data files with fonts and base plates, the
// busy clipboard, the scripted pump (no real waits), the scripted plotter library beside the test,
// the lookup lists the fitting reads, and labels of markings built in place.

#include "data/ProjectRecords.h"
#include "platform/clipboard/BusyClipboard.h"
#include "platform/pump/ScriptedPump.h"
#include "tests/model/CommandNeighbours.h"

#include <memory>
#include <string>
#include <vector>

// Neighbours that record the refreshes of element nodes.
class PasteNeighbours : public CommandNeighbours {
public:
    std::vector<std::string> nodes;

    void UpdateElementNodes(int32_t p, int32_t b, int32_t s, bool allFit) override {
        nodes.push_back(std::to_string(s) + (allFit ? " fits" : " overflows"));
        CommandNeighbours::UpdateElementNodes(p, b, s, allFit);
    }
};

class ClipboardTest : public ModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A label of tags tags in one row, each 10000 x 10000 from the segment's corner with a pitch of
    // 12000, with fields markings per tag of the tag's size, or radial markings with radial.
    LabelRecord& AddLabel(int32_t segment, const std::string& type, int32_t tags, int32_t fields,
                          bool radial = false);
    // Marks the entries first to last of the label (a text field's range) selected, as the view does.
    void Select(int32_t segment, int32_t label, int32_t first, int32_t last, bool radial = false);
    // The texts of line 0 of the label's entries.
    std::vector<std::string> FirstLines(int32_t segment, int32_t label) const;
    void Fill(MarkingRecord& marking, const std::string& text, int16_t lineCount = 1);
    int32_t UndoSteps() const;
    std::string NewestUndoKey() const;

    std::shared_ptr<PasteNeighbours> paste = std::make_shared<PasteNeighbours>();
    std::shared_ptr<Clipboard::BusyClipboard> clipboard = std::make_shared<Clipboard::BusyClipboard>();
    Pump::ScriptedPump* pump = nullptr;
    std::unique_ptr<TemporaryDataFiles> files;
};

// A format of the font ISO_3098 with the lines and height.
MarkingFormat TextFormat(int16_t lineCount, int32_t fontHeight, int32_t lineDistance = 0);
