/*
 * Checks how the printer settings are loaded, validated and stored, first through the rules alone
 * and then through the dialog. Rows written to DeviceSettings are read by ReadStoredValues and
 * turned by Load into the texts and the highlighted printer of each tab. Apply then answers with
 * either an application, which Store writes back, or a refusal. The tests share the user database,
 * the project list and the device state, so these are reset before each test.
 */
#include "output/device/PrinterSettingsRules.h"

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "output/dialogs/frmPrinterSettings.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/printer/Printers.h"
#include "platform/printer/RecordingBackend.h"
#include "tests/model/DataFileMaker.h"
#include "tests/shell/EnglishCaptions.h"
#include "tests/support/WindowApplication.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using namespace PrinterSettings;

// Gives each test a fresh user file without rows and a program state without an open project.
class PrinterSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataFileMaker::MakeCatalogueAndUserFiles(folder, {}, {});
        conUser.Open(folder / "User.mdb", Db::OpenMode::ReadWrite);
        ResetProjectState();
        // The device state is global and would otherwise carry the current printer from one test
        // into the next.
        DeviceState = DeviceStateRecord();
    }
    void TearDown() override {
        // Closed before the folder is deleted, since some platforms refuse to remove an open file.
        conUser.Close();
        std::filesystem::remove_all(folder);
        ResetProjectState();
    }
    // Adds one stored device. A missing scale is written as a database null, while the empty texts
    // are stored as empty texts.
    void Row(const std::string& device, const char* printer, const char* calibration, const char* margins,
             std::optional<int32_t> scale) {
        conUser.Execute(
            "INSERT INTO DeviceSettings (DeviceName, PrinterName, Calibration, Margins, ScaleFactor)"
            " VALUES (?, ?, ?, ?, ?)",
            {device, std::string(printer), std::string(calibration), std::string(margins),
             scale ? Db::Value(*scale) : Db::Value()});
    }
    // Reads one column back as text and answers "Null" both for a null and for a device without a
    // row. The column name is joined into the statement because a placeholder can only stand for a
    // value.
    std::string Column(const char* column, const std::string& device) {
        const Db::Rowset rows = conUser.Query(
            std::string("SELECT ") + column + " FROM DeviceSettings WHERE DeviceName = ?", {device});
        if (rows.RecordCount() == 0 || rows.At(0, 0).IsNull()) {
            return "Null";
        }
        return Db::ToText(rows.At(0, 0));
    }
    // The assertion protects the access to the application below it. On failure it leaves only
    // this helper, and the calling test goes on.
    void ApplyAndStore(int32_t tab, const TabState& state) {
        const ApplyOutcome outcome = Apply(tab, state);
        ASSERT_TRUE(outcome.application.has_value());
        Store(*outcome.application);
    }
    // The highlighted numbers in the tests are positions in this list: 0 is "Office Laser", 1 is
    // "Label Printer" and -1 means no match.
    const std::vector<std::string> printers = {"Office Laser", "Label Printer"};
    std::filesystem::path folder = DataFileMaker::MakeTemporaryFolder();
};

