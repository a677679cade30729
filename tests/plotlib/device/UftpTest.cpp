// The file-transfer layer against the simulated device of libquslink-sim.so: the message bytes,
// the data phases, the device statuses and the library statuses.

#include "plotlib/device/Uftp.h"

#include "plotlib/device/UftpErrors.h"
#include "plotlib/device/UsbLibraryBinding.h"
#include "tests/plotlib/device/UsbLibraryTestSupport.h"

#include <fstream>
#include <functional>

namespace {

using UsbLibraryTest::Hex;

// Lives outside the fixture because the progress callback is a plain function without access to
// it. The fixture empties it after each test.
std::vector<UftpProgress> progressSeen;
uint32_t fakeNow = 0;

void RecordProgress(const UftpProgress* progress) {
    progressSeen.push_back(*progress);
}

// Moves on by 5 at each reading, so any two readings differ and the sender sees time pass between
// blocks.
uint32_t SteppingClock() {
    return fakeNow += 5;
}

// Holds one device and one connection at a time; Connect replaces both, so a test can go through
// several simulated devices in a loop.
class UftpLayer : public UsbLibraryTest::SimulatedUsbLibrary {
protected:
    void TearDown() override {
        // The connection and the device are closed first, while the base fixture's set-up is still
        // in place.
        Disconnect();
        SetUftpClock(nullptr);
        progressSeen.clear();
        SimulatedUsbLibrary::TearDown();
    }

    // The connection goes before the device it was opened on. Before the first Connect both
    // pointers are null, and the null connection is passed on as it is.
    void Disconnect() {
        CloseUftpConnection(connection);
        connection = nullptr;
        if (device != nullptr) {
            UsbLibraryBinding::UsbLibrary().CloseDevice(&device);
        }
    }

    // Opens the first simulated device of those control lines, with nothing recorded yet, and a
    // connection on it.
    UftpConnection* Connect(const std::string& lines = "") {
        Disconnect();
        // Dropping the earlier record makes the messages and event counts of a test start from
        // zero at each Connect.
        std::filesystem::remove_all(folder / "record");
        Devices({lines});
        EXPECT_EQ(UsbLibraryBinding::LoadUsbLibrary(), 0);
        const UsbLibraryCalls& usb = UsbLibraryBinding::UsbLibrary();
        QusDeviceList* list = usb.GetDeviceList();
        // The list is needed just to open its first entry; the device handle is used on after the
        // list is released.
        EXPECT_EQ(usb.OpenDevice(list, 0, &device), QusStatusSuccess);
        usb.ReleaseDeviceList(list);
        connection = OpenUftpConnection(device);
        // Null when the layer refuses the device, which the interface test below relies on. Other
        // tests must therefore assert on the result.
        return connection;
    }

