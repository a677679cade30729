/*
 * Picks the spooler in use and gives each SpoolResult its name and text. Current prefers the
 * pointer left by SetCurrent and otherwise asks Default, whose spoolers are built on first use and
 * kept until the process ends.
 */
#include "platform/spool/Spool.h"

#include "platform/error/ResultRows.h"
#include "platform/spool/SpoolFileSink.h"
#include "platform/spool/SystemSpooler.h"

#include <cstdlib>

namespace Spool {
namespace {

// The rows carry no enumerator, so they must stay in the order of SpoolResult, and a new result
// needs its row at the same place.
constexpr Results::ResultRows<SpoolResult> Rows = {{
    {"Ok", "Done."},
    {"NoSuchPrinter", "There is no such printer or port."},
    {"OpenFailed", "The printer or port cannot be opened."},
    {"AccessDenied", "Access to the printer or port is denied."},
    {"JobFailed", "The print job cannot be started, ended or changed."},
    {"NoJob", "No print job is running."},
    {"WriteFailed", "The printer or port did not take the data."},
    {"TimedOut", "The printer or port did not answer in time."},
    {"Disconnected", "The printer, port or print server went away."},
    {"NoReplies", "The printer sends no answers back."},
}};

Spooler* chosen = nullptr;

Spooler& Default() {
    static SystemSpooler system;
    // Looked up once, on the first call, so a variable first set after that is not seen.
    static const char* sinkFolder = std::getenv("NORVANE_SPOOL_SINK");
    if (sinkFolder != nullptr && *sinkFolder != '\0') {
        static FileSinkSpooler sink(sinkFolder);
        return sink;
    }
    return system;
}

} // namespace

std::string_view ResultName(SpoolResult result) {
    return Results::RowOf(Rows, result).Name;
}

std::string_view ResultText(SpoolResult result) {
    return Results::RowOf(Rows, result).Text;
}

Spooler& Current() {
    return chosen != nullptr ? *chosen : Default();
}

void SetCurrent(Spooler* spooler) {
    chosen = spooler;
}

} // namespace Spool
