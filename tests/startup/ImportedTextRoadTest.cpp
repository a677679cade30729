// Marking texts from outside on the operator's whole road, through the program's own start-up on the
// simulated devices and the texts it ships: the marking editor's import command opens the import
// window, Copy all and Done hand the cells to the editor, Apply writes them into the tags and the
// project is saved; texts pasted from the system clipboard by the main window's command; and texts
// pasted into the marking editor's boxes. A text longer than the output takes is cut where it enters,
// characters the marking font's code page lacks are left out, and one box says so, so that nothing on
// the road takes more than the program can produce. Each road's time and memory are kept as test
// properties.

#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectOpenSave.h"
#include "model/ProjectState.h"
#include "startup/StartupWiring.h"
#include "tests/platform/office/XlsxFixture.h"
#include "tests/plotbinding/SimulatedTry.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/SimulatedProgram.h"
#include "tests/support/WhenModalOpens.h"
#include "tests/support/WindowWatch.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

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

// The files of the try folder's subfolder (received, pdf) whose names start with prefix.
std::vector<std::filesystem::path> TryFiles(const char* folder, const std::string& prefix) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Program::folder / "try" / folder))
        if (entry.path().filename().string().starts_with(prefix))
            files.push_back(entry.path());
    return files;
}

// Whether a marking of the current project holds the line.
bool HasLine(const std::string& text) {
    for (const BasePlateRecord& plate : CurrentProjectRecord().BasePlates)
        for (const SegmentRecord& segment : plate.Segments)
            for (const LabelRecord& label : segment.Labels)
                for (const MarkingRecord& marking : label.Markings)
                    for (const std::string& line : marking.Lines)
                        if (line == text)
                            return true;
    return false;
}

// Chooses the entry of an editor's list with the operator's keys, as Up and Down choose it.
void ChooseWithKeys(QDialog& editor, const char* list, const QString& entry) {
    auto* box = editor.findChild<QComboBox*>(list);
    ASSERT_NE(box, nullptr) << list;
    const int wanted = box->findText(entry);
    ASSERT_GE(wanted, 0) << list << " offers no " << entry.toStdString();
    box->setFocus(Qt::TabFocusReason);
    while (box->currentIndex() != wanted)
        QTest::keyClick(box, box->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    Settle();
}

std::string StatusLine(QDialog& editor) {
    auto* status = editor.findChild<QWidget*>("sbrWarnings");
    return status == nullptr ? "(no status line)" : status->toolTip().toStdString();
}

// The operator at the import window: once it has read its file (shown whole, no wait cursor), the
// choices made first, then Copy all and Done.
class CopyAllOnceRead {
public:
    explicit CopyAllOnceRead(std::function<void(QDialog&)> choose = {}) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, choose = std::move(choose)] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (window == nullptr || window->objectName() != "frmImport" ||
                !TestSupport::ShownWhole(*window) || window->cursor().shape() == Qt::WaitCursor)
                return;
            timer_.stop();
            if (choose)
                choose(*window);
            Click(*window, "cmdCopyAll");
            Click(*window, "cmdDone");
        });
        timer_.start();
    }
    // Whether the import window opened and was answered.
    bool Done() const { return !timer_.isActive(); }

private:
    QTimer timer_;
};

class ImportedTextRoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Program::Start();
        ::Program::InstallShutdown(StartupWiring::Shutdown());
    }
    static void TearDownTestSuite() { Program::Stop(); }

    void TearDown() override {
        // An editor a failed test left open.
        for (QDialog* window : Program::window->findChildren<QDialog*>("frmMarking"))
            if (window->isVisible())
                window->close();
        Settle();
    }

    void SetUp() override {
        ASSERT_NE(Program::window, nullptr) << "the main window did not open";
        ResetProjectState();
        DeviceState.ChosenDeviceType = "Plotter A3";
        project::NewProject(false);
        ASSERT_EQ(Projects.size(), 1u) << testing::PrintToString(Program::BoxTexts());
        ASSERT_FALSE(CurrentBasePlateRecord().Segments.empty());
        Program::SelectFirstTag();
        // The format toolbar shows the selection's format, as a click on the tag has it shown.
        qobject_cast<frmQuillenstrand*>(Program::window)->ShowSelectionFormat();
        qobject_cast<frmQuillenstrand*>(Program::window)->EnableMenuItems();
        QApplication::setActiveWindow(Program::window);
        Settle();
    }

    // The project made on a road produced and kept: plotted on the simulated plotter (the plot dialog
    // answered OK and Continue, as the operator does), printed as a hard copy on the simulated PDF
    // printer, and saved. The plotter draws the longest line: a pen stroke for each of its characters
    // at least.
    void ExpectPlottedPrintedAndSaved(const std::string& name) {
        Program::SelectFirstTag();
        auto* main = qobject_cast<frmQuillenstrand*>(Program::window);
        main->EnableMenuItems();
        const std::size_t boxes = Program::BoxTexts().size();
        const std::size_t plots = TryFiles("received", "plot-").size();
        {
            SimulatedTryTesting::PlotDialogPresser presser;
            Program::window->findChild<QAction*>("mnuPrintProject")->trigger();
            Settle();
            EXPECT_GE(presser.okPresses, 1);
        }
        const std::vector<std::filesystem::path> received = TryFiles("received", "plot-");
        ASSERT_EQ(received.size(), plots + 1) << testing::PrintToString(Program::BoxTexts());
        std::filesystem::path plot = received.front();
        for (const std::filesystem::path& file : received)
            plot = std::max(plot, file, [](const auto& a, const auto& b) {
                return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
            });
        const std::string hpgl = Program::ReadFile(plot);
        std::size_t strokes = 0;
        for (std::size_t at = hpgl.find("PD"); at != std::string::npos; at = hpgl.find("PD", at + 2))
            ++strokes;
        EXPECT_GE(strokes, MaxMarkingTextLength) << plot;
        const std::vector<std::string> texts = Program::BoxTexts();
        for (std::size_t i = boxes; i < texts.size(); ++i)
            EXPECT_EQ(texts[i].find("error"), std::string::npos) << texts[i];

        const std::size_t pages = TryFiles("pdf", "").size();
        Dialogs::PrinterSetup printer;
        printer.printerName = "Simulated PDF printer";
        Program::dialogs->printerDialog->Then(printer);
        Program::window->findChild<QAction*>("mnuPrintScreen")->trigger();
        Settle();
        EXPECT_GT(TryFiles("pdf", "").size(), pages) << testing::PrintToString(Program::BoxTexts());

        Program::dialogs->fileDialog->Then((Program::folder / (name + ".mpr")).string());
        EXPECT_TRUE(project::SaveProject(true)) << Program::BoxTexts().back().substr(0, 300);
        EXPECT_FALSE(IsSet(CurrentProjectRecord().Modified));
    }

    // The marking editor of the selected tags, opened by the main window's command.
    QDialog* OpenEditor() {
        Program::window->findChild<QAction*>("mnuNewMarking")->trigger();
        Settle();
        return TestSupport::ShownWindow(*Program::window, "frmMarking");
    }
    // The same on its import page.
    QDialog* OpenEditorImportPage() {
        QDialog* editor = OpenEditor();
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
    CopyAllOnceRead operatorAtImport;
    const auto start = std::chrono::steady_clock::now();
    bool saved = false;
    const double peakMiB = TestSupport::PeakGrowthMiB([&] {
        Click(*editor, "cmdImportFromFile");
        ASSERT_TRUE(operatorAtImport.Done()) << "the import window did not open";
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
                  " holds texts longer than a marking line can be. Each was cut to its first 1024 "
                  "characters, the longest text a marking is produced with. Texts cut: 1. The first "
                  "stands in row 1, column 1.");
    EXPECT_EQ(LongestLine(), MaxMarkingTextLength) << "the cut text is in the tag";
    EXPECT_TRUE(saved);
    EXPECT_TRUE(std::filesystem::exists(Program::folder / "long.mpr"));
    EXPECT_FALSE(IsSet(CurrentProjectRecord().Modified));
    ExpectPlottedPrintedAndSaved("cell");
}

// The paste of the clipboard's text on the drawing surface: the cell of 10 MB is cut before it reaches
// a tag, the characters the font's code page lacks are left out, one box names the row and column of
// the first of each, and the project saves.
TEST_F(ImportedTextRoadTest, ATenMegabyteClipboardCellIsCutCharactersLackingAreLeftOutBothSaid) {
    QGuiApplication::clipboard()->setText(QStringLiteral("A\t") + QString(10'000'000, 'W') +
                                          QStringLiteral("\r\nA\U0001F600B\u6F22C\u20AC"));
    auto* main = qobject_cast<frmQuillenstrand*>(Program::window);
    main->EnableMenuItems();
    QAction* paste = Program::window->findChild<QAction*>("mnuPasteFromClipboard");
    ASSERT_TRUE(paste != nullptr && paste->isEnabled());
    const std::size_t boxes = Program::BoxTexts().size();
    const auto start = std::chrono::steady_clock::now();
    const double peakMiB = TestSupport::PeakGrowthMiB([&] {
        paste->trigger();
        Settle();
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("seconds", std::to_string(seconds));
    RecordProperty("road_peak_mib", std::to_string(peakMiB));
    const std::vector<std::string> texts = Program::BoxTexts();
    ASSERT_EQ(texts.size(), boxes + 1) << texts.back().substr(0, 300);
    EXPECT_EQ(texts.back(),
              "The clipboard holds texts longer than a marking line can be. Each was cut to its first "
              "1024 characters, the longest text a marking is produced with. Texts cut: 1. The first "
              "stands in row 1, column 2. The clipboard holds characters that the code page of the "
              "marking font does not have. They were left out: 2 characters. The first stands in row 2, "
              "column 1.");
    EXPECT_EQ(LongestLine(), MaxMarkingTextLength) << "the cut text is in the tag";
    EXPECT_TRUE(HasLine("ABC\x80")) << "the characters of code page 1252 stay";
    ExpectPlottedPrintedAndSaved("pasted");
}

// A prefix of 64 KB pasted into the series tab's box, as Ctrl+V pastes it: the box takes what a marking
// line takes and says so, naming the box; the series then made of it cuts the prefix so that each
// number stays, saying so once, Apply writes the lines, and the project saves.
TEST_F(ImportedTextRoadTest, APrefixOf64KbPastedIntoItsBoxIsCutSaidAndTheProjectSaves) {
    QPointer<QDialog> editor = OpenEditor();
    ASSERT_NE(editor, nullptr) << testing::PrintToString(Program::BoxTexts());
    QTest::mouseClick(editor->findChild<QCheckBox*>("chkSeries0"), Qt::LeftButton);
    Settle();
    auto* prefix = editor->findChild<QLineEdit*>("txtPrefix");
    ASSERT_TRUE(prefix != nullptr && prefix->isVisible());
    QGuiApplication::clipboard()->setText(QString(64 * 1024, 'P'));
    const std::size_t boxes = Program::BoxTexts().size();
    const auto start = std::chrono::steady_clock::now();
    const double peakMiB = TestSupport::PeakGrowthMiB([&] {
        prefix->setFocus();
        QTest::keySequence(prefix, QKeySequence::Paste);
        Settle();
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("seconds", std::to_string(seconds));
    RecordProperty("road_peak_mib", std::to_string(peakMiB));
    std::vector<std::string> texts = Program::BoxTexts();
    ASSERT_EQ(texts.size(), boxes + 1) << testing::PrintToString(texts);
    EXPECT_EQ(texts.back(),
              "The text entered is longer than a marking line can be. Each was cut to its first "
              "1024 characters, the longest text a marking is produced with. Texts cut: 1. The "
              "first stands in the box Prefix.");
    EXPECT_EQ(prefix->text(), QString(MaxMarkingTextLength, 'P'));
    QTest::keyClicks(editor->findChild<QLineEdit*>("txtFrom1"), "1");
    QTest::keyClicks(editor->findChild<QLineEdit*>("txtTo1"), "3");
    QTest::keyClick(editor->findChild<QLineEdit*>("txtTo1"), Qt::Key_Return);
    Settle();
    texts = Program::BoxTexts();
    ASSERT_EQ(texts.size(), boxes + 2) << testing::PrintToString(texts);
    EXPECT_EQ(texts.back(),
              "The series makes texts longer than a marking line can be (1024 characters): their prefix "
              "is cut so that the numbers and the suffix fit. Texts cut: 3. The first stands in row 1.");
    // Apply on the series tab runs the series once more and shows the first tab, which runs it again,
    // with nothing new to say; Apply there writes.
    Click(*editor, "cmdApply");
    EXPECT_EQ(Program::BoxTexts().size(), boxes + 2) << testing::PrintToString(Program::BoxTexts());
    Click(*editor, "cmdApply");
    EXPECT_EQ(LongestLine(), MaxMarkingTextLength);
    std::set<std::string> numbered;
    for (const SegmentRecord& segment : CurrentBasePlateRecord().Segments)
        for (const LabelRecord& label : segment.Labels)
            for (const MarkingRecord& marking : label.Markings)
                for (const std::string& line : marking.Lines)
                    if (line.size() == MaxMarkingTextLength)
                        numbered.insert(line.substr(MaxMarkingTextLength - 2));
    EXPECT_EQ(numbered, (std::set<std::string>{"P1", "P2", "P3"})) << "each line ends with its number";
    ExpectPlottedPrintedAndSaved("prefix");
}

// Characters the font's code page lacks, typed and pasted into the editor's boxes: each edit keeps
// what the code page has and says once what it left out, naming the line.
TEST_F(ImportedTextRoadTest, CharactersTheCodePageLacksAreLeftOutOfTheEditorsBoxesWithOneBoxEach) {
    QPointer<QDialog> editor = OpenEditor();
    ASSERT_NE(editor, nullptr) << testing::PrintToString(Program::BoxTexts());
    auto* line = editor->findChild<QLineEdit*>("txtSingle0");
    ASSERT_TRUE(line != nullptr && line->isVisible());
    line->setFocus();
    const std::size_t boxes = Program::BoxTexts().size();
    QGuiApplication::clipboard()->setText(QStringLiteral("A\U0001F600B\u6F22C\u20AC"));
    QTest::keySequence(line, QKeySequence::Paste);
    Settle();
    EXPECT_EQ(line->text(), QStringLiteral("ABC\u20AC"));
    QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QStringLiteral("\u6F22"), Qt::NoModifier);
    Settle();
    EXPECT_EQ(line->text(), QStringLiteral("ABC\u20AC"));
    const std::string said =
        "The text entered holds characters that the code page of the marking font does not "
        "have. They were left out: ";
    const std::vector<std::string> texts = Program::BoxTexts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(boxes), texts.end()),
              (std::vector<std::string>{said + "2 characters. The first stands in line 1.",
                                        said + "1 characters. The first stands in line 1."}));
    Click(*editor, "cmdApply");
    EXPECT_TRUE(HasLine("ABC\x80"));
}

// A line longer than the output takes, as a project of an earlier version holds it, is edited in the
// marking editor whole: a character more is refused, said on the status line, a character fewer is
// taken, and the project saves.
TEST_F(ImportedTextRoadTest, AnOverLongLineOfAnEarlierVersionStaysWholeInTheEditorAndOnlyShortens) {
    MarkingRecord& marking = CurrentLabelRecord().Markings[0];
    marking.Format = WorkingMarkingFormat;
    marking.Lines[0] = std::string(5000, 'L');
    marking.Filled = FlagTrue;
    // The operator's click on the tag, which now holds a text: its element's segment and the tag.
    CurrentBasePlateRecord().Segments[0].Selected = FlagTrue;
    Program::SelectFirstTag();
    auto* main = qobject_cast<frmQuillenstrand*>(Program::window);
    main->ShowSelectionFormat();
    main->EnableMenuItems();
    QAction* edit = Program::window->findChild<QAction*>("mnuEditMarking");
    ASSERT_TRUE(edit != nullptr && edit->isEnabled());
    edit->trigger();
    Settle();
    QPointer<QDialog> editor = TestSupport::ShownWindow(*Program::window, "frmMarking");
    ASSERT_NE(editor, nullptr) << testing::PrintToString(Program::BoxTexts());
    // A click on the tag's row puts its texts into the edit boxes, the caret after the text.
    auto* grid = editor->findChild<QTableView*>("fgdPreview");
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(1, 1)).center());
    Settle();
    auto* line = editor->findChild<QLineEdit*>("txtEdit0");
    ASSERT_TRUE(line != nullptr && line->isVisible());
    EXPECT_EQ(line->text(), QString(5000, 'L'));
    line->setFocus();
    QTest::keyClick(line, Qt::Key_End);
    const std::size_t boxes = Program::BoxTexts().size();
    QTest::keyClicks(line, "X");
    Settle();
    EXPECT_EQ(line->text(), QString(5000, 'L'));
    EXPECT_EQ(Program::BoxTexts().size(), boxes) << testing::PrintToString(Program::BoxTexts());
    EXPECT_EQ(StatusLine(*editor), "A marking line holds at most 1024 characters: the box takes no more.");
    QTest::keyClick(line, Qt::Key_Backspace);
    Settle();
    EXPECT_EQ(line->text(), QString(4999, 'L'));
    Click(*editor, "cmdApply");
    EXPECT_EQ(CurrentLabelRecord().Markings[0].Lines[0], std::string(4999, 'L'));
    Program::dialogs->fileDialog->Then((Program::folder / "earlier.mpr").string());
    EXPECT_TRUE(project::SaveProject(true)) << Program::BoxTexts().back().substr(0, 300);
}

