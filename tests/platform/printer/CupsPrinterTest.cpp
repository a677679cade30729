#include "platform/printer/Printers.h"

#include "tests/platform/gdi/GuiApplication.h"
#include "tests/platform/printer/PdfProbe.h"
#include "tests/platform/spool/SpoolTestSupport.h"

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The values of an attribute of every job the queue holds, completed ones included, as text.
std::vector<std::string> JobAttribute(const std::string& queue, const std::string& name) {
    std::vector<std::string> values;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, name.c_str());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute != nullptr;
         attribute = ippNextAttribute(response)) {
        if (ippGetName(attribute) != nullptr && ippGetName(attribute) == name) {
            char value[256];
            ippAttributeString(attribute, value, sizeof value);
            values.emplace_back(value);
        }
    }
    ippDelete(response);
    return values;
}

// The queue of a private CUPS server, current in a collection of the real printers.
class CupsPrinter : public testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        cupsd = SpoolTest::PrivateCupsd::Start(whyNot);
        if (!cupsd) {
            GTEST_SKIP() << "no private CUPS server: " << whyNot;
        }
        EnsureGuiApplication();
        cupsSetServer(cupsd->Server().c_str());
        ASSERT_EQ(cupsd->AddFileQueue("Office_Laser", device), "");
    }
    void TearDown() override {
        Printer::InstallPrinters(nullptr);
        cupsSetServer(nullptr);
    }
    Printer::PrinterSet& Queue() {
        Printer::InstallPrinters(nullptr);
        Printer::PrinterSet& printers = Printer::Printers();
        EXPECT_NE(printers.Find("Office_Laser"), nullptr);
        printers.SetCurrent("Office_Laser");
        return printers;
    }

    std::unique_ptr<SpoolTest::PrivateCupsd> cupsd;
    SpoolTest::TempFolder folder;
    const fs::path device = folder.Path() / "device.out";
};

TEST_F(CupsPrinter, TheFinishedPdfReachesTheQueueUnchangedWithItsCopies) {
    // The same document once filed by a PDF printer, once spooled.
    fs::create_directory(folder.Path() / "pdf");
    auto draw = [](Printer::PrintDoc& doc) {
        doc.SetCopies(3);
        doc.SetDrawWidth(10);
        doc.Box(1440, 1440, 5000, 3000);
        doc.EndDoc();
    };
    Printer::PrinterSet filed({{"Filed", Printer::PrinterKind::PdfFolder, folder.Path() / "pdf"}}, "",
                              Printer::RealBackend);
    draw(filed.Doc());
    const std::string expected = SpoolTest::ReadFile(folder.Path() / "pdf" / "job-0001.pdf");
    ASSERT_FALSE(expected.empty());

    draw(Queue().Doc());
    ASSERT_TRUE(SpoolTest::WaitForFileSize(device, expected.size(), std::chrono::seconds(10)));
    // The creation date may differ by a second; the size and the page content may not.
    const std::string arrived = SpoolTest::ReadFile(device);
    EXPECT_EQ(arrived.size(), expected.size());
    EXPECT_EQ(arrived.substr(0, 9), "%PDF-1.4\n");
    EXPECT_EQ(JobAttribute("Office_Laser", "copies"), (std::vector<std::string>{"3"}));
    EXPECT_EQ(JobAttribute("Office_Laser", "media"), (std::vector<std::string>{"iso_a4_210x297mm"}));
}

// A tag column 454 twips wide (8.008 mm) on the queue's A4 paper turned: the job asks for that page
// to a hundredth of a millimetre, in the driver's points too, and does not ask to turn it again.
TEST_F(CupsPrinter, ALabelPageAsksTheQueueForItsOwnSize) {
    Printer::PrintDoc& doc = Queue().Doc();
    doc.SetOrientation(Printer::kLandscape);
    doc.SetWidth(454);
    doc.Line(0, 500, 454, 500);
    doc.NewPage();
    doc.Line(0, 500, 454, 500);
    doc.EndDoc();
    // Once the queue has written the job whole.
    for (int wait = 0;
         wait < 200 && JobAttribute("Office_Laser", "job-state") != std::vector<std::string>{"completed"};
         ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(JobAttribute("Office_Laser", "job-state"), (std::vector<std::string>{"completed"}));
    EXPECT_EQ(JobAttribute("Office_Laser", "media"),
              (std::vector<std::string>{"custom_8.01x210mm_8.01x210mm"}));
    EXPECT_EQ(JobAttribute("Office_Laser", "PageSize"), (std::vector<std::string>{"Custom.22.7x595.28"}));
    EXPECT_EQ(JobAttribute("Office_Laser", "landscape"), (std::vector<std::string>{}));
    // What the queue passed on is the PDF with both pages at that size.
    const fs::path arrived = folder.Path() / "arrived.pdf";
    fs::copy_file(device, arrived);
    const std::vector<PdfProbe::PageSize> pages = PdfProbe::MediaBoxes(arrived);
    ASSERT_EQ(pages.size(), 2u) << PdfProbe::Info(arrived);
    for (const PdfProbe::PageSize& page : pages) {
        EXPECT_NEAR(page.Width, 454 * 25.4 / 1440, 0.01);
        EXPECT_NEAR(page.Height, 210, 0.01);
    }
}

} // namespace
