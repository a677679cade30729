// The back-end of libquslink-sim.so: the simulated devices of the control file (SimControl.h). The
// devices are made again when the control text changes; a device that is still open keeps its
// simulated state until it is closed, unless the new text switches it off: then its transfers fail
// as those of a device that went away. What lies on its bed is read from the file as it is now, as
// a real device answers it: an open device answers the fixtures the new text gives it. The power of
// a bus position, and the files a device of "power=off-after N" has taken, belong to the position,
// whichever of its devices (made from an older text or the newest) is open.

#include "platform/quslink/QusBackend.h"
#include "platform/quslink/QusStatus.h"
#include "plotsim/quslink/SimControl.h"
#include "plotsim/quslink/SimRecorder.h"
#include "plotsim/quslink/SimUftpDevice.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace QusLink {
namespace {

using QusSim::SimUftpDevice;

// The bus positions of the control file as the open devices meet them, the file read again.
class Positions {
public:
    virtual ~Positions() = default;
    // The settings of the device at the position; none when the file no longer has the position.
    virtual std::optional<QusSim::DeviceSettings> SettingsNow(std::size_t position) = 0;
    // Whether the device at the position takes the file it is asked to take now; one that does not
    // has been switched off by the request.
    virtual bool TakesFile(std::size_t position) = 0;
};

class SimDevice final : public BackendDevice {
public:
    SimDevice(std::shared_ptr<SimUftpDevice> device, std::size_t position, Positions& positions)
        : device_(std::move(device)), position_(position), positions_(positions) {}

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
        if (!PoweredOn())
            return QusStatusDeviceGone;
        if (SimUftpDevice::IsFileRequest({data, length}) && !positions_.TakesFile(position_))
            return QusStatusDeviceGone;
        return device_->Control(setup, data, length);
    }
    uint32_t Transfer(uint8_t endpoint, EndpointKind, uint8_t* data, uint32_t& length) override {
        if (!PoweredOn())
            return QusStatusDeviceGone;
        return device_->Transfer(endpoint, data, length);
    }
    uint32_t Reset() override { return PoweredOn() ? device_->Reset() : QusStatusDeviceGone; }

private:
    // Whether the device is switched on now; one that is takes the fixtures the file gives it.
    bool PoweredOn() {
        const std::optional<QusSim::DeviceSettings> settings = positions_.SettingsNow(position_);
        if (!settings || !settings->PoweredOn)
            return false;
        device_->TakeFixtures(settings->Identity.Fixtures);
        return true;
    }

    std::shared_ptr<SimUftpDevice> device_;
    std::size_t position_;
    Positions& positions_;
};

// A device of the bus list: the simulated device and its position in the control file.
struct ListedDevice {
    std::shared_ptr<SimUftpDevice> device;
    std::size_t position;
};

class SimList final : public BackendList {
public:
    SimList(std::vector<ListedDevice> devices, Positions& positions)
        : devices_(std::move(devices)), positions_(positions) {}

    std::size_t Count() const override { return devices_.size(); }
    uint32_t Open(std::size_t index, std::unique_ptr<BackendDevice>& device) override {
        if (index >= devices_.size()) {
            return QusStatusNoMoreDevices;
        }
        device = std::make_unique<SimDevice>(devices_[index].device, devices_[index].position, positions_);
        return QusStatusSuccess;
    }

private:
    std::vector<ListedDevice> devices_;
    Positions& positions_;
};

class SimBackend final : public QusBackend, private Positions {
public:
    std::unique_ptr<BackendList> List() override {
        const std::lock_guard guard(mutex_);
        ReadAgain();
        std::vector<ListedDevice> listed;
        for (std::size_t i = 0; i < devices_.size(); ++i) {
            if (settings_.Devices[i].PoweredOn)
                listed.push_back({devices_[i], i});
        }
        Positions& positions = *this;
        return std::make_unique<SimList>(std::move(listed), positions);
    }

private:
    std::optional<QusSim::DeviceSettings> SettingsNow(std::size_t position) override {
        const std::lock_guard guard(mutex_);
        ReadAgain();
        if (position >= settings_.Devices.size())
            return std::nullopt;
        return settings_.Devices[position];
    }

    // A device of "power=off-after N" takes N files and is switched off as it is asked for the next,
    // until the text changes.
    bool TakesFile(std::size_t position) override {
        const std::lock_guard guard(mutex_);
        ReadAgain();
        if (position >= settings_.Devices.size())
            return false;
        QusSim::DeviceSettings& device = settings_.Devices[position];
        if (!device.FilesBeforeOff)
            return true;
        if (filesTaken_[position] < *device.FilesBeforeOff) {
            ++filesTaken_[position];
            return true;
        }
        device.PoweredOn = false;
        return false;
    }

    // The control file read again; the devices made anew when its text changed.
    void ReadAgain() {
        std::string text = QusSim::ReadControlText();
        if (text == controlText_ && !devices_.empty())
            return;
        controlText_ = std::move(text);
        settings_ = QusSim::ParseSimSettings(controlText_);
        filesTaken_.assign(settings_.Devices.size(), 0);
        recorder_.SetFolder(settings_.RecordFolder);
        devices_.clear();
        for (std::size_t i = 0; i < settings_.Devices.size(); ++i) {
            devices_.push_back(std::make_shared<SimUftpDevice>(settings_.Devices[i], i, recorder_));
        }
    }

    std::mutex mutex_;
    std::string controlText_;
    QusSim::SimSettings settings_;
    std::vector<uint32_t> filesTaken_; // by position, since the text last changed
    QusSim::SimRecorder recorder_;
    std::vector<std::shared_ptr<SimUftpDevice>> devices_;
};

} // namespace

QusBackend& Backend() {
    static SimBackend backend;
    return backend;
}

} // namespace QusLink
