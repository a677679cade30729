/*
 * Chooses the back-end for a name and passes it the settings from the printer table. The table is
 * loaded anew for each open, so changed settings apply from the next one.
 */
#include "platform/spool/SystemSpooler.h"

#include "platform/spool/PortNames.h"
#include "platform/spool/PrinterTable.h"
#include "platform/spool/SpoolCups.h"
#include "platform/spool/SpoolDevice.h"

namespace Spool {

Opened SystemSpooler::OpenPrinter(std::string_view printerName) {
    const PrinterTable table = LoadPrinterTable();
    if (const MachinePrinter* printer = table.FindPrinter(printerName)) {
        return OpenDevice(printer->Kind, printer->Path,
                          {table.LineSettingsOf(printer->Path), table.WriteTimeout});
    }
    // Reached only for names the table lacks; a listed device that fails to open is not looked for
    // in CUPS.
    return OpenCupsQueue(printerName, table.WriteTimeout);
}

Opened SystemSpooler::OpenPort(std::string_view portName) {
    const std::optional<PortDevice> port = DeviceOfPortName(portName);
    if (!port) {
        return {nullptr, SpoolResult::NoSuchPrinter};
    }
    const PrinterTable table = LoadPrinterTable();
    if (port->Family == PortFamily::Parallel) {
        // Line settings stay at their defaults, as a parallel port has none.
        return OpenDevice(DeviceKind::LinePrinter, port->Path, {{}, table.WriteTimeout});
    }
    return OpenDevice(DeviceKind::Terminal, port->Path,
                      {table.LineSettingsOf(port->Path), table.WriteTimeout});
}

} // namespace Spool
