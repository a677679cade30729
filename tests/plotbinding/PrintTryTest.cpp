// Printing on the try without devices, as a new operator meets it: the program's own start-up on the
// folder scripts/simulated-setup lays out, a new project of a printer device type with an element of
// the shipped catalogue, texts typed in the marking editor, File > Print/plot and OK in the print
// dialog. Every printer device type prints on "Simulated PDF printer" without being pointed at it,
// and the pages of an endless label are as wide as its tag, to a hundredth of a millimetre.

#include "model/ProjectLifecycle.h"
#include "tests/catalogue/ChooseInCatalogue.h"
#include "tests/platform/printer/PdfProbe.h"
#include "tests/plotbinding/SimulatedTry.h"
#include "tests/support/WhenModalOpens.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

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
    std::vector<std::string> boxes; // the message boxes asked from the dialog's opening on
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
        QPointer<QDialog> editor;
        for (QDialog* shown : window->findChildren<QDialog*>("frmMarking"))
            if (shown->isVisible())
                editor = shown;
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

    // File > Print/plot; OK in the print dialog when it can be pressed.
    static Printed PrintPlate() {
        const std::size_t boxesBefore = BoxTexts().size();
        const std::string logBefore = ReadFile(PdfFolder() / "jobs.log");
        Printed printed;
        // The watch ends with this call, also when no dialog came.
        const QPointer<QTimer> watch =
            TestSupport::WhenModalOpens("frmPrintProject", [&printed](QDialog& dialog) {
                printed.caption = dialog.windowTitle().toStdString();
                auto* ok = dialog.findChild<QPushButton*>("cmdOK");
                printed.okEnabled = ok->isEnabled();
                if (printed.okEnabled)
                    QTest::mouseClick(ok, Qt::LeftButton);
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

    static fs::path PdfFolder() { return folder / "try" / "pdf"; }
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

} // namespace
