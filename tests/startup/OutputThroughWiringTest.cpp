// Output through the program's wiring, with the program's catalogue and English texts: the print
// command of the main window, the program's window and view calls, the real engrave dialog and the
// built plotter library with the simulated engraver behind libquslink-sim.so, and the real print
// dialog with a PDF printer. The operator ticks "Highlighted tags" and "Engrave outlines", picks the
// frame depth, presses OK and then whatever the run page offers; the outlines of the marked tags
// reach the device.

#include "data/CollectionsLookups.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "mainwindow/CommandHandlers.h"
#include "mainwindow/WindowNeighbours.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "platform/printer/Printers.h"
#include "platform/pump/Pump.h"
#include "platform/pump/ScriptedPump.h"
#include "platform/registry/ProgramFolder.h"
#include "platform/settings/UserSettings.h"
#include "plotbinding/OutputState.h"
#include "shell/Colors.h"
#include "shell/FileAccessUserData.h"
#include "shell/Messages.h"
#include "shell/Program.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "startup/MainWindowNeighbours.h"
#include "startup/ProgramServices.h"
#include "startup/StartupWiring.h"
#include "tests/catalogue/ChooseInCatalogue.h"
#include "tests/data/BuiltEnglishTexts.h"
#include "tests/import/JetFixture.h"
#include "tests/mainwindow/QuietWindows.h"
#include "tests/model/DataFileMaker.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/platform/printer/PdfProbe.h"
#include "tests/platform/spool/SpoolTestSupport.h"
#include "tests/plotbinding/SimulatedPlotter.h"
#include "tests/shell/TestApplication.h"
#include "tests/startup/ShippedDataFiles.h"
#include "tests/support/WhenModalOpens.h"
#include "view/ViewState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <tuple>

namespace {

using TestSupport::Path;
using TestSupport::Point;
using TestSupport::WhenModalOpens;

constexpr double ToleranceMm = 0.05;

// The vertical strokes of the drawing of the given length, at their x, sorted.
std::vector<double> VerticalLines(const std::vector<Path>& paths, double length) {
    std::vector<double> at;
    for (const Path& path : paths) {
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            if (std::abs(path[i].x - path[i + 1].x) < ToleranceMm &&
                std::abs(std::abs(path[i].y - path[i + 1].y) - length) < ToleranceMm)
                at.push_back(path[i].x);
        }
    }
    std::sort(at.begin(), at.end());
    return at;
}

class OutputThroughWiringTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        hp2xx = TestSupport::FindProgram("hp2xx");
        if (hp2xx.empty())
            GTEST_SKIP() << "hp2xx is not installed (Debian package hp2xx): the rendering check is skipped";
        EnsureApplication();
        // The program's English texts too: a control without its caption is hidden.
        files = OpenShippedDataFiles();
        // The engraver's support plate 50 in its first slot, as the base plate has it.
        device.Start("1.12 A3",
                     "tool=G1\nfixtures=" + std::to_string(TestSupport::DeviceAnswerOf(50)) + " 0\n");
        ModelNeighbours::Install(std::make_shared<ProgramServices>());
        StartupWiring::InstallMainWindowNeighbours();
        Collections::LoadPlotterFonts();
        Collections::LoadPrinterFonts();
        Collections::LoadFontHeights();
        Collections::LoadPensAndTools();
        Collections::LoadRanges();
        // The program's English texts: a control without its caption is hidden.
        LoadBuiltEnglishTexts();
        CurrentPlotter = PlotterInfo{};
        CurrentPlotter.Index = -1;
        DeviceTypeListForTest({"Engraver A3", "Printer A4"});
    }
    void TearDown() override {
        Pump::Install(nullptr);
        MainWindow::Install({});
        EngravingToolList.clear();
        device.Stop();
        files.reset();
        LanguageTable.clear();
        ModelTest::TearDown();
    }

    // Two by two tags of 20 x 8 mm at pitches of 21 and 9 mm on the engraver's universal support
    // plate, every marking selected.
    void PlaceSelectedTags() {
        LabelRecord& label = AddProjectWithOneLabel("Engraver A3");
        CurrentProjectRecord().BasePlates[0].Segments[0].FixtureID = 50;
        label.LabelName = "G";
        label.LabelType = "Tag";
        label.Left = 30000;
        label.Top = 40000;
        label.HCount = 2;
        label.VCount = 2;
        label.HPitch = 21000;
        label.VPitch = 9000;
        for (int32_t r = 0; r < 2; ++r)
            for (int32_t c = 0; c < 2; ++c)
                label.TagPositions.push_back({FlagFalse, FlagTrue, 30000 + 21000 * c, 40000 + 9000 * r,
                                              50000 + 21000 * c, 48000 + 9000 * r});
        for (int32_t t = 0; t < 4; ++t) {
            MarkingRecord marking;
            marking.Left = 30000 + 21000 * (t % 2);
            marking.Bottom = 46000 + 9000 * (t / 2);
            marking.Format.LineCount = 1;
            marking.Format.FontName = "HP_2";
            marking.Format.FontHeight = 30;
            marking.Format.FontWidth = 100;
            marking.Format.EngravingTool = 1;
            marking.Lines[0] = "AB";
            marking.Filled = FlagTrue;
            marking.Matching = FlagTrue;
            marking.Selected = FlagTrue;
            label.Markings.push_back(marking);
        }
        label.HasMarkings = FlagTrue;
        CurrentSegment = 0;
        CurrentLabel = 0;
        CurrentMarking = 0;
        SelectedTagCount = 4;
        SelectedLabelName = "G";
        DeviceState.CurrentDeviceType = "Engraver A3";
    }

    // The operator: at every pump turn the first run button the dialog shows.
    void OperatorAtTheRunPage() {
        auto pump = std::make_unique<Pump::ScriptedPump>();
        for (int step = 1; step <= 400; ++step)
            pump->At(step, [this] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (dialog == nullptr)
                    return;
                for (const char* name : {"cmdRun", "cmdContinue", "cmdDone"}) {
                    auto* button = dialog->findChild<QPushButton*>(name);
                    if (button != nullptr && button->isVisibleTo(dialog)) {
                        if (std::string(name) == "cmdRun")
                            prompts.push_back(Texts(*dialog, "lblEngraveMsg"));
                        else
                            waits.push_back(Wait(*dialog));
                        pressed.push_back(name);
                        button->click();
                        return;
                    }
                }
            });
        Pump::Install(std::move(pump));
    }
    // The wait page as the operator reads it: its instruction, the captions of the buttons the page
    // shows, the dialog's Cancel and the dialog's other buttons, without their access keys.
    struct WaitPage {
        std::string instruction;
        std::vector<std::string> shown;
        std::string cancel;
        std::vector<std::string> others;
    };
    static WaitPage Wait(const QDialog& dialog) {
        WaitPage wait;
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>("lblEngraveMsg");
        wait.instruction = labels.size() > 1 ? labels[1]->text().toStdString() : std::string();
        const QWidget* page = dialog.findChild<QTabWidget*>("sstEngrave")->currentWidget();
        for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
            const std::string caption = button->text().remove('&').toStdString();
            if (button->objectName() == "cmdCancel")
                wait.cancel = caption;
            else
                (page->isAncestorOf(button) && button->isVisibleTo(&dialog) ? wait.shown : wait.others)
                    .push_back(caption);
        }
        return wait;
    }
    // The texts of the dialog's labels of that name, one a line.
    static std::string Texts(const QDialog& dialog, const char* name) {
        std::string texts;
        for (const QLabel* label : dialog.findChildren<QLabel*>(name))
            texts += label->text().toStdString() + "\n";
        return texts;
    }

    std::string hp2xx;
    std::unique_ptr<TemporaryDataFiles> files;
    TestSupport::SimulatedPlotter device;
    std::vector<std::string> pressed;
    std::vector<std::string> prompts; // the run page's messages each time it offered Run
    std::vector<WaitPage> waits;      // the wait page each time it offered Continue or Done
};

