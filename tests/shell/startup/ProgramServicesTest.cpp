// The program's services reach the subsystems above the model: the model's redraws draw the view.

#include "shell/startup/ProgramServices.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "platform/gdi/RecordingSurface.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "tests/view/FakeViewHost.h"

#include <gtest/gtest.h>

namespace {

// Runs the model's InitViews through the installed ProgramServices and counts what arrives on a
// recording surface.
TEST(ProgramServicesTest, TheModelsInitViewsDrawsTheViewOnce) {
    Colors::LoadColors();
    ResetProjectState();
    DefaultZoom = 0.002F;
    ProjectRecord project;
    project.DeviceType = "Plotter TX 300";
    BasePlateRecord basePlate;
    basePlate.Zoom = DefaultZoom;
    // One segment is the least that gives something to draw, and it accounts for the single
    // Rectangle expected below.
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
    // The neighbours and the host are global, and the host is a local of this test, so both are
    // taken out again before it is destroyed. The project state is reset for the same reason:
    // later tests share it.
    ModelNeighbours::Install(nullptr);
    Visu::InstallHost(nullptr);
    ResetProjectState();

    EXPECT_EQ(host.surfaceChanges, 1);
    EXPECT_EQ(surface.CallsNamed("Clear").size(), 1U);
    EXPECT_EQ(surface.CallsNamed("Rectangle").size(), 1U) << "the segment's visible area";
}

} // namespace
