#include "platform/parport/Parport.h"

#include "platform/parport/ParportPpdev.h"

#include <array>

namespace Parport {
namespace {

struct ResultRow {
    std::string_view Name;
    std::string_view Text;
};

constexpr std::array<ResultRow, static_cast<std::size_t>(ParportResult::Count)> ResultRows = {{
    {"Ok", "Done."},
    {"NoPort", "The parallel port cannot be opened."},
    {"ClaimFailed", "The parallel port is in use."},
    {"HandshakeTimedOut", "The device stopped answering on the parallel port."},
}};

PortOpener* chosen = nullptr;

} // namespace

std::string_view ResultName(ParportResult result) {
    return ResultRows[static_cast<std::size_t>(result)].Name;
}

std::string_view ResultText(ParportResult result) {
    return ResultRows[static_cast<std::size_t>(result)].Text;
}

PortOpener& CurrentOpener() {
    return chosen != nullptr ? *chosen : PpdevOpener();
}

void SetCurrentOpener(PortOpener* opener) {
    chosen = opener;
}

void SetControlBit(Registers& port, uint8_t bit, bool on) {
    const uint8_t control = port.ReadControl();
    port.WriteControl(on ? static_cast<uint8_t>(control | bit) : static_cast<uint8_t>(control & ~bit));
}

} // namespace Parport
