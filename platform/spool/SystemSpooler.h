#pragma once
// The machine's printers and ports: OpenPrinter takes the device machine.ini's [Printers] section
// names first, then the CUPS queue of that name; OpenPort opens the port's device file (a serial
// port as a raw terminal with its [Serial] line settings). machine.ini is read at every open.

#include "platform/spool/Spool.h"

namespace Spool {

class SystemSpooler final : public Spooler {
public:
    Opened OpenPrinter(std::string_view printerName) override;
    Opened OpenPort(std::string_view portName) override;
};

} // namespace Spool
