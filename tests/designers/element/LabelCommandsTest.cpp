// The element designer's label and exchange commands against a recording stand-in for the editors
// and the file dialogs: which label they hand on, with which values, and how the import selects.

#include "designers/element/LabelCommands.h"

#include "model/ProjectState.h"
#include "tests/model/ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ElementDesigner::EditorLabel;
using Strings = std::vector<std::string>;

// Writes each call as text into one list, so a test can check the order of the calls and also that
// none was made. The label handed over last is kept in opened and replaces the one before it.
class RecordingEditors : public ElementDesigner::LabelEditorCalls {
public:
    void TagLayout(const EditorLabel& label) override {
        calls.push_back("TagLayout");
        opened = label;
    }
    void Drillings(const EditorLabel& label, int32_t outline) override {
        calls.push_back("Drillings " + std::to_string(outline));
        opened = label;
    }
    // A strip layout gets only a name and a size, so frame type and radius are filled in as 0.
    // Label 3 carries frame type 2 and radius 300, yet its partition case expects 0 for both.
    void StripLayout(const std::string& name, int32_t width, int32_t height) override {
        calls.push_back("StripLayout");
        opened = EditorLabel{name, 0, width, height, 0};
    }
    void ExportByDialog(const std::string& name, bool userElement) override {
        calls.push_back("Export " + name + (userElement ? " user" : " catalogue"));
    }
    // The test sets imported beforehand. An empty name stands for a dialog that was cancelled.
    std::string ImportByDialog() override {
        calls.push_back("Import");
        return imported;
    }

    Strings calls;
    EditorLabel opened;
    std::string imported;
};

// Plays the designer's list of user elements. Names is what the list shows now and refilled what
// it shows after a refill, so a search made before the refill would still meet the old entry.
class RecordingImportForm : public ElementDesigner::ImportForm {
public:
    void RefillUserElements() override {
        calls.push_back("Refill");
        names = refilled;
    }
    int32_t UserElementCount() const override { return static_cast<int32_t>(names.size()); }
    std::string UserElementName(int32_t index) const override { return names.at(static_cast<size_t>(index)); }
    // Logs the name rather than the index. An index outside the list throws from at() instead of
    // passing unnoticed.
    void SelectUserElement(int32_t index) override { calls.push_back("Select " + names.at(index)); }
    void LoadElement() override { calls.push_back("Load"); }

    Strings names{"old"};
    Strings refilled;
    Strings calls;
};

// Gives the commands one segment with five labels whose values all depend on the index, so a
// mix-up of labels shows in the numbers.
class LabelCommandsTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ElementDesigner::SetLabelEditorCalls(editors);
        ProjectRecord& project = AddProjectWithPlate("Plotter A3", 1);
        CurrentSegment = 0;
        auto& labels = project.BasePlates[0].Segments[0].Labels;
        for (int32_t index = 0; index < 5; ++index) {
            LabelRecord label;
            label.LabelName = "A7" + std::to_string(index + 1) + "\\A7";
            // Frame types run from -1 to 3 and radii from 0 to 400. Label 2 therefore has frame
            // type 1 and radius 200.
            label.FrameType = static_cast<int16_t>(index - 1);
            label.Radius = 100 * index;
            // Two tags: only the first one's size counts.
            label.TagPositions = {{FlagFalse, FlagFalse, 1000, 2000 + index, 21000 + index, 12000},
                                  {FlagFalse, FlagFalse, 0, 0, 99000, 99000}};
            labels.push_back(label);
        }
        // The last label exists but has no tag, hence no size to hand to an editor.
        labels[4].TagPositions.clear();
    }
    void TearDown() override {
        // Takes the recording editors out again, so that the next test does not inherit them.
        ElementDesigner::SetLabelEditorCalls(nullptr);
        ModelTest::TearDown();
    }

    std::shared_ptr<RecordingEditors> editors = std::make_shared<RecordingEditors>();
};

