/*
 * Drives the font dialog through its widgets and checks what it lists, selects, shows as title and
 * stores. The fixture fills the global font lists, the source of installed fonts and the captions.
 * A test then sets the device type, shows the dialog, picks a row by number, clicks a button by
 * object name and reads the result back through Settings. The last test calls the rules of
 * StandardFontChoice directly, without a window.
 */
#include "forms/frmStandardFont.h"

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "runtime/StandardFontChoice.h"
#include "shell/FontsPlatform.h"
#include "shell/ProgramGlobals.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/WindowApplication.h"

#include <QListWidget>
#include <QPushButton>

namespace {

class StandardFontFormTest : public ShellFixture {
protected:
    // The application must exist before a test builds its dialog, since Qt allows no widget
    // without one.
    StandardFontFormTest() {
        EnsureWindowApplication();
        PlotterFontChoiceList = {"ISO_3098", "DIN_1451", "Block"};
        SymbolFontChoiceList = {"Symbols_1", "Symbols_2"};
        // Only the first source is given, a callable returning two fixed names, so the printer
        // test does not depend on the fonts of the machine it runs on.
        Fonts::InstallPlatformSources({[] {
                                           return std::vector<std::string>{"DejaVu Sans", "Liberation Serif"};
                                       },
                                       {},
                                       {}});
        Others.Add("devPlotter", "(plotter)");
        Others.Add("devPrinter", "(printer)");
        Captions.Add("frmStandardFont", "Standard font");
        Captions.Add("frmStandardSymbolFont", "Standard symbol font");
    }
    // The lists, the font sources and DeviceState are globals that outlive the fixture; emptying
    // them keeps one test's device and fonts out of the next.
    ~StandardFontFormTest() override {
        PlotterFontChoiceList.clear();
        SymbolFontChoiceList.clear();
        Fonts::InstallPlatformSources({});
        DeviceState = {};
    }

    struct Shown {
        QStringList names;
        QString selected;
        QString title;
    };
    // Shows the dialog first and reads the widgets afterwards, because the list is loaded at the
    // showing; a device type or symbol flag set later would not be in the result.
    static Shown Show(frmStandardFont& dialog) {
        dialog.show();
        const auto* list = dialog.findChild<QListWidget*>("lstFontNames");
        Shown shown;
        for (int i = 0; i < list->count(); ++i) {
            shown.names << list->item(i)->text();
        }
        // Without a selection front() would have nothing to return; selected then stays empty,
        // which the printer test relies on.
        if (!list->selectedItems().isEmpty()) {
            shown.selected = list->selectedItems().front()->text();
        }
        shown.title = dialog.windowTitle();
        return shown;
    }
    // The name must be the object name of a QPushButton in the dialog, as findChild gives null for
    // any other. click() runs the handler before it returns, so a test can check the outcome on
    // its next line.
    static void Click(frmStandardFont& dialog, const char* button) {
        dialog.findChild<QPushButton*>(button)->click();
    }
};

TEST_F(StandardFontFormTest, FreshPlotterSelectsTheDefaultAndOkStoresTheChoice) {
    DeviceState.CurrentDeviceType = "Plotter A3";
    frmStandardFont dialog;
    const Shown shown = Show(dialog);
    EXPECT_EQ(shown.names, (QStringList{"ISO_3098", "DIN_1451", "Block"}));
    // Nothing is stored yet, so the default is selected, and it is not simply the first row:
    // DIN_1451 stands at row 1.
    EXPECT_EQ(shown.selected, "DIN_1451");
    EXPECT_EQ(shown.title, "Standard font (plotter)");
    // Rows count from 0, so row 2 is "Block", which differs from the default and shows that OK
    // stores the row chosen.
    dialog.findChild<QListWidget*>("lstFontNames")->setCurrentRow(2);
    Click(dialog, "cmdOK");
    EXPECT_EQ(Settings::GetSetting("Settings", "StdPlotterFont"), "Block");
}

TEST_F(StandardFontFormTest, OkOnAReadOnlyStoreReportsOneBoxAndTheDialogGoesOn) {
    DeviceState.CurrentDeviceType = "Plotter A3";
    Others.Add("errFunction", "Error in");
    Others.Add("errNumber", "Error");
    // The store must refuse writing before OK is clicked; the dialog itself opens as usual on a
    // read-only store.
    user->ReadOnly();
    frmStandardFont dialog;
    Show(dialog);
    dialog.findChild<QListWidget*>("lstFontNames")->setCurrentRow(2);
    Click(dialog, "cmdOK");
    // Stops the test here when no box came up, since the next lines index the first one.
    ASSERT_EQ(Boxes().size(), 1U);
    EXPECT_EQ(Boxes()[0].title, "Error in frmStandardFont.cmdOK_Click");
    EXPECT_EQ(Boxes()[0].text, "Error 75: The standard font could not be stored");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Settings::GetSetting("Settings", "StdPlotterFont"), "");
    // Cancel still closes the dialog after the failed store and adds no second box.
    Click(dialog, "cmdCancel");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Boxes().size(), 1U);
}

