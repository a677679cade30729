#pragma once
// The printers collection and the one printer object of the program (PrintDoc on the current
// printer).
//
// The printers are the CUPS queues (cupsGetDests2; instances are passed over) and the PDF printers of
// machine.ini's [Printers] section, "<name>=pdf:<folder>" (lines of another form are the spooler's
// devices, platform/spool/PrinterTable.h). A CUPS queue keeps its default media, a PDF printer A4
// paper. The first current printer is the CUPS default, else the first printer.
//
// Tests install a collection of their own with a back-end factory (RecordingBackend, or PdfBackend
// on a folder).

#include "platform/printer/PrintDoc.h"
#include "platform/registry/MachineSections.h"

#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace Printer {

enum class PrinterKind { PdfFolder, CupsQueue };

// A4 in twips.
inline constexpr double kA4Width = 210 * kTwipsPerInch / 25.4;
inline constexpr double kA4Height = 297 * kTwipsPerInch / 25.4;

struct PrinterInfo {
    std::string DeviceName;
    PrinterKind Kind = PrinterKind::PdfFolder;
    std::filesystem::path Folder; // a PDF printer's folder
    double PaperWidth = kA4Width; // portrait, twips
    double PaperHeight = kA4Height;
};

using BackendFactory = std::function<std::unique_ptr<Backend>(const PrinterInfo&)>;

class PrinterSet {
public:
    // current: the printer made current first; empty takes the first printer.
    PrinterSet(std::vector<PrinterInfo> printers, const std::string& current, BackendFactory factory);

    const std::vector<PrinterInfo>& Printers() const { return printers_; }
    // The printer of exactly that device name; null when there is none.
    const PrinterInfo* Find(const std::string& deviceName) const;
    // Empty when there is no printer at all.
    const std::string& CurrentName() const { return current_; }
    // Makes the printer current with a fresh printer object (default settings); an open document of
    // the printer left is aborted. AppError(ErrPrinter) for an unknown name.
    void SetCurrent(const std::string& deviceName);
    // The printer object of the current printer; AppError(ErrPrinter) when there is no printer.
    PrintDoc& Doc();

private:
    std::vector<PrinterInfo> printers_;
    std::string current_;
    BackendFactory factory_;
    std::unique_ptr<PrintDoc> doc_;
};

// The PDF printers of a machine.ini text, and of its sections.
std::vector<PrinterInfo> ReadPdfPrinters(std::istream& in);
std::vector<PrinterInfo> PdfPrintersOf(const Registry::MachineSections& sections);
// The real back-end of a printer: PDF into its folder, or PDF spooled to its queue.
std::unique_ptr<Backend> RealBackend(const PrinterInfo& printer);

// The collection in use: the CUPS queues and the machine's PDF printers, read at the first use.
PrinterSet& Printers();
void InstallPrinters(std::unique_ptr<PrinterSet> printers);
// Shorthand for Printers().Doc().
PrintDoc& CurrentPrinter();

} // namespace Printer
