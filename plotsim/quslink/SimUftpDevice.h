#pragma once
// One simulated device of libquslink-sim.so: a plotter model (plotsim/core) behind a file-transfer
// interface. Interface 0 has class 7, subclass 0xFF and protocol 0 (as configured) with a bulk in
// (0x81), a bulk out (0x02) and an interrupt in (0x83) endpoint.
//
// The device side of the protocol: a message arrives as a class request to the interface
// (request block {1, 0, 1, 0, 0, 0, 0}, bmRequestType 0x21, bRequest 0); the device queues its
// 2-byte status (little-endian) for the interrupt pipe and, when it is 0, the data phase:
//   2, 8  file: the file's size in bytes on bulk out; type 2 goes to the plotter model as a job
//   3     query: u32 answer length, then the answer on bulk in (the model's answer with its CR)
//   5     block size; 6 abort (drops a file in progress); 7 device string (to the model)
// A read with nothing to read, or a bulk write outside a file phase, times out at once. A malformed
// message, or another request, is stalled. Everything is recorded (SimRecorder.h).

#include "platform/quslink/QusBackend.h"
#include "plotsim/core/PlotterModel.h"
#include "plotsim/quslink/SimControl.h"
#include "plotsim/quslink/SimRecorder.h"

#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace QusSim {

inline constexpr uint8_t BulkInEndpoint = 0x81;
inline constexpr uint8_t BulkOutEndpoint = 0x02;
inline constexpr uint8_t InterruptEndpoint = 0x83;

class SimUftpDevice {
public:
    SimUftpDevice(const DeviceSettings& settings, std::size_t index, SimRecorder& recorder);

    std::array<uint8_t, 18> DeviceDescriptor() const;
    std::vector<uint8_t> ConfigDescriptor() const;
    uint32_t GetConfiguration(uint8_t& value);
    uint32_t SetConfiguration(uint8_t value);
    uint32_t Control(const QusLink::ControlSetup& setup, const uint8_t* data, uint32_t length);
    uint32_t Transfer(uint8_t endpoint, uint8_t* data, uint32_t& length);
    uint32_t Reset();
    // What lies on the bed now: the answer to the fixture query from here on.
    void TakeFixtures(const std::string& fixtures);
    // Whether the message asks the device to take a file (type 2 or 8).
    static bool IsFileRequest(std::span<const uint8_t> message);

private:
    struct FileInProgress {
        uint8_t Type;
        std::string Name;
        uint32_t Size;
        std::string Bytes;
    };

    // Runs one message; false when it is malformed.
    bool Run(std::span<const uint8_t> message);
    void Answer(uint8_t type);
    void Query(std::string_view text);
    void FileDone();
    uint32_t BulkOut(const uint8_t* data, uint32_t length);
    uint32_t ReadQueued(std::deque<uint8_t>& queue, uint8_t* data, uint32_t& length);

    mutable std::mutex mutex_;
    DeviceSettings settings_;
    std::size_t index_;
    SimRecorder& recorder_;
    PlotSim::PlotterModel model_;
    uint8_t configuration_ = 0;
    uint32_t stallsLeft_;
    std::deque<uint8_t> interrupt_;
    std::deque<uint8_t> bulkIn_;
    std::optional<FileInProgress> file_;
};

} // namespace QusSim
