// Opening the layout editor from the main window's command through the program's wiring: the
// question about the label's texts first, then the editor on the current label, and Cancel leaving
// the label as it was.

#include "tests/layouteditors/TagLayoutWindowSupport.h"
#include "tests/mainwindow/QuietWindows.h"

#include "mainwindow/CommandHandlers.h"
#include "mainwindow/WindowNeighbours.h"
#include "shell/ProgramGlobals.h"
#include "startup/MainWindowNeighbours.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace LayoutEditors;

// The wiring is installed globally, so each test clears it again before the base fixture is torn
// down.
class TagLayoutWiringTest : public TagLayoutWindowTest {
protected:
    void TearDown() override {
        MainWindow::Install({});
        TagLayoutWindowTest::TearDown();
    }
};

TEST_F(TagLayoutWiringTest, TheMainWindowOpensTheEditorOnTheCurrentLabelAfterItsQuestion) {
    // This is a reference to the record in the project, so what is filled in below is what the
    // editor will load.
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
    // A copy taken after the label is complete, to compare with once the editor has been
    // cancelled.
    const LabelRecord before = label;
    MessageTexts.Add("msg051", "texts may not fit");
    StartupWiring::InstallMainWindowNeighbours();

    // The answer has to be scripted before the command runs, because the command asks its question
    // at once.
    dialogs->messageBox->Then(Messages::IdCancel);
    QuietHost host;
    MainWindow::Handlers::LabelLayout(host, 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"texts may not fit"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Cancel opens nothing";

    std::vector<LayoutComponent> seen;
    int framesAtDesignTop = 0;
    // The handler blocks while the modal editor is open. The timer is therefore queued beforehand
    // and fires in the editor's own event loop, where it must also click Cancel, or the handler
    // would not return.
    QTimer::singleShot(0, [&] {
        auto* window = dynamic_cast<frmTagLayout*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        // Copied out while the window exists; the checks follow after the handler has returned.
        seen = window->Rules().layout.Markings;
        // Two comparisons are added up, so 2 means that both controls stand at their places
        // outside a designer.
        framesAtDesignTop = (Top(*window, "fraCoordinates") == 391) +
                            (Top(*window, "cmdApply") == (9450 + LayoutEditors::SecondButtonRow) / 15);
        Screenshot(*window, "tag");
        QTest::mouseClick(window->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    dialogs->messageBox->Then(Messages::IdOk);
    MainWindow::Handlers::LabelLayout(host, 0);
    ASSERT_EQ(seen.size(), 1u);
    // The editor works from the tag's corner in hundredths of a millimetre: the tag offset is
    // dropped and the micrometres are divided by 10, so 6000 becomes 600.
    EXPECT_EQ(seen[0], (LayoutComponent{FlagFalse, 0, -1, 100, 100, 600, 400}));
    EXPECT_EQ(framesAtDesignTop, 2);
    EXPECT_EQ(label, before) << "Cancel leaves the label as it was";
}

} // namespace
