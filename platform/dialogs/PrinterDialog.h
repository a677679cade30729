#pragma once
// The printer set-up dialog: printer, orientation and copies.

#include <optional>
#include <string>

namespace Dialogs {

struct PrinterSetup {
    std::string printerName; // empty: the default printer
    bool landscape = false;
    int copies = 1;
};

class PrinterDialogService {
public:
    virtual ~PrinterDialogService() = default;
    // Blocks until the operator confirms; the set-up chosen, or nullopt when cancelled.
    virtual std::optional<PrinterSetup> Choose(const PrinterSetup& initial) = 0;
};

} // namespace Dialogs