    std::filesystem::path File(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = folder / name;
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before its path is handed to the sender.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    QusDevice* device = nullptr;
    UftpConnection* connection = nullptr;
};

// Wraps each request in one call shape so that a single loop can run them all; requests without a
// file ignore the path.
struct MessageCase {
    const char* Name;
    std::function<bool(UftpConnection*, const std::filesystem::path&)> Send;
    std::vector<std::string> Messages;
};

// A message is a type byte followed by its packed fields, numbers low byte first. 05 00000200 sets
// a block size of 0x20000, and 02 05000000 07 6a6f622e706c74 announces five bytes under the
// seven-character name "job.plt". Sending a file always sends the block size ahead of it here.
TEST_F(UftpLayer, SendsEachRequestTypeAsItsPackedMessage) {
    const std::vector<MessageCase> cases = {
        {"send file",
         [](UftpConnection* c, const auto& path) { return SendUftpFile(c, path, 0); },
         {"0500000200", "0205000000076a6f622e706c74"}},
        {"send firmware",
         [](UftpConnection* c, const auto& path) { return SendUftpFile(c, path, 1); },
         {"0500000200", "0805000000076a6f622e706c74"}},
        {"query",
         [](UftpConnection* c, const auto&) {
             UftpAnswer answer;
             return QueryUftp(c, "5", answer);
         },
         {"030135"}},
        {"block size",
         [](UftpConnection* c, const auto&) { return SendUftpBlockSize(c, 0x1000); },
         {"0500100000"}},
        {"abort", [](UftpConnection* c, const auto&) { return SendUftpAbort(c, " "); }, {"060120"}},
        {"device string",
         [](UftpConnection* c, const auto&) { return SendUftpString(c, "\x1b.K:"); },
         {"07041b2e4b3a"}},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NE(Connect(std::string("; ") + c.Name), nullptr);
        EXPECT_TRUE(c.Send(connection, File("job.plt", "IN;PU")));
        EXPECT_EQ(Messages(), c.Messages);
    }
}

// The text's length is a single byte in the message, so 255 characters pass while 0 and 256 are
// refused. A folder is no file to send. The single recorded message shows that the refusals happen
// before anything reaches the device.
TEST_F(UftpLayer, RefusesTextsThatMakeNoMessage) {
    ASSERT_NE(Connect(), nullptr);
    EXPECT_FALSE(SendUftpString(connection, ""));
    EXPECT_FALSE(SendUftpString(connection, std::string(256, 'x')));
    EXPECT_TRUE(SendUftpString(connection, std::string(255, 'x')));
    EXPECT_FALSE(SendUftpFile(connection, folder, 0));
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(UftpLayer, SendsTwoAndAHalfBlocksAsTwoWholeBlocksAndAHalf) {
    ASSERT_NE(Connect(), nullptr);
    // The default block is 131072 bytes, so this makes 327680 bytes: two whole blocks and a last
    // one of 65536.
    std::string bytes(UftpDefaultBlockSize * 5 / 2, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Multiplying by 7 steps through all 256 byte values, so neighbours differ and data
        // shifted by a byte would not compare equal.
        bytes[i] = static_cast<char>(i * 7);
    }
    SetUftpClock(&SteppingClock);
    ASSERT_TRUE(SetUftpProgressCallback(connection, &RecordProgress, 42));
    ASSERT_TRUE(SendUftpFile(connection, File("big.plt", bytes), 0));

    std::vector<std::string> writes;
    for (const UsbLibraryTest::SimEvent& event : Events()) {
        if (event.Kind == "bulk-out") {
            writes.push_back(event.Fields);
        }
    }
    EXPECT_EQ(writes, (std::vector<std::string>{"131072", "131072", "65536"}));
    EXPECT_EQ(ReceivedFiles(), std::vector<std::string>{bytes});
    std::vector<int> phases;
    std::vector<uint32_t> done;
    for (const UftpProgress& progress : progressSeen) {
        phases.push_back(progress.Phase);
        done.push_back(progress.Done);
        EXPECT_EQ(progress.Context, 42u);
        EXPECT_EQ(progress.Total, bytes.size());
    }
    // Phase 1 opens the transfer, phase 3 follows each of the three blocks with the running total,
    // and phase 2 closes it with the total repeated.
    EXPECT_EQ(phases, (std::vector<int>{1, 3, 3, 3, 2}));
    EXPECT_EQ(done, (std::vector<uint32_t>{0, 131072, 262144, 327680, 327680}));
}

TEST_F(UftpLayer, ReportsNoRunningPhaseWhileNoTimePasses) {
    ASSERT_NE(Connect(), nullptr);
    // The clock stands still, and the running reports depend on time having passed, so just the
    // start and the end remain.
    SetUftpClock([] { return uint32_t{7}; });
    ASSERT_TRUE(SetUftpProgressCallback(connection, &RecordProgress, 0));
    ASSERT_TRUE(SendUftpFile(connection, File("small.plt", std::string(1000, 'x')), 0));
    ASSERT_EQ(progressSeen.size(), 2u);
    EXPECT_EQ(progressSeen[0].Phase, UftpPhaseStart);
    EXPECT_EQ(progressSeen[1].Phase, UftpPhaseEnd);
}

// The request still goes out with a size of zero, 02 00000000 05 and the name, and the device
// records an empty file.
TEST_F(UftpLayer, SendsAnEmptyFileWithoutADataPhase) {
    ASSERT_NE(Connect(), nullptr);
    ASSERT_TRUE(SendUftpFile(connection, File("e.plt", ""), 0));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"0500000200", "020000000005652e706c74"}));
    EXPECT_EQ(Count("bulk-out"), 0u);
    EXPECT_EQ(ReceivedFiles(), std::vector<std::string>{""});
}

TEST_F(UftpLayer, UsesTheBlockSizeOfTheConnection) {
    ASSERT_NE(Connect(), nullptr);
    EXPECT_FALSE(SetUftpBlockSize(connection, 0));
    ASSERT_TRUE(SetUftpBlockSize(connection, 1000));
    ASSERT_TRUE(SendUftpFile(connection, File("f.plt", std::string(2500, 'y')), 0));
    // 1000 is 0x3E8, sent low byte first as e8030000. The 2500 bytes then take three writes: 1000,
    // 1000 and 500. The refused size of 0 leaves the connection usable.
    EXPECT_EQ(Messages().front(), "05e8030000");
    EXPECT_EQ(Count("bulk-out"), 3u);
}

