// The printers the device list looks at: machine.ini's, then the CUPS queues (DeviceListing.h).

#include "plotlib/device/DeviceListing.h"

#include "platform/spool/CupsLibrary.h"
#include "platform/spool/PrinterTable.h"

#include <algorithm>

namespace DeviceListing {
namespace {

// Bounds how long an unreachable CUPS server can hold up a rebuild of the device list.
constexpr int CupsConnectTimeoutMs = 5000;

std::string_view DeviceKindPrefix(Spool::DeviceKind kind) {
    switch (kind) {
    case Spool::DeviceKind::File:
        return "file:";
    case Spool::DeviceKind::Terminal:
        return "tty:";
    case Spool::DeviceKind::LinePrinter:
        return "lp:";
    }
    return {};
}

// The queues of the CUPS server libcups is set up for; connecting waits at most CupsConnectTimeoutMs.
// None without libcups.
std::vector<SystemPrinter> CupsPrinters() {
    std::vector<SystemPrinter> printers;
    // The calls come through a table that is null when libcups is not available, so a machine
    // without CUPS simply yields no queues.
    const Spool::CupsCalls* cups = Spool::Cups();
    if (cups == nullptr) {
        return printers;
    }
    http_t* server = cups->httpConnect2(cups->cupsServer(), cups->ippPort(), nullptr, AF_UNSPEC,
                                        cups->cupsEncryption(), 1, CupsConnectTimeoutMs, nullptr);
    if (server == nullptr) {
        return printers;
    }
    cups_dest_t* dests = nullptr;
    // The library allocates the array; it has to be given back with this same count, and the
    // connection closed, before returning.
    const int count = cups->cupsGetDests2(server, &dests);
    for (int i = 0; i < count; ++i) {
        const cups_dest_t& dest = dests[i];
        // An instance is a saved set of options for a queue that also appears without one, so
        // listing it would repeat the queue.
        if (dest.instance != nullptr) {
            continue;
        }
        const char* uri = cups->cupsGetOption("device-uri", dest.num_options, dest.options);
        // Name and URI are copied into strings here, as both belong to the array freed below. A
        // queue without a device URI is kept with an empty device text.
        printers.push_back({dest.name, uri != nullptr ? uri : ""});
    }
    cups->cupsFreeDests(count, dests);
    cups->httpClose(server);
    return printers;
}

} // namespace

std::vector<SystemPrinter> MachineIniPrinters() {
    std::vector<SystemPrinter> printers;
    for (const Spool::MachinePrinter& printer : Spool::LoadPrinterTable().Printers) {
        // The prefix tells the kinds apart once they are text: a line printer at /dev/usb/lp0
        // becomes "lp:/dev/usb/lp0".
        printers.push_back(
            {printer.Name, std::string(DeviceKindPrefix(printer.Kind)) + printer.Path.string()});
    }
    return printers;
}

std::vector<SystemPrinter> MachinePrinters() {
    std::vector<SystemPrinter> printers = MachineIniPrinters();
    for (SystemPrinter& queue : CupsPrinters()) {
        // The names are compared exactly, including case. On a clash the machine.ini printer stays
        // and the queue is dropped, so a file entry overrides the CUPS one.
        const bool named = std::any_of(printers.begin(), printers.end(), [&](const SystemPrinter& printer) {
            return printer.Name == queue.Name;
        });
        if (!named) {
            printers.push_back(std::move(queue));
        }
    }
    return printers;
}

} // namespace DeviceListing
