// The back-end of libquslink.so: the machine's USB devices through libusb-1.0. A device is opened
// (libusb_open) at its first transfer, so listing and descriptors need no access rights; interfaces
// are claimed with the kernel driver detached automatically.

#include "platform/quslink/QusBackend.h"
#include "platform/quslink/QusLink.h"

#include <algorithm>
#include <cstdint>
#include <libusb.h>

namespace QusLink {
namespace {

// Folds libusb's negative error codes into the library's statuses. Several codes share one status,
// and a code without a case of its own becomes QusStatusIoError. Calls that return a byte count
// must split off the count first, since only 0 means success here.
uint32_t StatusOfLibusb(int error) {
    switch (error) {
    case LIBUSB_SUCCESS:
        return QusStatusSuccess;
    case LIBUSB_ERROR_INVALID_PARAM:
    case LIBUSB_ERROR_NOT_FOUND:
        return QusStatusInvalidParameter;
    case LIBUSB_ERROR_ACCESS:
    case LIBUSB_ERROR_BUSY:
        return QusStatusAccessDenied;
    case LIBUSB_ERROR_NO_DEVICE:
        return QusStatusDeviceGone;
    case LIBUSB_ERROR_TIMEOUT:
        return QusStatusTimedOut;
    case LIBUSB_ERROR_PIPE:
        return QusStatusRequestStalled;
    case LIBUSB_ERROR_OVERFLOW:
        return QusStatusOverflow;
    case LIBUSB_ERROR_NO_MEM:
        return QusStatusNoMemory;
    case LIBUSB_ERROR_NOT_SUPPORTED:
        return QusStatusNotSupported;
    default:
        return QusStatusIoError;
    }
}

// Created at the first call, and only once even when threads race, because a static local is
// initialized under a guard. A failed libusb_init is remembered as null for the rest of the
// process, and the device lists then stay empty.
libusb_context* Context() {
    static libusb_context* context = [] {
        libusb_context* made = nullptr;
        return libusb_init(&made) == LIBUSB_SUCCESS ? made : nullptr;
    }();
    return context;
}

// USB descriptors store 16-bit fields low byte first, so 0x0200 is appended as 00 02.
void Append16(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>(value >> 8));
}

// libusb keeps descriptors it does not parse, such as class-specific ones, as raw bytes beside the
// descriptor they followed. Appending them at the same place keeps the order that a walk over the
// result depends on.
void AppendExtra(std::vector<uint8_t>& bytes, const unsigned char* extra, int length) {
    if (extra != nullptr && length > 0) {
        bytes.insert(bytes.end(), extra, extra + length);
    }
}

// The descriptor in its standard layout, from libusb's parsed form.
std::vector<uint8_t> ConfigBytes(const libusb_config_descriptor& config) {
    // The two zeros hold the place of the total length, which is known only once everything else
    // has been appended.
    std::vector<uint8_t> bytes{LIBUSB_DT_CONFIG_SIZE,
                               LIBUSB_DT_CONFIG,
                               0,
                               0,
                               config.bNumInterfaces,
                               config.bConfigurationValue,
                               config.iConfiguration,
                               config.bmAttributes,
                               config.MaxPower};
    AppendExtra(bytes, config.extra, config.extra_length);
    for (int i = 0; i < config.bNumInterfaces; ++i) {
        const libusb_interface& interface = config.interface[i];
        // Each alternate setting has an interface descriptor of its own, followed by its own
        // endpoints, so one interface number can appear several times in the result.
        for (int a = 0; a < interface.num_altsetting; ++a) {
            const libusb_interface_descriptor& setting = interface.altsetting[a];
            bytes.insert(bytes.end(),
                         {LIBUSB_DT_INTERFACE_SIZE, LIBUSB_DT_INTERFACE, setting.bInterfaceNumber,
                          setting.bAlternateSetting, setting.bNumEndpoints, setting.bInterfaceClass,
                          setting.bInterfaceSubClass, setting.bInterfaceProtocol, setting.iInterface});
            AppendExtra(bytes, setting.extra, setting.extra_length);
            for (int e = 0; e < setting.bNumEndpoints; ++e) {
                const libusb_endpoint_descriptor& endpoint = setting.endpoint[e];
                bytes.insert(bytes.end(), {LIBUSB_DT_ENDPOINT_SIZE, LIBUSB_DT_ENDPOINT,
                                           endpoint.bEndpointAddress, endpoint.bmAttributes});
                Append16(bytes, endpoint.wMaxPacketSize);
                bytes.push_back(endpoint.bInterval);
                AppendExtra(bytes, endpoint.extra, endpoint.extra_length);
            }
        }
    }
    // The total is counted from the bytes written, not taken from the parsed descriptor, so it
    // matches this buffer. One interface with two endpoints and no extra bytes gives 9 + 9 + 7 + 7
    // = 32, stored as 32 and 0.
    const auto total = static_cast<uint16_t>(bytes.size());
    bytes[2] = static_cast<uint8_t>(total & 0xFF);
    bytes[3] = static_cast<uint8_t>(total >> 8);
    return bytes;
}

// One device, with a counted libusb reference held for the object's whole life and a handle that
// exists only after a call has needed it. Methods that talk to the device go through Opened()
// first; the descriptor methods use the reference alone.
class LibusbDevice final : public BackendDevice {
public:
    // The extra reference keeps the device valid after the list it came from has been freed.
    explicit LibusbDevice(libusb_device* device) : device_(libusb_ref_device(device)) {}
    // The handle is closed before the reference is dropped, and a device that was never opened has
    // only the reference to give back.
    ~LibusbDevice() override {
        if (handle_ != nullptr) {
            libusb_close(handle_);
        }
        libusb_unref_device(device_);
    }
    // A copy would close the same handle and drop the same reference a second time.
    LibusbDevice(const LibusbDevice&) = delete;
    LibusbDevice& operator=(const LibusbDevice&) = delete;

