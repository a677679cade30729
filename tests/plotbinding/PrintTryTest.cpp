// Printing on the try without devices, as a new operator meets it: the program's own start-up on the
// folder scripts/simulated-setup lays out, a new project of a printer device type with an element of
// the shipped catalogue, texts typed in the marking editor, File > Print/plot and OK in the print
// dialog. Every printer device type prints on "Simulated PDF printer" without being pointed at it,
// and the pages of an endless label are as wide as its tag, to a hundredth of a millimetre.

#include "data/DataState.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "data/UserLabelRows.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/ProjectLifecycle.h"
#include "platform/printer/Printers.h"
#include "shell/Messages.h"
#include "shellwidgets/StatusLine.h"
#include "tests/catalogue/ChooseInCatalogue.h"
#include "tests/platform/printer/PdfProbe.h"
#include "tests/platform/spool/SpoolTestSupport.h"
#include "tests/plotbinding/SimulatedTry.h"
#include "tests/support/WhenModalOpens.h"
#include "tests/support/WindowWatch.h"
#include "view/VisuNavigation.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <cups/cups.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <regex>

namespace {

using SimulatedTryTesting::ReadFile;
using SimulatedTryTesting::SimulatedTry;
namespace fs = std::filesystem;

constexpr double kMillimetresPerTwip = 25.4 / 1440;

struct CatalogueElement {
    const char* deviceType;
    std::vector<std::string> path;
    const char* element;
};

void PrintTo(const CatalogueElement& element, std::ostream* out) {
    *out << element.deviceType << " / " << element.element;
}

// What the print dialog showed and what came of OK.
struct Printed {
    std::string caption;
    bool okEnabled = false;
    bool openAfterOk = false;
    std::string status;             // the status line once OK has returned
    std::vector<std::string> boxes; // the message boxes asked from the command on
    fs::path job;                   // the PDF filed, empty when none
};

class PrintTryTest : public SimulatedTry {
protected:
    // A new project of the element's device type, the element chosen in the catalogue.
    static void NewProject(const CatalogueElement& element) {
        ResetProjectState();
        DeviceState.ChosenDeviceType = element.deviceType;
        const std::unique_ptr<QTimer> catalogue(TestSupport::WhenModalOpens(
            "frmElements",
            [&element](QDialog& dialog) {
                TestSupport::ChooseInCatalogue(dialog, element.path, element.element);
            },
            true));
        project::NewProject(false);
        ASSERT_EQ(Projects.size(), 1u) << testing::PrintToString(BoxTexts());
        ASSERT_EQ(CurrentProjectRecord().DeviceType, element.deviceType);
        ASSERT_EQ(CurrentBasePlateRecord().Segments.at(0).ElementName, element.element);
    }

