/*
 * Looks up the name and text of a port result in one table, keeps the program-wide choice of port
 * opener, and changes single control bits by reading the register and writing it back.
 */
#include "platform/parport/Parport.h"

#include "platform/error/ResultRows.h"
#include "platform/parport/ParportPpdev.h"

namespace Parport {
namespace {

constexpr Results::ResultRows<ParportResult> Rows = {{
    {"Ok", "Done."},
    {"NoPort", "The parallel port cannot be opened."},
    {"ClaimFailed", "The parallel port is in use."},
    {"HandshakeTimedOut", "The device stopped answering on the parallel port."},
}};

PortOpener* chosen = nullptr;

} // namespace

std::string_view ResultName(ParportResult result) {
    return Results::RowOf(Rows, result).Name;
}

std::string_view ResultText(ParportResult result) {
    return Results::RowOf(Rows, result).Text;
}

PortOpener& CurrentOpener() {
    return chosen != nullptr ? *chosen : PpdevOpener();
}

void SetCurrentOpener(PortOpener* opener) {
    chosen = opener;
}

// With control at 0x0C, setting ControlAutoFeed (0x02) writes 0x0E, and clearing it again writes
// 0x0C.
void SetControlBit(Registers& port, uint8_t bit, bool on) {
    const uint8_t control = port.ReadControl();
    port.WriteControl(on ? static_cast<uint8_t>(control | bit) : static_cast<uint8_t>(control & ~bit));
}

} // namespace Parport
