// The program's services reach the subsystems above the model: the model's redraws draw the view.

#include "startup/ProgramServices.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectMarkings.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/gdi/RecordingSurface.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/view/FakeViewHost.h"
#include "view/Highlighting.h"

#include <gtest/gtest.h>

namespace {

// Checks that calls made by the model arrive in the subsystems behind ProgramServices. The first
// two tests build a project in the global state, install the services as the model's neighbours,
// run one model command and take the services out again; the third calls its service directly.
// Results are read from recorders standing in for the screen, the editor window and the message
// box, or from the project records themselves. As the state is global, the tests reset what they
// build on.
TEST(ProgramServicesTest, TheModelsInitViewsDrawsTheViewOnce) {
    Colors::LoadColors();
    ResetProjectState();
    DefaultZoom = 0.002F;
    ProjectRecord project;
    project.DeviceType = "Plotter TX 300";
    BasePlateRecord basePlate;
    basePlate.Zoom = DefaultZoom;
    basePlate.Segments.resize(1);
    project.BasePlates.push_back(basePlate);
    Projects.push_back(project);
    LastProject = 0;
    CurrentProject = 0;
    CurrentBasePlate = 0;

    Gdi::RecordingSurface surface;
    FakeViewHost host(surface);
    Visu::InstallHost(&host);
    ModelNeighbours::Install(std::make_shared<ProgramServices>());
    project::InitViews();
    ModelNeighbours::Install(nullptr);
    // The host is a local whose address was installed, so it is taken out before the test returns
    // and destroys it.
    Visu::InstallHost(nullptr);
    ResetProjectState();

    EXPECT_EQ(host.surfaceChanges, 1);
    // A single Clear shows that the view was painted once; a second redraw would record another.
    EXPECT_EQ(surface.CallsNamed("Clear").size(), 1U);
    EXPECT_EQ(surface.CallsNamed("Rectangle").size(), 1U) << "the segment's visible area";
}

TEST(ProgramServicesTest, ANewMarkingOnAnEmptyContainerTagSelectsTheEmptyRun) {
    ResetProjectState();
    Highlighting::ResetToStartState();
    UndoRedo::InitUndo();
    ProjectRecord project;
    project.DeviceType = "Plotter TX 300";
    BasePlateRecord basePlate;
    basePlate.Zoom = 0.002F;
    SegmentRecord segment;
    segment.ElementName = "Box";
    LabelRecord label;
    label.LabelName = "Box\\1";
    label.LabelType = "Container";
    label.HasLayout = FlagTrue;
    label.HasMarkings = FlagTrue;
    label.Orientation = 1;
    // Each marking has the same extent as its tag: for t = 1 both run from 10000 to 19000, which
    // leaves a gap of 1000 before the next.
    for (int t = 0; t < 4; ++t) {
        label.TagPositions.push_back({FlagFalse, FlagFalse, t * 10000, 0, t * 10000 + 9000, 9000});
        MarkingRecord marking;
        marking.Left = t * 10000;
        marking.Right = t * 10000 + 9000;
        marking.Bottom = 9000;
        label.Markings.push_back(marking);
    }
    // With marking 0 current and only marking 3 filled, the empty run is 0, 1 and 2, hence the
    // expected count of 3.
    label.Markings[3].Filled = FlagTrue;
    segment.Labels.push_back(label);
    basePlate.Segments.push_back(segment);
    project.BasePlates.push_back(basePlate);
    Projects.push_back(project);
    LastProject = 0;
    CurrentProject = 0;
    CurrentBasePlate = 0;
    CurrentSegment = 0;
    CurrentLabel = 0;
    CurrentMarking = 0;
    Highlighting::Highlight(true);

    // The program's services, but the editor window stays closed: this test has no application.
    struct ServicesWithoutEditor : ProgramServices {
        int editorsOpened = 0;
        void ShowMarkingEditor(const ModelNeighbours::MarkingEditorOptions&) override { ++editorsOpened; }
    };
    // The local pointer keeps the services alive after they are uninstalled, so the counter can
    // still be read.
    auto services = std::make_shared<ServicesWithoutEditor>();
    ModelNeighbours::Install(services);
    project::NewMarking(FlagFalse);
    ModelNeighbours::Install(nullptr);
    EXPECT_EQ(services->editorsOpened, 1);

    // A reference into the global Projects, so the checks through it have to come before
    // ResetProjectState.
    const auto& markings = Projects[0].BasePlates[0].Segments[0].Labels[0].Markings;
    EXPECT_EQ(SelectedTagCount, 3);
    EXPECT_EQ(markings[2].Selected, FlagTrue);
    EXPECT_EQ(markings[3].Selected, FlagFalse) << "the run ends before the filled marking";
    ResetProjectState();
}

// The model hands ".NVP" files to the program's text-project reader, which reports a missing file.
TEST(ProgramServicesTest, AnNvpFileReachesTheTextProjectReader) {
    // Has to exist before the reader is called, so that the message is recorded here and can be
    // checked.
    const Dialogs::ScriptedDialogs dialogs;
    MessageTexts.Add("msg000", "Not found: *");
    ProgramServices services;
    EXPECT_FALSE(services.OpenProjectFromNvpFile("/nonexistent/old.NVP"));
    // Cleared before the ASSERT, which would leave the test early on failure and keep the text for
    // later tests.
    MessageTexts.Clear();
    ASSERT_EQ(dialogs.messageBox->Asked().size(), 1U);
    // The 11 characters are the text in front of the star; what takes the star's place is left
    // unchecked.
    EXPECT_EQ(dialogs.messageBox->Asked()[0].text.substr(0, 11), "Not found: ");
}

} // namespace