    // The marking editor: with no numbers the text into the first tag; else, every tag highlighted,
    // a series prefix<first>..prefix<last> run on the series tab (Apply fills the grid) and applied
    // to them.
    static void TypeTexts(const std::string& prefix, int first = 0, int last = 0) {
        ChooseFirstTag();
        if (first != 0) {
            window->findChild<QAction*>("mnuHighlightAll")->trigger();
            QApplication::processEvents();
        }
        window->findChild<QAction*>("mnuNewMarking")->trigger();
        QApplication::processEvents();
        // The editor closes itself on the last Apply and may be gone by the time it is looked at.
        QPointer<QDialog> editor = TestSupport::ShownWindow(*window, "frmMarking");
        ASSERT_FALSE(editor.isNull()) << testing::PrintToString(BoxTexts());
        QApplication::setActiveWindow(editor);
        auto* apply = editor->findChild<QPushButton*>("cmdApply");
        if (first == 0) {
            QTest::keyClicks(editor->findChild<QLineEdit*>("txtSingle0"), QString::fromStdString(prefix));
        } else {
            editor->findChild<QCheckBox*>("chkSeries0")->click();
            QTest::keyClicks(editor->findChild<QLineEdit*>("txtPrefix"), QString::fromStdString(prefix));
            QTest::keyClicks(editor->findChild<QLineEdit*>("txtFrom1"), QString::number(first));
            QTest::keyClicks(editor->findChild<QLineEdit*>("txtTo1"), QString::number(last));
            QTest::mouseClick(apply, Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_TRUE(editor->isVisible())
                << "the series fills the grid: " << testing::PrintToString(BoxTexts());
        }
        QTest::mouseClick(apply, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(editor.isNull() || !editor->isVisible()) << testing::PrintToString(BoxTexts());
        QApplication::setActiveWindow(window);
    }

    // In the printer settings that Printer... opens over the print dialog: the printer chosen on the
    // tab of the project's device type, Apply and Close.
    static void ChoosePrinter(QDialog& print, const std::string& printer) {
        bool chosen = false;
        const std::unique_ptr<QTimer> settings(TestSupport::WhenModalOpens(
            "frmPrinterSettings",
            [&](QDialog& dialog) {
                QWidget* tab = dialog.findChild<QTabWidget*>("sstDevices")->currentWidget();
                auto* list = tab->findChild<QListWidget*>();
                const QList<QListWidgetItem*> found =
                    list->findItems(QString::fromStdString(printer), Qt::MatchExactly);
                if (found.size() != 1)
                    return;
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(found[0]).center());
                QTest::mouseClick(tab->findChildren<QPushButton*>(QRegularExpression("^cmdApply")).value(0),
                                  Qt::LeftButton);
                QTest::mouseClick(dialog.findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
                chosen = true;
            },
            true));
        QTest::mouseClick(print.findChild<QPushButton*>("cmdPrinter"), Qt::LeftButton);
        EXPECT_TRUE(chosen) << printer << " was not listed";
    }

    // File > Print/plot; in the print dialog the printer chosen with Printer... when one is given,
    // then OK when it can be pressed.
    static Printed PrintPlate(const std::string& printer = {}) {
        const std::size_t boxesBefore = BoxTexts().size();
        const std::string logBefore = ReadFile(PdfFolder() / "jobs.log");
        Printed printed;
        // The watch ends with this call, also when no dialog came.
        const QPointer<QTimer> watch =
            TestSupport::WhenModalOpens("frmPrintProject", [&printed, &printer](QDialog& dialog) {
                if (!printer.empty())
                    ChoosePrinter(dialog, printer);
                printed.caption = dialog.windowTitle().toStdString();
                auto* ok = dialog.findChild<QPushButton*>("cmdOK");
                printed.okEnabled = ok->isEnabled();
                if (printed.okEnabled)
                    QTest::mouseClick(ok, Qt::LeftButton);
                printed.openAfterOk = dialog.isVisible();
                printed.status = dialog.findChild<QStatusBar*>("sbrMessage")
                                     ->findChild<QLabel*>(StatusLine::TextName)
                                     ->text()
                                     .toStdString();
            });
        Print();
        delete watch.data();
        const std::vector<std::string> boxes = BoxTexts();
        printed.boxes.assign(boxes.begin() + static_cast<std::ptrdiff_t>(boxesBefore), boxes.end());
        // jobs.log gets a line "job-NNNN.pdf pages=..." for each document filed.
        const std::string log = ReadFile(PdfFolder() / "jobs.log");
        if (log.size() > logBefore.size())
            printed.job = PdfFolder() /
                          log.substr(logBefore.size(), log.find(' ', logBefore.size()) - logBefore.size());
        return printed;
    }

    // The marking editor of the first tag (with everyTag, of every tag highlighted): its import page
    // reads the file, Copy all and Done in the import window hand its rows to the editor, and Apply
    // writes them into the tags from the first on.
    static void ImportTexts(const fs::path& file, bool everyTag = false) {
        ChooseFirstTag();
        if (everyTag) {
            window->findChild<QAction*>("mnuHighlightAll")->trigger();
            QApplication::processEvents();
        }
        window->findChild<QAction*>("mnuNewMarking")->trigger();
        QApplication::processEvents();
        QPointer<QDialog> editor = TestSupport::ShownWindow(*window, "frmMarking");
        ASSERT_FALSE(editor.isNull()) << testing::PrintToString(BoxTexts());
        QApplication::setActiveWindow(editor);
        QTabBar* tabs = editor->findChild<QTabWidget*>("sstMarking")->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        dialogs->fileDialog->Then(file.string());
        // Copy all and Done once the window has read the file, as the operator waits for it.
        bool imported = false;
        QTimer atImport;
        atImport.setInterval(10);
        QObject::connect(&atImport, &QTimer::timeout, [&] {
            auto* import = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (import == nullptr || import->objectName() != "frmImport" ||
                !TestSupport::ShownWhole(*import) || import->cursor().shape() == Qt::WaitCursor)
                return;
            atImport.stop();
            QTest::mouseClick(import->findChild<QPushButton*>("cmdCopyAll"), Qt::LeftButton);
            QTest::mouseClick(import->findChild<QPushButton*>("cmdDone"), Qt::LeftButton);
            imported = true;
        });
        atImport.start();
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdImportFromFile"), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(imported) << "the import window did not open: " << testing::PrintToString(BoxTexts());
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdApply"), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(editor.isNull() || !editor->isVisible()) << testing::PrintToString(BoxTexts());
        QApplication::setActiveWindow(window);
    }

    // A double click on the marking of the first label of the first segment, where the view shows it.
    static void DoubleClickMarking(int32_t marking) {
        auto* main = qobject_cast<frmQuillenstrand*>(window);
        QWidget* client = main->ClientArea();
        const MarkingRecord& target = CurrentBasePlateRecord().Segments.at(0).Labels.at(0).Markings.at(
            static_cast<std::size_t>(marking));
        QPoint at;
        for (int y = 0; y < client->height() && at.isNull(); ++y)
            for (int x = 0; x < client->width() && at.isNull(); ++x)
                if (Visu::FindTagAtPoint(static_cast<float>(x - main->ViewLeft()),
                                         static_cast<float>(y - main->ViewTop())) &&
                    CurrentMarking == marking)
                    at = QPoint(x + 2, y + 2);
        ASSERT_FALSE(at.isNull()) << "marking " << marking << " at " << target.Left << "," << target.Top
                                  << " is not shown";
        QApplication::setActiveWindow(window);
        const auto send = [client, at](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(at), client->mapToGlobal(QPointF(at)), button, buttons, {});
            QApplication::sendEvent(client, &event);
        };
        send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        send(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    }
    // The marking editor's grid rows shown in red, the texts that do not fit.
    static std::vector<int> RedRows(QDialog& editor) {
        std::vector<int> red;
        const QAbstractItemModel* grid = editor.findChild<QTableView*>("fgdPreview")->model();
        for (int row = 1; row < grid->rowCount(); ++row)
            if (grid->data(grid->index(row, 1), Qt::ForegroundRole).value<QBrush>().color() ==
                QColor(255, 0, 0))
                red.push_back(row);
        return red;
    }
    // The texts of the marking editor's warning bar.
    static std::string Warnings(QDialog& editor) {
        std::string text;
        for (const QLabel* panel : editor.findChild<QWidget*>("sbrWarnings")->findChildren<QLabel*>())
            text += panel->text().toStdString();
        return text;
    }
    // Whether each marking of the first label of the first segment fits, as the project holds it.
    static std::vector<bool> Fits() {
        std::vector<bool> fits;
        for (const MarkingRecord& marking : CurrentBasePlateRecord().Segments.at(0).Labels.at(0).Markings)
            fits.push_back(marking.Matching != FlagFalse);
        return fits;
    }

    static fs::path PdfFolder() { return folder / "try" / "pdf"; }
    // The pictures of the PDF, in the order they were painted: each one's extent on the page in
    // millimetres, from its pixels and its resolution there.
    static std::vector<double> PictureWidths(const fs::path& pdf) {
        std::vector<double> widths;
        const std::string images = PdfProbe::Images(pdf);
        const std::regex row(
            "\\n +\\d+ +\\d+ +image +(\\d+) +\\d+ +\\S+ +\\d+ +\\d+ +\\S+ +\\S+ +\\d+ +\\d+ +(\\d+) ");
        for (auto it = std::sregex_iterator(images.begin(), images.end(), row); it != std::sregex_iterator();
             ++it)
            widths.push_back(std::stod((*it)[1]) / std::stod((*it)[2]) * 25.4);
        return widths;
    }
    // The page of each picture of the PDF: the texts are printed as pictures.
    static std::vector<int> ImagesOnPages(const fs::path& pdf) {
        std::vector<int> pages;
        const std::string images = PdfProbe::Images(pdf);
        const std::regex row("\\n +(\\d+) +\\d+ +image ");
        for (auto it = std::sregex_iterator(images.begin(), images.end(), row); it != std::sregex_iterator();
             ++it)
            pages.push_back(std::stoi((*it)[1]));
        return pages;
    }
};

// Each printer device type of the catalogue prints on the try's PDF printer as the try laid it out:
// the dialog names that printer, asks for none, and OK files the page.
TEST_F(PrintTryTest, EveryPrinterDeviceTypePrintsOnTheTrysPdfPrinter) {
    const CatalogueElement elements[] = {
        {"Printer A4", {"Brindle Labels", "Sheets", "A4"}, "BL sheet 70x36"},
        {"Printer A3", {"Brindle Labels", "Sheets", "A4"}, "BL sheet 70x36"},
        {"Printer Endless", {"Orvalo Marking", "Endless", "Tags"}, "OM endless 12x9"},
    };
    for (const CatalogueElement& element : elements) {
        SCOPED_TRACE(testing::PrintToString(element));
        NewProject(element);
        TypeTexts("P1");
        const Printed printed = PrintPlate();
        EXPECT_EQ(printed.boxes, std::vector<std::string>{}) << "no question of a printer";
        EXPECT_NE(printed.caption.find("Simulated PDF printer"), std::string::npos) << printed.caption;
        EXPECT_TRUE(printed.okEnabled);
        ASSERT_FALSE(printed.job.empty()) << "nothing was filed";
        EXPECT_EQ(ImagesOnPages(printed.job), std::vector<int>{1}) << "the text's picture on the page";
    }
}

// The shipped endless labels, a series of texts in every tag: one page a tag column, each exactly as
// wide as the first tag in whole twips (the tag's width x 0.0567, halves to even) and as long as the
// A4 paper is wide, so that a roll does not grow with the number of labels printed.
TEST_F(PrintTryTest, EndlessLabelPagesAreAsWideAsTheirTagOnALongRoll) {
    struct Roll {
        CatalogueElement element;
        int tags;
        int pageTwips; // 12.000 mm = 680.4 twips; 25.000 mm = 1417.5 twips
    };
    const Roll rolls[] = {
        {{"Printer Endless", {"Orvalo Marking", "Endless", "Tags"}, "OM endless 12x9"}, 8, 680},
        {{"Printer Endless", {"Orvalo Marking", "Endless", "Cable markers"}, "OM endless cable 25"}, 4, 1418},
    };
    for (const Roll& roll : rolls) {
        SCOPED_TRACE(testing::PrintToString(roll.element));
        NewProject(roll.element);
        TypeTexts("W", 1, roll.tags);
        const Printed printed = PrintPlate();
        ASSERT_FALSE(printed.job.empty()) << testing::PrintToString(printed.boxes);
        const std::vector<PdfProbe::PageSize> pages = PdfProbe::MediaBoxes(printed.job);
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(roll.tags)) << PdfProbe::Info(printed.job);
        const double width = roll.pageTwips * kMillimetresPerTwip;
        double rolled = 0;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_NEAR(pages[i].Width, width, 0.01) << "page " << i + 1;
            EXPECT_NEAR(pages[i].Height, 210.0, 0.01) << "page " << i + 1;
            rolled += pages[i].Width;
        }
        EXPECT_NEAR(rolled, roll.tags * width, 0.01) << "the roll after " << roll.tags << " labels";
        std::vector<int> everyPage;
        for (int page = 1; page <= roll.tags; ++page)
            everyPage.push_back(page);
        EXPECT_EQ(ImagesOnPages(printed.job), everyPage) << "a text's picture on every page";
    }
}

// Texts from a csv file on a sheet, each row longer than the one before, only the first fitting its
// tag: the print command asks whether to produce them anyway, as a plot does. Cancel prints nothing and
// opens no dialog; OK prints every text, those that do not fit past their tags as a plotter draws
// them, as far as the page goes. The page cuts the four longest at its edges: the print says so in a
// box and on the status line of the dialog, which stays open to be read, with the first of them.
TEST_F(PrintTryTest, TextsProducedAnywayArePrintedAsFarAsThePageGoesAndThoseItCutsAreNamed) {
    const fs::path csv = folder / "lengths.csv";
    {
        std::ofstream rows(csv);
        for (const auto& [count, letter] : std::vector<std::pair<int, char>>{
                 {10, 'A'}, {20, 'B'}, {40, 'C'}, {100, 'D'}, {300, 'E'}, {1000, 'F'}})
            rows << std::string(static_cast<std::size_t>(count), letter) << "\r\n";
    }
    NewProject({"Printer A4", {"Brindle Labels", "Sheets", "A4"}, "BL sheet 70x36"});
    ImportTexts(csv);
    const LabelRecord& label = CurrentBasePlateRecord().Segments.at(0).Labels.at(0);
    std::vector<bool> fits;
    for (std::size_t k = 0; k < 6; ++k)
        fits.push_back(label.Markings.at(k).Matching != FlagFalse);
    ASSERT_EQ(fits, (std::vector<bool>{true, false, false, false, false, false}))
        << label.Markings.at(0).Lines[0] << " " << label.Markings.at(5).Lines[0].size();
    const MarkingRecord& first = label.Markings.at(0);
    const double markingWidth = (first.Right - first.Left) / 1000.0;

    dialogs->messageBox->Then(Messages::IdCancel);
    const Printed declined = PrintPlate();
    EXPECT_EQ(declined.boxes, std::vector<std::string>{Messages::TextWith("msg086", "")});
    EXPECT_EQ(declined.caption, "") << "no print dialog after Cancel";
    EXPECT_TRUE(declined.job.empty()) << declined.job;

    dialogs->messageBox->Then(Messages::IdOk);
    const Printed printed = PrintPlate();
    const std::string cut =
        "The page cut off texts that reach past its edges: texts 4. They are printed only as "
        "far as the page goes; shorter texts or a smaller font height print them whole. The "
        "first is the text of tag 3 of \"BL sheet 70x36\" in segment 1.";
    EXPECT_EQ(printed.boxes, (std::vector<std::string>{Messages::TextWith("msg086", ""), cut}));
    EXPECT_TRUE(printed.openAfterOk) << "the dialog keeps the words on its status line";
    EXPECT_EQ(printed.status, cut);
    ASSERT_FALSE(printed.job.empty()) << "nothing was filed";
    EXPECT_EQ(ImagesOnPages(printed.job), std::vector<int>(6, 1)) << "each text's picture on the page";
    const std::vector<double> widths = PictureWidths(printed.job);
    ASSERT_EQ(widths.size(), 6u) << PdfProbe::Images(printed.job);
    EXPECT_NEAR(widths[0], markingWidth, 0.3) << "the text that fits fills its marking";
    for (std::size_t k = 1; k < widths.size(); ++k) {
        EXPECT_GT(widths[k], markingWidth + 5) << "row " << k + 1 << " reaches past its marking";
        EXPECT_GE(widths[k], widths[k - 1]) << "row " << k + 1 << " reaches as far as the row before";
        EXPECT_LE(widths[k], 210.1) << "row " << k + 1 << " within the page";
    }
    EXPECT_GT(widths[1], 1.5 * widths[0]) << "20 characters where 10 fill the marking";
    EXPECT_LT(widths[1], 140) << "20 characters whole, within the page";
    EXPECT_NEAR(widths[5], 210, 0.5) << "1000 characters cut at both edges of the page";
}

// The PDF folder replaced by a file, as when it can no longer be written: the error box names the
// printer's failure, the dialog stays open and its status line says the print failed and that
// nothing was printed; nothing is filed. Once the folder is back, the same OK prints.
TEST_F(PrintTryTest, APrinterThatFailsLeavesTheDialogOpenSayingTheFailureAndNothingFiled) {
    NewProject({"Printer A4", {"Brindle Labels", "Sheets", "A4"}, "BL sheet 70x36"});
    TypeTexts("P1");
    const fs::path away = folder / "try" / "pdf-away";
    fs::rename(PdfFolder(), away);
    std::ofstream(PdfFolder()) << "not a folder";
    const Printed failed = PrintPlate();
    fs::remove(PdfFolder());
    fs::rename(away, PdfFolder());
    ASSERT_EQ(failed.boxes.size(), 1u) << testing::PrintToString(failed.boxes);
    const std::string why =
        "Printer error: cannot create a file in " + PdfFolder().string() + ": Not a directory";
    EXPECT_NE(failed.boxes[0].find("482: " + why), std::string::npos) << failed.boxes[0];
    EXPECT_TRUE(failed.openAfterOk);
    EXPECT_EQ(failed.status, "The print failed: " + why + ". Nothing was printed.");
    EXPECT_TRUE(failed.job.empty()) << failed.job;

    const Printed printed = PrintPlate();
    EXPECT_FALSE(printed.openAfterOk) << printed.status;
    EXPECT_FALSE(printed.job.empty()) << testing::PrintToString(printed.boxes);
}

// A printed PDF takes the permissions any file the program writes takes: 0666 less the umask, so
// that a viewer of another user of the folder reads it where the umask lets it.
TEST_F(PrintTryTest, PrintedFilesTakeTheModeOfTheUmask) {
    NewProject({"Printer A4", {"Brindle Labels", "Sheets", "A4"}, "BL sheet 70x36"});
    TypeTexts("P1");
    for (const mode_t mask : {mode_t{022}, mode_t{002}, mode_t{077}}) {
        SCOPED_TRACE(mask);
        const mode_t before = ::umask(mask);
        const Printed printed = PrintPlate();
        ::umask(before);
        ASSERT_FALSE(printed.job.empty()) << testing::PrintToString(printed.boxes);
        struct stat filed {};
        ASSERT_EQ(::stat(printed.job.c_str(), &filed), 0);
        EXPECT_EQ(filed.st_mode & 0777, 0666 & ~mask) << printed.job;
    }
}

// A CUPS queue that refuses jobs (cupsreject), chosen with Printer...: the error box names the
// refusal, the dialog stays open and its status line says that the print failed and that nothing was
// printed; the queue took nothing. The try's PDF printer chosen again prints and closes the dialog.
TEST_F(PrintTryTest, AQueueThatRefusesTheDocumentLeavesTheDialogOpenSayingThePrintFailed) {
    std::string whyNot;
    const std::unique_ptr<SpoolTest::PrivateCupsd> cupsd = SpoolTest::PrivateCupsd::Start(whyNot);
    if (!cupsd)
        GTEST_SKIP() << "no private CUPS server: " << whyNot;
    const fs::path device = folder / "refusing.out";
    ASSERT_EQ(cupsd->AddFileQueue("Refusing_Laser", device), "");
    ASSERT_EQ(cupsd->RejectJobs("Refusing_Laser"), "");
    // The printers are read again at their next use, the private server's queue among them.
    struct Server {
        explicit Server(const std::string& name) {
            cupsSetServer(name.c_str());
            Printer::InstallPrinters(nullptr);
        }
        ~Server() {
            cupsSetServer(nullptr);
            Printer::InstallPrinters(nullptr);
        }
    } server(cupsd->Server());
    NewProject({"Printer A4", {"Brindle Labels", "Sheets", "A4"}, "BL sheet 70x36"});
    TypeTexts("P1");

    const Printed refused = PrintPlate("Refusing_Laser");
    EXPECT_NE(refused.caption.find("Refusing_Laser"), std::string::npos) << refused.caption;
    ASSERT_EQ(refused.boxes.size(), 1u) << testing::PrintToString(refused.boxes);
    const std::string why = "Printer error: the queue Refusing_Laser refused the document";
    EXPECT_NE(refused.boxes[0].find("482: " + why), std::string::npos) << refused.boxes[0];
    EXPECT_TRUE(refused.openAfterOk) << "the dialog closed as after a print";
    EXPECT_TRUE(refused.status.starts_with("The print failed: " + why) &&
                refused.status.ends_with(". Nothing was printed."))
        << refused.status;
    EXPECT_EQ(refused.status.find(".."), std::string::npos) << "one full stop after the queue's own";
    EXPECT_FALSE(fs::exists(device) && fs::file_size(device) > 0) << "the queue printed";

    const Printed printed = PrintPlate("Simulated PDF printer");
    EXPECT_EQ(printed.boxes, std::vector<std::string>{});
    EXPECT_FALSE(printed.openAfterOk) << printed.status;
    EXPECT_FALSE(printed.job.empty()) << "nothing was filed";
}

// An endless strip of fields of two lengths, 30 and 15 mm, 12 mm high, stored as the endless
// designer stores its strip and the strip layout its fields: each text is judged in its own field by
// the import, the editor's caption, rows and warning, and the print. Texts that fit their fields,
// "W-A" at the editor's 7.0 mm in a 30 mm field, print without a question, each within its field; a
// text too long for its 15 mm field is red alone.
TEST_F(PrintTryTest, TheFieldsOfAStripOfTwoLengthsEachJudgeTheirTextsInTheirOwnRoom) {
    const int32_t designer = std::exchange(DesignerKind, int32_t{DesignerEndless});
    ASSERT_TRUE(Database::InsertUserElement("", "Two lengths", "Endless", 0, false));
    LabelGroupParameter strip;
    strip.LabelName = "Two lengths";
    strip.LabelType = "Strip";
    strip.Width = 90000;
    strip.Height = 12000;
    strip.HCount = 1;
    strip.VCount = 1;
    strip.Orientation = 1;
    strip.Sections = {12000};
    ASSERT_TRUE(Database::InsertUserStrip("Two lengths", strip));
    DesignerKind = designer;
    int32_t number = 0;
    for (const int32_t end : {30000, 45000, 75000, 90000})
        UserLabelRows::InsertSeparator("Two lengths1\\Two lengths", number++, end, 0, end, 12000);

    const fs::path csv = folder / "fields.csv";
    std::ofstream(csv) << "W-A\r\nB\r\nW-C\r\nD\r\n";
    NewProject({"Printer Endless", {"User library"}, "Two lengths"});
    ImportTexts(csv, true);
    ASSERT_EQ(CurrentBasePlateRecord().Segments.at(0).Labels.at(0).Markings.at(0).Format.FontHeight, 70);
    EXPECT_EQ(Fits(), (std::vector<bool>{true, true, true, true})) << "W-A is 22 mm long";

    const Printed printed = PrintPlate();
    EXPECT_EQ(printed.boxes, std::vector<std::string>{}) << "no question: every text fits";
    EXPECT_FALSE(printed.openAfterOk) << printed.status;
    ASSERT_FALSE(printed.job.empty()) << "nothing was filed";
    const std::vector<double> widths = PictureWidths(printed.job);
    ASSERT_EQ(widths.size(), 4u) << PdfProbe::Images(printed.job);
    for (std::size_t k = 0; k < widths.size(); ++k)
        EXPECT_NEAR(widths[k], k % 2 == 0 ? 29.4 : 14.4, 0.1) << "text " << k + 1 << " within its field";

    DoubleClickMarking(0);
    QPointer<QDialog> editor = TestSupport::ShownWindow(*window, "frmMarking");
    ASSERT_FALSE(editor.isNull()) << testing::PrintToString(BoxTexts());
    EXPECT_EQ(editor->windowTitle().toStdString(), "Two lengths (29.40 x 11.40 mm) - 4 tags");
    EXPECT_EQ(RedRows(*editor), std::vector<int>{});
    EXPECT_EQ(Warnings(*editor), "");
    // The last text made as long as the first, which its 15 mm field cannot hold.
    auto* grid = editor->findChild<QTableView*>("fgdPreview");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(4, 1)).center());
    auto* line = editor->findChild<QLineEdit*>("txtEdit0");
    ASSERT_EQ(line->text(), "D");
    line->selectAll();
    QTest::keyClicks(line, "W-D");
    EXPECT_EQ(RedRows(*editor), std::vector<int>{4});
    EXPECT_EQ(Warnings(*editor), "At least one text does not fit its tag.");
    QTest::mouseClick(editor->findChild<QPushButton*>("cmdApply"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(editor.isNull() || !editor->isVisible()) << testing::PrintToString(BoxTexts());
    EXPECT_EQ(Fits(), (std::vector<bool>{true, true, true, false}));

    dialogs->messageBox->Then(Messages::IdCancel);
    EXPECT_EQ(PrintPlate().boxes, std::vector<std::string>{Messages::TextWith("msg086", "")});
}

} // namespace
