/*
 * Runs each test against a simulated USB access library inside a scratch folder of its own. SetUp
 * points the machine configuration, the temporary folder and the simulator's control file there
 * through environment variables, then resets the device layer and installs the library devices;
 * TearDown closes the device before it takes all this away. A test first describes its devices,
 * which writes the control file, then drives the channel and asks what arrived. The queries read
 * the event log afresh on each call, so they can be repeated as more traffic arrives.
 */
#include "tests/plotlib/device/UsbLibraryTestSupport.h"

#include "plotlib/device/UsbLibraryChannel.h"
#include "plotlib/device/UsbLibraryDevices.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace UsbLibraryTest {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened yields an empty string and no error, so a log not yet written
    // reads as no events.
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string Hex(const std::string& bytes) {
    std::string hex;
    char digits[3];
    for (const char byte : bytes) {
        // Without the cast a negative char would be sign-extended: 0x9b would print as ffffff9b,
        // and the three-byte buffer would keep only "ff".
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(byte));
        hex += digits;
    }
    return hex;
}

void SimulatedUsbLibrary::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nvplot-usblib-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern names the real folder only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    std::filesystem::create_directories(folder / "tmp");
    std::ofstream(folder / "machine.ini")
        << "[SOFTWARE\\norvane]\nUsbLibrary=" << NORVANE_BIN_DIR << "/libquslink-sim.so\n";
    setenv("NORVANE_MACHINE_CONFIG", (folder / "machine.ini").c_str(), 1);
    setenv("TMPDIR", (folder / "tmp").c_str(), 1);
    setenv("QUSLINK_SIM_CONTROL", (folder / "control.ini").c_str(), 1);
    ChannelTest::ResetDeviceLayer();
    SetDeviceClock(&clock);
    UsbLibraryDevices::InstallUsbLibraryDevices();
}

void SimulatedUsbLibrary::TearDown() {
    UsbLibraryChannel::CloseUsbLibraryDevice();
    UsbLibraryChannel::SelectUsbLibraryDevice(0);
    ChannelTest::ResetDeviceLayer();
    unsetenv("QUSLINK_SIM_CONTROL");
    unsetenv("TMPDIR");
    unsetenv("NORVANE_MACHINE_CONFIG");
    // The folder goes last, because the device layer's temporary files lie in it until the device
    // is closed.
    std::filesystem::remove_all(folder);
}

void SimulatedUsbLibrary::Devices(const std::vector<std::string>& sections) {
    // Opening the file truncates it, so a second call replaces the earlier devices instead of
    // adding to them.
    std::ofstream control(folder / "control.ini");
    control << "record=" << (folder / "record").string() << "\n";
    for (const std::string& section : sections) {
        control << "[device]\nvendor=" << UsbLibraryChannel::UsbLibraryVendorId
                << "\nproduct=" << UsbLibraryChannel::UsbLibraryProductId << "\n"
                << section << "\n";
    }
}

std::vector<SimEvent> SimulatedUsbLibrary::Events() const {
    std::vector<SimEvent> events;
    std::istringstream log(ReadFile(folder / "record" / "events.log"));
    for (std::string line; std::getline(log, line);) {
        std::istringstream fields(line);
        SimEvent event;
        fields >> event.Device >> event.Kind;
        // The rest of the line is kept whole, inner blanks included: "0 file a 12 b" gives device
        // 0, kind "file" and fields "a 12 b".
        std::getline(fields >> std::ws, event.Fields);
        events.push_back(event);
    }
    return events;
}

std::vector<std::string> SimulatedUsbLibrary::Messages(std::size_t device) const {
    std::vector<std::string> messages;
    for (const SimEvent& event : Events()) {
        if (event.Device == device && event.Kind == "message") {
            messages.push_back(event.Fields);
        }
    }
    return messages;
}

std::vector<std::string> SimulatedUsbLibrary::ReceivedFiles(std::size_t device) const {
    std::vector<std::string> files;
    for (const SimEvent& event : Events()) {
        if (event.Device == device && event.Kind == "file") {
            std::istringstream fields(event.Fields);
            std::string type, size, file;
            fields >> type >> size >> file;
            // The log holds just the file's name; its bytes are read from the record folder, and
            // the logged size is not compared with them.
            files.push_back(ReadFile(folder / "record" / file));
        }
    }
    return files;
}

std::size_t SimulatedUsbLibrary::Count(const std::string& kind, std::size_t device) const {
    std::size_t count = 0;
    for (const SimEvent& event : Events()) {
        count += event.Device == device && event.Kind == kind ? 1 : 0;
    }
    return count;
}

std::size_t SimulatedUsbLibrary::TempFilesLeft() const {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "tmp")) {
        count += entry.is_regular_file() ? 1 : 0;
    }
    return count;
}

} // namespace UsbLibraryTest
