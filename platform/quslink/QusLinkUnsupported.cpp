// The calls of the USB access library that nothing here uses: each answers QusStatusNotSupported.

#include "platform/quslink/QusLink.h"

extern "C" {

// C linkage leaves the parameter types out of the symbol names, so a signature that differs from
// the caller's still links. The string buffer and its length are left as the caller set them.
uint32_t USBGetStringDesc(QusDevice*, uint8_t, uint16_t, void*, uint32_t*, uint32_t) {
    return QusStatusNotSupported;
}

uint32_t USBUnconfigureDevice(QusDevice*, uint32_t) {
    return QusStatusNotSupported;
}

uint32_t USBSetInterface(QusDevice*, uint8_t, uint8_t, uint32_t) {
    return QusStatusNotSupported;
}

// The alternate setting is not written, so the caller's byte means nothing after this status.
uint32_t USBGetInterface(QusDevice*, uint8_t, uint8_t*, uint32_t) {
    return QusStatusNotSupported;
}

uint32_t USBSetFeature(QusDevice*, uint8_t, uint16_t, uint16_t, uint32_t) {
    return QusStatusNotSupported;
}

uint32_t USBClearFeature(QusDevice*, uint8_t, uint16_t, uint16_t, uint32_t) {
    return QusStatusNotSupported;
}

uint32_t USBGetStatus(QusDevice*, uint8_t, uint16_t, uint16_t*, uint32_t) {
    return QusStatusNotSupported;
}

uint32_t USBCyclePort(QusDevice*, uint32_t) {
    return QusStatusNotSupported;
}

uint32_t USBPipeGetDescriptor(QusPipe*, void*, uint32_t) {
    return QusStatusNotSupported;
}

uint32_t USBResetPipe(QusPipe*, uint32_t) {
    return QusStatusNotSupported;
}

// The out pointer is cleared before failing, so a caller that tests the transfer instead of the
// status finds null, not a stale value. A null out pointer is accepted.
uint32_t USBBuildIsoXfer(QusPipe*, uint32_t, uint32_t, void** transfer) {
    if (transfer != nullptr) {
        *transfer = nullptr;
    }
    return QusStatusNotSupported;
}

// The callback is neither kept nor called; the registration handle comes back null.
uint32_t USBRegisterDevNotify(void (*)(void*), void*, void** registration) {
    if (registration != nullptr) {
        *registration = nullptr;
    }
    return QusStatusNotSupported;
}

uint32_t USBUnregisterDevNotify(void*) {
    return QusStatusNotSupported;
}

uint32_t USBIoCtrl(QusDevice*, uint32_t, const void*, uint32_t, void*, uint32_t*) {
    return QusStatusNotSupported;
}

// Returns at once without waiting, whatever the pipe's state.
uint32_t USBWaitIO(QusPipe*, uint32_t) {
    return QusStatusNotSupported;
}

uint32_t USBCancelIO(QusPipe*) {
    return QusStatusNotSupported;
}

} // extern "C"