    // Rebuilds the 18 bytes field by field, since libusb hands the 16-bit fields over in the byte
    // order of the host. A vendor id of 0x1234 goes out as 34 12 on any machine.
    std::array<uint8_t, 18> DeviceDescriptor() const override {
        libusb_device_descriptor d{};
        libusb_get_device_descriptor(device_, &d);
        return {d.bLength,
                d.bDescriptorType,
                static_cast<uint8_t>(d.bcdUSB & 0xFF),
                static_cast<uint8_t>(d.bcdUSB >> 8),
                d.bDeviceClass,
                d.bDeviceSubClass,
                d.bDeviceProtocol,
                d.bMaxPacketSize0,
                static_cast<uint8_t>(d.idVendor & 0xFF),
                static_cast<uint8_t>(d.idVendor >> 8),
                static_cast<uint8_t>(d.idProduct & 0xFF),
                static_cast<uint8_t>(d.idProduct >> 8),
                static_cast<uint8_t>(d.bcdDevice & 0xFF),
                static_cast<uint8_t>(d.bcdDevice >> 8),
                d.iManufacturer,
                d.iProduct,
                d.iSerialNumber,
                d.bNumConfigurations};
    }

    // The parsed descriptor belongs to libusb and is freed as soon as its bytes are copied. On an
    // error the caller's bytes stay untouched.
    uint32_t ConfigDescriptor(uint8_t index, std::vector<uint8_t>& bytes) const override {
        libusb_config_descriptor* config = nullptr;
        if (const int error = libusb_get_config_descriptor(device_, index, &config);
            error != LIBUSB_SUCCESS) {
            return StatusOfLibusb(error);
        }
        bytes = ConfigBytes(*config);
        libusb_free_config_descriptor(config);
        return QusStatusSuccess;
    }

    uint32_t GetConfiguration(uint8_t& value) override {
        if (const uint32_t status = Opened(); status != QusStatusSuccess) {
            return status;
        }
        int configuration = 0;
        const int error = libusb_get_configuration(handle_, &configuration);
        // Written whatever the outcome; 0 is also what libusb reports for a device that is not
        // configured.
        value = static_cast<uint8_t>(configuration);
        return StatusOfLibusb(error);
    }

    uint32_t SetConfiguration(uint8_t value) override {
        const uint32_t status = Opened();
        return status != QusStatusSuccess ? status : StatusOfLibusb(libusb_set_configuration(handle_, value));
    }

    uint32_t ClaimInterface(uint8_t number) override {
        const uint32_t status = Opened();
        return status != QusStatusSuccess ? status : StatusOfLibusb(libusb_claim_interface(handle_, number));
    }

    // Without a handle nothing can have been claimed, so the device is not opened just to release.
    void ReleaseInterface(uint8_t number) override {
        if (handle_ != nullptr) {
            libusb_release_interface(handle_, number);
        }
    }

