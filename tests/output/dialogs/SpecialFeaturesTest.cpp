#include "output/device/SpecialFeaturesRules.h"

#include "data/DataState.h"
#include "output/dialogs/frmSpecialFeatures.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/registry/MachineSettings.h"
#include "platform/registry/MachineSettingsMemory.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/model/DataFileMaker.h"
#include "tests/support/WindowApplication.h"
#include "tests/support/WindowWatch.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace SpecialFeatures;

// Stands in for the plotter library: each call is logged as its name followed by its arguments,
// parted by blanks. Calls without a result field of their own report 0, so a test makes a jog, a
// version query or an upload fail by setting that field beforehand.
class RecordingCalls : public DeviceCalls {
public:
    std::vector<std::string> calls;
    int32_t jogResult = 0;
    int32_t versionResult = 4;
    std::string version = "V2.1";
    int32_t uploadResult = 0;

    int32_t PreparePenOption(int32_t option) override { return Record("PreparePenOption", option); }
    int32_t Ausgabemodus(int32_t direct) override { return Record("Ausgabemodus", direct); }
    int32_t Plotter_positionieren(int32_t x, int32_t y) override {
        return Record("Plotter_positionieren", x, y);
    }
    // The call is logged before the chosen result is returned, so a refused jog still appears in
    // the list.
    int32_t Plotter_Strecke_ausgeben(int32_t dx, int32_t dy) override {
        Record("Plotter_Strecke_ausgeben", dx, dy);
        return jogResult;
    }
    int32_t PenUp() override { return Record("PenUp"); }
    int32_t PenDown() override { return Record("PenDown"); }
    int32_t Plot_Job_beenden() override { return Record("Plot_Job_beenden"); }
    // The answer is filled in even when versionResult is negative, which lets a test prove that
    // the page looks at the result before it uses the text.
    int32_t GetPlotterFirmwareVersion(std::string& answer) override {
        Record("GetPlotterFirmwareVersion");
        answer = version;
        return versionResult;
    }
    // Builds its line by hand because Record turns its arguments into text with std::to_string,
    // which takes numbers and not a path.
    int32_t UploadFirmware(const std::string& path, int32_t index) override {
        calls.push_back("UploadFirmware " + path + " " + std::to_string(index));
        return uploadResult;
    }

private:
    // The fold appends each argument after a blank, so (“Plotter_positionieren”, 215000, 145000)
    // becomes "Plotter_positionieren 215000 145000", and a call without arguments stays the bare
    // name.
    template <class... Args> int32_t Record(const std::string& name, Args... args) {
        std::string call = name;
        ((call += " " + std::to_string(args)), ...);
        calls.push_back(call);
        return 0;
    }
};

class SpecialFeaturesTest : public ::testing::Test {
protected:
    // The database files must exist before conUser opens one of them. The folder and the recorder
    // are member initialisers, so both are ready by now.
    void SetUp() override {
        DataFileMaker::MakeCatalogueAndUserFiles(folder, {}, {});
        conUser.Open(folder / "User.mdb", Db::OpenMode::ReadWrite);
        Registry::Install(std::make_unique<Registry::MachineSettingsMemory>());
        InstallCalls(calls);
        MessageTexts.Clear();
        MessageTexts.Add("errPlotter", "Device error ");
        MessageTexts.Add("msg006", "Sent *.");
        MessageTexts.Add("msg005", "Send the image?");
    }
    // The connection is closed before its folder is deleted, since an open database file can block
    // the removal on some platforms.
    void TearDown() override {
        InstallCalls(nullptr);
        Registry::Install(nullptr);
        conUser.Close();
        std::filesystem::remove_all(folder);
    }
    // Tells a missing row ("no row") from an empty field ("Null"), so a test can see whether a
    // reset removed the row or just blanked a value. The column name is pasted into the statement
    // because SQL takes no parameter for a name; the device is bound.
    std::string Column(const char* column, const std::string& device) {
        const Db::Rowset rows = conUser.Query(
            std::string("SELECT ") + column + " FROM DeviceSettings WHERE DeviceName = ?", {device});
        if (rows.RecordCount() == 0) {
            return "no row";
        }
        return rows.At(0, 0).IsNull() ? "Null" : Db::ToText(rows.At(0, 0));
    }
    // The index 2 is what later shows up at the end of the expected upload call.
    static PlotterInfo Device(int32_t kind, int32_t typeCode) {
        PlotterInfo device;
        device.Index = 2;
        device.Kind = kind;
        device.TypeCode = typeCode;
        return device;
    }
    std::shared_ptr<RecordingCalls> calls = std::make_shared<RecordingCalls>();
    Dialogs::ScriptedDialogs dialogs;
    std::filesystem::path folder = DataFileMaker::MakeTemporaryFolder();
};

