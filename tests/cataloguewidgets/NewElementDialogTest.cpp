// The new-element command with the real catalogue dialog, answered by a scripted operator.

#include "cataloguewidgets/frmElements.h"

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectElements.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/support/WindowApplication.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace {

// The catalogue seam as the program fills it, with the operator's clicks scripted.
class DialogNeighbours : public RecordingNeighbours {
public:
    // Must be set before a test asks for an element, since calling an empty std::function throws.
    // It also has to close the dialog, or exec would never return.
    std::function<void(frmElements&)> operate;
    ModelNeighbours::ElementChoice ChooseElement(bool isNewBasePlate) override {
        frmElements dialog(isNewBasePlate);
        // exec blocks, so the operator's part is queued first and runs as soon as the dialog's own
        // event loop starts. The captured references stay valid because exec returns before the
        // dialog leaves its scope.
        QTimer::singleShot(0, &dialog, [&] { operate(dialog); });
        dialog.exec();
        const auto& rules = dialog.Rules();
        // An empty element name is how a cancelled dialog shows itself. The caller then gets a
        // default choice.
        if (rules.elementName.empty())
            return {};
        return {rules.elementName, rules.fixtureId, rules.manufacturerName, rules.isUserdefined,
                rules.useAllSegments};
    }
};

// Leads the new-element command through the real dialog to the project record. The project, its
// base plate and the current segment are set up here, so a test adds just the operator's clicks.
class NewElementDialogTest : public ModelTest {
protected:
    static void SetUpTestSuite() { EnsureWindowApplication(); }
    void SetUp() override {
        neighbours = dialogNeighbours;
        ModelTest::SetUp();
        files = std::make_unique<TemporaryDataFiles>(
            std::vector<std::filesystem::path>{NORVANE_FIXTURES "/model/baseplates_catalogue.sql"},
            std::vector<std::filesystem::path>{});
        ManufacturerList.Clear();
        ManufacturerList.Add("Maker", "+Maker");
        Captions.Add("mnuBasePlates", "Base plate");
        Others.Add("trvManufacturer01", "Catalogue");
        ResetProjectState();
        ProjectRecord record;
        record.FileName = "Project 1.mpr";
        record.DeviceType = "Engraver E2";
        Projects.push_back(record);
        // The new record becomes the current project before the base plate is added, because that
        // call works on the current project.
        LastProject = CurrentProject = 0;
        DeviceState.CurrentDeviceType = "Engraver E2";
        project::AddBasePlate("Rail 3", true);
        // The element is placed in the current segment, which is why the test below reads
        // Segments[1].
        CurrentSegment = 1;
    }
    void TearDown() override {
        files.reset();
        ManufacturerList.Clear();
        ModelTest::TearDown();
    }
    // Opens the manufacturer and picks the named element with OK.
    static void Pick(frmElements& dialog, const QString& element) {
        auto* tree = dialog.findChild<QTreeWidget*>("trvManufacturers");
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        auto* list = dialog.findChild<QTreeWidget*>("lstElements");
        const auto found = list->findItems(element, Qt::MatchExactly);
        // A missing element leaves the selection alone. OK is clicked all the same, and the test
        // then fails on what was or was not placed.
        if (!found.isEmpty())
            list->setCurrentItem(found.front());
        dialog.findChild<QPushButton*>("cmdOK")->click();
        // If OK did not close the dialog, rejecting it lets exec return, so a wrong pick ends as a
        // failed test and not as a hanging one.
        if (dialog.isVisible())
            dialog.reject();
    }

    std::shared_ptr<DialogNeighbours> dialogNeighbours = std::make_shared<DialogNeighbours>();
    std::unique_ptr<TemporaryDataFiles> files;
};

TEST_F(NewElementDialogTest, TheChosenElementIsPlacedWithItsFixtureAndManufacturer) {
    dialogNeighbours->operate = [](frmElements& dialog) { Pick(dialog, "Tag R"); };
    ASSERT_TRUE(project::NewElement("Rail 3"));
    const SegmentRecord& segment = CurrentBasePlateRecord().Segments[1];
    EXPECT_EQ(segment.ElementName, "Tag R");
    // The fixture number is not typed anywhere in the test. It comes from the dialog's rules
    // together with the name and the manufacturer.
    EXPECT_EQ(segment.FixtureID, 132);
    EXPECT_EQ(segment.ManufacturerName, "Maker");
}

TEST_F(NewElementDialogTest, CancelPlacesNothing) {
    // A full copy, so that a change in any compared field of the project shows up after Cancel,
    // not just a new element.
    const ProjectRecord before = CurrentProjectRecord();
    dialogNeighbours->operate = [](frmElements& dialog) {
        dialog.findChild<QPushButton*>("cmdCancel")->click();
    };
    EXPECT_FALSE(project::NewElement("Rail 3"));
    EXPECT_EQ(CurrentProjectRecord(), before);
}

} // namespace
