// The import window offscreen, as the operator meets it: the read starts when the window shows, a
// separator box reads again, the copy buttons fill the target grid, Done hands the rows to the
// editor's grid; Cancel and Done during a read; a file that cannot be read; Run as the editor calls it.

#include "import/frmImport.h"
#include "data/DataState.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/pump/ScriptedPump.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/import/JetFixture.h"
#include "tests/platform/office/DocxFixture.h"
#include "tests/platform/office/XlsxFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/CpuTime.h"
#include "tests/support/FifoFile.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/WindowApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A button that a test clicks must have its key here: without a caption its control is hidden, and
// Click demands a visible one.
const std::set<std::string> kCaptionKeys = {"frmImport",      "fraSeparators",    "optSeparators", "chkTab",
                                            "chkSpace",       "chkComma",         "chkSemicolon",  "lblOther",
                                            "optFixedLen",    "fraOptions",       "chkOverwrite",  "chkEmpty",
                                            "chkLeftToRight", "cmdCopySelection", "cmdCopyAll",    "cmdDone",
                                            "cmdCancel",      "fraWorkSheets",    "fraTables"};

// The window draws on program-wide tables of captions, messages and colours, so SetUp fills them
// and TearDown empties the text tables again. A test gets its own editor grid, recorded dialogs
// and folder. The usual order is to write a file, call ImportFile, install a scripted pump if the
// read is to be interrupted, call Open, and then look at the grids, the status and the boxes
// asked.
class frmImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureWindowApplication();
        // The window's captions from the English texts (a control without one is hidden, as in the
        // program), and the configured colours.
        // The import's own messages come from the English texts too.
        std::ifstream texts(fs::path(NORVANE_SOURCE_DIR) / "resources" / "texts" / "English.txt");
        // A line holds a key and two texts, parted by tabs. From "k<tab>A<tab>B" a caption takes
        // A, the text between the tabs, and a message takes B, the rest of the line.
        for (std::string line; std::getline(texts, line);) {
            const size_t tab = line.find('\t');
            const std::string key = line.substr(0, tab);
            if (tab != std::string::npos && kCaptionKeys.contains(key))
                Captions.Add(key, line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
            // These messages are compared word for word further down, so a changed wording in
            // English.txt has to be changed in the tests as well.
            if (tab != std::string::npos &&
                (key.starts_with("msgImport") || key.starts_with("msgCut") || key == "msgCharsLeftOutCount"))
                MessageTexts.Add(key, line.substr(line.find('\t', tab + 1) + 1));
        }
        Colors::LoadColors();
        // Short fixed texts for the messages that most tests meet. The star in msg105 is replaced
        // by the file's path, and a further sentence with the reason can follow.
        MessageTexts.Add("msg104", "Reading.");
        MessageTexts.Add("msg105", "Cannot read *.");
        MessageTexts.Add("msg106", "Stopped.");
        Others.Add("colHdrPreview1", "Line 1");
        Others.Add("colHdrPreview2", "Line 2");
        // Two lines give the target grid two line columns. The row counts after copying rest on
        // this: 1000 single cells become 500 rows.
        WorkingMarkingFormat.LineCount = 2;
        FontProperties = {};
        // The process id and the test's name keep test programs that run side by side out of each
        // other's files.
        folder = fs::temp_directory_path() /
                 ("norvane-frmimport-" + std::to_string(::getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The scripted steps hold references to the window and other locals of the test, which are
        // gone by now, so the pump is taken out before anything else.
        Pump::Install(nullptr);
        MessageTexts.Clear();
        Others.Clear();
        Captions.Clear();
        fs::remove_all(folder);
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps CR, LF and NUL bytes as given. The temporary stream closes at the end
        // of the statement, so the file is complete before its path is returned.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return (folder / name).string();
    }
    // Lines(3) gives "t1", "t2" and "t3", each with a line feed. The text names its own row, so a
    // cell shows how far a read came.
    static std::string Lines(int count) {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += "t" + std::to_string(i) + "\n";
        return text;
    }
    // The sentences that say that count texts were cut, the first at row and column.
    static std::string Cut(const std::string& file, int count, int row, int column) {
        // Row and column count from 1 here, as the operator reads them, while Cell counts from 0.
        return "The file " + file +
               " holds texts longer than a marking line can be. Each was cut to its first 1024 characters, "
               "the longest text a marking is produced with. Texts cut: " +
               std::to_string(count) + ". The first stands in row " + std::to_string(row) + ", column " +
               std::to_string(column) + ".";
    }
    // An .xls workbook of sheets, each a column of rows cells holding one shared string of that many
    // characters, written by xlwt (python3-xlwt).
    static std::string ManySheetsXls(const fs::path& file, int sheets, int rows, int characters) {
        // The numbers are pasted into the script, but the path is passed as an argument, so it
        // needs no quoting for Python. The largest use asks for 40 sheets of 1024 cells with 16000
        // characters: 16,384,000 characters a sheet, which stays below the import's 64 MiB, but
        // 655,360,000 if all sheets were spread out.
        const std::string script = "import sys, xlwt\n"
                                   "book = xlwt.Workbook(encoding='utf-8')\n"
                                   "for n in range(" +
                                   std::to_string(sheets) +
                                   "):\n"
                                   "    sheet = book.add_sheet('S%d' % n)\n"
                                   "    for r in range(" +
                                   std::to_string(rows) +
                                   "):\n"
                                   "        sheet.write(r, 0, 'W' * " +
                                   std::to_string(characters) +
                                   ")\n"
                                   "book.save(sys.argv[1])\n";
        EXPECT_TRUE(TestSupport::RunProgram("/usr/bin/python3", {"-c", script, file.string()}));
        return file.string();
    }
    template <class Control> static Control* Find(QWidget& window, const char* name) {
        // Looks for both the type and the object name. A name that is missing or belongs to
        // another type is reported here with that name.
        auto* control = window.findChild<Control*>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    static QString Cell(QWidget& window, const char* grid, int row, int column) {
        // Reads the model and not the screen, so rows scrolled out of view count too. Rows and
        // columns start at 0, whereas in the editor's grid the texts start at row 1 and column 1.
        const QAbstractItemModel* model = Find<QTableView>(window, grid)->model();
        return model->data(model->index(row, column)).toString();
    }
    static int Rows(QWidget& window, const char* grid) {
        return Find<QTableView>(window, grid)->model()->rowCount();
    }
    static QString Status(QWidget& window) {
        // The message is the second of the two labels in the status bar.
        const auto labels = Find<QStatusBar>(window, "sbrMessage")->findChildren<QLabel*>();
        return labels.size() == 2 ? labels[1]->text() : QString();
    }
    // A push button in its middle, a check box or option button on its box.
    static void Click(QWidget& window, const char* name) {
        auto* button = Find<QAbstractButton>(window, name);
        // A failed assertion leaves just this helper, and the calling test runs on without the
        // click.
        ASSERT_TRUE(button->isVisible()) << name;
        // The middle of a wide check box can lie beyond its box and text, where a click may not
        // toggle it. Six pixels from the left at half height is on the box itself.
        const QPoint at =
            qobject_cast<QPushButton*>(button) ? button->rect().center() : QPoint(6, button->height() / 2);
        QTest::mouseClick(button, Qt::LeftButton, {}, at);
    }
    // Shows the window and lets its first read run.
    static void Open(frmImport& window) {
        // The read runs inside these calls, together with the steps of a scripted pump. When Open
        // returns it has ended, failed or been cancelled, so the tests look at the grid straight
        // away.
        window.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Two rows stand in it from the start, which is why a cancelled import is checked against
    // Rows() == 2.
    MarkingEditorRules::EditGrid grid;
    // Message boxes are recorded here and do not wait for an answer. The record grows through the
    // whole test, so tests that open several windows compare with the count before.
    Dialogs::ScriptedDialogs dialogs;
    fs::path folder;
};

TEST_F(frmImportTest, TheReadStartsOnShowAndDoneHandsTheCopiedRowsOver) {
    // FC and DF are the single bytes for ü and ß. The literal is broken before "e" because a hex
    // escape takes in every hex digit that follows, and "\xDFe" would be one escape.
    const std::string file = Write("tags.txt", "a\tb\r\nGr\xFC\xDF"
                                               "e\tc\r\n");
    frmImport window(grid);
    window.ImportFile(file);
    EXPECT_TRUE(window.windowTitle().endsWith(QString::fromStdString(" " + file)));
    EXPECT_EQ(Rows(window, "fgdRawData"), 1) << "nothing is read before the window shows";
    Open(window);
    EXPECT_EQ(Rows(window, "fgdRawData"), 2);
    EXPECT_EQ(Cell(window, "fgdRawData", 0, 0), "ab") << "without the tab ticked it is removed";
    EXPECT_EQ(Status(window), "");

    // One click on a separator box is enough: the file is read again before Click returns.
    Click(window, "chkTab");
    EXPECT_EQ(Cell(window, "fgdRawData", 1, 1), "c") << "read again, split at the tab";
    EXPECT_EQ(Cell(window, "fgdRawData", 1, 0), QString::fromUtf8("Gr\u00fc\u00dfe"));

    auto* target = Find<QTableView>(window, "fgdSelectedData");
    EXPECT_EQ(target->model()->headerData(1, Qt::Horizontal).toString(), "Line 2");
    // The two rows of two cells fill the two line columns exactly. The third row is the empty one
    // the target keeps below its texts.
    Click(window, "cmdCopyAll");
    EXPECT_EQ(Rows(window, "fgdSelectedData"), 3) << "two tags and the spare row";
    // The raw grid's first column, picked by the operator, into the second line only.
    auto* raw = Find<QTableView>(window, "fgdRawData");
    raw->setCurrentIndex(raw->model()->index(0, 0));
    raw->selectionModel()->select(QItemSelection(raw->model()->index(0, 0), raw->model()->index(1, 0)),
                                  QItemSelectionModel::ClearAndSelect);
    // A current cell in the second column makes that column alone the target of the next copy.
    target->setCurrentIndex(target->model()->index(0, 1));
    Click(window, "chkOverwrite");
    // The two cells selected in the raw grid replace "b" and "c" in the second column. The first
    // column keeps its "a".
    Click(window, "cmdCopySelection");
    EXPECT_EQ(Cell(window, "fgdSelectedData", 0, 0), "a");
    EXPECT_EQ(Cell(window, "fgdSelectedData", 1, 1), QString::fromUtf8("Gr\u00fc\u00dfe"));
    EXPECT_FALSE(target->currentIndex().isValid()) << "all line columns are the target again";

    // The picture is taken just when the variable names a file. The pending events are handled
    // first so that the window is grabbed as it stands after the copying.
    if (const char* path = std::getenv("NORVANE_SCREENSHOT")) {
        QCoreApplication::processEvents();
        window.grab().save(path);
    }
    Click(window, "cmdDone");
    EXPECT_FALSE(window.CancelImport());
    // Three rows are the heading row 0 and two tags. The target's spare row is not handed over.
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cell(1, 1), "a");
    EXPECT_EQ(grid.Cell(1, 2), "a");
    // The text is back in the single-byte form of the file, not in UTF-8.
    EXPECT_EQ(grid.Cell(2, 2), "Gr\xFC\xDF"
                               "e");
}

TEST_F(frmImportTest, CancelStopsTheReadAndKeepsItsRows) {
    frmImport window(grid);
    window.ImportFile(Write("many.txt", Lines(1000)));
    auto pump = std::make_unique<Pump::ScriptedPump>();
    // The reader of a text file takes one pump step for a row, so a cancel at step 500 leaves 500
    // of the 1000 rows, the last of them "t500".
    pump->EachStepTakes(50ms).At(500, [&] { Click(window, "cmdCancel"); });
    // The pump has to be in place before Open, because the first read runs in there.
    Pump::Install(std::move(pump));
    Open(window);
    EXPECT_EQ(Rows(window, "fgdRawData"), 500);
    EXPECT_EQ(Cell(window, "fgdRawData", 499, 0), "t500");
    EXPECT_EQ(Status(window), "Stopped.");
    EXPECT_TRUE(window.isVisible()) << "Cancel during a read only stops it";
    // With no read running, Escape closes the window as a cancelled import, and the editor's grid
    // keeps the two rows it began with.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(window.CancelImport());
    EXPECT_EQ(grid.Rows(), 2);
}

TEST_F(frmImportTest, DoneDuringAReadHandsOverOnceTheReaderReturned) {
    frmImport window(grid);
    window.ImportFile(Write("many.txt", Lines(1000)));
    // This first read runs without a script, so all 1000 cells are in the target grid before the
    // second read begins.
    Open(window);
    Click(window, "cmdCopyAll");
    auto pump = std::make_unique<Pump::ScriptedPump>();
    // The value -1 cannot come from the grid, so it would show that the step with the click was
    // not reached.
    int rowsWhenDone = -1;
    pump->EachStepTakes(50ms).At(10, [&] {
        // The click comes from inside the reader's own tenth step. It can only be noted there: the
        // rows are handed over and the window closes after the reader has returned.
        Click(window, "cmdDone");
        rowsWhenDone = grid.Rows();
    });
    Pump::Install(std::move(pump));
    // Ticking the comma box starts the second read, and Click returns when that read is over and
    // the noted Done has been carried out.
    Click(window, "chkComma");
    EXPECT_EQ(rowsWhenDone, 2) << "nothing handed over while the reader ran";
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.CancelImport());
    // The cells fill a row across before the next begins, t1 and t2 in row 1, so 1000 cells take
    // 500 rows below row 0 and t1000 ends in row 500, column 2.
    ASSERT_EQ(grid.Rows(), 501) << "1000 cells in two line columns";
    EXPECT_EQ(grid.Cell(500, 2), "t1000");
}

TEST_F(frmImportTest, AFileThatCannotBeReadIsNamedAndTheRowsStay) {
    const std::string file = Write("tags.txt", "x\n");
    frmImport window(grid);
    window.ImportFile(file);
    Open(window);
    ASSERT_EQ(Rows(window, "fgdRawData"), 1);
    // Fixed length 0 cannot cut a line.
    Click(window, "optFixedLen");
    EXPECT_TRUE(Find<QLineEdit>(window, "txtFixedLen")->hasFocus());
    EXPECT_FALSE(Find<QCheckBox>(window, "chkTab")->isEnabled());
    QTest::keyClicks(Find<QLineEdit>(window, "txtFixedLen"), "0a");
    EXPECT_EQ(Find<QLineEdit>(window, "txtFixedLen")->text(), "0") << "digits only";
    QTest::keyClick(Find<QLineEdit>(window, "txtFixedLen"), Qt::Key_Return);
    ASSERT_EQ(dialogs.messageBox->Asked().size(), 1u);
    EXPECT_EQ(dialogs.messageBox->Asked()[0].text,
              "Cannot read " + file + ". The field length is empty, 0 or too large.");
    EXPECT_EQ(Rows(window, "fgdRawData"), 1) << "the rows read before stay";
    EXPECT_TRUE(window.isVisible()) << "Enter in the box reads, it does not close the window";

    // Going back to the separators reads the file again. It is gone by now, so a second box shows
    // that this read was tried.
    fs::remove(file);
    Click(window, "optSeparators");
    EXPECT_EQ(dialogs.messageBox->Asked().size(), 2u);
}

TEST_F(frmImportTest, DocumentsAreReadWithoutTheClipboard) {
    // Put there beforehand so that a reader going through the clipboard would be noticed by the
    // changed text.
    QApplication::clipboard()->setText("operator's text");
    const fs::path file = folder / "tags.docx";
    DocxFixture::WriteDocx(file, DocxFixture::Paragraph("A1") + DocxFixture::Paragraph("A2"));
    frmImport window(grid);
    window.ImportFile(file.string());
    // The window is not shown yet, so isVisible would be false for each of its parts. isVisibleTo
    // tells whether the frame will show along with the window. A document gets the separators, as
    // its paragraphs are split like lines of text.
    EXPECT_TRUE(Find<QWidget>(window, "fraSeparators")->isVisibleTo(&window));
    EXPECT_FALSE(Find<QWidget>(window, "fraSheetsAndTables")->isVisibleTo(&window));
    Open(window);
    EXPECT_EQ(Rows(window, "fgdRawData"), 2);
    EXPECT_EQ(Cell(window, "fgdRawData", 1, 0), "A2");
    EXPECT_EQ(QApplication::clipboard()->text(), "operator's text");
}

TEST_F(frmImportTest, RunFillsTheEditorsGridOrIsCancelled) {
    const std::string file = Write("tags.txt", "r1\nr2\n");
    // Run does not return while its window is open, so the clicks must come from a timer that
    // fires in the window's own event loop.
    QTimer driver;
    driver.setInterval(10);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // Until the window is up there is no modal widget of this type, and until the read is done
        // the raw grid has fewer than the file's two rows. Such ticks do nothing and the next one
        // tries again.
        auto* window = dynamic_cast<frmImport*>(QApplication::activeModalWidget());
        if (window == nullptr || Rows(*window, "fgdRawData") < 2)
            return;
        Click(*window, "cmdCopyAll");
        Click(*window, "cmdDone");
    });
    driver.start();
    // Run answers whether the import was cancelled, so false means that Done was clicked.
    EXPECT_FALSE(frmImport::Run(file, grid));
    driver.stop();
    // Both texts fit into one tag of two lines, so one row is added below row 0, with "r2" in its
    // second line column.
    ASSERT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cell(1, 2), "r2");

    // A workbook that is not there: the window opens, names the file and is cancelled.
    QTimer canceller;
    canceller.setInterval(10);
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        // Waits for the message as well as for the window, so that the file is named before Cancel
        // closes the import.
        if (auto* window = dynamic_cast<frmImport*>(QApplication::activeModalWidget());
            window != nullptr && !dialogs.messageBox->Asked().empty())
            Click(*window, "cmdCancel");
    });
    canceller.start();
    EXPECT_TRUE(frmImport::Run((folder / "tags.xlsx").string(), grid));
    canceller.stop();
    ASSERT_EQ(dialogs.messageBox->Asked().size(), 1u);
    EXPECT_EQ(dialogs.messageBox->Asked()[0].text,
              "Cannot read " + (folder / "tags.xlsx").string() + ". Reason: No such file or directory.");
    // The rows of the first run are still there after the cancelled one.
    EXPECT_EQ(grid.Rows(), 2);
}