TEST_F(UftpLayer, ReadsQueryAnswersOfUpToThreeHundredBytes) {
    struct Case {
        const char* Lines;
        bool Succeeds;
        uint32_t Length;
    };
    const Case cases[] = {
        {"answer-length=0", true, 0},
        {"answer-length=300", true, 300},
        {"answer-length=301", false, 0},
        {"firmware=1.0.1.5 A3", true, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Lines);
        ASSERT_NE(Connect(c.Lines), nullptr);
        UftpAnswer answer;
        // Stale contents are put in first, so a failing query must clear both the length and the
        // text to pass.
        answer.Length = 99;
        answer.Buffer[0] = 'x';
        EXPECT_EQ(QueryUftp(connection, "6", answer), c.Succeeds);
        EXPECT_EQ(answer.Length, c.Length);
        // Reading the buffer as a C string shows that a zero follows directly after the answer,
        // even at 300 bytes. The firmware answer counts 11 because the device adds one byte to the
        // ten characters.
        EXPECT_EQ(std::string(answer.Buffer.data()).size(), c.Length);
    }
}

// A device status is kept with 0xEF in the top byte: 0x1100 becomes 0xEF001100. A refused file
// gets no data phase. A status without a text of its own is reported by its number.
TEST_F(UftpLayer, KeepsTheDeviceStatusAsItsErrorCode) {
    struct Case {
        const char* Status;
        uint32_t Code;
        const char* Text;
    };
    const Case cases[] = {
        {"0x1100", 0xEF001100, "Specified file doesn't exist"},
        {"0x2100", 0xEF002100, "Device memory allocation failure"},
        {"0x3100", 0xEF003100, "File count restriction error"},
        {"0x4100", 0xEF004100, "No enought free space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Status);
        ASSERT_NE(Connect(std::string("status.2=") + c.Status), nullptr);
        EXPECT_FALSE(SendUftpFile(connection, File("j.plt", "IN;"), 0));
        EXPECT_EQ(GetUftpError(connection), c.Code);
        EXPECT_EQ(GetUftpErrorText(GetUftpError(connection)), c.Text);
        EXPECT_EQ(Count("bulk-out"), 0u);
    }
    EXPECT_EQ(GetUftpErrorText(0xEF005100), "Device status 0x5100");
    EXPECT_EQ(GetUftpErrorText(QusStatusTimedOut), "Transfer timed out");
}

// A connection is recognised by its Mark, so null and a wrong Mark are both turned away by each
// call. GetUftpError answers for them too, since neither can hold an error code of its own.
TEST_F(UftpLayer, RefusesAnInvalidConnection) {
    UftpConnection forged;
    forged.Mark = 0;
    UftpAnswer answer;
    for (UftpConnection* invalid : {static_cast<UftpConnection*>(nullptr), &forged}) {
        EXPECT_FALSE(SendUftpFile(invalid, "/etc/hostname", 0));
        EXPECT_FALSE(QueryUftp(invalid, "5", answer));
        EXPECT_FALSE(SendUftpString(invalid, "x"));
        EXPECT_FALSE(SendUftpAbort(invalid, " "));
        EXPECT_FALSE(SendUftpBlockSize(invalid, 1));
        EXPECT_FALSE(SetUftpBlockSize(invalid, 1));
        EXPECT_FALSE(SetUftpProgressCallback(invalid, nullptr, 0));
        EXPECT_EQ(GetUftpError(invalid), UftpInvalidHandle);
    }
    EXPECT_EQ(GetUftpErrorText(UftpInvalidHandle), "Invalid UFTP handle");
}

// A stalled request leads to one reset and one repeat of the same message. With two stalls the
// repeat fails as well, and the stall stays as the connection's error without a second reset.
TEST_F(UftpLayer, ResetsAStalledDeviceAndSendsOnceMore) {
    ASSERT_NE(Connect("stall=1"), nullptr);
    EXPECT_TRUE(SendUftpString(connection, "x"));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"070178", "070178"}));
    EXPECT_EQ(Count("reset"), 1u);

    ASSERT_NE(Connect("stall=2"), nullptr);
    EXPECT_FALSE(SendUftpString(connection, "x"));
    EXPECT_EQ(GetUftpError(connection), QusStatusRequestStalled);
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Count("reset"), 1u);
}

// Connect's own checks that the device opens still hold here, so a null result comes from
// OpenUftpConnection turning down the interface. Class 8 is accepted.
TEST_F(UftpLayer, TakesOnlyAVendorSpecificInterface) {
    EXPECT_EQ(Connect("subclass=0"), nullptr);
    EXPECT_EQ(Connect("class=3"), nullptr);
    EXPECT_NE(Connect("class=8"), nullptr);
}

} // namespace
