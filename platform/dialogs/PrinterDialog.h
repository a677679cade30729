#pragma once
// The printer set-up dialog: printer, orientation and copies. It offers the printers the caller
// names (the program's own, PDF folders included), with the captions the caller gives.

#include <optional>
#include <string>
#include <vector>

namespace Dialogs {

struct PrinterSetup {
    std::string printerName; // empty: the default printer
    bool landscape = false;
    int copies = 1;
    // Offered by the dialog; not returned.
    std::vector<std::string> printers;
    struct Captions {
        std::string title, printer, copies, landscape;
    } captions;
};

class PrinterDialogService {
public:
    virtual ~PrinterDialogService() = default;
    // Blocks until the operator confirms; the set-up chosen, or nullopt when cancelled.
    virtual std::optional<PrinterSetup> Choose(const PrinterSetup& initial) = 0;
};

} // namespace Dialogs