TEST_F(frmImportTest, AWorkbookListsItsSheetsAndADoubleClickReadsAnother) {
    const fs::path file = folder / "tags.xlsx";
    XlsxFixture::Write(file, XlsxFixture::TagsWorkbook());
    frmImport window(grid);
    window.ImportFile(file.string());
    auto* frame = Find<QGroupBox>(window, "fraSheetsAndTables");
    EXPECT_TRUE(frame->isVisibleTo(&window));
    EXPECT_EQ(frame->title(), "Worksheets");
    EXPECT_FALSE(Find<QWidget>(window, "fraSeparators")->isVisibleTo(&window));
    Open(window);
    auto* list = Find<QListWidget>(window, "lstSheetsAndTables");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(2)->text(), "Third");
    // The first sheet is read on opening without being picked.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(Rows(window, "fgdRawData"), 3);
    EXPECT_EQ(Cell(window, "fgdRawData", 0, 0), QString::fromUtf8("Gr\u00fc\u00dfe"))
        << "data from B3 in column 1";
    // A number is shown with the decimal sign of the system's locale, so the expected text depends
    // on the machine.
    EXPECT_EQ(Cell(window, "fgdRawData", 0, 2), QLocale::system().decimalPoint() == "," ? "7,25" : "7.25");
    // With the variable set the comma is demanded whatever the locale reports, so a run meant for
    // a comma locale cannot pass with a point.
    if (std::getenv("NORVANE_EXPECT_DECIMAL_COMMA") != nullptr) {
        EXPECT_EQ(Cell(window, "fgdRawData", 0, 2), "7,25");
    }
    EXPECT_EQ(Cell(window, "fgdRawData", 1, 0), "2023-03-15");
    EXPECT_EQ(Cell(window, "fgdRawData", 1, 2), "TRUE");
    if (const char* path = std::getenv("NORVANE_SCREENSHOT")) {
        QCoreApplication::processEvents();
        window.grab().save(path);
    }

    // visualItemRect answers in the coordinates of the viewport, so the mouse events go to the
    // viewport and not to the list itself.
    const QRect third = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(Cell(window, "fgdRawData", 0, 0), "third");
    EXPECT_EQ(Rows(window, "fgdRawData"), 1);
    EXPECT_EQ(list->count(), 3) << "the list is not filled again";
    EXPECT_EQ(list->currentRow(), 2);

    const QRect empty = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, empty.center());
    // Enter on the selected sheet reads it just as a double click does.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(Cell(window, "fgdRawData", 0, 0), "") << "an empty sheet leaves the grid empty";
    EXPECT_TRUE(dialogs.messageBox->Asked().empty());
}

