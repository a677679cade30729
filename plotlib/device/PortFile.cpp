/*
 * Opens a port's device file, writes to it with a time limit and closes it again. The constructor
 * finds the path through the process-wide resolver, so a replacement must be set before the
 * PortFile is made. descriptor_ carries the state: it stays at -1 unless the port opened and
 * passed ConfigurePort, and WritePort and ClosePort go by it.
 */
#include "plotlib/device/PortFile.h"

#include "platform/serial/SerialPort.h"
#include "platform/spool/DeviceWrite.h"
#include "platform/spool/PortNames.h"
#include "plotlib/device/ResultCodes.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace {

PortDeviceResolver resolver = nullptr;

const Serial::LineSettings FirmwareLine{9600, 8, 'N', 1, Serial::FlowControl::RtsCts};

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
    // O_NOCTTY keeps a serial line from becoming the process's controlling terminal.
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
    // The order matters: lines holds the modem signals only once ioctl has succeeded, so CTS is
    // tested last.
    return Serial::ConfigureRawLine(descriptor_, FirmwareLine) == Serial::SerialResult::Ok &&
           ioctl(descriptor_, TIOCMGET, &lines) == 0 && (lines & TIOCM_CTS) != 0;
}

int32_t PortFile::WritePort(std::span<const uint8_t> bytes) {
    // Tested before IsOpen, so an empty write gives 0 even on a closed port.
    if (bytes.empty()) {
        return 0;
    }
    if (!IsOpen()) {
        return Code(PlotResult::DeviceFailure);
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return Spool::WriteAll(descriptor_, text, writeTimeout_) == Spool::SpoolResult::Ok
               ? 0
               : Code(PlotResult::DeviceFailure);
}

void PortFile::ClosePort() {
    if (descriptor_ >= 0) {
        close(descriptor_);
        // Back to -1, so that the destructor after an earlier ClosePort does not close a number
        // that may by then belong to another file.
        descriptor_ = -1;
    }
}