TEST_F(PrinterSettingsTest, StoredMarginsShowAndRoundTrip) {
    // Margins are stored in thousandths and shown with one decimal, so 5000;3000 appears as 5.0
    // and 3.0.
    Row("Printer A4", "Label Printer", "", "5000;3000", std::nullopt);
    // This device shows its margins with the sign reversed: -2500;1000 becomes 2.5 and -1.0.
    // Storing reverses them again, so the round trip ends at the same text.
    Row("Printer Slate Wren", "", "", "-2500;1000", std::nullopt);
    Row("Printer A3", "Gone", "", "12", std::nullopt);
    Tabs tabs = Load(ReadStoredValues(), printers);
    EXPECT_EQ(tabs[kTabA4].highlighted, 1);
    EXPECT_EQ(tabs[kTabA4].first, "5.0");
    EXPECT_EQ(tabs[kTabA4].second, "3.0");
    EXPECT_EQ(tabs[kTabA3].highlighted, -1) << "a printer no longer installed";
    EXPECT_EQ(tabs[kTabA3].first, "0.0") << "margins without \";\"";
    EXPECT_EQ(tabs[kTabSlateWren].first, "2.5");
    EXPECT_EQ(tabs[kTabSlateWren].second, "-1.0");
    // A device without a row shows the neutral scale 1.000.
    EXPECT_EQ(tabs[kTabEndless].first, "1.000");
    // Applying an untouched tab must leave the stored margins as they were.
    ApplyAndStore(kTabA4, tabs[kTabA4]);
    EXPECT_EQ(Column("Margins", "Printer A4"), "5000;3000");

    tabs[kTabA3].highlighted = 0;
    // The number is rounded to one decimal before it reaches the tab: 2.26 becomes 2.3, which is
    // stored as 2300. The second margin was shown as 0.0 and is stored as 0.
    tabs[kTabA3].first = *ValidateNumber("2.26", false);
    EXPECT_EQ(tabs[kTabA3].first, "2.3");
    EXPECT_EQ(ValidateNumber("12abc", false), std::nullopt);
    ApplyAndStore(kTabA3, tabs[kTabA3]);
    EXPECT_EQ(Column("Margins", "Printer A3"), "2300;0");
    EXPECT_EQ(Column("PrinterName", "Printer A3"), "Office Laser");

    // The stored row names no printer, so one is picked here before applying.
    tabs[kTabSlateWren].highlighted = 0;
    tabs[kTabSlateWren].first = "2.5";
    tabs[kTabSlateWren].second = "-1.0";
    ApplyAndStore(kTabSlateWren, tabs[kTabSlateWren]);
    EXPECT_EQ(Column("Margins", "Printer Slate Wren"), "-2500;1000");
    tabs[kTabSlateWren].second = "x";
    // The refusal names the box at fault, counted from 0, so 1 is the second margin.
    EXPECT_EQ(Apply(kTabSlateWren, tabs[kTabSlateWren]).refusal->box, 1);
    // In thousandths this is 3000000000, while a 32-bit number ends at 2147483647.
    tabs[kTabSlateWren].second = "3000000";
    EXPECT_FALSE(Apply(kTabSlateWren, tabs[kTabSlateWren]).application.has_value()) << "past 32 bits";
}

TEST_F(PrinterSettingsTest, EachTabKeepsTheColumnsItDoesNotWrite) {
    // The A3 tab writes the printer and the margins, the endless tab the printer and the scale.
    // The other columns hold distinct values here, so an overwritten one would show.
    Row("Printer A3", "Office Laser", "100;200", "1000;1000", 1200);
    Row("Printer Endless", "Label Printer", "7;7", "3000;4000", 900);
    Tabs tabs = Load(ReadStoredValues(), printers);
    EXPECT_EQ(tabs[kTabEndless].first, "0.900");
    ApplyAndStore(kTabA3, tabs[kTabA3]);
    EXPECT_EQ(Column("Calibration", "Printer A3"), "100;200");
    EXPECT_EQ(Column("ScaleFactor", "Printer A3"), "1200");
    // In binary floating point 1.005 times 1000 falls just below 1005, so cutting off the fraction
    // would store 1004.
    tabs[kTabEndless].first = "1.005";
    ApplyAndStore(kTabEndless, tabs[kTabEndless]);
    EXPECT_EQ(Column("ScaleFactor", "Printer Endless"), "1005");
    EXPECT_EQ(Column("Margins", "Printer Endless"), "3000;4000");
    // A scale of zero is not stored, and the 1005 from the step before remains.
    tabs[kTabEndless].first = "0.000";
    ApplyAndStore(kTabEndless, tabs[kTabEndless]);
    EXPECT_EQ(Column("ScaleFactor", "Printer Endless"), "1005");

    // With the table empty, the same applications have to create their rows. A zero scale then
    // leaves the column null, which loads again as 1.000.
    conUser.Execute("DELETE FROM DeviceSettings", {});
    tabs = Load(ReadStoredValues(), printers);
    tabs[kTabEndless].highlighted = 1;
    tabs[kTabEndless].first = "0.000";
    ApplyAndStore(kTabEndless, tabs[kTabEndless]);
    EXPECT_EQ(Column("ScaleFactor", "Printer Endless"), "Null");
    EXPECT_EQ(Load(ReadStoredValues(), printers)[kTabEndless].first, "1.000");
    tabs[kTabA3].highlighted = 0;
    ApplyAndStore(kTabA3, tabs[kTabA3]);
    EXPECT_EQ(Column("Calibration", "Printer A3"), "Null");
    EXPECT_EQ(Column("ScaleFactor", "Printer A3"), "Null");
}