// Code 42 has no name of its own and falls back to plain "Plotter". The two pen button checks take
// devices that are both called Engraver, so that word in the name does not decide whether the
// buttons work.
TEST_F(SpecialFeaturesTest, DeviceNamesByKindAndTypeCode) {
    EXPECT_EQ(DeviceNameOf(Device(1, 3)), "Plotter A3");
    EXPECT_EQ(DeviceNameOf(Device(2, 10)), "Engraver E2");
    EXPECT_EQ(DeviceNameOf(Device(0, 8)), "Engraver E4");
    EXPECT_EQ(DeviceNameOf(Device(2, 9)), "Rizavura D3");
    EXPECT_EQ(DeviceNameOf(Device(1, 42)), "Plotter");
    EXPECT_TRUE(PenButtonsEnabled(Device(0, 8)));
    EXPECT_FALSE(PenButtonsEnabled(Device(2, 10)));
}

// Positions are whole thousandths of a millimetre and the stored text holds the offset from the
// reference, not the position: "-500;1250" gives 215000 - 500 = 214500 and 145000 + 1250 = 146250.
// Text that is not two numbers counts as no offset at all, so "12;abc" loses its good first half
// too. Fractions round half to even: 12.5 becomes 12 and 3.5 becomes 4.
TEST_F(SpecialFeaturesTest, TheCalibrationStartsAtTheReferencePlusTheStoredValue) {
    struct Case {
        const char* stored;
        int32_t x;
        int32_t y;
    };
    for (const Case& test : std::vector<Case>{{nullptr, 215000, 145000},
                                              {"-500;1250", 214500, 146250},
                                              {"12;abc", 215000, 145000},
                                              {"12.5;3.5", 215012, 145004},
                                              {"7", 215000, 145000}}) {
        SCOPED_TRACE(test.stored ? test.stored : "none");
        // Each case starts without a row; otherwise the one inserted by the case before would
        // still supply an offset.
        conUser.Execute("DELETE FROM DeviceSettings", {});
        if (test.stored != nullptr) {
            conUser.Execute("INSERT INTO DeviceSettings (DeviceName, Calibration) VALUES ('Plotter A3', ?)",
                            {std::string(test.stored)});
        }
        calls->calls.clear();
        // Built after the row is written, because a page shows the stored offset as soon as it
        // exists.
        CalibrationPage page(Device(1, 3));
        page.Position();
        // Comparing the whole list fixes the order as well: pen option and output mode come before
        // the move.
        EXPECT_EQ(calls->calls, (std::vector<std::string>{"PreparePenOption 0", "Ausgabemodus 1",
                                                          "Plotter_positionieren " + std::to_string(test.x) +
                                                              " " + std::to_string(test.y)}));
    }
    conUser.Execute("DELETE FROM DeviceSettings", {});
    CalibrationPage page(Device(1, 3));
    EXPECT_EQ(Millimetres(page.X()), "215.000");
    // With no row present the calibration has to create one, and an unmoved page stores a zero
    // offset.
    page.Calibrate();
    EXPECT_EQ(Column("Calibration", "Plotter A3"), "0;0");
}

