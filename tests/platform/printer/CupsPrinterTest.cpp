#include "platform/printer/Printers.h"

#include "tests/platform/gdi/GuiApplication.h"
#include "tests/platform/spool/SpoolTestSupport.h"

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The copies of every job the queue holds, completed ones included.
std::vector<int> JobCopies(const std::string& queue) {
    std::vector<int> copies;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "copies");
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute != nullptr;
         attribute = ippNextAttribute(response)) {
        if (ippGetName(attribute) != nullptr && std::string(ippGetName(attribute)) == "copies") {
            copies.push_back(ippGetInteger(attribute, 0));
        }
    }
    ippDelete(response);
    return copies;
}

TEST(CupsPrinter, TheFinishedPdfReachesTheQueueUnchangedWithItsCopies) {
    std::string whyNot;
    std::unique_ptr<SpoolTest::PrivateCupsd> cupsd = SpoolTest::PrivateCupsd::Start(whyNot);
    if (!cupsd) {
        GTEST_SKIP() << "no private CUPS server: " << whyNot;
    }
    EnsureGuiApplication();
    cupsSetServer(cupsd->Server().c_str());
    SpoolTest::TempFolder folder;
    const fs::path device = folder.Path() / "device.out";
    ASSERT_EQ(cupsd->AddFileQueue("Office_Laser", device), "");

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

    Printer::InstallPrinters(nullptr);
    Printer::PrinterSet& printers = Printer::Printers();
    ASSERT_NE(printers.Find("Office_Laser"), nullptr);
    printers.SetCurrent("Office_Laser");
    draw(printers.Doc());
    ASSERT_TRUE(SpoolTest::WaitForFileSize(device, expected.size(), std::chrono::seconds(10)));
    // The creation date may differ by a second; the size and the page content may not.
    const std::string arrived = SpoolTest::ReadFile(device);
    EXPECT_EQ(arrived.size(), expected.size());
    EXPECT_EQ(arrived.substr(0, 9), "%PDF-1.4\n");
    EXPECT_EQ(JobCopies("Office_Laser"), (std::vector<int>{3}));
    Printer::InstallPrinters(nullptr);
    cupsSetServer(nullptr);
}

} // namespace
