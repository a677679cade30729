// The layout editor's window as the operator meets it: opened from the main window's command
// through the program's wiring, the mouse on the canvas, the context menu, a designer's buttons and
// a short window's scroll bar.

#include "tests/layouteditors/TagLayoutTestSupport.h"
#include "tests/mainwindow/QuietWindows.h"
#include "tests/shell/TestApplication.h"

#include "layouteditors/frmTagLayout.h"
#include "mainwindow/CommandHandlers.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shell/startup/MainWindowNeighbours.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using namespace LayoutEditors;

// The captions of the built language table, so that no control is hidden for want of one.
void LoadEnglishCaptions() {
    std::ifstream file(std::string(NORVANE_SOURCE_DIR) + "/resources/texts/English.txt");
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        const size_t tab = line.find('\t');
        const size_t next = line.find('\t', tab + 1);
        if (tab != std::string::npos && next != tab + 1)
            Captions.Add(line.substr(0, tab), line.substr(tab + 1, next - tab - 1));
    }
}

void Mouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
           Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, keys);
    QApplication::sendEvent(&widget, &event);
}

class TagLayoutWindowTest : public TagLayoutTest {
protected:
    void SetUp() override {
        EnsureApplication();
        TagLayoutTest::SetUp();
        LoadEnglishCaptions();
    }
    void TearDown() override {
        MainWindow::Install({});
        TagLayoutTest::TearDown();
    }
    void Draw(frmTagLayout& window, QPointF from, QPointF to) {
        Mouse(window, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(window, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Mouse(window, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(window, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    static void Screenshot(QWidget& window, const char* name) {
        if (const char* path = std::getenv("NORVANE_SCREENSHOT")) {
            window.show();
            QCoreApplication::processEvents();
            window.grab().save(QString::fromUtf8(path) + "-" + name + ".png");
        }
    }
    int Top(QWidget& window, const char* name) { return window.findChild<QWidget*>(name)->y(); }
};

TEST_F(TagLayoutWindowTest, TheMainWindowOpensTheEditorOnTheCurrentLabelAfterItsQuestion) {
    LabelRecord& label = MakeLabel(20000, 10000);
    label.HasLayout = FlagTrue;
    label.HasMarkings = FlagTrue;
    MarkingRecord marking;
    marking.Left = tagLeft + 1000;
    marking.Top = tagTop + 1000;
    marking.Right = tagLeft + 6000;
    marking.Bottom = tagTop + 4000;
    marking.Filled = FlagTrue;
    marking.Lines[0] = "A1";
    marking.Format.LineCount = 1;
    label.Markings = {marking};
    const LabelRecord before = label;
    MessageTexts.Add("msg051", "texts may not fit");
    StartupWiring::InstallMainWindowNeighbours();

    dialogs->messageBox->Then(Messages::IdCancel);
    QuietHost host;
    MainWindow::Handlers::LabelLayout(host, 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"texts may not fit"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Cancel opens nothing";

    std::vector<LayoutComponent> seen;
    int framesAtDesignTop = 0;
    QTimer::singleShot(0, [&] {
        auto* window = dynamic_cast<frmTagLayout*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        seen = window->Rules().layout.Markings;
        framesAtDesignTop = (Top(*window, "fraCoordinates") == 391) + (Top(*window, "cmdApply") == 630);
        Screenshot(*window, "tag");
        QTest::mouseClick(window->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    dialogs->messageBox->Then(Messages::IdOk);
    MainWindow::Handlers::LabelLayout(host, 0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], (LayoutComponent{FlagFalse, 0, -1, 100, 100, 600, 400}));
    EXPECT_EQ(framesAtDesignTop, 2);
    EXPECT_EQ(label, before) << "Cancel leaves the label as it was";
}

TEST_F(TagLayoutWindowTest, TheMouseDrawsSelectsAndDragsOnTheCanvas) {
    MakeLabel(60000, 20000);
    frmTagLayout window(nullptr, metrics);
    window.Rules().SetLabelWidth(60000);
    window.Rules().SetLabelHeight(20000);
    ASSERT_TRUE(window.Load());
    window.show();
    const LabelLayout& l = window.Rules().layout;
    Draw(window, {l.FrameLeft + 20, l.FrameTop + 20}, {l.FrameLeft + 120, l.FrameTop + 70});
    ASSERT_EQ(l.Markings.size(), 1u);
    EXPECT_EQ(l.Markings[0].Left, 400);
    EXPECT_TRUE(window.findChild<QPushButton*>("cmdDeleteComponent")->isEnabled());
    EXPECT_TRUE(window.findChild<QPushButton*>("cmdUndo")->isEnabled()) << "the step is recorded";
    const auto boxes = window.findChildren<QLineEdit*>("txtCoordinates");
    EXPECT_EQ(boxes[2]->text().toStdString(), "20.00");
    EXPECT_TRUE(boxes[2]->isVisible());
    EXPECT_FALSE(boxes[4]->isVisible());

    // The drag: press on it, arm, move.
    Draw(window, {l.FrameLeft + 50, l.FrameTop + 40}, {l.FrameLeft + 60, l.FrameTop + 40});
    EXPECT_EQ(l.Markings[0].Left, 600) << "after the arming move it follows the mouse from the press";

    // A right press opens the menu; Lock stops the next drag, Enlarge zooms.
    Mouse(window, QEvent::MouseButtonPress, {l.FrameLeft + 200, l.FrameTop + 40}, Qt::RightButton,
          Qt::RightButton);
    auto* menu = window.findChild<QMenu*>("mnuPopup");
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(window.findChild<QAction*>("popupMeasure")->isVisible())
        << "a plotter can measure the marking";
    window.findChild<QAction*>("popupLock")->trigger();
    menu->close();
    Draw(window, {l.FrameLeft + 50, l.FrameTop + 40}, {l.FrameLeft + 70, l.FrameTop + 40});
    EXPECT_EQ(l.Markings[0].Left, 600);
    const double scale = window.Rules().Scale;
    window.findChild<QAction*>("popupEnlarge")->trigger();
    EXPECT_DOUBLE_EQ(window.Rules().Scale, scale + 0.01);
}

TEST_F(TagLayoutWindowTest, ADesignerClosesUpTheButtonsAndAShortWindowScrolls) {
    MakeLabel(30000, 30000, -1);
    DesignerOpen = true;
    frmTagLayout window(nullptr, metrics);
    window.Rules().SetLabelWidth(30000);
    window.Rules().SetLabelHeight(30000);
    window.Rules().SetFrameType(-1);
    ASSERT_TRUE(window.Load());
    DesignerOpen = false;
    window.show();
    EXPECT_FALSE(window.findChild<QPushButton*>("cmdSaveAs")->isVisible());
    EXPECT_EQ(Top(window, "cmdApply"), 9225 / 15);
    EXPECT_EQ(Top(window, "cmdCancel"), 9750 / 15);
    EXPECT_TRUE(window.findChild<QRadioButton*>("optRadialMarking")->isEnabled()) << "a circle";
    Screenshot(window, "round");

    auto* scroll = window.findChild<QScrollBar*>("scbVertical");
    EXPECT_FALSE(scroll->isVisible());
    window.resize(window.width(), 570);
    EXPECT_TRUE(scroll->isVisible());
    EXPECT_EQ(scroll->maximum(), 130);
    const float labelTop = window.Rules().layout.FrameTop;
    scroll->setValue(130);
    EXPECT_EQ(Top(window, "fraCoordinates"), 391 - 130);
    EXPECT_EQ(Top(window, "cmdApply"), 9225 / 15 - 130) << "the designer's place scrolls too";
    EXPECT_FLOAT_EQ(window.Rules().layout.FrameTop, labelTop - 130);
    window.resize(window.width(), 900);
    EXPECT_EQ(window.height(), 700) << "never taller than its design height";
    EXPECT_FALSE(scroll->isVisible());
    EXPECT_EQ(Top(window, "fraCoordinates"), 391);
}

} // namespace