// Follows one page through jogs, a save, a refused jog and a reset; every stage builds on the
// position the last one left.
TEST_F(SpecialFeaturesTest, JogStepsMoveTheShownPositionOnlyWhenTheDeviceTakesThem) {
    conUser.Execute("INSERT INTO DeviceSettings (DeviceName, PrinterName, Calibration) VALUES ('Plotter A3', "
                    "'Kept printer', '123;0')",
                    {});
    CalibrationPage page(Device(1, 3));
    EXPECT_EQ(Millimetres(page.X()), "215.123");
    // step is an index into the step sizes, not a length. Index 3 is 0.025 mm, so four moves add 4
    // * 25 = 100 to the stored 123.
    page.step = 3;
    for (int i = 0; i < 4; ++i) {
        page.MovePen(1);
    }
    EXPECT_EQ(Millimetres(page.X()), "215.223");
    page.Calibrate();
    // Saving updates the existing row, so the printer name beside the calibration must survive.
    EXPECT_EQ(Column("Calibration", "Plotter A3"), "223;0");
    EXPECT_EQ(Column("PrinterName", "Plotter A3"), "Kept printer");

    // Index 0 is the 10 mm step, and direction -2 runs down the y axis: 145000 - 10000 = 135000.
    page.step = 0;
    calls->calls.clear();
    page.MovePen(-2);
    EXPECT_EQ(calls->calls, (std::vector<std::string>{"Plotter_Strecke_ausgeben 0 -10000"}));
    EXPECT_EQ(Millimetres(page.Y()), "135.000");

    // A negative result from the device must leave the shown position alone, raise one message and
    // leave the last result at 0 afterwards.
    calls->jogResult = -3;
    page.MovePen(1);
    EXPECT_EQ(Millimetres(page.X()), "215.223");
    ASSERT_EQ(dialogs.messageBox->Asked().size(), 1U);
    // rfind with start 0 can match at the very beginning and nowhere else, so this asks whether
    // the text starts with the error caption.
    EXPECT_EQ(dialogs.messageBox->Asked()[0].text.rfind("Device error", 0), 0U);
    EXPECT_EQ(LastPlotterResult, 0);

    // A reset deletes the whole row, printer name included, and sends the device back to the
    // reference on both axes, although y stood at 135000.
    page.Reset();
    EXPECT_EQ(Column("Calibration", "Plotter A3"), "no row");
    EXPECT_EQ(page.X(), kReferenceX);
    EXPECT_EQ(calls->calls.back(), "Plotter_positionieren 215000 145000");

    // The row is keyed by device name, so another device gets a calibration of its own.
    CalibrationPage engraver(Device(2, 9));
    engraver.Calibrate();
    EXPECT_EQ(Column("Calibration", "Rizavura D3"), "0;0");
}

// Entering the page switches the output mode and ends the running job before it asks for the
// version. The default answer of 4 shows that a positive result counts as success.
TEST_F(SpecialFeaturesTest, TheFirmwarePageShowsTheVersionAndAcceptsImagesByName) {
    FirmwarePage page;
    page.Enter(Device(1, 3));
    EXPECT_EQ(calls->calls[0], "Ausgabemodus 0");
    EXPECT_EQ(calls->calls[1], "Plot_Job_beenden");
    EXPECT_EQ(page.oldVersion, "V2.1");
    EXPECT_TRUE(dialogs.messageBox->Asked().empty());

    calls->versionResult = -5;
    calls->version = "ignored";
    page.Enter(Device(1, 3));
    EXPECT_EQ(page.oldVersion, "V2.1") << "a failing query keeps the page";
    EXPECT_EQ(dialogs.messageBox->Asked().size(), 1U);

    // The version is taken from the file name alone: the part before the first dash, the part
    // after it, then the size. Upper case and a dash in place of the underscore are accepted.
    // Refused are a different start, letters where the number belongs, and a name that ends right
    // after the number.
    EXPECT_EQ(ChosenImageVersion("/opt/firmware/kp5_1-05_A3.cas"), "1.05 A3");
    EXPECT_EQ(ChosenImageVersion("/opt/firmware/KP5x2-10ab-A4.cas"), "2.10ab A4");
    for (const char* refused :
         {"/opt/firmware/x-yz_1-05_A3.cas", "/opt/firmware/kp5_a-bc_A3.cas", "/k/kp5_1-0.cas"}) {
        EXPECT_EQ(ChosenImageVersion(refused), std::nullopt) << refused;
    }
    // A copy from before the refused choice, to show that a bad file leaves the chosen name as it
    // was.
    const FirmwarePage before = page;
    EXPECT_FALSE(page.Choose("/opt/firmware/x-yz_1-05_A3.cas"));
    EXPECT_EQ(page.fileName, before.fileName);
    // The accented letter checks that the path reaches the upload call unchanged.
    ASSERT_TRUE(page.Choose("/opt/fïrmware/kp5_1-05_A3.cas"));
    EXPECT_TRUE(page.updateEnabled && page.chosenNoteVisible && !page.folderNoteVisible);

    page.Update(Device(1, 3));
    EXPECT_EQ(calls->calls.back(), "UploadFirmware /opt/fïrmware/kp5_1-05_A3.cas 2");
    // The star in the message gives way to the file name without its folder.
    EXPECT_EQ(dialogs.messageBox->Asked().back().text, "Sent kp5_1-05_A3.cas.");
    calls->uploadResult = -2;
    page.Update(Device(1, 3));
    EXPECT_EQ(dialogs.messageBox->Asked().back().text.rfind("Device error", 0), 0U);
}

