/*
 * Keeps the program's dialog services in one shared set and hands out references into it. An
 * accessor passes its slot to OrNull, which puts a null back-end into an empty one, so callers
 * need no null check. Install swaps the whole set.
 */
#include "platform/dialogs/Dialogs.h"

#include <cstdio>

namespace Dialogs {

namespace {

class NullMessageBox : public MessageBoxService {
public:
    int32_t Show(const MessageBoxRequest& request) override {
        std::fprintf(stderr, "%s: %s\n", request.title.c_str(), request.text.c_str());
        if (!request.details.empty())
            std::fprintf(stderr, "%s\n", request.details.c_str());
        return DefaultButtonOf(request.style);
    }
};

class NullFileDialog : public FileDialogService {
public:
    std::optional<std::string> Choose(const FileDialogRequest&) override { return std::nullopt; }
};

class NullColorDialog : public ColorDialogService {
public:
    std::optional<uint32_t> Choose(const ColorDialogRequest&) override { return std::nullopt; }
};

class NullPrinterDialog : public PrinterDialogService {
public:
    std::optional<PrinterSetup> Choose(const PrinterSetup&) override { return std::nullopt; }
};

// Built at the first call, so it is ready however early a caller asks.
Services& Installed() {
    static Services services;
    return services;
}

// The null back-end stays in the slot, so later calls return the same object until Install
// replaces it.
template <class Null, class Service> Service& OrNull(std::shared_ptr<Service>& service) {
    if (!service) {
        service = std::make_shared<Null>();
    }
    return *service;
}

} // namespace

MessageBoxService& MessageBox() {
    return OrNull<NullMessageBox>(Installed().messageBox);
}

FileDialogService& FileDialog() {
    return OrNull<NullFileDialog>(Installed().fileDialog);
}

ColorDialogService& ColorDialog() {
    return OrNull<NullColorDialog>(Installed().colorDialog);
}

PrinterDialogService& PrinterDialog() {
    return OrNull<NullPrinterDialog>(Installed().printerDialog);
}

// A reference taken from an accessor before this call stays valid only while something else still
// shares that service.
void Install(Services services) {
    Installed() = std::move(services);
}

} // namespace Dialogs
