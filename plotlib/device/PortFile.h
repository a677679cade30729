#pragma once
// A serial or parallel port opened as a file for a transfer of its own: the device file of
// "LPT<n>:" (/dev/lp<n-1>) or "COM<n>:" (/dev/ttyS<n-1>), opened without blocking and written with
// a bounded wait, so a dead device never holds the caller.
//
// A serial port is set to 9600 baud, 8 data bits, no parity, one stop bit with hardware flow
// control, and counts as not open while the device does not raise CTS.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>

inline constexpr std::chrono::milliseconds PortWriteTimeout{10000};

// The device file of a port: Spool's port names by default; tests put their own stand-in here.
using PortDeviceResolver = std::filesystem::path (*)(int16_t portNumber, bool parallel);
std::filesystem::path MachinePortDevice(int16_t portNumber, bool parallel);
// Null restores MachinePortDevice.
void SetPortDeviceResolver(PortDeviceResolver resolver);

class PortFile {
public:
    // Opens the port (OpenPort).
    PortFile(int16_t portNumber, bool parallel, std::chrono::milliseconds writeTimeout = PortWriteTimeout);
    ~PortFile();
    PortFile(const PortFile&) = delete;
    PortFile& operator=(const PortFile&) = delete;

    bool IsOpen() const { return descriptor_ >= 0; }
    // Writes all bytes (platform/spool/DeviceWrite.h): 0, or -4 when the port takes no byte for the
    // write time-out, fails, or is not open. Nothing to write is 0.
    int32_t WritePort(std::span<const uint8_t> bytes);
    void ClosePort();

private:
    void OpenPort(int16_t portNumber);
    // False when a serial port cannot take its line settings or shows no CTS.
    bool ConfigurePort();

    int descriptor_ = -1;
    bool parallel_;
    std::chrono::milliseconds writeTimeout_;
};
