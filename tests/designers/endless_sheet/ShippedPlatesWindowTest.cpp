// The endless and sheet designers on the designer plates of the shipped catalogue: a new element of
// each kind is designed on its plate, and a strip of the endless web's full width (1000 mm) is
// stored and loads again.

#include "tests/designers/endless_sheet/DesignerWindowSupport.h"

#include "data/DesignerState.h"
#include "forms/NumberBox.h"
#include "model/ProjectState.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using EndlessSheet::frmDesigner;

// Creates new elements on the shipped designer plates and checks that the plate loaded for each
// option has the expected name and area. A full-width strip element is then applied, read from the
// tables and opened a second time, so that storing and loading are checked against the same
// numbers. Sizes in records and tables are thousandths of a millimetre, while the boxes show
// millimetres.
class ShippedPlatesWindowTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        // The base may have skipped the test, and a skip there does not stop this function.
        if (IsSkipped())
            return;
        for (const char* key : {"msg037", "msg038", "msg039", "msg040", "msg041", "msg119"})
            MessageTexts.Add(key, key);
    }
    // Picks a single option. That is enough to load the plate, but a sheet element would also need
    // its group kind before the parameter tab opens.
    static void NewElement(frmDesigner& window, const char* name, const char* option) {
        QTest::mouseClick(Button(window, "cmdNew"), Qt::LeftButton);
        Rename(window, name);
        QTest::mouseClick(window.findChild<QRadioButton*>(option), Qt::LeftButton);
    }
};

TEST_F(ShippedPlatesWindowTest, ANewElementOfEachKindIsDesignedOnItsDesignerPlate) {
    const struct {
        int32_t kind;
        const char* option;
        const char* plate;
        // Lower right corner of the plate's segment: 210000 by 297000 is A4 in millimetres times
        // 1000. The endless plate's 1010000 leaves 10 mm beyond the 1000 mm strip.
        int32_t right, bottom;
    } cases[] = {{DesignerEndless, "optEndlessStrips", "Designer endless", 1010000, 297000},
                 {DesignerEndless, "optEndlessTags", "Designer endless", 1010000, 297000},
                 {DesignerSheet, "optDinA4", "Designer sheet A4", 210000, 297000},
                 {DesignerSheet, "optDinA3", "Designer sheet A3", 297000, 420000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        Open(c.kind, "", [&](frmDesigner& window) {
            NewElement(window, "New", c.option);
            const BasePlateRecord& plate = CurrentBasePlateRecord();
            EXPECT_EQ(plate.BasePlateName, c.plate);
            // ASSERT, because the next lines index the first segment.
            ASSERT_EQ(plate.Segments.size(), 1u);
            EXPECT_EQ(plate.Segments[0].Right, c.right);
            EXPECT_EQ(plate.Segments[0].Bottom, c.bottom);
        });
    }
}

TEST_F(ShippedPlatesWindowTest, TheMetreWideBandIsStoredInSixPlacementsAndLoadsAgain) {
    Open(DesignerEndless, "", [&](frmDesigner& window) {
        NewElement(window, "Band", "optEndlessStrips");
        ASSERT_EQ(window.findChild<QTabWidget*>("sstDesigner")->currentIndex(), 2) << "the strip tab";
        EXPECT_EQ(Box(window, 5)->text().toStdString(), Local("1000.00"));
        // The strip takes the full width of the web, so its width is shown but cannot be entered.
        EXPECT_FALSE(Box(window, 5)->isEnabled());
        Type(window, 6, "15");
        // The 3 matches the three placements of each strip found below, and the 10 and 5 match the
        // heights 10000 and 5000.
        Type(window, 7, "3");
        Type(window, 8, "10");
        Type(window, 9, "5");
        const std::size_t before = dialogs->messageBox->Asked().size();
        QTest::mouseClick(Button(window, "cmdApplyStrips"), Qt::LeftButton);
        EXPECT_EQ(AskedSince(before), std::vector<std::string>{}) << "no refusal";
    });
    EXPECT_EQ(Query("SELECT ElementName FROM Elements"), "Band;");
    EXPECT_EQ(Query("SELECT DeviceType, BasePlateType, ElementName, FixtureID FROM FixtureIDs"),
              "Printer Endless,Endless,Band,0;");
    // Two label rows serve six placements. The strips are numbered after the element's name, as
    // Band1 and Band2.
    EXPECT_EQ(Query("SELECT LabelName, LabelType, Width, Height FROM Labels ORDER BY LabelName"),
              "Band1\\Band,Strip,1000000,10000;Band2\\Band,Strip,1000000,5000;");
    // Ordered by top, the two strips alternate at steps of 10000, from 0 to 50000.
    EXPECT_EQ(Query("SELECT LabelName, [Left], [Top] FROM ElementLabels ORDER BY [Top]"),
              "Band1\\Band,0,0;Band2\\Band,0,10000;Band1\\Band,0,20000;Band2\\Band,0,30000;"
              "Band1\\Band,0,40000;Band2\\Band,0,50000;");

    // Opened anew by name, so the boxes must be filled from what was stored.
    Open(DesignerEndless, "Band", [&](frmDesigner& window) {
        QTest::mouseClick(Button(window, "cmdEdit"), Qt::LeftButton);
        ASSERT_EQ(window.findChild<QTabWidget*>("sstDesigner")->currentIndex(), 2);
        std::vector<std::string> boxes;
        // Box 10 was not typed in and comes back as 0.00. The count in box 7 has no decimals,
        // unlike the measures around it.
        for (int32_t box = 5; box <= 10; ++box)
            boxes.push_back(Box(window, box)->text().toStdString());
        EXPECT_EQ(boxes, (std::vector<std::string>{Local("1000.00"), Local("15.00"), "3", Local("10.00"),
                                                   Local("5.00"), Local("0.00")}));
        // Counts the different strips, 2, and not their 6 placements, which the design holds one
        // by one.
        EXPECT_EQ(window.State().sectionCount, 2);
        const SegmentRecord& design = CurrentBasePlateRecord().Segments.at(0);
        EXPECT_EQ(design.Labels.size(), 6u) << "the design shows every placement";
        Screenshot(window, "endless-band");
    });
}

} // namespace
