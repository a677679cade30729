#include "plotlib/device/PortFile.h"

#include "platform/serial/SerialPort.h"
#include "platform/spool/PortNames.h"
#include "plotlib/device/ResultCodes.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <thread>

namespace {

PortDeviceResolver resolver = nullptr;

const Serial::LineSettings FirmwareLine{9600, 8, 'N', 1, Serial::FlowControl::RtsCts};

// The parallel-port driver (lp) has no poll of its own and reports every descriptor writable at
// once; a write that still would block waits this long before it is tried again.
constexpr std::chrono::milliseconds PortRetryPause{10};

} // namespace

std::filesystem::path MachinePortDevice(int16_t portNumber, bool parallel) {
    const std::string name = std::string(parallel ? "LPT" : "COM") + std::to_string(portNumber) + ":";
    const std::optional<Spool::PortDevice> device = Spool::DeviceOfPortName(name);
    return device ? device->Path : std::filesystem::path();
}

void SetPortDeviceResolver(PortDeviceResolver chosen) {
    resolver = chosen;
}

PortFile::PortFile(int16_t portNumber, bool parallel, std::chrono::milliseconds writeTimeout)
    : parallel_(parallel), writeTimeout_(writeTimeout) {
    OpenPort(portNumber);
}

PortFile::~PortFile() {
    ClosePort();
}

void PortFile::OpenPort(int16_t portNumber) {
    const std::filesystem::path device =
        (resolver != nullptr ? resolver : &MachinePortDevice)(portNumber, parallel_);
    if (device.empty()) {
        return;
    }
    const int mode = parallel_ ? O_WRONLY : O_RDWR | O_NOCTTY;
    descriptor_ = open(device.c_str(), mode | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ >= 0 && !ConfigurePort()) {
        ClosePort();
    }
}

bool PortFile::ConfigurePort() {
    if (parallel_) {
        return true;
    }
    int lines = 0;
    return Serial::ConfigureRawLine(descriptor_, FirmwareLine) == Serial::SerialResult::Ok &&
           ioctl(descriptor_, TIOCMGET, &lines) == 0 && (lines & TIOCM_CTS) != 0;
}

int32_t PortFile::WritePort(std::span<const uint8_t> bytes) {
    if (bytes.empty()) {
        return 0;
    }
    if (!IsOpen()) {
        return Code(PlotResult::DeviceFailure);
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + writeTimeout_;
    bool readyWithoutProgress = false;
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(written));
            readyWithoutProgress = false;
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && errno != EAGAIN) {
            return Code(PlotResult::DeviceFailure);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return Code(PlotResult::DeviceFailure);
        }
        if (readyWithoutProgress) {
            std::this_thread::sleep_for(std::min(left, PortRetryPause));
        }
        pollfd ready{descriptor_, POLLOUT, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0 || (ready.revents & (POLLERR | POLLHUP)) != 0) {
            return Code(PlotResult::DeviceFailure);
        }
        readyWithoutProgress = true;
    }
    return 0;
}

void PortFile::ClosePort() {
    if (descriptor_ >= 0) {
        close(descriptor_);
        descriptor_ = -1;
    }
}
