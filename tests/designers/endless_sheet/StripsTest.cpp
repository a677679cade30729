// Storing and loading an endless strip element on copies of the built data files: the section labels
// and placements one store writes, the boxes the loader shows, a strip stored again with fewer
// sections, the separators of an unchanged section across a new strip count, and the change test.

#include "tests/designers/endless_sheet/BoxForm.h"
#include "tests/designers/endless_sheet/DesignerWindowSupport.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/TagDesigning.h"
#include "designers/endless_sheet/Strips.h"
#include "shell/NumberText.h"

#include <gtest/gtest.h>

namespace {

using namespace EndlessSheet;

// Calls the strip functions directly, without a window: form holds the box texts by number
// together with the state a window would keep, and the results are read back from the tables.
class StripsTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        if (IsSkipped())
            return;
        DesignerKind = DesignerEndless;
        // A web of 1100 by 297 mm in thousandths of a millimetre, wider than the 1000 mm strips
        // stored below.
        CurrentDesignRect = DesignRect{0, 0, 1100000, 297000, 0, 0};
        // The first store has to add the element and its labels; Stored() switches to editing what
        // is there.
        form.state.newElement = true;
        form.state.newLabel = true;
    }
    // Width, height, strips and the sections, in millimetres.
    void Boxes(int width, int height, int strips, const std::vector<int>& sections) {
        form.texts[5] = std::to_string(width);
        form.texts[6] = std::to_string(height);
        form.texts[7] = std::to_string(strips);
        // Five section boxes, 8 to 12. Those beyond the given sections are filled with 0, so that
        // nothing stays from an earlier call.
        for (int32_t box = 8; box <= 12; ++box) {
            const std::size_t section = static_cast<std::size_t>(box - 8);
            form.texts[box] = section < sections.size() ? std::to_string(sections[section]) : "0";
        }
        // No window works out the count here, so it is set by hand and has to agree with the
        // boxes: pass at most five sections.
        form.state.sectionCount = static_cast<int32_t>(sections.size());
    }
    // Puts the form in the state of an element that is in the file and has been edited, so that
    // the next store replaces its sections.
    void Stored() {
        form.state.newElement = false;
        form.state.newLabel = false;
        form.state.labelChanged = true;
    }
    static std::string Mm(double millimetres, int decimals = 2) {
        return NumberText::FormatHalfAway(millimetres, decimals);
    }
    static std::string Placements() {
        return Query("SELECT LabelName, [Top] FROM ElementLabels ORDER BY LabelName, [Top]");
    }
    BoxForm form;
};

TEST_F(StripsTest, ABandOfThreeStripsInTwoSectionsIsStoredAndLoadedAgain) {
    Boxes(1000, 15, 3, {10, 5});
    const LabelGroupParameter record = StripRecord(form, "Band");
    // Three strips of 15 mm, 20 mm from top to top: 2 x 20000 + 15000 = 55000.
    EXPECT_EQ(record.Bottom, 55000);
    EXPECT_EQ(record.VDistance, 20000);
    ASSERT_TRUE(StoreStrips(form, "Band"));
    // A section has one label however many strips there are. HCount and VCount stay 1, and the
    // repetition lies in the placements.
    EXPECT_EQ(Query("SELECT LabelName, LabelType, Width, Height, HCount, VCount, Orientation FROM Labels"
                    " ORDER BY LabelName"),
              "Band1\\Band,Strip,1000000,10000,1,1,1;Band2\\Band,Strip,1000000,5000,1,1,1;");
    // Band2 starts below the 10 mm of Band1, then every 20 mm: 10000, 30000, 50000.
    EXPECT_EQ(Placements(), "Band1\\Band,0;Band1\\Band,20000;Band1\\Band,40000;"
                            "Band2\\Band,10000;Band2\\Band,30000;Band2\\Band,50000;");
    EXPECT_EQ(Query("SELECT DeviceType, BasePlateType FROM FixtureIDs"), "Printer Endless,Endless;");

    // An empty form, so that the texts checked below can only come from the file.
    BoxForm loaded;
    LoadStripParameter(loaded, "Band");
    EXPECT_EQ(loaded.BoxText(5), Mm(1000));
    EXPECT_EQ(loaded.BoxText(6), Mm(15));
    EXPECT_EQ(loaded.BoxText(7), "3");
    EXPECT_EQ(loaded.BoxText(8), Mm(10));
    EXPECT_EQ(loaded.BoxText(9), Mm(5));
    for (int32_t box = 10; box <= 12; ++box)
        EXPECT_EQ(loaded.BoxText(box), Mm(0)) << box;
    EXPECT_EQ(loaded.state.sectionCount, 2);
    // The height of one strip, 10000 + 5000, without the gap to the next.
    EXPECT_EQ(loaded.state.stripHeight, 15000);
    EXPECT_TRUE(loaded.state.parametersLoaded);
}

