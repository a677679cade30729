/*
 * Keeps the one port that kind 2 channels use and, while none is set, hands out a built-in one
 * that fails each request and ignores closing and aborting.
 */
#include "plotlib/device/UsbLibraryPort.h"

#include "plotlib/device/ResultCodes.h"

namespace {

class NoUsbLibrary final : public UsbLibraryPort {
public:
    int32_t Open(const PlotterListEntry&, uint32_t& handle) override {
        handle = 0;
        return Code(PlotResult::DeviceFailure);
    }
    int32_t WriteTempFile(std::string_view) override { return Code(PlotResult::FontOrFileError); }
    int32_t TransferTempFile() override { return Code(PlotResult::DeviceFailure); }
    void Close() override {}
    void AbortOutput() override {}
};

// Not owned: the installed object must outlive its use here, or be replaced with null before it
// goes.
UsbLibraryPort* chosenPort = nullptr;

} // namespace

int32_t UsbLibraryPort::Query(std::string_view, char*, uint16_t) {
    return Code(PlotResult::DeviceFailure);
}

UsbLibraryPort& CurrentUsbLibraryPort() {
    static NoUsbLibrary none;
    return chosenPort != nullptr ? *chosenPort : none;
}

void SetUsbLibraryPort(UsbLibraryPort* port) {
    chosenPort = port;
}