// A workbook written by a script holds its formulas without their values: their cells stay in their
// places, empty, so that the texts beside them land in the tags they stand for, and one box names the
// workbook, how many such cells there are and the first.
TEST_F(ImportedTextRoadTest, FormulasWithoutTheirValuesKeepTheirPlacesOnTheWayToTheTags) {
    const std::filesystem::path book = Program::folder / "script.xlsx";
    XlsxFixture::Workbook workbook;
    workbook.sheets = {{"Tags", "<row r=\"1\"><c r=\"A1\"><f>\"K\"&amp;ROW()*10</f><v></v></c>"
                                "<c r=\"B1\" t=\"inlineStr\"><is><t>Klemme</t></is></c></row>"
                                "<row r=\"2\"><c r=\"A2\"><f>1+2</f><v></v></c><c r=\"B2\" "
                                "t=\"inlineStr\"><is><t>L\xC3\xBC"
                                "fter</t></is></c></row>"}};
    XlsxFixture::Write(book, workbook);
    const std::size_t boxes = Program::BoxTexts().size();
    QPointer<QDialog> editor = OpenEditorImportPage();
    ASSERT_NE(editor, nullptr) << testing::PrintToString(Program::BoxTexts());
    Program::dialogs->fileDialog->Then(book.string());
    // Copy all and Done once the window has read the file and its box was answered.
    CopyAllOnceRead operatorAtImport;
    Click(*editor, "cmdImportFromFile");
    ASSERT_TRUE(operatorAtImport.Done()) << "the import window did not open";
    Click(*editor, "cmdApply");

    const std::vector<std::string> texts = Program::BoxTexts();
    EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(boxes), texts.end()),
              std::vector<std::string>{
                  "The workbook " + book.string() +
                  " was saved without the values of some of its formulas: their cells are read as empty. "
                  "Formulas without a computed value: 2, the first in A1: open the workbook in a spreadsheet "
                  "program and save it again."});
    // Copied column by column, one line a tag: A1, A2, B1, B2.
    const std::vector<MarkingRecord>& markings = CurrentLabelRecord().Markings;
    ASSERT_GE(markings.size(), 4u);
    EXPECT_EQ((std::vector<std::string>{markings[0].Lines[0], markings[1].Lines[0], markings[2].Lines[0],
                                        markings[3].Lines[0]}),
              (std::vector<std::string>{"", "", "Klemme",
                                        "L\xFC"
                                        "fter"}));
}

