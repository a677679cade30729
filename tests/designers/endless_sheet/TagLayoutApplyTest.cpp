// The endless tag row's layout across an apply, in the window through the program's wiring: the
// layout editor is handed the row's name and first tag, a change that keeps the size keeps the
// layout, a new size asks first and stores only once the layout was deleted.

#include "tests/designers/endless_sheet/DesignerWindowSupport.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "forms/NumberBox.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using EndlessSheet::frmDesigner;

// The stored row has the type EndlessContainer, which it keeps as long as it has a layout; once
// the layout is deleted the type is Endless. Row() therefore shows the layout and the size
// together.
class TagLayoutApplyTest : public DesignerWindowTest {
protected:
    void SetUp() override {
        DesignerWindowTest::SetUp();
        if (IsSkipped())
            return;
        MessageTexts.Add("msg120", "msg120");
        StoreElement("Web", "Printer Endless", "Endless", {"Web\\Web"}, "EndlessContainer");
        // Takes the place of the layout editor and notes what the button hands over: name, frame
        // type, width, height and radius.
        EndlessSheet::SetTagLayoutOpener([this](const std::string& name, int32_t frameType, int32_t width,
                                                int32_t height, int32_t radius) {
            opened.push_back(name + " " + std::to_string(frameType) + " " + std::to_string(width) + " " +
                             std::to_string(height) + " " + std::to_string(radius));
        });
    }
    void TearDown() override {
        // The opener holds a pointer to this fixture, so it has to go before the fixture does.
        EndlessSheet::SetTagLayoutOpener(nullptr);
        DesignerWindowTest::TearDown();
    }
    // Types the millimetres into the box and applies.
    std::vector<std::string> Apply(frmDesigner& window, int32_t box, const char* typed) {
        return TypeAndPress(window, box, typed, "cmdApplyTags");
    }
    // HDistance runs from one row to the next, so it is the width plus the gap: 10000 + 4000 =
    // 14000 once the gap is 4 mm.
    static std::string Row() { return Query("SELECT LabelType, Width, Height, HDistance FROM Labels"); }

    std::vector<std::string> opened;
};

TEST_F(TagLayoutApplyTest, AGapKeepsTheLayoutAndANewSizeIsStoredOnlyAfterTheLayoutWasDeleted) {
    Open(DesignerEndless, "Web", [&](frmDesigner& window) {
        QTest::mouseClick(Button(window, "cmdEdit"), Qt::LeftButton);
        ASSERT_EQ(window.findChild<QTabWidget*>("sstDesigner")->currentIndex(), 1);
        EXPECT_EQ(Box(window, 0)->text().toStdString(), NumberText::FormatHalfAway(5.0, 2)) << "loaded";
        EXPECT_EQ(Box(window, 4)->text().toStdString(), NumberText::FormatHalfAway(2.0, 3));
        QTest::mouseClick(Button(window, "cmdLabelLayout"), Qt::LeftButton);
        EXPECT_EQ(opened, std::vector<std::string>{"Web\\Web 0 10000 5000 0"});

        EXPECT_TRUE(Apply(window, 4, "4").empty()) << "a gap asks nothing";
        EXPECT_EQ(Row(), "EndlessContainer,10000,5000,14000;");
        // Boxes and stored row agree again, so the layout can be opened.
        EXPECT_TRUE(Button(window, "cmdLabelLayout")->isEnabled());

        dialogs->messageBox->Then(Messages::IdCancel);
        EXPECT_EQ(Apply(window, 1, "20"), std::vector<std::string>{"msg120"});
        EXPECT_EQ(Row(), "EndlessContainer,10000,5000,14000;") << "Cancel stores nothing";
        // The box still says 20 mm while the row is stored with 10 mm, and the layout button stays
        // off as long as they differ.
        EXPECT_FALSE(Button(window, "cmdLabelLayout")->isEnabled());

        EXPECT_TRUE(Apply(window, 1, "10").empty()) << "the old size again is no change of size";

        // A layout deletion that fails stores nothing either.
        conUser.Execute("CREATE TRIGGER KeepType BEFORE UPDATE OF LabelType ON Labels"
                        " BEGIN SELECT RAISE(ABORT, 'locked'); END");
        // OK this time, but deleting the layout changes LabelType, which the trigger refuses.
        dialogs->messageBox->Then(Messages::IdOk);
        const std::vector<std::string> asked = Apply(window, 1, "20");
        // The failure may bring a message of its own after the question, so only the first one is
        // compared.
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0], "msg120");
        // The old width is still there, too: the new size must not be stored beside a layout made
        // for the old one.
        EXPECT_EQ(Row(), "EndlessContainer,10000,5000,14000;");
        conUser.Execute("DROP TRIGGER KeepType");

        dialogs->messageBox->Then(Messages::IdOk);
        EXPECT_EQ(Apply(window, 1, "20"), std::vector<std::string>{"msg120"});
        // The gap of 4 mm applied earlier is kept: 20000 + 4000 = 24000.
        EXPECT_EQ(Row(), "Endless,20000,5000,24000;") << "the layout gone, the new size stored";
        dialogs->messageBox->Then(Messages::IdNo);
        QTest::mouseClick(Button(window, "cmdBack"), Qt::LeftButton);
    });
}

} // namespace
