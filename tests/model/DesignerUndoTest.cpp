// The layout editors' twenty-step undo history.

#include "model/DesignerUndo.h"
#include "model/ProjectState.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Stands in for a layout editor and remembers the last enabled state set for each control. The
// at() calls throw for a control that was never set, so InitDesignerUndo has to set both buttons
// before they are queried.
class RecordingForm : public UndoRedo::DesignerUndoForm {
public:
    void SetControlEnabled(std::string_view name, bool enabled) override {
        state[std::string(name)] = enabled;
    }
    bool UndoEnabled() const { return state.at("cmdUndo"); }
    bool RedoEnabled() const { return state.at("cmdRedo"); }
    std::map<std::string, bool> state;
};

// A layout told apart by n, with every item selected.
LabelLayout Layout(int n) {
    LabelLayout layout;
    layout.LabelName = "Label " + std::to_string(n);
    layout.HasMarkings = FlagTrue;
    // n goes into the marking as well as the name, so a step that restored only one of them would
    // not compare equal.
    layout.Markings = {LayoutComponent{FlagTrue, 0, -1, n, 0, n + 100, 100}};
    layout.HasShapes = FlagTrue;
    layout.Shapes = {LayoutComponent{FlagTrue, -1, -1, 0, 0, 50, 50}};
    layout.HasRadialMarkings = FlagTrue;
    layout.RadialMarkings = {LayoutRadialMarking{FlagTrue, 90, 180, 100, 200}};
    // Items behind a False flag are not part of the layout and are left as they are.
    layout.Separators = {LayoutComponent{FlagTrue, 0, -1, 0, 0, 10, 10}};
    return layout;
}

// The layout as the history stores it: no selection on markings, shapes, separators and drillings
// whose flag is set.
LabelLayout Stored(int n) {
    LabelLayout layout = Layout(n);
    // The radial marking keeps its selection although its flag is set; only the kinds listed above
    // lose theirs.
    layout.Markings[0].Selected = FlagFalse;
    layout.Shapes[0].Selected = FlagFalse;
    return layout;
}

class DesignerUndoTest : public ::testing::Test {
protected:
    // The history lives in UndoRedo and not in the fixture, so it has to be emptied before each
    // test.
    void SetUp() override { UndoRedo::InitDesignerUndo(form); }

    // Records n changes, from Layout(first) on; the editor then holds Layout(first + n).
    void Change(int first, int n) {
        for (int i = first; i < first + n; ++i) {
            // The state before the change is what gets recorded. Change(0, 20) stores layouts 0 to
            // 19 and leaves layout 20 in current, unknown to the history.
            UndoRedo::SaveDesignerUndoState(form, Layout(i));
            current = Layout(i + 1);
        }
    }

    RecordingForm form;
    LabelLayout current = Layout(0);
};

TEST_F(DesignerUndoTest, StartsEmpty) {
    EXPECT_FALSE(form.UndoEnabled());
    EXPECT_FALSE(form.RedoEnabled());
    EXPECT_EQ(UndoRedo::designerUndoIndex, -1);
    // With nothing to undo or redo, the layout passed in comes back unchanged, selection included.
    EXPECT_EQ(UndoRedo::UndoDesigner(form, current), current);
    EXPECT_EQ(UndoRedo::RedoDesigner(form, current), current);
}

TEST_F(DesignerUndoTest, TwentyUndosReturnToTheStateBeforeTheFirstChange) {
    Change(0, 20);
    for (int undo = 1; undo <= 20; ++undo) {
        SCOPED_TRACE(undo);
        current = UndoRedo::UndoDesigner(form, current);
        // The first undo gives layout 19 and the twentieth layout 0, at which point the undo
        // button goes off.
        EXPECT_EQ(current, Stored(20 - undo));
        EXPECT_EQ(form.UndoEnabled(), undo < 20);
        EXPECT_TRUE(form.RedoEnabled());
    }
}

TEST_F(DesignerUndoTest, TwentyFirstChangeDropsTheOldestStep) {
    // Layouts 0 to 20 are recorded, one more than fits, so layout 0 is lost and twenty undos end
    // at layout 1.
    Change(0, 21);
    for (int undo = 1; undo <= 20; ++undo)
        current = UndoRedo::UndoDesigner(form, current);
    EXPECT_EQ(current, Stored(1));
    EXPECT_FALSE(form.UndoEnabled());
    EXPECT_EQ(UndoRedo::UndoDesigner(form, current), current) << "nothing older is left";
}

TEST_F(DesignerUndoTest, RedoReturnsTheLayoutFromBeforeTheUndoWithoutItsSelection) {
    Change(0, 3);
    const LabelLayout beforeUndo = current;
    // Layout 3 was never saved by a change, so the first undo has to keep the layout it is given
    // for a later redo. The path is 3, 2, 1 and back to 2 and 3.
    current = UndoRedo::UndoDesigner(form, current);
    current = UndoRedo::UndoDesigner(form, current);
    current = UndoRedo::RedoDesigner(form, current);
    EXPECT_TRUE(form.RedoEnabled());
    current = UndoRedo::RedoDesigner(form, current);
    EXPECT_EQ(current, Stored(3));
    EXPECT_EQ(current.LabelName, beforeUndo.LabelName);
    EXPECT_TRUE(form.UndoEnabled());
    EXPECT_FALSE(form.RedoEnabled());
    EXPECT_EQ(UndoRedo::RedoDesigner(form, current), current);
}

TEST_F(DesignerUndoTest, ChangeAfterAnUndoEndsTheRedo) {
    Change(0, 2);
    current = UndoRedo::UndoDesigner(form, current);
    ASSERT_TRUE(form.RedoEnabled());
    // Saving from layout 1 discards layout 2, which the undo had kept for redo.
    UndoRedo::SaveDesignerUndoState(form, current);
    EXPECT_FALSE(form.RedoEnabled());
    EXPECT_TRUE(form.UndoEnabled());
    EXPECT_EQ(UndoRedo::RedoDesigner(form, current), current);
}

TEST_F(DesignerUndoTest, ReopeningAnEditorEmptiesTheHistory) {
    Change(0, 4);
    UndoRedo::InitDesignerUndo(form);
    EXPECT_FALSE(form.UndoEnabled());
    EXPECT_FALSE(form.RedoEnabled());
    // Emptying the history leaves the layout in the editor alone, so the undo just returns it.
    EXPECT_EQ(UndoRedo::UndoDesigner(form, current), current);
}

} // namespace