TEST_F(frmImportTest, ADatabaseShowsItsTablesAndCancelLeavesTheReservedRowsEmpty) {
    JetFixture::Table tags{"Tags", {{"Number", JetFixture::ColumnType::Long}}, {}};
    // Row i holds the number i, so the cells tell how many rows were really read.
    for (int32_t i = 1; i <= 400; ++i)
        tags.rows.push_back({i});
    JetFixture::Table names{
        "Names", {{"Name", JetFixture::ColumnType::Text}}, {{std::string("n1")}, {std::nullopt}}};
    const fs::path file = folder / "tags.mdb";
    JetFixture::Write(file, {{tags, names}, {}});
    frmImport window(grid);
    window.ImportFile(file.string());
    auto* frame = Find<QGroupBox>(window, "fraSheetsAndTables");
    EXPECT_TRUE(frame->isVisibleTo(&window));
    EXPECT_EQ(frame->title(), "Tables");
    EXPECT_FALSE(Find<QWidget>(window, "fraSeparators")->isVisibleTo(&window));
    auto pump = std::make_unique<Pump::ScriptedPump>();
    pump->EachStepTakes(50ms).At(100, [&] { Click(window, "cmdCancel"); });
    Pump::Install(std::move(pump));
    Open(window);
    auto* list = Find<QListWidget>(window, "lstSheetsAndTables");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), "Names");
    EXPECT_EQ(Status(window), "Stopped.");
    // The number of rows is known before they are read, and the grid gets them all at once. The
    // row count therefore says nothing about how far the read came, which is why the cells are
    // counted below.
    EXPECT_EQ(Rows(window, "fgdRawData"), 400) << "the reserved rows stay";
    // One row a step, after the steps while the database was opened.
    int read = 0;
    // Counts from the top while a cell holds its own row number, and stops at the first cell that
    // was not filled.
    while (read < 400 && Cell(window, "fgdRawData", read, 0) == QString::number(read + 1))
        ++read;
    // The steps taken while the database opens are part of the 100, and their number is not fixed.
    // So the rows read lie between 1 and 99 and no exact count is expected.
    EXPECT_GT(read, 0);
    EXPECT_LT(read, 100);
    EXPECT_EQ(Cell(window, "fgdRawData", read, 0), "");
    // The second table is read without a script, to show that a cancelled read does not hinder the
    // next.
    Pump::Install(nullptr);

    list->setCurrentRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(Rows(window, "fgdRawData"), 2);
    EXPECT_EQ(Cell(window, "fgdRawData", 0, 0), "n1");
    EXPECT_EQ(Cell(window, "fgdRawData", 1, 0), "") << "a Null is an empty cell";
    EXPECT_EQ(Status(window), "");
}