TEST_F(OutputThroughWiringTest, OutlinesOfTheMarkedTagsAreEngravedThroughTheProgramsWiring) {
    PlaceSelectedTags();
    OperatorAtTheRunPage();
    bool outlinesOfMarkedTags = false;
    WhenModalOpens("frmEngraveProject", [&](QDialog& dialog) {
        auto* pages = dialog.findChild<QTabWidget*>("sstEngrave");
        QTabBar* tabs = pages->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        ASSERT_EQ(pages->currentIndex(), 0) << "the options page";
        QTest::mouseClick(dialog.findChild<QCheckBox*>("chkEngraveHighlightedTags"), Qt::LeftButton);
        auto* outlines = dialog.findChild<QCheckBox*>("chkEngraveOutlines");
        ASSERT_TRUE(outlines->isEnabled() && outlines->isVisible()) << "outlines can be engraved";
        outlines->setFocus();
        QTest::keyClick(outlines, Qt::Key_Space);
        EXPECT_TRUE(outlines->isChecked());
        outlinesOfMarkedTags = dialog.findChild<QCheckBox*>("chkOutlines")->isChecked();
        auto* depth = dialog.findChild<QComboBox*>("cmbFrameImmersionDepth");
        depth->setFocus();
        QTest::keyClick(depth, Qt::Key_Down);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    QuietHost host;
    MainWindow::Handlers::PrintProject(host, 0);
    EXPECT_TRUE(outlinesOfMarkedTags) << "ticked by default for marked tags";
    EXPECT_FALSE(pressed.empty()) << testing::PrintToString(BoxTexts());

    std::vector<std::string> drawn;
    for (const std::string& job : device.ReceivedJobs())
        if (job.find(";PD") != std::string::npos)
            drawn.push_back(job);
    ASSERT_GE(drawn.size(), 2u) << "the text pass and the outline pass: "
                                << testing::PrintToString(BoxTexts());
    // The frame of each marked tag, 20 x 8 mm: two sides of 8 mm a tag, the columns 21 mm apart.
    const std::vector<double> sides = VerticalLines(device.Render(hp2xx, drawn.back(), "outlines"), 8.0);
    ASSERT_EQ(sides.size(), 8u) << drawn.back().substr(0, 600);
    const double first = sides[0];
    for (std::size_t i = 0; i < sides.size(); ++i) {
        const double expected[] = {0.0, 20.0, 21.0, 41.0};
        EXPECT_NEAR(sides[i] - first, expected[i / 2], ToleranceMm) << i;
    }
    for (const TagPosition& tag : CurrentLabelRecord().TagPositions)
        EXPECT_EQ(tag.Selected, FlagFalse) << "the output marks are gone after the run";
}

// The lengths of the catalogue that the engraver's prompts name (the tools, which are named by their
// size, and the immersion depths) in the user's number format, as the depth of the outline pass is.
// Runs under the system's own number format; its German run is a test of its own.
TEST_F(OutputThroughWiringTest, ThePromptsShowTheCataloguesLengthsInTheUsersNumberFormat) {
    const QString point = QLocale::system().decimalPoint();
    if (std::getenv("NORVANE_EXPECT_DECIMAL_COMMA") != nullptr) {
        ASSERT_EQ(point, QStringLiteral(",")) << "the German run needs its number format";
    }
    const std::string other = point == QStringLiteral(",") ? "\\." : ",";
    const std::regex foreign("[0-9]" + other + "[0-9]");
    const std::regex own("[0-9]" + point.toStdString() + "[0-9]");
    PlaceSelectedTags();
    OperatorAtTheRunPage();
    std::string toolCaptions;
    WhenModalOpens("frmEngraveProject", [&](QDialog& dialog) {
        toolCaptions = Texts(dialog, "lblTool");
        auto* outlines = dialog.findChild<QCheckBox*>("chkEngraveOutlines");
        ASSERT_TRUE(outlines->isEnabled() && outlines->isVisible());
        outlines->setFocus();
        QTest::keyClick(outlines, Qt::Key_Space);
        auto* depth = dialog.findChild<QComboBox*>("cmbFrameImmersionDepth");
        depth->setFocus();
        QTest::keyClick(depth, Qt::Key_Down);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    QuietHost host;
    MainWindow::Handlers::PrintProject(host, 0);
    ASSERT_EQ(prompts.size(), 2u) << "the text pass and the outline pass: "
                                  << testing::PrintToString(BoxTexts());
    EXPECT_TRUE(std::regex_search(toolCaptions, own)) << toolCaptions;
    EXPECT_FALSE(std::regex_search(toolCaptions, foreign)) << toolCaptions;
    for (const std::string& prompt : prompts) {
        EXPECT_TRUE(std::regex_search(prompt, own)) << prompt;
        EXPECT_FALSE(std::regex_search(prompt, foreign)) << prompt;
    }
}

// The word a text names: the caption as a whole word.
bool Names(const std::string& text, const std::string& caption) {
    const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || (c & 0x80) != 0; };
    for (std::size_t at = text.find(caption); at != std::string::npos; at = text.find(caption, at + 1)) {
        const std::size_t end = at + caption.size();
        if ((at == 0 || !letter(text[at - 1])) && (end == text.size() || !letter(text[end])))
            return true;
    }
    return false;
}

// The wait after a pass, in each language the program ships: its instruction names every button
// the page shows (Continue or Done, Repeat, Stop), the dialog's Cancel, which ends the job (the page's
// Stop only aborts the engraver's current job), and no other button of the dialog.
class WaitTextsThroughWiringTest : public OutputThroughWiringTest,
                                   public testing::WithParamInterface<const char*> {};

TEST_P(WaitTextsThroughWiringTest, TheWaitNamesTheButtonsItsPageShows) {
    LoadBuiltTexts(GetParam());
    PlaceSelectedTags();
    OperatorAtTheRunPage();
    WhenModalOpens("frmEngraveProject", [](QDialog& dialog) {
        auto* outlines = dialog.findChild<QCheckBox*>("chkEngraveOutlines");
        ASSERT_TRUE(outlines->isEnabled() && outlines->isVisible());
        outlines->setFocus();
        QTest::keyClick(outlines, Qt::Key_Space);
        auto* depth = dialog.findChild<QComboBox*>("cmbFrameImmersionDepth");
        depth->setFocus();
        QTest::keyClick(depth, Qt::Key_Down);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    QuietHost host;
    MainWindow::Handlers::PrintProject(host, 0);
    ASSERT_EQ(waits.size(), 2u) << "after the text pass, the outlines to come, and after the last pass: "
                                << testing::PrintToString(BoxTexts());
    for (const WaitPage& wait : waits) {
        SCOPED_TRACE(wait.instruction);
        ASSERT_EQ(wait.shown.size(), 3u) << testing::PrintToString(wait.shown);
        for (const std::string& caption : wait.shown)
            EXPECT_TRUE(Names(wait.instruction, caption)) << "names the shown " << caption;
        EXPECT_TRUE(Names(wait.instruction, wait.cancel)) << "names the dialog's " << wait.cancel;
        for (const std::string& caption : wait.others)
            EXPECT_FALSE(Names(wait.instruction, caption)) << "names " << caption << ", not on the page";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, WaitTextsThroughWiringTest, testing::Values("English", "German"));

// The engrave dialog opens while the engraver's bed lacks the plate's support plate: the element line
// red, the status line saying so. The operator lays the support plate on the bed and presses OK
// twice: the run reads the fixtures again, the line is plain after it, and the texts reach the
// engraver.
TEST_F(OutputThroughWiringTest, TheEngraveDialogShowsTheFixturesLastRead) {
    PlaceSelectedTags();
    const auto bedHolds = [&](int32_t fixture) {
        std::string control = TestSupport::ReadFile(device.Folder() / "control.ini");
        const std::size_t at = control.find("\nfixtures=");
        ASSERT_NE(at, std::string::npos) << control;
        control.replace(at, control.find('\n', at + 1) - at,
                        "\nfixtures=" + std::to_string(TestSupport::DeviceAnswerOf(fixture)) + " 0");
        std::ofstream(device.Folder() / "control.ini") << control;
    };
    bedHolds(0);
    OperatorAtTheRunPage();
    std::string atLoad;
    bool redAtLoad = false;
    bool redAfterRun = true;
    WhenModalOpens("frmEngraveProject", [&](QDialog& dialog) {
        const auto red = [&] {
            return dialog.findChildren<QLineEdit*>("txtElements")
                .front()
                ->styleSheet()
                .contains("background");
        };
        atLoad =
            dialog.findChild<QStatusBar*>("sbrMessage")->findChildren<QLabel*>().back()->text().toStdString();
        redAtLoad = red();
        bedHolds(50);
        // The first OK turns from the segments page to the options.
        for (int press = 0; press < 2; ++press)
            QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        redAfterRun = red();
    });
    QuietHost host;
    MainWindow::Handlers::PrintProject(host, 0);
    EXPECT_EQ(atLoad, Messages::TextWith("msg091", ""));
    EXPECT_TRUE(redAtLoad);
    EXPECT_FALSE(pressed.empty()) << testing::PrintToString(BoxTexts());
    EXPECT_FALSE(redAfterRun);
    const std::vector<std::string> jobs = device.ReceivedJobs();
    EXPECT_TRUE(std::any_of(jobs.begin(), jobs.end(), [](const std::string& job) {
        return job.find(";PD") != std::string::npos;
    })) << testing::PrintToString(BoxTexts());
}

// A plate list named on the command line while the simulated engraver is connected: the installed
// import builds the project and offers it in the engrave dialog, which the operator closes.
TEST_F(OutputThroughWiringTest, APlateListIsOfferedToTheConnectedEngraver) {
    const std::filesystem::path folder = DataFileMaker::MakeTemporaryFolder();
    UserDataFolder = folder.string();
    using JetFixture::ColumnType;
    JetFixture::Write(folder / "Format.mdb",
                      {{{"Markings",
                         {{"LabelName"}, {"MarkingNo", ColumnType::Long}, {"FieldNo", ColumnType::Long}},
                         {{std::string("KT 10x5 tag"), 0, 1}, {std::string("KT 10x5 tag"), 1, 2}}}},
                       ""});
    const std::filesystem::path ini = Registry::ExecutableFolder() / "Import.ini";
    std::ofstream(ini, std::ios::binary)
        << "[MARKINGPARAMETER]\r\ntextRows=1\r\ntextLineDistance=10\r\ntextRotation=0\r\ntextMargin=0\r\n"
           "textAlign=6\r\nfontName=ISO_3098\r\nfontVersalHeight=25\r\nprozWidth=100\r\ncharSet=1\r\n"
           "bold=0\r\nitalic=0\r\nunderline=0\r\nplotterPen=1\r\nplotterSpeed=0\r\nengravingTool=1\r\n"
           "engravingSpeed=0\r\nrotationSpeed=0\r\nimmersionSpeed=0\r\n[PROJECT]\r\n"
           "BasePlateName=A3 2-slot\r\nManufacturerName=Kestrel Terminals\r\n";
    std::ofstream(folder / "plates.trb", std::ios::binary)
        << "[PLATES]:\r\nKT 10x5 tag;1=A1;2=A2:\r\n[/PLATES]\r\n";
    DeviceTypeListForTest({"Engraver A3", "Rizavura D3"});
    bool offered = false;
    WhenModalOpens("frmEngraveProject", [&](QDialog&) { offered = true; });
    std::string list = (folder / "plates.trb").string();
    StartupWiring::Steps().ImportPlateList(list);
    EXPECT_TRUE(offered) << testing::PrintToString(BoxTexts());
    ASSERT_EQ(Projects.size(), 1u) << "the project stays open";
    EXPECT_EQ(CurrentProjectRecord().DeviceType, "Rizavura D3");
    const LabelRecord& label = CurrentBasePlateRecord().Segments.at(0).Labels.at(0);
    EXPECT_EQ(label.Markings.at(0).Lines[0], "A1");
    EXPECT_EQ(label.Markings.at(1).Lines[0], "A2");
    EXPECT_EQ(CurrentPlotter.Index, -1) << "the device is forgotten after the dialog";
    std::filesystem::remove(ini);
    UserDataFolder.clear();
    std::filesystem::remove_all(folder);
}

// "Print frames" through the program's wiring: the print command marks the selected tags, the real
// print dialog prints them to a PDF printer, and the rendered page holds the frame of the tag.
TEST_F(OutputThroughWiringTest, PrintFramesPutsTheFramesOfTheMarkedTagsOnThePage) {
    SpoolTest::TempFolder folder;
    Printer::InstallPrinters(std::make_unique<Printer::PrinterSet>(
        std::vector<Printer::PrinterInfo>{{"Office PDF", Printer::PrinterKind::PdfFolder, folder.Path()}}, "",
        Printer::RealBackend));
    LabelRecord& label = AddProjectWithOneLabel("Printer A4");
    label.LabelName = "Sheet";
    label.LabelType = "Tag";
    label.VCount = label.HCount = 1;
    label.HasMarkings = FlagTrue;
    label.TagPositions = {{FlagFalse, FlagTrue, 60000, 30000, 80000, 40000}};
    MarkingRecord marking;
    // The marking fills its tag: the frame printed before it must still show through.
    marking.Left = 60000;
    marking.Top = 30000;
    marking.Right = 80000;
    marking.Bottom = 40000;
    marking.Format.LineCount = 1;
    marking.Format.FontName = "HP_2";
    marking.Format.FontHeight = 30;
    marking.Format.FontWidth = 100;
    marking.Lines[0] = "F";
    marking.Filled = marking.Matching = marking.Selected = FlagTrue;
    label.Markings = {marking};
    CurrentSegment = CurrentLabel = CurrentMarking = 0;
    SelectedTagCount = 1;
    SelectedLabelName = "Sheet";
    DeviceState.CurrentDeviceType = "Printer A4";
    DeviceState.CurrentPrinterName = "Office PDF";
    WhenModalOpens("frmPrintProject", [](QDialog& dialog) {
        auto* frames = dialog.findChild<QCheckBox*>("chkDrawFrames");
        ASSERT_TRUE(frames->isVisible() && frames->isEnabled());
        frames->setFocus();
        if (!frames->isChecked())
            QTest::keyClick(frames, Qt::Key_Space);
        EXPECT_TRUE(frames->isChecked());
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    QuietHost host;
    MainWindow::Handlers::PrintProject(host, 0);
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "job-0001.pdf"))
        << testing::PrintToString(BoxTexts());
    const QImage page = PdfProbe::Render(folder.Path() / "job-0001.pdf", folder.Path());
    ASSERT_FALSE(page.isNull());
    // The frame's top and bottom edges: dark runs as long as the tag is wide (20 mm), which the
    // text alone never draws.
    int longest = 0;
    for (int y = 0; y < page.height(); ++y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = qGray(page.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    EXPECT_GT(longest, static_cast<int>(19.0 / 25.4 * 600)) << "the frame of the marked tag";
}

// The seed's drilled plate on the engraver of the simulated try (an A4 bed that reports no support
// plate): with recognition ignored a new project takes the plate from the catalogue, and "All
// drillings" with the outlines engraves the two holes of every tag.
class SeedEngraverThroughWiringTest : public OutputThroughWiringTest {
protected:
    void SetUp() override {
        OutputThroughWiringTest::SetUp();
        if (IsSkipped())
            return;
        device.Stop();
        device.Start(engraver.firmware, "tool=G1\nfixtures=0 0\n");
        DeviceTypeListForTest({engraver.deviceType, "Printer A4"});
        conManufacturer.Open(std::filesystem::path(NORVANE_BIN_DIR) / "Manufacturer.mdb",
                             Db::OpenMode::ReadOnly);
        Collections::LoadManufacturers();
        conManufacturer.Close();
        Settings::SaveSetting("Settings", "StdDeviceType", engraver.deviceType);
        // Options > Ignore recognition, as an earlier session left it: the engraver reports no
        // support plate, and only the catalogue gives the full bed its element.
        ASSERT_TRUE(Database::SaveOption("Options", "Option04", -1));
        window = std::make_unique<frmQuillenstrand>();
        dynamic_cast<ProgramServices&>(ModelNeighbours::Current()).AttachMainWindow(window.get());
        window->show();
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
        Program::SetZoomFromDrawingArea(window->Metrics());
    }
    void TearDown() override {
        window.reset();
        OutputThroughWiringTest::TearDown();
    }
    void Trigger(QAction* action) {
        ASSERT_TRUE(action != nullptr && action->isEnabled());
        action->trigger();
        QApplication::processEvents();
    }

    // The engraver of the try, of an A4 bed.
    struct {
        std::string firmware = "3.0.1.5 KEC300";
        std::string deviceType = "Engraver A4";
    } engraver;
    std::unique_ptr<frmQuillenstrand> window;
};

TEST_F(SeedEngraverThroughWiringTest, TheDrillingsOfTheSeedPlateAreEngravedOnTheSimulatedEngraver) {
    ASSERT_TRUE(window->MenuBarAction("mnuIgnoreRecognition")->isChecked());
    WhenModalOpens("frmElements", [](QDialog& dialog) {
        TestSupport::ChooseInCatalogue(dialog, {"Orvalo Marking", "Plates", "Engraved"},
                                       "OM drilled plate 50x20");
    });
    Trigger(window->ToolbarAction("btnNew"));
    ASSERT_EQ(Projects.size(), 1u) << testing::PrintToString(BoxTexts());
    ASSERT_EQ(CurrentProjectRecord().DeviceType, "Engraver A4");
    const LabelRecord& label = CurrentBasePlateRecord().Segments.at(0).Labels.at(0);
    ASSERT_EQ(label.TagPositions.size(), 30u);
    ASSERT_EQ(label.Drillings.size(), 60u);

    OperatorAtTheRunPage();
    WhenModalOpens("frmEngraveProject", [](QDialog& dialog) {
        auto* engraveOutlines = dialog.findChild<QCheckBox*>("chkEngraveOutlines");
        ASSERT_TRUE(engraveOutlines->isEnabled() && engraveOutlines->isVisible())
            << "outlines can be engraved";
        engraveOutlines->setFocus();
        QTest::keyClick(engraveOutlines, Qt::Key_Space);
        // The tick shows the outline page.
        for (const char* name : {"chkEngraveOutlinesOnly", "chkAllDrillings"}) {
            auto* box = dialog.findChild<QCheckBox*>(name);
            ASSERT_TRUE(box->isVisible() && box->isEnabled()) << name;
            box->setFocus();
            if (!box->isChecked())
                QTest::keyClick(box, Qt::Key_Space);
            EXPECT_TRUE(box->isChecked()) << name;
        }
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    Trigger(window->MenuBarAction("mnuPrintProject"));
    EXPECT_FALSE(pressed.empty()) << testing::PrintToString(BoxTexts());

    // The run's job reaches the device in several parts, drawn as one.
    std::string received;
    for (const std::string& part : device.ReceivedJobs())
        received += part;
    ASSERT_NE(received.find(";PD"), std::string::npos) << testing::PrintToString(BoxTexts());
    // The holes: closed paths 3 mm across, two a tag, 44 mm apart in each tag.
    std::vector<Point> holes;
    for (const Path& path : device.Render(hp2xx, received, "drillings")) {
        double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
        for (const Point& point : path) {
            left = std::min(left, point.x);
            right = std::max(right, point.x);
            bottom = std::min(bottom, point.y);
            top = std::max(top, point.y);
        }
        const bool closed = std::hypot(path.front().x - path.back().x, path.front().y - path.back().y) < 0.05;
        if (closed && std::abs(right - left - 3.0) < ToleranceMm &&
            std::abs(top - bottom - 3.0) < ToleranceMm)
            holes.push_back({(left + right) / 2, (bottom + top) / 2});
    }
    ASSERT_EQ(holes.size(), 60u) << received.substr(0, 800);
    std::sort(holes.begin(), holes.end(),
              [](const Point& a, const Point& b) { return std::tie(b.y, a.x) < std::tie(a.y, b.x); });
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(holes[i].x - holes[0].x, (i / 2) * 55.0 + (i % 2) * 44.0, ToleranceMm) << i;
    EXPECT_NEAR(holes[0].y - holes.back().y, 9 * 25.0, ToleranceMm);
}

// The seed's strips on an engraver with an A3 bed, placed from the catalogue with recognition
// ignored and no text typed: the run's graphic pass goes out only with a text in the scope, so the
// engrave dialog's preview shows none of the separators and the joint line in the Output colour, and
// the engraver receives nothing drawn.
class SeedStripEngraverThroughWiringTest : public SeedEngraverThroughWiringTest {
protected:
    SeedStripEngraverThroughWiringTest() { engraver = {"1.12 A3", "Engraver A3"}; }
};

TEST_F(SeedStripEngraverThroughWiringTest, TheEngravePreviewShowsNoGraphicsThatTheRunDoesNotSend) {
    WhenModalOpens("frmElements", [](QDialog& dialog) {
        TestSupport::ChooseInCatalogue(dialog, {"Kestrel Terminals", "Terminal markers", "Strips"},
                                       "KT strip 6");
    });
    Trigger(window->ToolbarAction("btnNew"));
    ASSERT_EQ(Projects.size(), 1u) << testing::PrintToString(BoxTexts());
    ASSERT_EQ(CurrentProjectRecord().DeviceType, "Engraver A3");
    const SegmentRecord& strips = CurrentBasePlateRecord().Segments.at(0);
    ASSERT_EQ(strips.ElementName, "KT strip 6");
    OperatorAtTheRunPage();
    // The separators' midpoints and three quarters of the first strip's lower edge in the Output colour.
    int previewed = -1;
    WhenModalOpens("frmEngraveProject", [&](QDialog& dialog) {
        QApplication::processEvents();
        const QImage shown = window->ClientArea()->grab().toImage();
        const QRgb output = Colors::ToQColor(ColorSettings.Output).rgb();
        const auto inOutput = [&](int32_t x, int32_t y) {
            return shown.pixel(Win32Api::PixelX(x), Win32Api::PixelY(y)) == output ? 1 : 0;
        };
        previewed = 0;
        for (const LabelRecord& strip : strips.Labels)
            for (const SeparatorRecord& s : strip.Separators)
                previewed += inOutput((s.Left + s.Right) / 2, (s.Top + s.Bottom) / 2);
        const TagPosition& first = strips.Labels.at(0).TagPositions.at(0);
        previewed += inOutput(first.Left + (first.Right - first.Left) * 3 / 4, first.Bottom);
        QTest::mouseClick(dialog.findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
    });
    Trigger(window->MenuBarAction("mnuPrintProject"));
    EXPECT_EQ(previewed, 0) << testing::PrintToString(BoxTexts());
    for (const std::string& job : device.ReceivedJobs())
        EXPECT_EQ(job.find(";PD"), std::string::npos) << job.substr(0, 400);
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_NE(BoxTexts().back().find("The output is done"), std::string::npos)
        << testing::PrintToString(BoxTexts());
}

} // namespace
