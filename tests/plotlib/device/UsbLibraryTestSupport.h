#pragma once
// The set-up of the USB-library tests: libquslink-sim.so chosen as the USB access library in a
// machine.ini of a scratch folder, which also holds the temporary folder ($TMPDIR), the simulator's
// control file and what the simulated devices recorded (plotsim/quslink/SimControl.h).

#include "tests/plotlib/device/ChannelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace UsbLibraryTest {

struct SimEvent {
    std::size_t Device;
    std::string Kind;
    std::string Fields;
};

class SimulatedUsbLibrary : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One simulated device per section of control lines; each carries the channel's vendor and
    // product id unless its lines say otherwise.
    void Devices(const std::vector<std::string>& sections);

    std::vector<SimEvent> Events() const;
    // The messages a device received, as hex bytes.
    std::vector<std::string> Messages(std::size_t device = 0) const;
    // The bytes of the files a device received whole, in order.
    std::vector<std::string> ReceivedFiles(std::size_t device = 0) const;
    std::size_t Count(const std::string& kind, std::size_t device = 0) const;
    std::size_t TempFilesLeft() const;

    ChannelTest::RecordingClock clock;
    std::filesystem::path folder;
};

std::string Hex(const std::string& bytes);

} // namespace UsbLibraryTest