TEST_F(frmImportTest, CancelWhileTheDatabaseIsOpenedStopsItsReader) {
    JetFixture::Table tags{"Tags", {{"Number", JetFixture::ColumnType::Long}}, {{int32_t{1}}}};
    const fs::path file = folder / "tags.mdb";
    JetFixture::Write(file, {{tags}, {}});
    frmImport window(grid);
    window.ImportFile(file.string());
    auto pump = std::make_unique<Pump::ScriptedPump>();
    // The first step falls into the opening of the database, before the names of its tables are
    // known, so the list stays empty too.
    pump->EachStepTakes(50ms).At(1, [&] { Click(window, "cmdCancel"); });
    Pump::Install(std::move(pump));
    Open(window);
    EXPECT_EQ(Status(window), "Stopped.");
    EXPECT_EQ(Find<QListWidget>(window, "lstSheetsAndTables")->count(), 0) << "the reader never answered";
    EXPECT_EQ(Cell(window, "fgdRawData", 0, 0), "") << "no row read";
    EXPECT_TRUE(dialogs.messageBox->Asked().empty());
    EXPECT_TRUE(window.isVisible());
}

// Whatever its ending, a file that is no regular file is refused at its one opening, at once, and the
// box says why in the words of the opening.
TEST_F(frmImportTest, AFileThatIsNoRegularFileIsNamedWithItsReasonAtOnce) {
    // The ending picks the reader, so the four kinds are tried with nine endings. All 36 reads
    // must give the same answer for the same kind.
    for (const char* ending : {".txt", ".csv", ".doc", ".docx", ".xlsx", ".xls", ".mdb", ".wscx", ".nvp"}) {
        const struct Kind {
            const char* what;
            // Empty for the FIFO, which a FifoFile object makes instead and keeps for the length
            // of the read. For the missing file it is set but does nothing, so the two cases stay
            // apart.
            std::function<void(const fs::path&)> make;
            std::string reason;
        } kinds[] = {
            {"a FIFO", {}, "it is not a regular file"},
            {"a device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
             "it is not a regular file"},
            {"a folder", [](const fs::path& file) { fs::create_directory(file); },
             "it is a folder, not a regular file"},
            {"a missing file", [](const fs::path&) {}, "No such file or directory"},
        };
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(kind.what) + " ending in " + ending);
            const fs::path file = folder / (std::string("tags") + ending);
            std::optional<TestSupport::FifoFile> fifo;
            if (kind.make)
                kind.make(file);
            else
                fifo.emplace(file);
            frmImport window(grid);
            window.ImportFile(file.string());
            // The boxes of the earlier rounds are still recorded, so one more than before is
            // expected.
            const std::size_t before = dialogs.messageBox->Asked().size();
            const auto start = std::chrono::steady_clock::now();
            Open(window);
            // Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end. A
            // reader that simply opened and read them would not come back within this second.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
            ASSERT_EQ(dialogs.messageBox->Asked().size(), before + 1);
            EXPECT_EQ(dialogs.messageBox->Asked().back().text,
                      "Cannot read " + file.string() + ". Reason: " + kind.reason + ".");
            // The FIFO is given up before the path is removed, so the next kind can use the same
            // name. For the device, remove takes away the link and not its target, and for the
            // missing file it finds nothing and does not throw.
            fifo.reset();
            fs::remove(file);
        }
    }
}

