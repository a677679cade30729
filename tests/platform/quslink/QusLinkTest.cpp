// The two builds of the USB access library, loaded as the plotter library loads them: their export
// lists, the calls they share, and the simulated device's side of the file-transfer protocol.

#include "platform/quslink/QusLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The export test compares a sorted copy of this list for equality, so the order here is free, but
// a call added to or dropped from either library has to be changed here and in the other build
// too.
const std::vector<std::string> ExportNames = {
    "USBGetDeviceList",
    "USBReleaseDeviceList",
    "USBOpenDevice",
    "USBCloseDevice",
    "USBGetDeviceDesc",
    "USBGetConfigDesc",
    "USBGetInterfaceDesc",
    "USBGetEndpointDesc",
    "USBGetStringDesc",
    "USBSetConfiguration",
    "USBGetConfiguration",
    "USBUnconfigureDevice",
    "USBSetInterface",
    "USBGetInterface",
    "USBResetDevice",
    "USBSetFeature",
    "USBClearFeature",
    "USBGetStatus",
    "USBClassOrVendorRequest",
    "USBCyclePort",
    "USBLockDevice",
    "USBOpenPipe",
    "USBClosePipe",
    "USBPipeGetDescriptor",
    "USBResetPipe",
    "USBReadPipe",
    "USBWritePipe",
    "USBBuildIsoXfer",
    "USBRegisterDevNotify",
    "USBUnregisterDevNotify",
    "USBIoCtrl",
    "USBWaitIO",
    "USBCancelIO",
    "USBGetErrorText",
};

std::filesystem::path LibraryPath(const std::string& name) {
    return std::filesystem::path(NORVANE_BIN_DIR) / name;
}