// Two lines on the plotter's terminal tag leave no listed height room for ascenders and descenders.
// Rows of two lines imported from a file keep the height the operator chose: the import never raises
// it, the box says that the height stays, the status line names no height of "at most 0.0 mm", and the
// rows fit their tags as they did at that height.
TEST_F(ImportedTextRoadTest, AnImportWhereNoHeightLeavesRoomForDescendersKeepsTheHeight) {
    QPointer<QDialog> editor = OpenEditorImportPage();
    ASSERT_NE(editor, nullptr) << testing::PrintToString(Program::BoxTexts());
    ChooseWithKeys(*editor, "cmbLine", "2");
    auto* height = editor->findChild<QComboBox*>("cmbFontHeight");
    ASSERT_NE(height, nullptr);
    ASSERT_EQ(height->currentText(), "1.6") << "the height two lines start with";
    const std::string noRoom =
        "No font height leaves room for ascenders or descenders in more than one line on this tag.";
    EXPECT_EQ(StatusLine(*editor), noRoom);

    const std::filesystem::path file = Program::folder / "two-lines.csv";
    std::ofstream(file) << "-X1:7;Licht\n-X1:8;Pumpe\n-X2:1;Lüfter\n";
    Program::dialogs->fileDialog->Then(file.string());
    const std::size_t boxes = Program::BoxTexts().size();
    CopyAllOnceRead operatorAtImport([](QDialog& window) {
        auto* leftToRight = window.findChild<QCheckBox*>("chkLeftToRight");
        ASSERT_NE(leftToRight, nullptr);
        if (!leftToRight->isChecked())
            QTest::mouseClick(leftToRight, Qt::LeftButton);
    });
    Click(*editor, "cmdImportFromFile");
    ASSERT_TRUE(operatorAtImport.Done()) << "the import window did not open";

    const std::vector<std::string> texts = Program::BoxTexts();
    EXPECT_EQ(
        std::vector<std::string>(texts.begin() + static_cast<std::ptrdiff_t>(boxes), texts.end()),
        std::vector<std::string>{"No font height leaves room for the imported characters with ascenders "
                                 "or descenders on these tags: the font height stays as it was."});
    EXPECT_EQ(height->currentText(), "1.6");
    EXPECT_EQ(StatusLine(*editor), noRoom);
    auto* grid = editor->findChild<QTableView*>("fgdPreview");
    ASSERT_NE(grid, nullptr);
    const QAbstractItemModel& rows = *grid->model();
    const std::vector<std::pair<QString, QString>> imported = {
        {"-X1:7", "Licht"}, {"-X1:8", "Pumpe"}, {"-X2:1", "Lüfter"}};
    for (std::size_t r = 0; r < imported.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        EXPECT_EQ(rows.index(row, 1).data().toString(), imported[r].first) << row;
        EXPECT_EQ(rows.index(row, 2).data().toString(), imported[r].second) << row;
        EXPECT_FALSE(rows.index(row, 1).data(Qt::ForegroundRole).isValid()) << "row " << row << " is red";
    }
    Click(*editor, "cmdApply");
    const MarkingRecord& tag = CurrentLabelRecord().Markings[0];
    EXPECT_EQ(tag.Format.FontHeight, 16);
    EXPECT_EQ(tag.Lines[0], "-X1:7");
    EXPECT_EQ(tag.Lines[1], "Licht");
}