TEST_F(StandardFontFormTest, SymbolFontOfAPlotter) {
    DeviceState.CurrentDeviceType = "Plotter A3";
    frmStandardFont dialog;
    dialog.setShowSymbolFonts(true);
    EXPECT_EQ(Show(dialog).selected, "Symbols_1");
    Click(dialog, "cmdCancel");
    // A row was selected when Cancel was clicked, yet the setting still reads empty: selecting
    // alone stores nothing.
    EXPECT_EQ(Settings::GetSetting("Settings", "StdSymbolFont"), "");
}

// Both menu items show one dialog: each showing lists what was asked for just before it.
TEST_F(StandardFontFormTest, EveryShowingLoadsTheListAfresh) {
    DeviceState.CurrentDeviceType = "Plotter A3";
    frmStandardFont dialog;
    EXPECT_EQ(Show(dialog).selected, "DIN_1451");
    Click(dialog, "cmdCancel");
    dialog.setShowSymbolFonts(true);
    const Shown shown = Show(dialog);
    EXPECT_EQ(shown.names, (QStringList{"Symbols_1", "Symbols_2"}));
    EXPECT_EQ(shown.selected, "Symbols_1");
    EXPECT_EQ(shown.title, "Standard symbol font (plotter)");
    Click(dialog, "cmdCancel");
    // The symbol flag lasts from one showing to the next, so the text fonts come back only when it
    // is cleared.
    dialog.setShowSymbolFonts(false);
    EXPECT_EQ(Show(dialog).title, "Standard font (plotter)");
}

TEST_F(StandardFontFormTest, PrinterListsInstalledFontsForTheSymbolFontToo) {
    DeviceState.CurrentDeviceType = "Printer A4";
    frmStandardFont dialog;
    dialog.setShowSymbolFonts(true);
    const Shown shown = Show(dialog);
    EXPECT_EQ(shown.names, (QStringList{"DejaVu Sans", "Liberation Serif"}));
    // No installed font matches, so no row is selected, and OK without a row leaves the setting
    // empty.
    EXPECT_EQ(shown.selected, "");
    EXPECT_EQ(shown.title, "Standard symbol font (printer)");
    Click(dialog, "cmdOK");
    EXPECT_EQ(Settings::GetSetting("Settings", "StdSymbolFont"), "");

    // A second dialog does the same with a row selected; row 1 of the installed fonts is
    // "Liberation Serif", which OK now stores.
    frmStandardFont again;
    again.setShowSymbolFonts(true);
    Show(again);
    again.findChild<QListWidget*>("lstFontNames")->setCurrentRow(1);
    Click(again, "cmdOK");
    EXPECT_EQ(Settings::GetSetting("Settings", "StdSymbolFont"), "Liberation Serif");
}

TEST(StandardFontChoiceRules, LastOccurrenceIsSelectedAndCaseCounts) {
    const std::vector<std::string> fonts = {"Arial", "arial", "Arial", "Courier"};
    // "Arial" stands at 0 and 2, and the later one wins; "arial" at 1 does not count. "ARIAL"
    // matches none of the four and gives -1, meaning no selection.
    EXPECT_EQ(StandardFontChoice::ListFor("Printer A4", false, "Arial", fonts).selected, 2);
    EXPECT_EQ(StandardFontChoice::ListFor("Printer A4", false, "ARIAL", fonts).selected, -1);
    EXPECT_EQ(StandardFontChoice::CaptionKey("Engraver E2"), "devEngraver");
    EXPECT_EQ(StandardFontChoice::CaptionKey("Rizavura D3"), "devEngraver");
    EXPECT_EQ(StandardFontChoice::CaptionKey("Printer Endless"), "devPrinter");
}

} // namespace
