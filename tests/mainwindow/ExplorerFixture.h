#pragma once
// A project tree over a bare QTreeWidget and small projects built in place, as the model adds them.

#include "mainwindow/Explorer.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/support/WindowApplication.h"

#include <QTreeWidget>

class ExplorerTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        EnsureWindowApplication();
        Others.Add("trvProjectExplorer01", "Projects");
        Others.Add("trvProjectExplorer02", "(free)");
        explorer.AddRootNode();
    }
    // A project of plates base plates with segments segments each, captioned "P<p>B<b>", added as
    // the model does: the project node, then each plate's.
    void AddProject(int plates, const std::string& deviceType = "Plotter A3", int segments = 2) {
        ProjectRecord& project = AddProjectWithPlate(deviceType, segments);
        project.FileName = "/data/Project " + std::to_string(Projects.size()) + ".mpr";
        project.BasePlates.resize(static_cast<size_t>(plates), project.BasePlates[0]);
        project.LastBasePlate = plates - 1;
        explorer.AddProjectNode();
        for (int b = 0; b < plates; ++b) {
            Projects.back().BasePlates[static_cast<size_t>(b)].Caption =
                "P" + std::to_string(CurrentProject) + "B" + std::to_string(b);
            CurrentBasePlate = b;
            explorer.AddBasePlateNode(false);
        }
        CurrentBasePlate = 0;
    }
    std::string Text(const std::string& key) { return explorer.Tree().Node(key).text(0).toStdString(); }
    int Image(const std::string& key) {
        return explorer.Tree().Node(key).data(0, Explorer::kImageRole).toInt();
    }
    bool Red(const std::string& key) { return Explorer::KeyedTree::IsRed(explorer.Tree().Node(key)); }
    // Places an element in segment s of base plate b of the current project.
    void Place(int b, int s, bool fits) {
        SegmentRecord& segment =
            CurrentProjectRecord().BasePlates[static_cast<size_t>(b)].Segments[static_cast<size_t>(s)];
        segment.ElementName = "E" + std::to_string(s);
        segment.ManufacturerName = "M";
        segment.Matching = ToFlag(fits);
        CurrentBasePlate = b;
        explorer.AddElementNode(s);
    }

    QTreeWidget widget;
    bool shown = false;
    Explorer::ProjectExplorer explorer{widget, [this](bool show) { shown = show; }};
};