// Keys typed into a fixed-text box past the longest line the output takes: each key the full line
// refuses is said on the status line, no box opens to take the keys that follow, and the next keys
// act on the line as ever: Backspace makes room and a letter fills it again.
TEST_F(ImportedTextRoadTest, KeysPastTheLongestLineAreSaidOnTheStatusLineAndNoneIsLost) {
    QPointer<QDialog> editor = OpenEditor();
    ASSERT_NE(editor, nullptr) << testing::PrintToString(Program::BoxTexts());
    auto* line = editor->findChild<QLineEdit*>("txtSingle0");
    ASSERT_TRUE(line != nullptr && line->isVisible());
    line->setFocus();
    const QString start(static_cast<int>(MaxMarkingTextLength) - 2, 'A');
    QGuiApplication::clipboard()->setText(start);
    QTest::keySequence(line, QKeySequence::Paste);
    Settle();
    ASSERT_EQ(line->text(), start);
    const std::size_t boxes = Program::BoxTexts().size();
    QTest::keyClicks(line, "bcd e");
    Settle();
    EXPECT_EQ(line->text(), start + "bc") << "the line holds what the limit allows";
    EXPECT_EQ(Program::BoxTexts().size(), boxes) << testing::PrintToString(Program::BoxTexts());
    EXPECT_EQ(StatusLine(*editor), "A marking line holds at most 1024 characters: the box takes no more.");
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, "Z");
    Settle();
    EXPECT_EQ(line->text(), start + "bZ");
    EXPECT_EQ(Program::BoxTexts().size(), boxes) << testing::PrintToString(Program::BoxTexts());
    Click(*editor, "cmdApply");
    EXPECT_TRUE(HasLine((start + "bZ").toStdString()));
}

} // namespace
