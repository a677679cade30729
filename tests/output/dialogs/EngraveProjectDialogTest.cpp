// The engrave dialog's window, offscreen: its load on a small base plate and its close box during a
// run. With NORVANE_SCREENSHOT set, the loaded dialog is saved there as a picture.

#include "output/dialogs/frmEngraveProject.h"

#include "data/LookupLists.h"
#include "model/NeighbourState.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"
#include "output/OutputState.h"
#include "tests/shell/ShellFixture.h"
#include "tests/shell/TestApplication.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class EngraveProjectDialogTest : public ShellFixture {
protected:
    EngraveProjectDialogTest() {
        EnsureApplication();
        Others.Add("txtSegment", "Segment");
        Others.Add("txtNotUsed", "not used");
        EngravingToolList = {"V30 cutter", "V60 cutter", "R10 router", "F20 frame cutter"};
        EngravingSpeedRange = {"10", "14", "20"};
        RotationSpeedRange = {"30000", "35000"};
        ImmersionSpeedRange = {"1", "2", "3", "4", "5", "6", "7"};
        RadiusRange = {"1000", "2000"};
        ResetProjectState();
        Projects.assign(1, ProjectRecord{});
        BasePlateRecord plate;
        SegmentRecord segment;
        segment.ElementName = "KT 10";
        segment.ManufacturerName = "Maker";
        LabelRecord label;
        label.LabelName = "L";
        label.LabelType = "Tag";
        label.Radius = 2000;
        label.TagPositions = {TagPosition{}};
        MarkingRecord marking;
        marking.Filled = FlagTrue;
        marking.Format.EngravingTool = 2;
        label.Markings = {marking};
        label.HasMarkings = FlagTrue;
        segment.Labels = {label};
        plate.Segments = {segment, SegmentRecord{}};
        Projects[0].BasePlates = {plate};
        CurrentProject = 0;
        CurrentBasePlate = 0;
        OutputFlags::SetupOutputFlags();
        CurrentPlotter = PlotterInfo{};
        CurrentPlotter.Index = -1;
        OutputRunning = false;
        OutputStopRequested = false;
    }
    ~EngraveProjectDialogTest() override {
        ResetProjectState();
        Projects.clear();
        EngravingToolList.clear();
        OutputRunning = false;
        OutputStopRequested = false;
    }
    // Every control and tab captioned by its own name, as the translation would.
    static void CaptionEveryControl(frmEngraveProject& dialog) {
        for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
            if (!widget->objectName().isEmpty())
                Captions.Add(widget->objectName().toStdString(), widget->objectName().toStdString());
        }
        for (const QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i)
                Captions.Add(tabs->tabText(i).toStdString(), tabs->tabText(i).toStdString());
        }
    }
    template <class Widget> Widget* Find(frmEngraveProject& dialog, const char* name) {
        return dialog.findChild<Widget*>(name);
    }
};

TEST_F(EngraveProjectDialogTest, TheLoadShowsSegmentsToolsAndTheOptionPages) {
    frmEngraveProject dialog;
    CaptionEveryControl(dialog);
    dialog.Load();
    const auto lines = dialog.findChildren<QLineEdit*>("txtElements");
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0]->text().toStdString(), "Segment 1  :  Maker - KT 10");
    EXPECT_EQ(lines[1]->text().toStdString(), "Segment 2  :  not used");
    auto* pages = Find<QTabWidget>(dialog, "sstEngrave");
    EXPECT_FALSE(pages->isTabVisible(2)) << "no strips";
    EXPECT_FALSE(pages->isTabVisible(4)) << "the run page waits for OK";
    const auto tools = dialog.findChildren<QLabel*>("lblTool");
    ASSERT_GE(tools.size(), 4);
    EXPECT_EQ(tools[1]->text().toStdString(), "V60");
    EXPECT_TRUE(tools[1]->isEnabled()) << "the marking's tool is marked";
    EXPECT_FALSE(tools[0]->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(dialog, "cmdDone")->isVisibleTo(&dialog));
    if (const char* path = std::getenv("NORVANE_SCREENSHOT")) {
        dialog.show();
        dialog.resize(760, 600);
        QCoreApplication::processEvents();
        dialog.grab().save(path);
    }
}

TEST_F(EngraveProjectDialogTest, ClosingDuringARunAsksItToStopAndKeepsTheDialog) {
    frmEngraveProject dialog;
    dialog.Load();
    dialog.show();
    OutputRunning = true;
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(OutputStopRequested);
    OutputStopRequested = false;
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible()) << "Esc and Cancel do the same";
    EXPECT_TRUE(OutputStopRequested);
    OutputRunning = false;
    dialog.reject();
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