// Captions and the current plotter are set before the dialog is constructed, as it takes its
// button texts from them.
TEST_F(SpecialFeaturesTest, ThePenButtonsNameWhatTheyDo) {
    EnsureWindowApplication();
    Captions.Add("cmdPenUp", "Pen &up");
    Captions.Add("cmdPenDown", "Pen &down");
    CurrentPlotter = Device(1, 3);
    frmSpecialFeatures dialog;
    dialog.show();
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize())
        << "fixed: the window manager draws no resize border under it";
    EXPECT_EQ(dialog.findChild<QPushButton*>("cmdPenUp")->text(), "Pen &up");
    EXPECT_EQ(dialog.findChild<QPushButton*>("cmdPenDown")->text(), "Pen &down");
    EXPECT_EQ(dialog.findChild<QPushButton*>("cmdMoveRight")->text(), "\u2192")
        << "the moves keep their arrows";
    // Both are globals that outlive this test, so later dialogs would otherwise inherit them.
    Captions.Clear();
    CurrentPlotter = PlotterInfo();
}

// For this device the second tab is hidden and the pen cannot be lowered. One click moves 0.1 mm
// from the reference, which is the step the dialog starts with.
TEST_F(SpecialFeaturesTest, TheDialogJogsAndClosesTheJob) {
    EnsureWindowApplication();
    CurrentPlotter = Device(2, 10);
    frmSpecialFeatures dialog;
    dialog.show();
    QApplication::processEvents();
    EXPECT_FALSE(dialog.sstSpecialFeatures()->isTabVisible(1));
    EXPECT_FALSE(dialog.findChild<QPushButton*>("cmdPenDown")->isEnabled());
    dialog.findChild<QPushButton*>("cmdMoveRight")->click();
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtX2")->text(), "215.100");
    // Drops what opening and jogging sent, so the list below holds just what closing sends.
    calls->calls.clear();
    dialog.findChild<QPushButton*>("cmdClose")->click();
    EXPECT_EQ(calls->calls, (std::vector<std::string>{"Ausgabemodus 0", "Plot_Job_beenden"}));
    EXPECT_FALSE(dialog.isVisible());
    CurrentPlotter = PlotterInfo();
}

// The step captions write their numbers as the position beside them does, in the user's locale (the
// suite runs once more under a German number format), and each step has an access key of its own:
// Alt+2 takes the finest step.
TEST_F(SpecialFeaturesTest, TheStepCaptionsWriteNumbersInTheUsersLocale) {
    EnsureWindowApplication();
    // The environment variable announces the run under a comma locale. The next check makes sure
    // the locale really took effect, as the captions would otherwise be compared against the wrong
    // sign.
    const QString point = std::getenv("NORVANE_EXPECT_DECIMAL_COMMA") != nullptr ? "," : ".";
    ASSERT_EQ(QLocale::system().decimalPoint(), point);
    // The star is the place where the dialog writes the step size.
    for (const char* key : {"optStep1", "optStep2", "optStep3", "optStep4"})
        Captions.Add(key, "* mm");
    for (const char* key : {"tabCalibration", "tabFirmware", "fraStep"})
        Captions.Add(key, key);
    CurrentPlotter = Device(2, 10);
    frmSpecialFeatures dialog;
    dialog.show();
    dialog.activateWindow();
    // Access keys reach a window only while it is active, so the key press further down depends on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    std::vector<QString> steps;
    for (const char* name : {"optStep1", "optStep2", "optStep3", "optStep4"})
        steps.push_back(dialog.findChild<QRadioButton*>(name)->text());
    // The keys are 0, 1, M and 2. The third step, 0.1, has no digit left that the first two have
    // not taken, so its key falls on the unit.
    EXPECT_EQ(steps,
              (std::vector<QString>{"1&0 mm", "&1 mm", "0" + point + "1 &mm", "0" + point + "0&25 mm"}));
    QTest::keyClick(&dialog, Qt::Key_2, Qt::AltModifier);
    // Qt answers an access key with an animated click: the button goes down first and is checked
    // on release, so the state may be read only after that.
    ASSERT_TRUE(TestSupport::MnemonicClicked(dialog)) << "Alt+2 leaves its button pressed down";
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("optStep4")->isChecked());
    dialog.findChild<QPushButton*>("cmdMoveRight")->click();
    EXPECT_EQ(dialog.findChild<QLineEdit*>("txtX2")->text(), "215" + point + "025");
    Captions.Clear();
    CurrentPlotter = PlotterInfo();
}

} // namespace
