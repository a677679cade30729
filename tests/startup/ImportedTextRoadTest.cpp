// Marking texts imported from a workbook on the operator's whole road, through the program's own
// start-up on the simulated devices and the texts it ships: the marking editor's import command opens
// the import window, Copy all and Done hand the cells to the editor, Apply writes them into the tags
// and the project is saved; and texts pasted from the system clipboard by the main window's command.
// A cell longer than a marking line can be is cut where the import or the paste takes it, and the box
// says so, so that nothing on the road takes more than the program can hold or leaves a project it
// cannot save.

#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectOpenSave.h"
#include "model/ProjectState.h"
#include "startup/StartupWiring.h"
#include "tests/platform/office/XlsxFixture.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/SimulatedProgram.h"
#include "tests/support/WhenModalOpens.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

using Program = TestSupport::SimulatedProgram;

void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void Click(QWidget& window, const char* name) {
    auto* button = window.findChild<QPushButton*>(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
}

// The longest text line of the current project's markings.
std::size_t LongestLine() {
    std::size_t longest = 0;
    for (const BasePlateRecord& plate : CurrentProjectRecord().BasePlates)
        for (const SegmentRecord& segment : plate.Segments)
            for (const LabelRecord& label : segment.Labels)
                for (const MarkingRecord& marking : label.Markings)
                    for (const std::string& line : marking.Lines)
                        longest = std::max(longest, line.size());
    return longest;
}

class ImportedTextRoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Program::Start();
        ::Program::InstallShutdown(StartupWiring::Shutdown());
    }
    static void TearDownTestSuite() { Program::Stop(); }

    void SetUp() override {
        ASSERT_NE(Program::window, nullptr) << "the main window did not open";
        ResetProjectState();
        DeviceState.ChosenDeviceType = "Plotter A3";
        project::NewProject(false);
        ASSERT_EQ(Projects.size(), 1u) << testing::PrintToString(Program::BoxTexts());
        ASSERT_FALSE(CurrentBasePlateRecord().Segments.empty());
        Program::SelectFirstTag();
        qobject_cast<frmQuillenstrand*>(Program::window)->EnableMenuItems();
        QApplication::setActiveWindow(Program::window);
        Settle();
    }

    // The marking editor of the selected tags, opened by the main window's command, on its import page.
    QDialog* OpenEditorImportPage() {
        Program::window->findChild<QAction*>("mnuNewMarking")->trigger();
        Settle();
        QDialog* editor = nullptr;
        for (QDialog* window : Program::window->findChildren<QDialog*>("frmMarking"))
            if (window->isVisible())
                editor = window;
        if (editor == nullptr)
            return nullptr;
        QTabBar* tabs = editor->findChild<QTabWidget*>("sstMarking")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        Settle();
        return editor;
    }
};

TEST_F(ImportedTextRoadTest, ACellLongerThanAMarkingLineIsCutSaidAndTheProjectSaves) {
    const std::filesystem::path book = Program::folder / "long.xlsx";
    XlsxFixture::Write(book, XlsxFixture::RepeatedSharedString(std::string(60'000'000, 'W'), 1, 1));
    const std::size_t boxes = Program::BoxTexts().size();
    QPointer<QDialog> editor = OpenEditorImportPage();
    ASSERT_NE(editor, nullptr) << testing::PrintToString(Program::BoxTexts());
    Program::dialogs->fileDialog->Then(book.string());
    // Copy all and Done once the window has read the file, as the operator waits for it.
    QTimer operatorAtImport;
    operatorAtImport.setInterval(10);
    QObject::connect(&operatorAtImport, &QTimer::timeout, [&operatorAtImport] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (window == nullptr || window->objectName() != "frmImport" || !TestSupport::ShownWhole(*window) ||
            window->cursor().shape() == Qt::WaitCursor)
            return;
        operatorAtImport.stop();
        Click(*window, "cmdCopyAll");
        Click(*window, "cmdDone");
    });
    operatorAtImport.start();
    const auto start = std::chrono::steady_clock::now();
    bool saved = false;
    const double peakMiB = TestSupport::PeakGrowthMiB([&] {
        Click(*editor, "cmdImportFromFile");
        ASSERT_FALSE(operatorAtImport.isActive()) << "the import window did not open";
        Click(*editor, "cmdApply");
        Program::dialogs->fileDialog->Then((Program::folder / "long.mpr").string());
        saved = project::SaveProject(true);
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long heldMiB = TestSupport::StatusKiB("VmHWM") / 1024;
    RecordProperty("seconds", std::to_string(seconds));
    RecordProperty("road_peak_mib", std::to_string(peakMiB));
    RecordProperty("held_mib", std::to_string(heldMiB));
    EXPECT_LT(heldMiB, 500) << "MiB the program held at most";
    EXPECT_LT(peakMiB, 300) << "MiB the road took";
    EXPECT_LT(seconds, 20);

    const std::vector<std::string> texts = Program::BoxTexts();
    ASSERT_EQ(texts.size(), boxes + 1) << testing::PrintToString(texts);
    EXPECT_EQ(texts.back(),
              "The file " + book.string() +
                  " holds texts longer than a marking line can be. Each was cut to its first 65535 "
                  "characters, the longest line a project holds. Texts cut: 1. The first stands in "
                  "row 1, column 1.");
    EXPECT_EQ(LongestLine(), MaxMarkingLineBytes) << "the cut text is in the tag";
    EXPECT_TRUE(saved);
    EXPECT_TRUE(std::filesystem::exists(Program::folder / "long.mpr"));
    EXPECT_FALSE(IsSet(CurrentProjectRecord().Modified));
}

// The paste of the clipboard's text on the drawing surface: the cell longer than a marking line is cut
// before it reaches a tag, the box names its row and column, and the project saves.
TEST_F(ImportedTextRoadTest, AClipboardCellLongerThanAMarkingLineIsCutSaidAndTheProjectSaves) {
    QGuiApplication::clipboard()->setText(QStringLiteral("A\t") + QString(MaxMarkingLineBytes + 5, 'W') +
                                          QStringLiteral("\r\nB"));
    auto* main = qobject_cast<frmQuillenstrand*>(Program::window);
    main->EnableMenuItems();
    QAction* paste = Program::window->findChild<QAction*>("mnuPasteFromClipboard");
    ASSERT_TRUE(paste != nullptr && paste->isEnabled());
    const std::size_t boxes = Program::BoxTexts().size();
    paste->trigger();
    Settle();
    const std::vector<std::string> texts = Program::BoxTexts();
    ASSERT_EQ(texts.size(), boxes + 1) << texts.back().substr(0, 300);
    EXPECT_EQ(texts.back(),
              "The clipboard holds texts longer than a marking line can be. Each was cut to its first "
              "65535 characters, the longest line a project holds. Texts cut: 1. The first stands "
              "in row 1, column 2.");
    EXPECT_EQ(LongestLine(), MaxMarkingLineBytes) << "the cut text is in the tag";
    Program::dialogs->fileDialog->Then((Program::folder / "pasted.mpr").string());
    EXPECT_TRUE(project::SaveProject(true)) << Program::BoxTexts().back().substr(0, 300);
    EXPECT_FALSE(IsSet(CurrentProjectRecord().Modified));
}

} // namespace
