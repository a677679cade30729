#pragma once
// The file and colour dialogs as QFileDialog and QColorDialog, and the printer set-up as a small dialog
// over the printers the caller offers.

#include "platform/dialogs/ColorDialog.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/PrinterDialog.h"

namespace Dialogs {

class FileDialogQt : public FileDialogService {
public:
    std::optional<std::string> Choose(const FileDialogRequest& request) override;
};

class ColorDialogQt : public ColorDialogService {
public:
    std::optional<uint32_t> Choose(const ColorDialogRequest& request) override;
};

class PrinterDialogQt : public PrinterDialogService {
public:
    std::optional<PrinterSetup> Choose(const PrinterSetup& initial) override;
};

} // namespace Dialogs