TEST_F(LabelCommandsTest, TheEditorsGetTheCurrentLabelsNameFrameRadiusAndFirstTag) {
    // The size comes from the edges of the first tag: 21002 - 1000 = 20002 wide and 12000 - 2002 =
    // 9998 high.
    CurrentLabel = 2;
    ElementDesigner::cmdLabelLayout();
    ElementDesigner::cmdDrillingsAndFrames(1);
    EXPECT_EQ(editors->calls, (Strings{"TagLayout", "Drillings 1"}));
    EXPECT_EQ(editors->opened, (EditorLabel{"A73\\A7", 1, 20002, 9998, 200}));
    EXPECT_EQ(CurrentLabel, 2);
}

TEST_F(LabelCommandsTest, APartitionButtonMakesItsSectionTheCurrentLabelAndOpensItsStripLayout) {
    const struct {
        int32_t index;
        Strings calls;
        EditorLabel opened;
    } cases[] = {
        {0, {"StripLayout"}, {"A71\\A7", 0, 20000, 10000, 0}},
        {3, {"StripLayout"}, {"A74\\A7", 0, 20003, 9997, 0}},
        {4, {}, {}}, // a section without a tag opens nothing
    };
    for (const auto& c : cases) {
        // No case uses index 1, so the label found current afterwards must have been set by
        // cmdPartition, even where nothing opens.
        CurrentLabel = 1;
        editors->calls.clear();
        editors->opened = {};
        ElementDesigner::cmdPartition(c.index);
        EXPECT_EQ(CurrentLabel, c.index) << c.index << ": the section stays the current label";
        EXPECT_EQ(editors->calls, c.calls) << c.index;
        EXPECT_EQ(editors->opened, c.opened) << c.index;
    }
}

TEST_F(LabelCommandsTest, NoEditorOpensWithoutAnExistingLabel) {
    // One index below the range, one just past its end, and label 4, which exists without a tag.
    for (const int32_t label : {-1, 5, 4}) {
        CurrentLabel = label;
        ElementDesigner::cmdLabelLayout();
        ElementDesigner::cmdDrillingsAndFrames(0);
    }
    // Leaves segment 0, the one SetUp filled; label 0 is then no longer there to open.
    CurrentSegment = 1;
    CurrentLabel = 0;
    ElementDesigner::cmdLabelLayout();
    ElementDesigner::cmdPartition(0);
    EXPECT_EQ(editors->calls, Strings{});
}

TEST_F(LabelCommandsTest, ExportHandsTheSelectedNameOnAsAUserElement) {
    ElementDesigner::cmdExport("A7");
    EXPECT_EQ(editors->calls, Strings{"Export A7 user"});
}

TEST_F(LabelCommandsTest, ImportSelectsOnlyTheEntryOfExactlyTheImportedNameAndLoads) {
    const struct {
        const char* imported;
        Strings refilled;
        Strings calls;
    } cases[] = {
        {"", {"A7"}, {}},
        {"A7", {"A", "A7", "B"}, {"Refill", "Select A7", "Load"}},
        {"Ab", {"AB", "ab", "Ab "}, {"Refill", "Load"}}, // only the case or a blank differs
        {"Other", {"A7"}, {"Refill", "Load"}},           // of another device class: not listed
        {"Twice", {"Twice", "Twice"}, {"Refill", "Select Twice", "Select Twice", "Load"}},
    };
    // The form is new for each case and starts with the old entry. Refilling comes first, then one
    // selection per exact match, twice for a name listed twice, and loading last, even without a
    // match.
    for (const auto& c : cases) {
        editors->calls.clear();
        editors->imported = c.imported;
        RecordingImportForm form;
        form.refilled = c.refilled;
        ElementDesigner::cmdImport(form);
        EXPECT_EQ(editors->calls, Strings{"Import"}) << c.imported;
        EXPECT_EQ(form.calls, c.calls) << c.imported;
        EXPECT_EQ(form.names, c.imported[0] == '\0' ? Strings{"old"} : c.refilled)
            << c.imported << ": a cancelled import leaves the list";
    }
}

} // namespace
