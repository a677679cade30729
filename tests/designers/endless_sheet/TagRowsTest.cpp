// Storing and loading an endless tag row on copies of the built data files: the record the boxes
// make, the rows one store writes, what the checks refuse, an update of a stored row, and the boxes
// the loader shows.

#include "tests/designers/endless_sheet/BoxForm.h"
#include "tests/designers/endless_sheet/DesignerWindowSupport.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/endless_sheet/TagRows.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <gtest/gtest.h>

namespace {

using namespace EndlessSheet;

// Works on the tag row functions without a window. The form starts as a new element with a new
// label, so the first store of a test inserts; a test that wants an update has to clear these
// flags itself.
class TagRowsTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        if (IsSkipped())
            return;
        DesignerKind = DesignerEndless;
        // The web is 110 mm wide and 297 mm long, the limit that the check of the printed length
        // uses below.
        CurrentDesignRect = DesignRect{0, 0, 110000, 297000, 0, 0};
        for (const char* key : {"msg037", "msg038", "msg039", "msg040"})
            MessageTexts.Add(key, key);
        form.state.newElement = true;
        form.state.newLabel = true;
    }
    void Boxes(const char* height, const char* width, const char* count, const char* gap,
               const char* rowGap) {
        // Boxes 0 to 4 in order: the height comes before the width, then the number of tags, the
        // gap between tags and the gap between rows.
        const char* texts[] = {height, width, count, gap, rowGap};
        for (int32_t box = 0; box < 5; ++box)
            form.texts[box] = Local(texts[box]);
    }
    static std::string StoredRow() {
        return Query(
            "SELECT LabelName, LabelType, Width, Height, HCount, VCount, HDistance, VDistance, Orientation,"
            " Rotation, Radius, FrameType FROM Labels");
    }
    BoxForm form;
};

TEST_F(TagRowsTest, ANewRowStoresTheElementItsFixtureTheLabelAndItsPlacement) {
    Boxes("5.00", "10.00", "3", "1.000", "2.000");
    const LabelGroupParameter record = TagRowRecord(form, "Web");
    EXPECT_EQ(record.Right, 10000);
    // Three tags of 5 mm with 1 mm between them: 2 x 6000 + 5000 = 17000.
    EXPECT_EQ(record.Bottom, 17000) << "the box the check sees";
    ASSERT_TRUE(StoreTagRow(form, "Web"));
    // Both distances include the tag itself: 10000 + 2000 = 12000 from row to row, 5000 + 1000 =
    // 6000 from tag to tag.
    EXPECT_EQ(StoredRow(), "Web\\Web,Endless,10000,5000,1,3,12000,6000,6,0,0,0;");
    EXPECT_EQ(Query("SELECT ElementName, LabelName, [Left], [Top] FROM ElementLabels"), "Web,Web\\Web,0,0;");
    EXPECT_EQ(Query("SELECT ElementName FROM Elements"), "Web;");
    EXPECT_EQ(Query("SELECT DeviceType, BasePlateType FROM FixtureIDs"), "Printer Endless,Endless;");

    // Only the gap between rows changed: the label is updated, the element and its fixture stay.
    conUser.Execute(
        "CREATE TRIGGER NoNewElements BEFORE INSERT ON Elements BEGIN SELECT RAISE(ABORT, 'x'); END");
    // A fresh state drops the flags for a new element and label that SetUp set. If the store tried
    // to add the element again, the trigger would make it fail.
    form.state = FormState{};
    form.state.labelChanged = true;
    form.texts[4] = Local("4.000");
    ASSERT_TRUE(StoreTagRow(form, "Web"));
    // Of all the columns only HDistance moves: 10000 + 4000 = 14000.
    EXPECT_EQ(StoredRow(), "Web\\Web,Endless,10000,5000,1,3,14000,6000,6,0,0,0;");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM FixtureIDs"), "1;");

    // A failing update leaves the file and the flags.
    conUser.Execute("CREATE TRIGGER NoUpdates BEFORE UPDATE ON Labels BEGIN SELECT RAISE(ABORT, 'x'); END");
    // Would give 16000 if it were stored.
    form.texts[4] = Local("6.000");
    EXPECT_FALSE(StoreTagRow(form, "Web"));
    EXPECT_EQ(StoredRow(), "Web\\Web,Endless,10000,5000,1,3,14000,6000,6,0,0,0;");
    // The change is still open, so it must not pass for stored.
    EXPECT_TRUE(form.state.labelChanged);
}

TEST_F(TagRowsTest, ATagTallerThanWideIsTurnedAndTheChecksRefuseWhatCannotBePrinted) {
    struct Case {
        const char* height;
        const char* width;
        const char* count;
        std::string stored; // Rotation, or the message shown
    };
    // The first two cases mark the limit: 10 mm high and 5 mm wide is turned by 90 degrees, a
    // square tag is not.
    const Case cases[] = {
        {"10.00", "5.00", "1", "90"},
        {"10.00", "10.00", "1", "0"},
        {"0.00", "10.00", "1", "msg038"},
        {"5.00", "10.00", "50", "msg040"}, // 49 x 6 mm + 5 mm beyond the web's 297 mm
    };
    for (const Case& c : cases) {
        // Every turn starts with empty tables, so that the counts of zero prove that a refused row
        // wrote neither an element nor a label.
        conUser.Execute("DELETE FROM Elements");
        conUser.Execute("DELETE FROM Labels");
        // The old script is destroyed before the new one is made, and BoxTexts() then lists the
        // messages of this turn alone.
        dialogs.reset();
        dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
        Boxes(c.height, c.width, c.count, "1.000", "2.000");
        const bool stored = StoreTagRow(form, "Row");
        if (c.stored.starts_with("msg")) {
            EXPECT_FALSE(stored) << c.stored;
            EXPECT_EQ(BoxTexts(), std::vector<std::string>{c.stored});
            EXPECT_EQ(Query("SELECT COUNT(*) FROM Elements") + Query("SELECT COUNT(*) FROM Labels"), "0;0;");
        } else {
            ASSERT_TRUE(stored) << c.height << " x " << c.width;
            EXPECT_EQ(Query("SELECT Rotation FROM Labels"), c.stored + ";");
        }
    }
}

TEST_F(TagRowsTest, TheLoaderShowsTheStoredRowAndAOneTagRowWithoutAGap) {
    Boxes("5.00", "10.00", "1", "0.000", "2.500");
    ASSERT_TRUE(StoreTagRow(form, "Web"));
    // Emptied, so that the texts below come from the loader and not from the store.
    form.texts.clear();
    LoadTagParameter(form, "Web");
    EXPECT_EQ(form.BoxText(0), Local("5.00"));
    EXPECT_EQ(form.BoxText(1), Local("10.00"));
    EXPECT_EQ(form.BoxText(2), "1");
    EXPECT_EQ(form.BoxText(3), Local("0.000"));
    // Stored as a distance of 10000 + 2500 = 12500 and shown as the gap alone again.
    EXPECT_EQ(form.BoxText(4), Local("2.500"));
    // A single tag has no neighbour, so its gap cannot be entered.
    EXPECT_FALSE(form.BoxEnabled(3));
    EXPECT_TRUE(form.state.parametersLoaded);
    form.texts.clear();
    LoadTagParameter(form, "Nothing");
    EXPECT_TRUE(form.texts.empty()) << "no row changes nothing";
}

} // namespace