// A document swapped for a FIFO after its check, while the converter starts (a stand-in for catdoc
// does the swap, then reads as catdoc does: the file named last among its arguments, else its
// standard input): the converter reads the file that was checked, at once, and never the FIFO.
TEST_F(frmImportTest, TheConverterReadsTheDocumentThatWasCheckedNotOneSwappedInAfter) {
    const fs::path bin = folder / "bin";
    fs::create_directories(bin);
    // The script first moves the FIFO over the document. With more than four arguments it takes
    // the last as the file: for five, the eval runs cat on "${5}". Otherwise it passes on its
    // standard input.
    std::ofstream(bin / "catdoc") << "#!/bin/sh\n"
                                     "mv -f \"$NORVANE_SWAP\" \"$NORVANE_DOCUMENT\"\n"
                                     "if [ $# -gt 4 ]; then eval \"exec cat -- \\\"\\${$#}\\\"\"; fi\n"
                                     "exec cat\n";
    // The search through PATH passes over a file that may not be executed, and an installed catdoc
    // would be run instead.
    fs::permissions(bin / "catdoc", fs::perms::owner_all);
    const std::string document = Write("tags.doc", "{\\rtf1 checked}");
    // The FIFO lies in the document's folder, so mv is a plain rename that puts it in the
    // document's place in one go.
    ASSERT_EQ(::mkfifo((folder / "swap").c_str(), 0600), 0);
    const std::string path = std::getenv("PATH");
    // The folder is put in front of the old path, not in its stead, because the script still needs
    // mv and cat. The converter inherits this and the two variables below from the test.
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    setenv("NORVANE_SWAP", (folder / "swap").c_str(), 1);
    setenv("NORVANE_DOCUMENT", document.c_str(), 1);
    frmImport window(grid);
    window.ImportFile(document);
    // Cancel after 3 s lets a converter go that waits for the FIFO's writer.
    auto pump = std::make_unique<Pump::ScriptedPump>();
    pump->EachStepTakes(50ms).At(60, [&] { Click(window, "cmdCancel"); });
    Pump::Install(std::move(pump));
    const auto start = std::chrono::steady_clock::now();
    Open(window);
    const auto took = std::chrono::steady_clock::now() - start;
    // Restored before the first check, so that a failing assertion does not leave later tests with
    // a path into a folder that TearDown removes.
    setenv("PATH", path.c_str(), 1);
    unsetenv("NORVANE_SWAP");
    unsetenv("NORVANE_DOCUMENT");
    EXPECT_LT(took, 1s);
    // Without the swap the test would pass and prove nothing, so it is checked that a FIFO now
    // stands under the document's name.
    EXPECT_TRUE(fs::is_fifo(document)) << "the swap happened";
    EXPECT_TRUE(dialogs.messageBox->Asked().empty());
    EXPECT_EQ(Status(window), "");
    ASSERT_EQ(Rows(window, "fgdRawData"), 1);
    // The script hands the bytes on unchanged, so the RTF marks appear in the cell. They show that
    // the text came from the checked file through the converter.
    EXPECT_EQ(Cell(window, "fgdRawData", 0, 0), "{\\rtf1 checked}");
}

