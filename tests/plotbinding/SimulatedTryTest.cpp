// A try without devices as scripts/run --simulated makes it: the folder scripts/simulated-setup lays
// out, the program started on it through its own start-up, a tag typed on the drawing surface and
// plotted on the simulated plotter; the HP-GL the device received draws the tag's text. Switching the
// plotter off in the control file while the program runs takes it off the bus.

#include "tests/plotbinding/SimulatedTry.h"
#include "cataloguewidgets/frmElements.h"
#include "model/ProjectState.h"
#include "output/dialogs/frmDevices.h"
#include "output/dialogs/frmEngraveProject.h"
#include "output/dialogs/frmPrinterSettings.h"
#include "output/dialogs/frmScaleFactor.h"
#include "output/dialogs/frmSelectDevice.h"
#include "printing/frmPrintProject.h"
#include "shellwidgets/LanguageWindow.h"
#include "tests/support/WindowChecks.h"

#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

using namespace SimulatedTryTesting;

class SimulatedTryTest : public SimulatedTry {};

TEST_F(SimulatedTryTest, ATypedTagIsPlottedOnTheSimulatedPlotter) {
    NewPlotterProject();
    // The first tag typed into on the drawing surface; a short text that fits the tag, as a text too
    // long for it is not plotted.
    ChooseFirstTag();
    QTest::keyClicks(window->focusWidget(), "X12");
    ASSERT_EQ(CurrentSegmentRecord().Labels[0].Markings[0].Lines[0], "X12")
        << testing::PrintToString(BoxTexts());

    PlotDialogPresser presser;
    Print();
    EXPECT_GE(presser.okPresses, 1);

    // The tag's strokes: the pen goes down once for each stroke of the text's characters.
    const std::string hpgl = ReceivedHpgl();
    ASSERT_FALSE(hpgl.empty()) << "the simulated plotter received no job; boxes: "
                               << testing::PrintToString(BoxTexts());
    const std::regex penDown("PD");
    const auto strokes =
        std::distance(std::sregex_iterator(hpgl.begin(), hpgl.end(), penDown), std::sregex_iterator());
    EXPECT_GE(strokes, 4) << hpgl;

    // Switched off in the control file while the program runs: the next print finds no plotter and
    // says to switch it on.
    std::string control = ReadFile(folder / "try" / "control.ini");
    control.replace(control.find("power=on"), 8, "power=off");
    std::ofstream(folder / "try" / "control.ini") << control;
    const std::size_t shown = dialogs->messageBox->Asked().size();
    presser.Reset();
    Print();
    EXPECT_EQ(presser.okPresses, 0) << "no plot dialog opens";
    ASSERT_GT(dialogs->messageBox->Asked().size(), shown);
    EXPECT_NE(dialogs->messageBox->Asked().back().text.find("switched on"), std::string::npos)
        << dialogs->messageBox->Asked().back().text;
    control.replace(control.find("power=off"), 9, "power=on");
    std::ofstream(folder / "try" / "control.ini") << control;
}

// The windows of the main road with the program's own texts, in English and in German, at their
// opening size: each fits a 1280 x 800 screen, shows every label and button whole and gives every
// button, check box and radio button a mnemonic of its own; a picture of each is kept for a look
// (NORVANE_SCREENSHOTS, else "screenshots").
TEST_F(SimulatedTryTest, TheMainRoadWindowsShowEveryControlWholeWithMnemonics) {
    DeviceState.ChosenDeviceType = "Plotter A3";
    if (Projects.empty()) {
        project::NewProject(false);
        project::NewBasePlate();
    }
    const std::pair<const char*, std::function<QWidget*()>> windows[] = {
        {"frmDevices", [] { return new frmDevices(window); }},
        {"frmSelectDevice",
         [] {
             auto* dialog = new frmSelectDevice(window);
             for (const char* name : {"Simulated Plotter", "Simulated Engraver"})
                 new QTreeWidgetItem(dialog->lstDevices(), {name});
             return dialog;
         }},
        {"frmElements", [] { return new frmElements(true, window); }},
        {"frmPlotProject", [] { return new frmPlotProject(window); }},
        {"frmEngraveProject",
         [] {
             auto* dialog = new frmEngraveProject(window);
             Language::SetCaptions(*dialog);
             return dialog;
         }},
        {"frmPrintProject", [] { return new frmPrintProject(window); }},
        {"frmPrinterSettings", [] { return new frmPrinterSettings(window); }},
        {"frmScaleFactor", [] { return new frmScaleFactor(false, window); }},
    };
    const auto choose = [](const std::string& language) {
        bool listed = false;
        for (QAction* entry : window->findChildren<QAction*>("mnuLanguages"))
            if (entry->text().toStdString() == language) {
                listed = true;
                entry->trigger();
            }
        QCoreApplication::processEvents();
        EXPECT_TRUE(listed) << language;
    };
    for (const std::string language : {"English", "Deutsch"}) {
        SCOPED_TRACE(language);
        choose(language);
        // The menus that list open projects, base plates, languages and mirror characters hold data.
        EXPECT_EQ(TestSupport::MnemonicProblems(
                      *window, {"mnuWindowLists", "mnuCurrentProject", "mnuLanguage", "mnuInsertMirrored"}),
                  std::vector<std::string>{});
        EXPECT_TRUE(TestSupport::SaveScreenshot(*window, "frmQuillenstrand-" + language));
        for (const auto& [name, make] : windows) {
            std::unique_ptr<QWidget> shown(make());
            shown->show();
            QCoreApplication::processEvents();
            const QSize size = shown->frameGeometry().size();
            EXPECT_LE(size.width(), 1280) << name;
            EXPECT_LE(size.height(), 800) << name;
            EXPECT_EQ(TestSupport::CutControls(*shown), std::vector<std::string>{}) << name;
            EXPECT_EQ(TestSupport::MnemonicProblems(*shown), std::vector<std::string>{}) << name;
            EXPECT_TRUE(TestSupport::SaveScreenshot(*shown, name + std::string("-") + language));
            shown->hide();
        }
    }
    choose("English");
}

} // namespace
