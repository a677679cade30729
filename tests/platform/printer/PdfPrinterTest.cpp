/*
 * Checks finished PDF files rather than drawing calls. A PrintDoc draws through a PdfBackend,
 * FolderDelivery files the result in a temporary folder as a numbered job with a line in jobs.log,
 * and PdfProbe reads the file back with command-line tools. Tests call EndDoc before they probe,
 * since a document is filed only when it ends. Render writes its picture into the same folder, so
 * a listing by Files has to come before it.
 */
#include "platform/printer/PdfBackend.h"
#include "platform/printer/PrintDoc.h"
#include "platform/printer/Printers.h"

#include "platform/error/AppError.h"

#include "tests/platform/gdi/GuiApplication.h"
#include "tests/platform/printer/PdfProbe.h"
#include "tests/platform/spool/SpoolTestSupport.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

namespace fs = std::filesystem;
using Printer::PrintDoc;

class PdfPrinter : public testing::Test {
protected:
    void SetUp() override { EnsureGuiApplication(); }
    std::unique_ptr<PrintDoc> Doc() {
        return std::make_unique<PrintDoc>(
            std::make_unique<Printer::PdfBackend>(folder.Path(), Printer::FolderDelivery(folder.Path())),
            Printer::kA4Width, Printer::kA4Height);
    }
    // Sorted, because a directory iterator gives its entries in no fixed order and the tests
    // compare the whole list.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    fs::path Job(int number) const {
        char name[32];
        std::snprintf(name, sizeof name, "job-%04d.pdf", number);
        return folder.Path() / name;
    }
    // Gives -1 when the output has no page count, for example because the file is missing, so a
    // comparison fails with a plain number instead of stoi throwing.
    int Pages(const fs::path& pdf) const {
        std::smatch match;
        const std::string info = PdfProbe::Info(pdf);
        return std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(match[1]) : -1;
    }
    SpoolTest::TempFolder folder;
};

TEST_F(PdfPrinter, PageCountsFollowTheLazyBreaksAndEmptyDocumentsLeaveNothing) {
    auto doc = Doc();
    // Neither an end with nothing begun nor a page break that is then aborted may leave a file.
    doc->EndDoc();
    doc->NewPage();
    doc->KillDoc();
    EXPECT_TRUE(Files().empty()) << "nothing drawn, or aborted: no file and no temporary";

    // Page 1 has a line, page 2 stays empty and page 3 has a line. The break before EndDoc is
    // still pending and is dropped, which leaves 3 pages.
    doc->Line(0, 0, 1000, 1000);
    doc->NewPage();
    doc->NewPage();
    doc->Line(0, 0, 1000, 1000);
    doc->NewPage();
    doc->EndDoc();
    // Two breaks without a drawing do make a document: the first leaves page 1 empty, the second
    // opens page 2. The same PrintDoc goes on to job 2 after its EndDoc.
    doc->NewPage();
    doc->NewPage();
    doc->EndDoc();
    ASSERT_EQ(Files(), (std::vector<std::string>{"job-0001.pdf", "job-0002.pdf", "jobs.log"}));
    EXPECT_EQ(Pages(Job(1)), 3);
    EXPECT_EQ(Pages(Job(2)), 2);
}

TEST_F(PdfPrinter, ASetWidthChangesTheHorizontalExtentOnlyAndTheLogCarriesTheJob) {
    auto doc = Doc();
    // The turn has to come before the width, because SetOrientation puts the width back to that of
    // the paper.
    doc->SetOrientation(Printer::kLandscape);
    doc->SetWidth(680);
    doc->SetCopies(3);
    doc->Line(0, 0, 600, 0);
    doc->EndDoc();
    const std::string info = PdfProbe::Info(Job(1));
    // 680 twips / 20 = 34 points wide. The height stays the short side of A4, 595 points.
    EXPECT_TRUE(std::regex_search(info, std::regex("Page    1 size: +34 x 595(\\.\\d+)? pts"))) << info;
    // Copies are logged as a count and do not multiply the pages.
    EXPECT_EQ(SpoolTest::ReadFile(folder.Path() / "jobs.log"),
              "job-0001.pdf pages=1 copies=3 orientation=2\n");
}