// A field longer than the longest marking line is cut to it where every reader hands its rows on, and
// the box names the file and the first cell cut.
TEST_F(frmImportTest, AFieldLongerThanAMarkingLineIsCutInEveryFormatAndTheFirstIsNamed) {
    // Far above the 1024 characters a line may have, so a reader that hands on the whole text is
    // noticed.
    const std::string line(70'000, 'L');
    const auto workbook = [&] {
        XlsxFixture::Workbook book;
        book.sheets = {{"Tags", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c></row>"
                                "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>" +
                                    line + "</t></is></c></row>"}};
        XlsxFixture::Write(folder / "long.xlsx", book);
        return (folder / "long.xlsx").string();
    };
    const auto document = [&] {
        DocxFixture::WriteDocx(folder / "long.docx",
                               DocxFixture::Paragraph("a") + DocxFixture::Paragraph(line));
        return (folder / "long.docx").string();
    };
    const struct Case {
        const char* name;
        std::function<std::string()> file;
        // The place the box must name, counted from 1. The CSV file and the workbook hold the long
        // text in their second column, so for them the column is checked with a value other than
        // 1.
        int row;
        int column;
    } cases[] = {
        {"a text file", [&] { return Write("long.txt", "a\r\n" + line + "\r\n"); }, 2, 1},
        {"a CSV file", [&] { return Write("long.csv", "a;b\r\nc;" + line + "\r\n"); }, 2, 2},
        {"a WSCX file",
         [&] {
             // Each TextContent block becomes a row, so the long string of the second block stands
             // in row 2.
             return Write("long.wscx",
                          "<TextContent>\n<String>a</String>\n</TextContent>\n<TextContent>\n<String>" +
                              line + "</String>\n</TextContent>\n");
         },
         2, 1},
        {"a .docx document", document, 2, 1},
        {"an RTF document read as .doc",
         [&] { return Write("long.doc", "{\\rtf1 a\\par " + line + "\\par}"); }, 2, 1},
        {"an .xlsx workbook", workbook, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is made when its turn comes and not when the table of cases is built.
        const std::string file = c.file();
        frmImport window(grid);
        window.ImportFile(file);
        const std::size_t before = dialogs.messageBox->Asked().size();
        Open(window);
        ASSERT_EQ(dialogs.messageBox->Asked().size(), before + 1);
        EXPECT_EQ(dialogs.messageBox->Asked().back().text, Cut(file, 1, c.row, c.column));
        EXPECT_EQ(Cell(window, "fgdRawData", 0, 0), "a");
        // What the editor's grid receives: the text cut, nothing longer.
        Click(window, "cmdCopyAll");
        Click(window, "cmdDone");
        std::size_t longest = 0;
        for (int32_t row = 1; row < grid.Rows(); ++row)
            for (int32_t column = 1; column < MarkingEditorRules::GridColumns; ++column)
                longest = std::max(longest, grid.Cell(row, column).size());
        // Equality checks both sides: a greater length would mean a text that was not cut, a
        // smaller one a text that was cut too short or lost on the way.
        EXPECT_EQ(longest, MaxMarkingTextLength);
    }
}

// Characters the marking font's code page lacks are left out where every reader decodes, and the box
// says how many and where the first stood: the cell where the reader splits before it decodes, the row
// where it decodes whole lines.
TEST_F(frmImportTest, CharactersTheCodePageLacksAreLeftOutInEveryFormatAndTheFirstIsNamed) {
    // A, an emoji, B, a Chinese character, C and the euro sign. Code page 1252 has the euro but
    // not the other two, so "ABC€" remains and the count is 2: characters are counted, not the
    // four and three bytes they take. The literal is broken before B and C, which are hex digits
    // too.
    const std::string lacking = "A\xF0\x9F\x98\x80"
                                "B\xE6\xBC\xA2"
                                "C\xE2\x82\xAC";
    const auto workbook = [&] {
        XlsxFixture::Workbook book;
        book.sheets = {{"Tags", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a</t></is></c></row>"
                                "<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>" +
                                    lacking + "</t></is></c></row>"}};
        XlsxFixture::Write(folder / "lacking.xlsx", book);
        return (folder / "lacking.xlsx").string();
    };
    const struct Case {
        const char* name;
        std::function<std::string()> file;
        // The end of the message. A text file and a document are decoded by whole lines and can
        // name just the row, while a CSV file and a workbook know the column as well.
        std::string place;
        int column; // of the text in the raw grid
    } cases[] = {
        {"a text file", [&] { return Write("lacking.txt", "a\r\n" + lacking + "\r\n"); }, "row 2.", 1},
        {"a CSV file", [&] { return Write("lacking.csv", "a;b\r\nc;" + lacking + "\r\n"); },
         "row 2, column 2.", 2},
        {"a .docx document",
         [&] {
             DocxFixture::WriteDocx(folder / "lacking.docx",
                                    DocxFixture::Paragraph("a") + DocxFixture::Paragraph(lacking));
             return (folder / "lacking.docx").string();
         },
         "row 2.", 1},
        {"an .xlsx workbook", workbook, "row 2, column 2.", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = c.file();
        frmImport window(grid);
        window.ImportFile(file);
        const std::size_t before = dialogs.messageBox->Asked().size();
        Open(window);
        ASSERT_EQ(dialogs.messageBox->Asked().size(), before + 1);
        EXPECT_EQ(dialogs.messageBox->Asked().back().text,
                  "The file " + file +
                      " holds characters that the code page of the marking font does not have. They were "
                      "left out: 2 characters. The first stands in " +
                      c.place);
        // Cell counts from 0, so index 1 is the second row and the column is reduced by one.
        EXPECT_EQ(Cell(window, "fgdRawData", 1, c.column - 1), "ABC\u20AC");
    }
}

// A workbook written by a script holds its formulas without their values: each such cell stays in its
// place in the grid, empty (rows and columns do not shift), and the box names the workbook, how many
// there are and the first by its reference in the sheet.
TEST_F(frmImportTest, FormulasWithoutTheirValuesKeepTheirPlacesAndAreCounted) {
    const auto inlineText = [](const std::string& reference, const std::string& text) {
        return "<c r=\"" + reference + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
    };
    // The value element is there but empty, which is how a formula without a computed result is
    // stored in these sheets.
    const auto formula = [](const std::string& reference, const std::string& text) {
        return "<c r=\"" + reference + "\"><f>" + text + "</f><v></v></c>";
    };
    // Broken before "f", a hex digit that would otherwise be drawn into the escape before it.
    const std::string lufter = "L\xC3\xBC"
                               "fter";
    const struct Case {
        const char* name;
        std::string sheet;
        // Indexes count from the top left of the sheet's used range, while the box names the cell
        // by its place in the sheet. In the last case B3 is the first cell of the grid, so the
        // empty formulas still hold open its first column.
        std::vector<std::vector<std::string>> grid; // the raw grid's rows
        int count;
        const char* first;
    } cases[] = {
        {"formulas after the first cell",
         "<row r=\"1\">" + inlineText("A1", "Klemme") + formula("B1", "\"K\"&amp;ROW()*10") +
             "</row><row r=\"2\">" + formula("A2", "1+2") + formula("B2", "A1&amp;\" \xC3\x9C\"") + "</row>",
         {{"Klemme", ""}, {"", ""}},
         3,
         "B1"},
        {"a formula between plain cells",
         "<row r=\"1\">" + inlineText("A1", "Klemme") + inlineText("B1", "K10") + "</row><row r=\"2\">" +
             inlineText("A2", lufter) + formula("B2", "\"" + lufter + " \"&amp;ROW()") +
             inlineText("C2", "X") + "</row>",
         {{"Klemme", "K10", ""}, {lufter, "", "X"}},
         1,
         "B2"},
        {"formulas in the first row and column of the range",
         "<row r=\"3\">" + formula("B3", "ROW()") + inlineText("C3", "Klemme") + "</row><row r=\"4\">" +
             formula("B4", "ROW()") + inlineText("C4", lufter) + "</row>",
         {{"", "Klemme"}, {"", lufter}},
         2,
         "B3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XlsxFixture::Workbook book;
        book.sheets = {{"Tags", c.sheet}};
        const std::string file = (folder / "script.xlsx").string();
        XlsxFixture::Write(file, book);
        frmImport window(grid);
        window.ImportFile(file);
        const std::size_t before = dialogs.messageBox->Asked().size();
        Open(window);
        ASSERT_EQ(dialogs.messageBox->Asked().size(), before + 1);
        EXPECT_EQ(dialogs.messageBox->Asked().back().text,
                  "The workbook " + file +
                      " was saved without the values of some of its formulas: their cells are read as empty. "
                      "Formulas without a computed value: " +
                      std::to_string(c.count) + ", the first in " + c.first +
                      ": open the workbook in a spreadsheet program and save it again.");
        // Compares the cells the formulas left empty along with the filled ones. A shift would
        // show as a text in the wrong place, and the row count below rules out rows added at the
        // end.
        for (size_t row = 0; row < c.grid.size(); ++row)
            for (size_t column = 0; column < c.grid[row].size(); ++column)
                EXPECT_EQ(Cell(window, "fgdRawData", static_cast<int>(row), static_cast<int>(column)),
                          QString::fromStdString(c.grid[row][column]))
                    << row << ", " << column;
        EXPECT_EQ(Rows(window, "fgdRawData"), static_cast<int>(c.grid.size()));
    }
}

TEST_F(frmImportTest, ADatabaseThatIsNoneIsNamed) {
    // Plain text under a database ending. The content decides, and the list of tables stays empty.
    const std::string file = Write("tags.mdb", "Name;Value\r\n");
    frmImport window(grid);
    window.ImportFile(file);
    Open(window);
    ASSERT_EQ(dialogs.messageBox->Asked().size(), 1u);
    EXPECT_EQ(dialogs.messageBox->Asked()[0].text,
              "Cannot read " + file + ". It is not a file of the kind its ending names.");
    EXPECT_EQ(Find<QListWidget>(window, "lstSheetsAndTables")->count(), 0);
}

TEST_F(frmImportTest, CancelStopsAWorkbookRead) {
    XlsxFixture::Workbook book;
    std::string rows;
    // The cells carry no reference of their own, so their place follows from their order in the
    // row.
    for (int row = 1; row <= 1000; ++row)
        rows += "<row r=\"" + std::to_string(row) + "\"><c t=\"inlineStr\"><is><t>t" + std::to_string(row) +
                "</t></is></c></row>";
    book.sheets = {{"Long", rows}};
    const fs::path file = folder / "long.xlsx";
    XlsxFixture::Write(file, book);
    frmImport window(grid);
    window.ImportFile(file.string());
    auto pump = std::make_unique<Pump::ScriptedPump>();
    // As with text files, one step goes by for a row, so the 300th leaves 300 rows in the grid.
    pump->EachStepTakes(50ms).At(300, [&] { Click(window, "cmdCancel"); });
    Pump::Install(std::move(pump));
    Open(window);
    EXPECT_EQ(Rows(window, "fgdRawData"), 300);
    EXPECT_EQ(Status(window), "Stopped.");
    EXPECT_TRUE(window.isVisible());

    // Cancel while a large sheet is parsed, before its first row: the read ends at once.
    XlsxFixture::Write(folder / "tiny.xlsx", XlsxFixture::TinyCells(17200, 256));
    frmImport parsing(grid);
    parsing.ImportFile((folder / "tiny.xlsx").string());
    auto early = std::make_unique<Pump::ScriptedPump>();
    early->EachStepTakes(50ms).At(1, [&] { Click(parsing, "cmdCancel"); });
    // Takes the place of the pump scripted for the first window, whose step would click Cancel
    // there.
    Pump::Install(std::move(early));
    const auto start = std::chrono::steady_clock::now();
    Open(parsing);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1);
    EXPECT_EQ(Status(parsing), "Stopped.");
    EXPECT_TRUE(dialogs.messageBox->Asked().empty());
    QTest::keyClick(&parsing, Qt::Key_Escape);
    EXPECT_FALSE(parsing.isVisible());
}

TEST_F(frmImportTest, HostileFilesSayWhatEndedTheirReadAndLeaveTheWindowUsable) {
    // Like the helper Lines, but with CR LF at the line ends and written straight to a file.
    const auto withLines = [&](const std::string& name, int count) {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += "t" + std::to_string(i) + "\r\n";
        return Write(name, text);
    };
    const auto workbook = [&](const std::string& name, const XlsxFixture::Workbook& book) {
        XlsxFixture::Write(folder / name, book);
        return (folder / name).string();
    };
    const auto garbageDatabase = [&] {
        // Its header and catalogue definition stand, the pages of the catalogue's rows are zeros.
        JetFixture::Write(folder / "whole.mdb", {{{"Tags", {{"A", JetFixture::ColumnType::Text}}, {}}}, {}});
        std::ifstream in(folder / "whole.mdb", std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The first three pages of 4096 bytes are kept, 12288 bytes in all, and the rest is zeroed
        // at the same length, so the size of the file gives nothing away.
        return Write("garbage.mdb", whole.substr(0, 3 * 4096) + std::string(whole.size() - 3 * 4096, '\0'));
    };
    const auto sparse = [&](const std::string& name, std::uintmax_t size) {
        Write(name, "a;b\r\n");
        // Growing a file this way fills it with zeros that need hardly any room on file systems
        // with holes, so 100 MB cost little time to make.
        fs::resize_file(folder / name, size);
        return (folder / name).string();
    };
    const auto notText = [](const std::string& file) {
        return "The file " + file +
               " holds NUL bytes or mostly control characters: it is most likely not a text file. Its rows "
               "are "
               "shown as they were read.";
    };
    const auto partly = [](const std::string& file, int rows, const std::string& bound) {
        return "Only a part of the file " + file + " was read. Rows read: " + std::to_string(rows) + ". " +
               bound;
    };
    // 64 MiB are 67,108,864. The row counts expected below follow from dividing this by the text
    // in one row.
    const std::string textBound = "The import takes at most 64 MiB of text from a sheet or table.";
    const struct Case {
        const char* name;
        std::function<std::string()> file;
        std::function<std::string(const std::string& file)> message; // "" for none
        int rows;                                                    // of the raw grid afterwards
    } cases[] = {
        {"a garbage database without a readable table", garbageDatabase,
         [](const std::string& file) {
             return "Cannot read " + file +
                    ". Its contents break the rules of its format, or it holds no sheet or table.";
         },
         1},
        {"a 100 MB CSV", [&] { return sparse("big.csv", 100'000'000); },
         [](const std::string& file) {
             return "Cannot read " + file +
                    ". Reason: it holds 100000000 bytes, more than the program reads " + "(67108864).";
         },
         1},
        {"a CSV of 150000 rows", [&] { return withLines("long.csv", 150'000); },
         [&](const std::string& file) {
             return partly(file, 100'000, "The import takes no more than 100000 rows.");
         },
         100'000},
        {"a text of 150000 rows", [&] { return withLines("long.txt", 150'000); },
         [&](const std::string& file) {
             return partly(file, 100'000, "The import takes no more than 100000 rows.");
         },
         100'000},
        {"a text file holding NUL bytes", [&] { return Write("nul.txt", std::string("a\0b\r\nc\r\n", 7)); },
         notText, 2},
        {"a file of mostly control characters",
         [&] {
             // The literal is broken before "ab", both hex digits, so that they stay two ordinary
             // characters after the six control characters.
             return Write("controls.dat", "\x01\x02\x03\x04\x05\x06"
                                          "ab");
         },
         notText, 1},
        {"a good text file", [&] { return withLines("good.txt", 3); },
         [](const std::string&) { return std::string(); }, 3},
        {"a 1 MiB shared string in 2000 cells",
         [&] {
             // A cell holds 1 MiB of text, so 64 rows reach the bound exactly and the 65th would
             // pass it. The text is counted before it is cut to 1024 characters, otherwise all
             // 2000 rows would fit. Both facts go into one box, the partial read first.
             return workbook("mib.xlsx",
                             XlsxFixture::RepeatedSharedString(std::string(1 << 20, 'y'), 2000, 1));
         },
         [&](const std::string& file) { return partly(file, 64, textBound) + " " + Cut(file, 64, 1, 1); },
         64},
        {"a 60 MB shared string in one cell",
         [&] {
             // 60,000,000 characters are below the bound of 67,108,864, so the cell is read in
             // full and the cut is all there is to report.
             return workbook("huge.xlsx",
                             XlsxFixture::RepeatedSharedString(std::string(60'000'000, 'z'), 1, 1));
         },
         [&](const std::string& file) { return Cut(file, 1, 1, 1); }, 1},
        {"a first row of more text than a sheet gives",
         [&] {
             // One row holds 256 times 300,000, or 76,800,000 characters, more than the bound. A
             // row is handed on whole or not at all, so the grid has no row, and no cut is
             // reported.
             return workbook("wide.xlsx",
                             XlsxFixture::RepeatedSharedString(std::string(300'000, 'w'), 2, 256));
         },
         [&](const std::string& file) { return partly(file, 0, textBound); }, 0},
        {"a 500-character shared string in 3.2 million cells",
         [&] {
             // One row holds 256 times 500, or 128,000 characters. The bound divided by this is
             // 524.3, so 524 whole rows fit.
             return workbook("shared.xlsx",
                             XlsxFixture::RepeatedSharedString(std::string(500, 'x'), 12400, 256));
         },
         [&](const std::string& file) { return partly(file, 524, textBound); }, 524},
        {"4.4 million tiny cells", [&] { return workbook("tiny.xlsx", XlsxFixture::TinyCells(17200, 256)); },
         [&](const std::string& file) {
             // 2,000,000 cells are 7812.5 rows of 256. The integer division drops the half, since
             // a row is not split.
             return partly(file, 2'000'000 / 256,
                           "The import takes at most 2000000 cells from a sheet or table.");
         },
         2'000'000 / 256},
        {"40 sheets of 1024 cells of one 16000-character string",
         [&] { return ManySheetsXls(folder / "sheets.xls", 40, 1024, 16000); },
         [](const std::string& file) { return Cut(file, 1024, 1, 1); }, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = c.file();
        const size_t boxes = dialogs.messageBox->Asked().size();
        frmImport window(grid);
        window.ImportFile(file);
        // The time is the processor's the read takes: a machine busy with other work stretches the clock's.
        double peakMiB = 0;
        // The inner helper measures the memory and the outer one the processor time of the same
        // Open. The peak leaves the lambda through the variable, because the outer call returns
        // the seconds.
        const double seconds =
            TestSupport::CpuSecondsOf([&] { peakMiB = TestSupport::PeakGrowthMiB([&] { Open(window); }); });
        EXPECT_LT(seconds, 10);
        // The 2000 cells of 1 MiB would take about 2000 MiB if each got its own copy of the shared
        // string, so this bound also catches a reader that spreads the texts out before it counts
        // them.
        EXPECT_LT(peakMiB, 300) << "the rows in the grid included";
        const std::string message = c.message(file);
        // An empty message stands for a file that is read without any box.
        ASSERT_EQ(dialogs.messageBox->Asked().size(), boxes + (message.empty() ? 0 : 1))
            << dialogs.messageBox->Asked().back().text;
        if (!message.empty()) {
            EXPECT_EQ(dialogs.messageBox->Asked().back().text, message);
        }
        EXPECT_EQ(Rows(window, "fgdRawData"), c.rows);
        EXPECT_EQ(Status(window), "") << "no longer reading";
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible()) << "Escape closes the window";
        // Removed at once so that the large files do not pile up on the disk until TearDown.
        fs::remove(file);
    }
}

} // namespace