TEST_F(PrinterSettingsTest, TheCurrentPrinterChangesOnlyForTheOpenProjectsType) {
    Tabs tabs = Load(ReadStoredValues(), printers);
    tabs[kTabA4].highlighted = 0;
    // The device type already matches the tab, so only the missing project keeps the name
    // unchanged.
    DeviceState.CurrentDeviceType = "Printer A4";
    DeviceState.CurrentPrinterName = "Before";
    ApplyAndStore(kTabA4, tabs[kTabA4]);
    EXPECT_EQ(DeviceState.CurrentPrinterName, "Before") << "no project open";
    Projects.emplace_back();
    Projects[0].DeviceType = "Printer A4";
    CurrentProject = 0;
    ApplyAndStore(kTabA4, tabs[kTabA4]);
    EXPECT_EQ(DeviceState.CurrentPrinterName, "Office Laser");
    // The open project is of type "Printer A4", so applying another tab must not touch the current
    // printer.
    tabs[kTabA3].highlighted = 1;
    ApplyAndStore(kTabA3, tabs[kTabA3]);
    EXPECT_EQ(DeviceState.CurrentPrinterName, "Office Laser");

    // Without installed printers there is nothing to choose, and each of the four tabs refuses to
    // apply.
    const Tabs none = Load(ReadStoredValues(), {});
    for (int32_t tab = 0; tab < 4; ++tab) {
        EXPECT_TRUE(none[static_cast<size_t>(tab)].printers.empty());
        EXPECT_FALSE(Apply(tab, none[static_cast<size_t>(tab)]).application.has_value());
    }
}

TEST_F(PrinterSettingsTest, TheDialogKeepsTheFocusInABoxThatHoldsNoNumberAndPrintsTestPages) {
    EnsureWindowApplication();
    // The captions, without which the window hides its tabs and every box on them.
    LoadEnglishCaptions();
    Dialogs::ScriptedDialogs dialogs;
    // Shared between the test and the backends, so the record of the test page can still be read
    // when the backend is gone.
    auto recording = std::make_shared<Printer::Recording>();
    // Replaces the installed printers before the dialog is created, so that its lists hold these
    // two in this order.
    Printer::InstallPrinters(std::make_unique<Printer::PrinterSet>(
        std::vector<Printer::PrinterInfo>{{"Office Laser", Printer::PrinterKind::PdfFolder, "/x"},
                                          {"Label Printer", Printer::PrinterKind::PdfFolder, "/y"}},
        "", [recording](const Printer::PrinterInfo& printer) {
            recording->PrinterName = printer.DeviceName;
            return std::make_unique<Printer::RecordingBackend>(recording);
        }));
    frmPrinterSettings dialog;
    dialog.show();
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize())
        << "fixed: the window manager draws no resize border under it";
    // Focus changes reach the boxes only in an active window, so it is activated and the pending
    // events are handled first.
    dialog.activateWindow();
    QApplication::processEvents();
    auto* left = dialog.findChild<QLineEdit*>("txtLeftMarginA4");
    auto* top = dialog.findChild<QLineEdit*>("txtTopMarginA4");
    left->setFocus();
    QApplication::processEvents();
    left->setText("12abc");
    // Leaving the box triggers the check. With "12abc" the focus comes back and the text stays for
    // correction, while 2.26 is accepted and rewritten as 2.3.
    top->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(left->hasFocus());
    EXPECT_EQ(left->text(), "12abc");
    left->setText("2.26");
    top->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(left->text(), "2.3");

    // Row 1 is picked but not applied, so the test page has to follow the highlighted row and not
    // a stored printer.
    dialog.findChild<QListWidget*>("lstOfficePrintersA3")->setCurrentRow(1);
    dialog.findChild<QPushButton*>("cmdTestpageA3")->click();
    EXPECT_EQ(recording->PrinterName, "Label Printer");
    EXPECT_EQ(recording->Count("EndDocument"), 1);
    // The installed printers are global, so the test's own set is taken out again.
    Printer::InstallPrinters(nullptr);
}

} // namespace