// A roll of 50 tag columns 454 twips wide (8.008 mm) on A4 paper turned: every page is exactly the
// size it was drawn for, so the roll does not grow with its length, and the drawing stays where
// it was drawn from the page's top-left corner.
TEST_F(PdfPrinter, PagesAreTheirExactSizeAndALongRollDoesNotDrift) {
    constexpr int columns = 50;
    constexpr double twipsPerMillimetre = 1440 / 25.4;
    const double width = 454 / twipsPerMillimetre;
    const double height = Printer::kA4Width / twipsPerMillimetre;
    auto doc = Doc();
    doc->SetOrientation(Printer::kLandscape);
    doc->SetWidth(454);
    doc->SetDrawWidth(2);
    for (int column = 0; column < columns; ++column) {
        // A mark 5 mm below the top, and one 2 mm above the bottom edge.
        doc->Line(0, 5 * twipsPerMillimetre, 454, 5 * twipsPerMillimetre);
        doc->Line(0, doc->Height() - 2 * twipsPerMillimetre, 454, doc->Height() - 2 * twipsPerMillimetre);
        // The break after the last column is dropped by EndDoc, so 50 breaks still give 50 pages.
        doc->NewPage();
    }
    doc->EndDoc();
    const std::vector<PdfProbe::PageSize> pages = PdfProbe::MediaBoxes(Job(1));
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(columns)) << PdfProbe::Info(Job(1));
    // The check on each page would let an error of 0.01 mm through, which over 50 pages adds up to
    // 0.5 mm. Holding the sum to 0.01 mm catches such a drift.
    double rolled = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_NEAR(pages[i].Width, width, 0.01) << "page " << i + 1;
        EXPECT_NEAR(pages[i].Height, height, 0.01) << "page " << i + 1;
        rolled += pages[i].Width;
    }
    EXPECT_NEAR(rolled, columns * width, 0.01) << "the roll's length after " << columns << " labels";

    // The last page is rendered, where a shift that builds up would be largest. At 600 dots per
    // inch 8.008 mm are 189 pixels and 210 mm are 4961, so the picture covers the whole page.
    const QImage page = PdfProbe::Render(Job(1), folder.Path(), columns, 189, 4961);
    ASSERT_FALSE(page.isNull());
    std::vector<int> marks;
    for (int y = 0; y < page.height(); ++y) {
        // A line is 2 pixels thick, so dark rows within 5 of the last noted one count as the same
        // mark. The marks are expected near rows 118 and 4913.
        if (qGray(page.pixel(100, y)) < 128 && (marks.empty() || y > marks.back() + 5)) {
            marks.push_back(y);
        }
    }
    const double dotsPerMillimetre = 600 / 25.4;
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[0], 5 * dotsPerMillimetre, 2);
    EXPECT_NEAR(marks[1], (height - 2) * dotsPerMillimetre, 2);
}

TEST_F(PdfPrinter, PicturesStayLosslessAtTheirOwnSize) {
    QImage picture(340, 85, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int x = 0; x < 340; x += 7) {
        for (int y = 0; y < 85; ++y) {
            picture.setPixel(x, y, qRgb(x % 256, y * 3, 40));
        }
    }
    auto doc = Doc();
    // The picture is 340 pixels wide but drawn 20 mm wide, which is 472 pixels at 600 dots per
    // inch. An image resampled for the printer would therefore not be listed as 340.
    doc->PaintPicture(picture, 1134, 1134, 20 * 56.7, 5 * 56.7);
    // A negative width must keep the stored picture at its full 340 by 85 as well.
    doc->PaintPicture(picture, 1134, 3000, -20 * 56.7, 5 * 56.7);
    doc->EndDoc();
    const std::string images = PdfProbe::Images(Job(1));
    std::smatch match;
    int count = 0;
    // The groups are width, height and encoding; colour, components and bits are skipped. Rows of
    // another type, such as a mask, do not match.
    const std::regex row("image\\s+(\\d+)\\s+(\\d+)\\s+\\S+\\s+\\d+\\s+\\d+\\s+(\\S+)");
    for (auto it = std::sregex_iterator(images.begin(), images.end(), row); it != std::sregex_iterator();
         ++it) {
        ++count;
        EXPECT_EQ((*it)[1], "340");
        EXPECT_EQ((*it)[2], "85");
        EXPECT_NE((*it)[3], "jpeg") << images;
    }
    EXPECT_EQ(count, 2) << images;
}

TEST_F(PdfPrinter, LineWidthsArePrinterPixelsAndBoxEdgesSitOnTheirTwips) {
    auto doc = Doc();
    // The width counts pixels: 10 twips would be only about 4 rows at 2.4 twips a pixel.
    doc->SetDrawWidth(10);
    doc->Line(1440, 2880, 4320, 2880); // y 2880 twips = row 1200
    doc->SetDrawWidth(1);
    doc->Box(1000, 5000, 3000, 7000); // left edge at column 416.7
    doc->SetFontName("DejaVu Sans");
    doc->SetFontSize(12);
    doc->SetCurrentX(1440);
    doc->SetCurrentY(9000);
    doc->Print("Printer test text");
    doc->EndDoc();
    const QImage page = PdfProbe::Render(Job(1), folder.Path());
    ASSERT_FALSE(page.isNull());
    int dark = 0;
    int first = -1;
    // Column 1200 is the middle of the line, which runs from column 600 to 1800. Ten dark rows
    // centred on row 1200 begin at 1195, hence the first + 5 below.
    for (int y = 1180; y < 1220; ++y) {
        if (qGray(page.pixel(1200, y)) < 128) {
            ++dark;
            first = first < 0 ? y : first;
        }
    }
    EXPECT_EQ(dark, 10);
    EXPECT_NEAR(first + 5, 1200, 1);
    int edge = -1;
    // Row 2500 is 6000 twips, halfway down the box, so the first dark pixel belongs to its left
    // edge and not to a corner.
    for (int x = 400; x < 440 && edge < 0; ++x) {
        if (qGray(page.pixel(x, 2500)) < 128) {
            edge = x;
        }
    }
    EXPECT_NEAR(edge, 1000 * 600 / 1440.0, 1);
    EXPECT_NE(PdfProbe::Text(Job(1)).find("Printer test text"), std::string::npos);
}

TEST_F(PdfPrinter, AFolderThatCannotTakeTheDocumentRaisesThePrinterError) {
    // Built outside the try block: the missing folder must not raise anything here, only at the
    // first drawing.
    PrintDoc doc(std::make_unique<Printer::PdfBackend>(folder.Path() / "missing",
                                                       Printer::FolderDelivery(folder.Path() / "missing")),
                 Printer::kA4Width, Printer::kA4Height);
    try {
        doc.Line(0, 0, 1, 1);
        ADD_FAILURE();
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, Printer::ErrPrinter);
    }
}

} // namespace
