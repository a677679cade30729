// The back-end of libquslink-sim.so: the simulated devices of the control file (SimControl.h). The
// devices are made again when the control text changes; a device that is still open keeps its
// simulated state until it is closed.

#include "platform/quslink/QusBackend.h"
#include "platform/quslink/QusStatus.h"
#include "platform/quslink/SimControl.h"
#include "platform/quslink/SimRecorder.h"
#include "platform/quslink/SimUftpDevice.h"

#include <mutex>

namespace QusLink {
namespace {

using QusSim::SimUftpDevice;

class SimDevice final : public BackendDevice {
public:
    explicit SimDevice(std::shared_ptr<SimUftpDevice> device) : device_(std::move(device)) {}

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
        return device_->Control(setup, data, length);
    }
    uint32_t Transfer(uint8_t endpoint, EndpointKind, uint8_t* data, uint32_t& length) override {
        return device_->Transfer(endpoint, data, length);
    }
    uint32_t Reset() override { return device_->Reset(); }

private:
    std::shared_ptr<SimUftpDevice> device_;
};

class SimList final : public BackendList {
public:
    explicit SimList(std::vector<std::shared_ptr<SimUftpDevice>> devices) : devices_(std::move(devices)) {}

    std::size_t Count() const override { return devices_.size(); }
    uint32_t Open(std::size_t index, std::unique_ptr<BackendDevice>& device) override {
        if (index >= devices_.size()) {
            return QusStatusNoMoreDevices;
        }
        device = std::make_unique<SimDevice>(devices_[index]);
        return QusStatusSuccess;
    }

private:
    std::vector<std::shared_ptr<SimUftpDevice>> devices_;
};

class SimBackend final : public QusBackend {
public:
    std::unique_ptr<BackendList> List() override {
        const std::lock_guard guard(mutex_);
        std::string text = QusSim::ReadControlText();
        if (text != controlText_ || devices_.empty()) {
            Rebuild(std::move(text));
        }
        return std::make_unique<SimList>(devices_);
    }

private:
    void Rebuild(std::string text) {
        controlText_ = std::move(text);
        const QusSim::SimSettings settings = QusSim::ParseSimSettings(controlText_);
        recorder_.SetFolder(settings.RecordFolder);
        devices_.clear();
        for (std::size_t i = 0; i < settings.Devices.size(); ++i) {
            devices_.push_back(std::make_shared<SimUftpDevice>(settings.Devices[i], i, recorder_));
        }
    }

    std::mutex mutex_;
    std::string controlText_;
    QusSim::SimRecorder recorder_;
    std::vector<std::shared_ptr<SimUftpDevice>> devices_;
};

} // namespace

QusBackend& Backend() {
    static SimBackend backend;
    return backend;
}

} // namespace QusLink