TEST_F(StripsTest, AStripStoredAgainKeepsOnlyItsSectionsAndTheSeparatorsOfUnchangedOnes) {
    Boxes(1000, 15, 3, {5, 5, 5});
    ASSERT_TRUE(StoreStrips(form, "Band"));
    Stored();
    Boxes(1000, 15, 3, {10, 5});
    ASSERT_TRUE(StoreStrips(form, "Band"));
    // The first store made three sections; Band3 must go with its placements, which leaves 2 x 3 =
    // 6.
    EXPECT_EQ(Query("SELECT LabelName FROM Labels ORDER BY LabelName"), "Band1\\Band;Band2\\Band;");
    EXPECT_EQ(Query("SELECT COUNT(*) FROM ElementLabels"), "6;");

    conUser.Execute("INSERT INTO Separators (LabelName, SeparatorNo, [Left], [Top], [Right], [Bottom])"
                    " VALUES ('Band2\\Band', 1, 500000, 0, 500000, 5000)");
    Boxes(1000, 15, 4, {10, 5});
    ASSERT_TRUE(StoreStrips(form, "Band"));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM ElementLabels"), "8;");
    EXPECT_EQ(Query("SELECT LabelName, [Left] FROM Separators"), "Band2\\Band,500000;")
        << "only the strip count changed";

    // A failing insert leaves the file as it was.
    conUser.Execute("CREATE TRIGGER NoStrips BEFORE INSERT ON Labels BEGIN SELECT RAISE(ABORT, 'x'); END");
    const std::string before = Placements();
    // One section of 15 mm differs from the stored two, so this store has to insert a label and
    // meets the trigger. The eight placements must all be there afterwards.
    Boxes(1000, 15, 2, {15});
    EXPECT_FALSE(StoreStrips(form, "Band"));
    EXPECT_EQ(Placements(), before);
}

TEST_F(StripsTest, TheChangeTestComparesTheBoxesWithTheElementsOwnSectionsOnly) {
    Boxes(1000, 15, 3, {10, 5});
    ASSERT_TRUE(StoreStrips(form, "Band"));
    form.state.newElement = true;
    ASSERT_TRUE(StoreStrips(form, "XBand")) << "another element whose name ends in Band";
    // The change test compares with the open design, which is built from the outside in: project,
    // base plate, then the element.
    TagDesigning::AddDesignProject();
    TagDesigning::AddDesignBasePlate("Endless", 0);
    bool isStrip = false;
    TagDesigning::AddDesignElement("Band", isStrip);
    ASSERT_TRUE(isStrip);
    Stored();

    struct Case {
        int height;
        std::vector<int> sections;
        bool changed;
    };
    // The second case has the same sections in another order, the third the same sections in a
    // higher strip, the last fewer sections at the same height.
    const Case cases[] = {{15, {10, 5}, false}, {15, {5, 10}, true}, {20, {10, 5}, true}, {15, {15}, true}};
    for (const Case& c : cases) {
        // Seven strips against the stored three: the first case still expects no change, so the
        // strip count alone is not one.
        Boxes(1000, c.height, 7, c.sections);
        EXPECT_EQ(StripParametersChanged(form), c.changed) << c.height << " in " << c.sections.size();
    }
    // Without this flag the boxes do not count as changed, although 20 mm differs from the stored
    // 15 mm.
    form.state.labelChanged = false;
    Boxes(1000, 20, 3, {20});
    EXPECT_FALSE(StripParametersChanged(form)) << "nothing edited";
}

} // namespace
