// The plot dialog's fixture warning on a real X server with a window manager: while the warning box
// asks whether to plot a plate whose fixtures the plotter does not hold, the segments page behind it
// shows the mismatching element's red line in sight, beside the box.

#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/MessageBoxQt.h"
#include "tests/startup/ScreenProgram.h"

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

namespace {

using namespace ScreenProgram;
using TestSupport::SimulatedProgram;
using TestSupport::ScreenFacts::Frame;

// The plotter's answer in the try's control file: the fixtures on its bed.
void PlotterBedHolds(const std::string& answer) {
    const std::filesystem::path control = SimulatedProgram::folder / "try" / "control.ini";
    const std::string text = SimulatedProgram::ReadFile(control);
    std::ofstream(control) << std::regex_replace(text, std::regex("fixtures=24 0 24 0|fixtures=0 0 0 0"),
                                                 "fixtures=" + answer,
                                                 std::regex_constants::format_first_only);
}

class FixtureWarningScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(main, nullptr);
        // The project takes the terminal-tag plates the plotter holds; then the bed is emptied.
        OpenProject(OnPlotter);
        ASSERT_FALSE(Projects.empty());
        PlotterBedHolds("0 0 0 0");
        const Dialogs::ScriptedDialogs& scripted = *SimulatedProgram::dialogs;
        Dialogs::Install({std::make_shared<Dialogs::MessageBoxQt>(), scripted.fileDialog,
                          scripted.colorDialog, scripted.printerDialog});
    }
    void TearDown() override {
        const Dialogs::ScriptedDialogs& scripted = *SimulatedProgram::dialogs;
        Dialogs::Install(
            {scripted.messageBox, scripted.fileDialog, scripted.colorDialog, scripted.printerDialog});
        PlotterBedHolds("24 0 24 0");
    }
};

TEST_F(FixtureWarningScreenTest, TheMismatchingElementStaysInSightOfTheWarning) {
    // The operator: OK from the segments page to the options, OK to the page before plotting,
    // Continue; at the warning a look at the screen, then Cancel; then the dialog closed.
    enum Step { Load, Options, BeforePlotting, Plotting, Done } step = Load;
    QPointer<QWidget> dialog;
    std::optional<QRect> box;
    QRect line;
    bool lineShown = false;
    bool settling = false; // SettledFrame turns the event loop: a tick meanwhile leaves the windows be
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* front = QApplication::activeModalWidget();
        if (settling || front == nullptr || !front->isVisible())
            return;
        settling = true;
        const bool settled = SettledFrame(*front).has_value();
        settling = false;
        if (!settled)
            return;
        if (auto* warning = qobject_cast<QMessageBox*>(front); warning != nullptr && step == Plotting) {
            step = Done;
            box = Frame(*warning);
            const auto* red = dialog->findChild<QLineEdit*>("txtElements_0");
            lineShown = red->isVisible() && red->styleSheet().contains("background");
            line = QRect(red->mapToGlobal(QPoint(0, 0)), red->size());
            SaveScreen("fixture-warning");
            warning->reject();
            return;
        }
        if (front->objectName() != "frmPlotProject")
            return;
        dialog = front;
        // Each press arrives from the event loop, as the operator's click does, not inside this watch.
        const auto press = [&](const char* name, Step next) {
            step = next;
            QPushButton* button = front->findChild<QPushButton*>(name);
            QTimer::singleShot(0, button, [button] { QTest::mouseClick(button, Qt::LeftButton); });
        };
        if (step == Load)
            press("cmdOK", Options);
        else if (step == Options)
            press("cmdOK", BeforePlotting);
        else if (step == BeforePlotting)
            press("cmdContinue", Plotting);
        else if (step == Done)
            static_cast<QDialog*>(front)->reject();
    });
    watch.start();
    main->findChild<QAction*>("mnuPrintProject")->trigger();
    watch.stop();
    ASSERT_TRUE(box.has_value()) << "no warning";
    EXPECT_TRUE(lineShown) << "the element's line is red on the segments page in front";
    EXPECT_FALSE(box->intersects(line))
        << "the box at " << box->y() << " to " << box->bottom() << " covers the line at " << line.y();
}

} // namespace
