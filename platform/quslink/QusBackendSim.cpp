// The back-end of libquslink-sim.so: the simulated devices of the control file (SimControl.h). The
// devices are made again when the control text changes; a device that is still open keeps its
// simulated state until it is closed, unless the new text switches it off: then its transfers fail
// as those of a device that went away.

#include "platform/quslink/QusBackend.h"
#include "platform/quslink/QusStatus.h"
#include "platform/quslink/SimControl.h"
#include "platform/quslink/SimRecorder.h"
#include "platform/quslink/SimUftpDevice.h"

#include <functional>
#include <mutex>

namespace QusLink {
namespace {

using QusSim::SimUftpDevice;

// Whether the device at a bus position of the control file is switched on, the file read again.
using PowerCheck = std::function<bool(std::size_t position)>;

class SimDevice final : public BackendDevice {
public:
    SimDevice(std::shared_ptr<SimUftpDevice> device, std::size_t position, PowerCheck poweredOn)
        : device_(std::move(device)), position_(position), poweredOn_(std::move(poweredOn)) {}

    std::array<uint8_t, 18> DeviceDescriptor() const override { return device_->DeviceDescriptor(); }
    uint32_t ConfigDescriptor(uint8_t index, std::vector<uint8_t>& bytes) const override {
        if (index != 0) {
            return QusStatusInvalidParameter;
        }
        bytes = device_->ConfigDescriptor();
        return QusStatusSuccess;
    }
    uint32_t GetConfiguration(uint8_t& value) override { return device_->GetConfiguration(value); }
    uint32_t SetConfiguration(uint8_t value) override { return device_->SetConfiguration(value); }
    uint32_t ClaimInterface(uint8_t number) override {
        return number == 0 ? QusStatusSuccess : QusStatusInvalidParameter;
    }
    void ReleaseInterface(uint8_t) override {}
    uint32_t Control(const ControlSetup& setup, uint8_t* data, uint32_t& length) override {
        if (!poweredOn_(position_))
            return QusStatusDeviceGone;
        return device_->Control(setup, data, length);
    }
    uint32_t Transfer(uint8_t endpoint, EndpointKind, uint8_t* data, uint32_t& length) override {
        if (!poweredOn_(position_))
            return QusStatusDeviceGone;
        return device_->Transfer(endpoint, data, length);
    }
    uint32_t Reset() override { return poweredOn_(position_) ? device_->Reset() : QusStatusDeviceGone; }

private:
    std::shared_ptr<SimUftpDevice> device_;
    std::size_t position_;
    PowerCheck poweredOn_;
};

// A device of the bus list: the simulated device and its position in the control file.
struct ListedDevice {
    std::shared_ptr<SimUftpDevice> device;
    std::size_t position;
};

class SimList final : public BackendList {
public:
    SimList(std::vector<ListedDevice> devices, PowerCheck poweredOn)
        : devices_(std::move(devices)), poweredOn_(std::move(poweredOn)) {}

    std::size_t Count() const override { return devices_.size(); }
    uint32_t Open(std::size_t index, std::unique_ptr<BackendDevice>& device) override {
        if (index >= devices_.size()) {
            return QusStatusNoMoreDevices;
        }
        device = std::make_unique<SimDevice>(devices_[index].device, devices_[index].position, poweredOn_);
        return QusStatusSuccess;
    }

private:
    std::vector<ListedDevice> devices_;
    PowerCheck poweredOn_;
};

class SimBackend final : public QusBackend {
public:
    std::unique_ptr<BackendList> List() override {
        const std::lock_guard guard(mutex_);
        ReadAgain();
        std::vector<ListedDevice> listed;
        for (std::size_t i = 0; i < devices_.size(); ++i) {
            if (settings_.Devices[i].PoweredOn)
                listed.push_back({devices_[i], i});
        }
        return std::make_unique<SimList>(std::move(listed),
                                         [this](std::size_t position) { return PoweredOn(position); });
    }

private:
    bool PoweredOn(std::size_t position) {
        const std::lock_guard guard(mutex_);
        ReadAgain();
        return position < settings_.Devices.size() && settings_.Devices[position].PoweredOn;
    }

    // The control file read again; the devices made anew when its text changed.
    void ReadAgain() {
        std::string text = QusSim::ReadControlText();
        if (text == controlText_ && !devices_.empty())
            return;
        controlText_ = std::move(text);
        settings_ = QusSim::ParseSimSettings(controlText_);
        recorder_.SetFolder(settings_.RecordFolder);
        devices_.clear();
        for (std::size_t i = 0; i < settings_.Devices.size(); ++i) {
            devices_.push_back(std::make_shared<SimUftpDevice>(settings_.Devices[i], i, recorder_));
        }
    }

    std::mutex mutex_;
    std::string controlText_;
    QusSim::SimSettings settings_;
    QusSim::SimRecorder recorder_;
    std::vector<std::shared_ptr<SimUftpDevice>> devices_;
};

} // namespace

QusBackend& Backend() {
    static SimBackend backend;
    return backend;
}

} // namespace QusLink