    uint32_t Control(const ControlSetup& setup, uint8_t* data, uint32_t& length) override {
        if (const uint32_t status = Opened(); status != QusStatusSuccess) {
            return status;
        }
        // The result is either the byte count or a negative error, so the two are separated below.
        // The setup packet has a 16-bit length field, hence the cast; the exported call admits at
        // most 4096 bytes. The direction comes from the top bit of RequestType.
        const int moved =
            libusb_control_transfer(handle_, setup.RequestType, setup.Request, setup.Value, setup.Index, data,
                                    static_cast<uint16_t>(length), QusTransferTimeoutMs);
        length = moved < 0 ? 0 : static_cast<uint32_t>(moved);
        return moved < 0 ? StatusOfLibusb(moved) : QusStatusSuccess;
    }

    uint32_t Transfer(uint8_t endpoint, EndpointKind kind, uint8_t* data, uint32_t& length) override {
        if (const uint32_t status = Opened(); status != QusStatusSuccess) {
            return status;
        }
        int moved = 0;
        // libusb takes a signed size, so a larger request is cut to INT32_MAX instead of turning
        // negative.
        const int size = static_cast<int>(std::min<uint32_t>(length, INT32_MAX));
        const int error =
            kind == EndpointKind::Bulk
                ? libusb_bulk_transfer(handle_, endpoint, data, size, &moved, QusTransferTimeoutMs)
                : libusb_interrupt_transfer(handle_, endpoint, data, size, &moved, QusTransferTimeoutMs);
        // Set on failure too, because a transfer that times out may already have moved some bytes.
        length = static_cast<uint32_t>(moved);
        return StatusOfLibusb(error);
    }

    uint32_t Reset() override {
        if (const uint32_t status = Opened(); status != QusStatusSuccess) {
            return status;
        }
        const int error = libusb_reset_device(handle_);
        // From a reset, LIBUSB_ERROR_NOT_FOUND means that the device has to be found again and
        // this handle is no longer valid. The general mapping would call that an invalid
        // parameter.
        return error == LIBUSB_ERROR_NOT_FOUND ? QusStatusDeviceGone : StatusOfLibusb(error);
    }

private:
    // Opens the device at the first call that needs it and returns at once afterwards. A failure
    // leaves handle_ null, so the next call tries again, for instance after access has been
    // granted.
    uint32_t Opened() {
        if (handle_ == nullptr) {
            if (const int error = libusb_open(device_, &handle_); error != LIBUSB_SUCCESS) {
                handle_ = nullptr;
                return StatusOfLibusb(error);
            }
            // Set before any interface can be claimed, because libusb detaches the kernel driver
            // during the claim and attaches it again at the release.
            libusb_set_auto_detach_kernel_driver(handle_, 1);
        }
        return QusStatusSuccess;
    }

    libusb_device* device_;
    libusb_device_handle* handle_ = nullptr;
};

// A snapshot of the bus taken at construction. Indexes stay stable for the life of the list,
// whatever is plugged in or removed meanwhile.
class LibusbList final : public BackendList {
public:
    LibusbList() {
        if (libusb_context* context = Context()) {
            const ssize_t count = libusb_get_device_list(context, &devices_);
            // A negative count is a libusb error and is treated as an empty list.
            count_ = count > 0 ? static_cast<std::size_t>(count) : 0;
        }
    }
    ~LibusbList() override {
        if (devices_ != nullptr) {
            // The 1 also drops the list's reference on each device. Devices opened from the list
            // hold their own and live on.
            libusb_free_device_list(devices_, 1);
        }
    }
    LibusbList(const LibusbList&) = delete;
    LibusbList& operator=(const LibusbList&) = delete;

    std::size_t Count() const override { return count_; }

    uint32_t Open(std::size_t index, std::unique_ptr<BackendDevice>& device) override {
        if (index >= count_) {
            return QusStatusNoMoreDevices;
        }
        device = std::make_unique<LibusbDevice>(devices_[index]);
        return QusStatusSuccess;
    }

private:
    libusb_device** devices_ = nullptr;
    std::size_t count_ = 0;
};

class LibusbBackend final : public QusBackend {
public:
    std::unique_ptr<BackendList> List() override { return std::make_unique<LibusbList>(); }
};

} // namespace

QusBackend& Backend() {
    static LibusbBackend backend;
    return backend;
}

} // namespace QusLink