// Owns one dlopen handle for its lifetime. Copies are deleted because a second owner would call
// dlclose on the same handle again; functions got from it must not be called once it is gone.
class Library {
public:
    // RTLD_NOW resolves undefined symbols at once, so a missing one fails the load and not a later
    // call; RTLD_LOCAL keeps the equally named exports of the two builds from answering for each
    // other.
    explicit Library(const std::string& name)
        : handle_(dlopen(LibraryPath(name).c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Library() {
        if (handle_ != nullptr) {
            dlclose(handle_);
        }
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool Loaded() const { return handle_ != nullptr; }
    // Ask Loaded() first: on Linux dlsym takes a null handle as the default search scope, so a
    // lookup after a failed load would not be confined to this library.
    template <typename Function> Function* Get(const char* name) const {
        return reinterpret_cast<Function*>(dlsym(handle_, name));
    }

private:
    void* handle_;
};

// Takes the function's type from the header and its export name from the same word: USBCyclePort
// gives both decltype(::USBCyclePort) and the string "USBCyclePort". decltype does not evaluate
// its operand, so the test needs no link to either library.
#define QUS_CALL(library, name) (library).Get<decltype(::name)>(#name)

// Reads the lines nm prints as address, type and name: "0000000000001120 T USBOpenPipe" yields
// USBOpenPipe. If nm cannot be run the list is empty, so the comparison fails and does not pass
// unnoticed.
std::vector<std::string> DefinedDynamicSymbols(const std::filesystem::path& library) {
    const std::string command = "nm -D --defined-only '" + library.string() + "'";
    std::vector<std::string> names;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return names;
    }
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream fields(line);
        std::string address, type, name;
        fields >> address >> type >> name;
        // T marks a global function in the text section; data and weak symbols have other letters
        // and do not count as exports here.
        if (type == "T") {
            names.push_back(name);
        }
    }
    pclose(pipe);
    std::sort(names.begin(), names.end());
    return names;
}

class BothLibraries : public testing::TestWithParam<const char*> {};

TEST_P(BothLibraries, ExportExactlyTheThirtyFourNames) {
    std::vector<std::string> expected = ExportNames;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(DefinedDynamicSymbols(LibraryPath(GetParam())), expected);
}

TEST_P(BothLibraries, AnswerUnusedCallsAndBadHandlesWithAStatus) {
    const Library library(GetParam());
    ASSERT_TRUE(library.Loaded()) << dlerror();
    EXPECT_EQ(QUS_CALL(library, USBCyclePort)(nullptr, 0), QusStatusNotSupported);
    EXPECT_EQ(QUS_CALL(library, USBCancelIO)(nullptr), QusStatusNotSupported);
    // Starts as a non-null value, its own address, so that the check for null below proves that
    // the call cleared it.
    void* transfer = &transfer;
    EXPECT_EQ(QUS_CALL(library, USBBuildIsoXfer)(nullptr, 1, 64, &transfer), QusStatusNotSupported);
    EXPECT_EQ(transfer, nullptr);

    int notAHandle = 0;
    EXPECT_EQ(QUS_CALL(library, USBReleaseDeviceList)(reinterpret_cast<QusDeviceList*>(&notAHandle)),
              QusStatusInvalidHandle);
    QusDevice* none = nullptr;
    EXPECT_EQ(QUS_CALL(library, USBCloseDevice)(&none), QusStatusInvalidHandle);
    EXPECT_EQ(QUS_CALL(library, USBLockDevice)(reinterpret_cast<QusDevice*>(&notAHandle), QusLockTake),
              QusStatusInvalidHandle);

    EXPECT_STREQ(QUS_CALL(library, USBGetErrorText)(QusStatusRequestStalled),
                 "Request stalled by the device");
    EXPECT_STREQ(QUS_CALL(library, USBGetErrorText)(0x12345678), "Unknown status");
}

TEST_P(BothLibraries, RefuseToOpenPastTheLastDevice) {
    const Library library(GetParam());
    ASSERT_TRUE(library.Loaded()) << dlerror();
    QusDeviceList* list = QUS_CALL(library, USBGetDeviceList)();
    ASSERT_NE(list, nullptr);
    // Serves as index and as count. The loop runs until an open fails: with two devices, indices 0
    // and 1 succeed and 2 must give QusStatusNoMoreDevices; with none, index 0 already does.
    uint32_t opened = 0;
    QusDevice* device = nullptr;
    uint32_t status = QusStatusSuccess;
    while ((status = QUS_CALL(library, USBOpenDevice)(list, opened, &device)) == QusStatusSuccess) {
        EXPECT_EQ(QUS_CALL(library, USBCloseDevice)(&device), QusStatusSuccess);
        EXPECT_EQ(device, nullptr);
        ++opened;
    }
    EXPECT_EQ(status, QusStatusNoMoreDevices);
    EXPECT_EQ(QUS_CALL(library, USBReleaseDeviceList)(list), QusStatusSuccess);
}

INSTANTIATE_TEST_SUITE_P(QusLink, BothLibraries, testing::Values("libquslink.so", "libquslink-sim.so"));

TEST(QusLinkList, ListsTheMachinesDevices) {
    // Only the exit status counts: std::system gives 0 when the shell and the program ended with
    // 0, so a program that is not there fails the test as well.
    const std::string command = (LibraryPath("quslink-list")).string() + " > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// libquslink-sim.so with one device of the given control lines.
class SimulatedDevice : public testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("quslink-sim-" + std::to_string(getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(library.Loaded()) << dlerror();
    }
    // Closes the device while the library is still loaded, since the member that unloads it is
    // destroyed after this. The variable is cleared so that no later test in this process finds
    // this control file.
    void TearDown() override {
        if (device != nullptr) {
            QUS_CALL(library, USBCloseDevice)(&device);
        }
        unsetenv("QUSLINK_SIM_CONTROL");
        std::filesystem::remove_all(folder);
    }

    // Names the control file in the environment before asking for the list, because the library
    // finds its devices through that variable. The lines given go under [device]; an empty text
    // leaves the device at its defaults.
    void Open(const std::string& deviceLines) {
        const std::filesystem::path control = folder / "control.ini";
        // The unnamed stream closes at the end of the statement, so the file is complete before
        // the library reads it.
        std::ofstream(control) << "record=" << (folder / "record").string() << "\n[device]\n" << deviceLines;
        setenv("QUSLINK_SIM_CONTROL", control.c_str(), 1);
        QusDeviceList* list = QUS_CALL(library, USBGetDeviceList)();
        ASSERT_EQ(QUS_CALL(library, USBOpenDevice)(list, 0, &device), QusStatusSuccess);
        QUS_CALL(library, USBReleaseDeviceList)(list);
    }

    std::string Events() const {
        std::ifstream in(folder / "record" / "events.log");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Library library{"libquslink-sim.so"};
    std::filesystem::path folder;
    QusDevice* device = nullptr;
};

TEST_F(SimulatedDevice, PresentsTheConfiguredIdsAndAFileTransferInterface) {
    Open("vendor=0x1234\nproduct=0x5678\n");
    uint8_t descriptor[QusDeviceDescriptorSize] = {};
    ASSERT_EQ(QUS_CALL(library, USBGetDeviceDesc)(device, descriptor, 0), QusStatusSuccess);
    EXPECT_EQ(descriptor[8] | descriptor[9] << 8, 0x1234);
    EXPECT_EQ(descriptor[10] | descriptor[11] << 8, 0x5678);

    uint8_t interface[QusInterfaceDescriptorSize] = {};
    ASSERT_EQ(QUS_CALL(library, USBGetInterfaceDesc)(device, 0, 0, 0, interface, 0), QusStatusSuccess);
    EXPECT_EQ(interface[4], 3);    // endpoints
    EXPECT_EQ(interface[5], 7);    // class
    EXPECT_EQ(interface[6], 0xFF); // subclass
    EXPECT_EQ(interface[7], 0);    // protocol
    // Pairs of address and transfer type. Bit 7 of the address means device to host, and the low
    // two bits of the attributes are 2 for bulk and 3 for interrupt: bulk in, bulk out, interrupt
    // in.
    std::vector<std::pair<int, int>> endpoints;
    for (uint8_t e = 0; e < 3; ++e) {
        uint8_t endpoint[QusEndpointDescriptorSize] = {};
        ASSERT_EQ(QUS_CALL(library, USBGetEndpointDesc)(device, 0, 0, 0, e, endpoint, 0), QusStatusSuccess);
        endpoints.emplace_back(endpoint[2], endpoint[3] & 3);
    }
    EXPECT_EQ(endpoints, (std::vector<std::pair<int, int>>{{0x81, 2}, {0x02, 2}, {0x83, 3}}));
    uint8_t endpoint[QusEndpointDescriptorSize] = {};
    EXPECT_EQ(QUS_CALL(library, USBGetEndpointDesc)(device, 0, 0, 0, 3, endpoint, 0),
              QusStatusInvalidParameter);
}

TEST_F(SimulatedDevice, AnswersAMessageWithItsStatusOnTheInterruptPipe) {
    Open("status.5=0x4100\n");
    QusPipe* interrupt = nullptr;
    ASSERT_EQ(QUS_CALL(library, USBOpenPipe)(device, 0x83, &interrupt), QusStatusSuccess);
    uint8_t status[2] = {};
    // Goes in as the room in the buffer and comes out as the bytes read, so it is set again before
    // the second read.
    uint32_t length = sizeof status;
    EXPECT_EQ(QUS_CALL(library, USBReadPipe)(interrupt, status, &length, 0), QusStatusTimedOut);

    const uint8_t block[QusRequestBlockSize] = {1, 0, 1, 0, 0, 0, 0};
    // The 5 picks the line status.5 of the control file. The four bytes after it are the block
    // size, low byte first: 0x00020000 is 131072, as the log shows it.
    uint8_t message[] = {5, 0x00, 0x00, 0x02, 0x00};
    ASSERT_EQ(QUS_CALL(library, USBClassOrVendorRequest)(device, block, message, sizeof message, 0),
              QusStatusSuccess);
    length = sizeof status;
    ASSERT_EQ(QUS_CALL(library, USBReadPipe)(interrupt, status, &length, 0), QusStatusSuccess);
    EXPECT_EQ(length, 2u);
    EXPECT_EQ(status[0] | status[1] << 8, 0x4100);
    EXPECT_EQ(QUS_CALL(library, USBWritePipe)(interrupt, status, 2, 0), QusStatusInvalidParameter);
    EXPECT_EQ(QUS_CALL(library, USBClosePipe)(&interrupt), QusStatusSuccess);
    EXPECT_EQ(Events(), "0 message 0500000200\n0 blocksize 131072\n0 status 4100\n");
}

// The control file is read again as it changes: a device switched off leaves the bus, and an open
// one fails as a device that went away, until it is switched on again.
TEST_F(SimulatedDevice, ADeviceSwitchedOffInTheControlFileGoesAwayAlsoWhileOpen) {
    Open("power=on\n");
    const uint8_t block[QusRequestBlockSize] = {1, 0, 1, 0, 0, 0, 0};
    uint8_t message[] = {5, 0x00, 0x00, 0x02, 0x00};
    EXPECT_EQ(QUS_CALL(library, USBClassOrVendorRequest)(device, block, message, sizeof message, 0),
              QusStatusSuccess);
    const std::filesystem::path control = folder / "control.ini";
    // Replaces the whole file, so the record line has to be written again along with the new
    // state.
    std::ofstream(control) << "record=" << (folder / "record").string() << "\n[device]\npower=off\n";
    EXPECT_EQ(QUS_CALL(library, USBClassOrVendorRequest)(device, block, message, sizeof message, 0),
              QusStatusDeviceGone);
    QusDeviceList* list = QUS_CALL(library, USBGetDeviceList)();
    QusDevice* other = nullptr;
    EXPECT_EQ(QUS_CALL(library, USBOpenDevice)(list, 0, &other), QusStatusNoMoreDevices);
    QUS_CALL(library, USBReleaseDeviceList)(list);

    std::ofstream(control) << "record=" << (folder / "record").string() << "\n[device]\npower=on\n";
    EXPECT_EQ(QUS_CALL(library, USBClassOrVendorRequest)(device, block, message, sizeof message, 0),
              QusStatusSuccess);
}

// "power=off-after 2": the device answers other messages and takes two files (of no bytes, each
// whole with its request), and is switched off as it is asked for the third: that request fails, the
// device leaves the bus, and only a change of the text brings it back.
TEST_F(SimulatedDevice, ADeviceSwitchedOffAfterItsFilesFailsTheNextFileRequestAndLeavesTheBus) {
    Open("power=off-after 2\n");
    const uint8_t block[QusRequestBlockSize] = {1, 0, 1, 0, 0, 0, 0};
    uint8_t blockSize[] = {5, 0x00, 0x00, 0x02, 0x00};
    uint8_t file[] = {2, 0, 0, 0, 0, 1, 'f'};
    const auto send = [&](uint8_t* message, uint32_t length) {
        return QUS_CALL(library, USBClassOrVendorRequest)(device, block, message, length, 0);
    };
    // Tells whether the device is on the bus by opening it a second time through a fresh list; the
    // handle in the fixture stays open meanwhile.
    const auto listed = [&] {
        QusDeviceList* list = QUS_CALL(library, USBGetDeviceList)();
        QusDevice* other = nullptr;
        const uint32_t opened = QUS_CALL(library, USBOpenDevice)(list, 0, &other);
        if (opened == QusStatusSuccess)
            QUS_CALL(library, USBCloseDevice)(&other);
        QUS_CALL(library, USBReleaseDeviceList)(list);
        return opened == QusStatusSuccess;
    };
    for (int n = 0; n < 2; ++n) {
        // Not a file, so it does not count: after four messages only two files have been taken and
        // the device is still listed.
        EXPECT_EQ(send(blockSize, sizeof blockSize), QusStatusSuccess);
        EXPECT_EQ(send(file, sizeof file), QusStatusSuccess) << "file " << n + 1;
    }
    EXPECT_TRUE(listed());
    EXPECT_EQ(send(file, sizeof file), QusStatusDeviceGone);
    EXPECT_EQ(send(blockSize, sizeof blockSize), QusStatusDeviceGone);
    EXPECT_FALSE(listed());
    std::istringstream events(Events());
    int files = 0;
    // rfind with position 0 can match only at the start of the line, so this counts the lines with
    // that prefix; the request that failed must not have added a third.
    for (std::string line; std::getline(events, line);)
        files += line.rfind("0 file 2 0 ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(files, 2) << Events();

    const std::filesystem::path control = folder / "control.ini";
    std::ofstream(control) << "record=" << (folder / "record").string() << "\n[device]\npower=on\n";
    EXPECT_EQ(send(file, sizeof file), QusStatusSuccess);
}

TEST_F(SimulatedDevice, LockNestsWithinAThreadAndHoldsOffOthers) {
    Open("");
    ASSERT_EQ(QUS_CALL(library, USBLockDevice)(device, QusLockTake), QusStatusSuccess);
    ASSERT_EQ(QUS_CALL(library, USBLockDevice)(device, QusLockTake), QusStatusSuccess);
    std::atomic<bool> taken = false;
    std::thread other([&] {
        // The lock belongs to the thread that took it, so a release from here is refused; the take
        // after it waits until the first thread has released twice.
        EXPECT_EQ(QUS_CALL(library, USBLockDevice)(device, QusLockRelease), QusStatusLockNotHeld);
        EXPECT_EQ(QUS_CALL(library, USBLockDevice)(device, QusLockTake), QusStatusSuccess);
        taken = true;
        EXPECT_EQ(QUS_CALL(library, USBLockDevice)(device, QusLockRelease), QusStatusSuccess);
    });
    EXPECT_EQ(QUS_CALL(library, USBLockDevice)(device, QusLockRelease), QusStatusSuccess);
    // One of two takes is still held. The pause gives the other thread time to get through if a
    // single release had freed the lock.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(taken);
    EXPECT_EQ(QUS_CALL(library, USBLockDevice)(device, QusLockRelease), QusStatusSuccess);
    other.join();
    EXPECT_TRUE(taken);
    EXPECT_EQ(QUS_CALL(library, USBLockDevice)(device, QusLockRelease), QusStatusLockNotHeld);
    EXPECT_EQ(QUS_CALL(library, USBLockDevice)(device, QusLockEndOfUse), QusStatusSuccess);
}

} // namespace
