// The drawing surface's input on the window offscreen: the splitter and the scroll bars.

#include "mainwindow/frmQuillenstrand.h"
#include "model/ProjectState.h"
#include "platform/settings/UserSettings.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/shell/TestApplication.h"
#include "view/ViewHost.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

namespace {

class SurfaceInputTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        EnsureApplication();
        window = std::make_unique<frmQuillenstrand>();
        window->resize(900, 700);
        window->show();
        tree = window->findChild<QTreeWidget*>("trvProjects");
        splitter = window->findChild<QWidget*>("picMove");
        horizontal = window->findChild<QScrollBar*>("scbHorizontal");
        vertical = window->findChild<QScrollBar*>("scbVertical");
    }
    void TearDown() override {
        window.reset();
        ModelTest::TearDown();
    }
    void OpenProject() {
        AddProjectWithPlate("Plotter A3", 2);
        window->SetChecked("mnuShowProjectExplorer", true);
        window->ShowExplorer(true);
    }
    // Sends a mouse event of the left button at x on the splitter.
    void Mouse(QEvent::Type type, int x, Qt::MouseButtons buttons) {
        const QPointF at(x, 10);
        QMouseEvent event(type, at, splitter->mapToGlobal(at), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(splitter, &event);
    }
    // Drags the splitter by dx pixels with the left button and releases it there.
    void DragSplitter(int dx) {
        Mouse(QEvent::MouseButtonPress, 0, Qt::LeftButton);
        Mouse(QEvent::MouseMove, dx, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, dx, Qt::NoButton);
    }
    bool Called(const std::string& call) const {
        return std::find(neighbours->calls.begin(), neighbours->calls.end(), call) != neighbours->calls.end();
    }

    std::unique_ptr<frmQuillenstrand> window;
    QTreeWidget* tree = nullptr;
    QWidget* splitter = nullptr;
    QScrollBar* horizontal = nullptr;
    QScrollBar* vertical = nullptr;
};

TEST_F(SurfaceInputTest, TheSplitterWidensTheTreeAndItsReleaseLaysTheDrawingOut) {
    OpenProject();
    CurrentBasePlateRecord().ViewX = -5000;
    ASSERT_EQ(tree->width(), 100);
    DragSplitter(120);
    EXPECT_EQ(tree->width(), 220);
    EXPECT_EQ(splitter->x(), 220);
    EXPECT_EQ(horizontal->x(), 220 + splitter->width());
    EXPECT_EQ(horizontal->x() + horizontal->width(), vertical->x());
    EXPECT_EQ(window->ViewLeft(), 220 + splitter->width());
    EXPECT_EQ(Settings::Current().Read("Settings", "ProjectExplorer"), "220");
    EXPECT_EQ(CurrentBasePlateRecord().ViewX, 0);
    EXPECT_TRUE(Called("RefreshView"));
    // Far beyond the middle it stops at half the client width.
    DragSplitter(2000);
    EXPECT_EQ(tree->width(), window->ClientArea()->width() / 2);
}

TEST_F(SurfaceInputTest, ACollapsedTreeStoresNothingAndNoProjectTouchesNoBasePlate) {
    window->SetChecked("mnuShowProjectExplorer", true);
    window->ShowExplorer(true);
    Settings::Current().Write("Settings", "ProjectExplorer", "150");
    DragSplitter(-400);
    EXPECT_EQ(tree->width(), 0);
    EXPECT_EQ(window->ViewLeft(), splitter->width());
    EXPECT_EQ(Settings::Current().Read("Settings", "ProjectExplorer"), "150");
}

TEST_F(SurfaceInputTest, AScrollBarScrollsOnlyOutsideTheWheelsQuietTime) {
    OpenProject();
    horizontal->setMaximum(20);
    vertical->setMaximum(20);
    window->MouseWheelTurned(true);
    horizontal->setValue(3);
    EXPECT_EQ(CurrentBasePlateRecord().ViewX, 0);
    window->MouseWheelTurned(false);
    vertical->setValue(2);
    EXPECT_EQ(CurrentBasePlateRecord().ViewY, -5000);
    horizontal->setValue(4);
    EXPECT_EQ(CurrentBasePlateRecord().ViewX, -10000);
}

} // namespace
