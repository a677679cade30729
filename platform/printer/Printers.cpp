/*
 * Builds the set of printers from the CUPS queues and the PDF folders of the machine's settings,
 * and hands out one document object for whichever is current. The set is made at the first use and
 * kept in a single static slot; its factory supplies the back-end at the first Doc call. Changing
 * the current printer or replacing the set destroys the document object, so a reference to it must
 * not be kept across either.
 */
#include "platform/printer/Printers.h"

#include "platform/error/AppError.h"
#include "platform/printer/PdfBackend.h"
#include "platform/registry/MachineSections.h"
#include "platform/registry/MachineSettingsFile.h"
#include "platform/registry/ProgramFolder.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <cstdlib>

namespace Printer {

namespace {

constexpr std::string_view kPdfPrefix = "pdf:";
// PWG sizes count hundredths of a millimetre, 2540 to the inch: a width of 21000 becomes about
// 11906 twips.
constexpr double kTwipsPerHundredthMillimetre = kTwipsPerInch / 2540;

std::unique_ptr<PrinterSet>& Installed() {
    static std::unique_ptr<PrinterSet> installed;
    return installed;
}

// The machine.ini read as every reader of it reads it (a file that cannot be read, is no regular
// file or is too large is told of where the settings are read, and names no printer here).
std::vector<PrinterInfo> MachinePdfPrinters() {
    try {
        const Registry::MachineSettingsFile settings(
            Registry::LocateMachineConfig(Registry::ExecutableFolder()));
        return PdfPrintersOf(settings.Sections());
    } catch (const Registry::ReadError&) {
        return {};
    }
}

// The paper of a queue's default media; A4 when it names none that PWG knows.
void SetPaperOfMedia(PrinterInfo& printer, const char* media) {
    if (media == nullptr) {
        return;
    }
    // The self-describing PWG name is tried first, then the older form such as na-letter; if
    // neither gives a positive size, the caller's paper stays.
    pwg_media_t* size = pwgMediaForPWG(media);
    if (size == nullptr) {
        size = pwgMediaForLegacy(media);
    }
    if (size != nullptr && size->width > 0 && size->length > 0) {
        printer.PaperWidth = size->width * kTwipsPerHundredthMillimetre;
        printer.PaperHeight = size->length * kTwipsPerHundredthMillimetre;
    }
}

std::vector<PrinterInfo> CupsPrinters(std::string& defaultName) {
    std::vector<PrinterInfo> printers;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& dest = dests[i];
        // An instance shares its queue's name, so a lookup by name could not tell them apart. A
        // default that is an instance leaves defaultName empty.
        if (dest.instance != nullptr) {
            continue;
        }
        PrinterInfo printer{dest.name, PrinterKind::CupsQueue, {}, kA4Width, kA4Height};
        SetPaperOfMedia(printer, cupsGetOption("media", dest.num_options, dest.options));
        if (dest.is_default) {
            defaultName = dest.name;
        }
        printers.push_back(std::move(printer));
    }
    // Frees the names and options too, which is why the loop copies what it keeps.
    cupsFreeDests(count, dests);
    return printers;
}

std::filesystem::path SpoolFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        return runtime;
    }
    return std::filesystem::temp_directory_path();
}

} // namespace

PrinterSet::PrinterSet(std::vector<PrinterInfo> printers, const std::string& current, BackendFactory factory)
    : printers_(std::move(printers)), factory_(std::move(factory)) {
    // An unknown name falls back to the first printer; with no printers the name stays empty and
    // Doc throws.
    if (Find(current) != nullptr) {
        current_ = current;
    } else if (!printers_.empty()) {
        current_ = printers_.front().DeviceName;
    }
}

// With duplicate names the first wins, so a queue hides a PDF printer of the same name in the set
// that Printers builds.
const PrinterInfo* PrinterSet::Find(const std::string& deviceName) const {
    for (const PrinterInfo& printer : printers_) {
        if (printer.DeviceName == deviceName) {
            return &printer;
        }
    }
    return nullptr;
}

void PrinterSet::SetCurrent(const std::string& deviceName) {
    // Checked before anything changes, so a failed call keeps the open document. Choosing the
    // current printer again still discards its document object.
    if (Find(deviceName) == nullptr) {
        throw AppError(ErrPrinter, "No printer named \"" + deviceName + "\"");
    }
    doc_.reset();
    current_ = deviceName;
}

PrintDoc& PrinterSet::Doc() {
    if (!doc_) {
        const PrinterInfo* printer = Find(current_);
        if (printer == nullptr) {
            throw AppError(ErrPrinter, "No printer is installed");
        }
        doc_ = std::make_unique<PrintDoc>(factory_(*printer), printer->PaperWidth, printer->PaperHeight);
    }
    return *doc_;
}

std::vector<PrinterInfo> ReadPdfPrinters(std::istream& in) {
    return PdfPrintersOf(Registry::MachineSections::Parse(in));
}

std::vector<PrinterInfo> PdfPrintersOf(const Registry::MachineSections& sections) {
    std::vector<PrinterInfo> printers;
    for (const Registry::NamedValue& line : sections.Values("Printers")) {
        // Reports=pdf:/srv/out gives the printer Reports with the folder /srv/out; a bare pdf: or
        // a line without a name is passed over, and the prefix match is case-sensitive.
        if (!line.Name.empty() && line.Value.starts_with(kPdfPrefix) &&
            line.Value.size() > kPdfPrefix.size()) {
            printers.push_back({line.Name, PrinterKind::PdfFolder, line.Value.substr(kPdfPrefix.size())});
        }
    }
    return printers;
}

std::unique_ptr<Backend> RealBackend(const PrinterInfo& printer) {
    if (printer.Kind == PrinterKind::CupsQueue) {
        return std::make_unique<PdfBackend>(SpoolFolder(), CupsDelivery(printer.DeviceName));
    }
    return std::make_unique<PdfBackend>(printer.Folder, FolderDelivery(printer.Folder));
}

PrinterSet& Printers() {
    std::unique_ptr<PrinterSet>& installed = Installed();
    if (!installed) {
        std::string defaultName;
        std::vector<PrinterInfo> printers = CupsPrinters(defaultName);
        for (PrinterInfo& pdf : MachinePdfPrinters()) {
            printers.push_back(std::move(pdf));
        }
        installed = std::make_unique<PrinterSet>(std::move(printers), defaultName, RealBackend);
    }
    return *installed;
}

// A null pointer empties the slot, so the next Printers call reads the queues and settings afresh.
void InstallPrinters(std::unique_ptr<PrinterSet> printers) {
    Installed() = std::move(printers);
}

PrintDoc& CurrentPrinter() {
    return Printers().Doc();
}

} // namespace Printer
