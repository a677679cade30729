#include "platform/printer/Printers.h"

#include "platform/error/AppError.h"
#include "platform/printer/RecordingBackend.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(Printers, MachinePdfPrintersAreReadAndOtherDevicesPassedOver) {
    std::istringstream ini("[Printers]\r\n"
                           "Office PDF=pdf:/var/spool/norvane pdf\n"
                           "Plotter A3=tty:/dev/ttyUSB0\n"
                           "Empty=pdf:\n"
                           "=pdf:/tmp\n"
                           "[Other]\nX=pdf:/tmp\n");
    const std::vector<Printer::PrinterInfo> printers = Printer::ReadPdfPrinters(ini);
    ASSERT_EQ(printers.size(), 1U);
    EXPECT_EQ(printers[0].DeviceName, "Office PDF");
    EXPECT_EQ(printers[0].Folder, "/var/spool/norvane pdf");
    EXPECT_NEAR(printers[0].PaperWidth, 11905.5, 0.1);
}

TEST(Printers, CurrentPrinterByExactNameWithAFreshObject) {
    auto recording = std::make_shared<Printer::Recording>();
    Printer::PrinterSet set(
        {{"A", Printer::PrinterKind::PdfFolder, "/a"}, {"B", Printer::PrinterKind::PdfFolder, "/b"}},
        "missing", [recording](const Printer::PrinterInfo& printer) {
            recording->PrinterName = printer.DeviceName;
            return std::make_unique<Printer::RecordingBackend>(recording);
        });
    EXPECT_EQ(set.CurrentName(), "A");
    set.Doc().SetCopies(4);
    set.Doc().Line(0, 0, 1, 1);
    set.SetCurrent("B");
    EXPECT_EQ(set.Doc().Copies(), 1);
    EXPECT_EQ(recording->PrinterName, "B");
    // The document left open on A is discarded.
    EXPECT_EQ(recording->Count("AbortDocument"), 1);
    EXPECT_THROW(set.SetCurrent("b"), AppError);
    EXPECT_EQ(set.CurrentName(), "B");

    Printer::PrinterSet none({}, "", Printer::RealBackend);
    EXPECT_EQ(none.CurrentName(), "");
    EXPECT_THROW(none.Doc(), AppError);
}

} // namespace
