// The exports on a device of the USB access library, as a foreign caller meets them: machine.ini
// names libquslink-sim.so as the USB library, the simulator's control file puts devices on its bus,
// and what they received is read back from the simulator's record.

#include "tests/plotlib/device/FirmwareTestImages.h"
#include "tests/plotlib/exports/HarnessRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using HarnessTest::HarnessRun;
using HarnessTest::ReadFile;
using Lines = std::vector<std::string>;

const std::string InitOnTheUsbLibrary = "Plotter_initialisieren 3 2 0";
const std::string ReadyOnTheUsbLibrary = "Plotter_initialisieren 0 3 2 0";
const std::string ListingQueries[] = {"030135", "030136", "030141",
                                      "0302533a"}; // model, firmware, tool, serial
const std::string BlockSizeRequest = "0500000200"; // 131072 bytes
const std::string AbortRequest = "060120";

std::string Hex(const std::string& bytes) {
    std::string hex;
    char digits[3];
    for (const char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(byte));
        hex += digits;
    }
    return hex;
}

// The packed file request: type, the size as little-endian u32, the name's length, the name.
std::string FileRequest(int type, std::size_t size, const std::string& name) {
    std::string bytes(1, static_cast<char>(type));
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>((size >> shift) & 0xFF);
    }
    return Hex(bytes + static_cast<char>(name.size()) + name);
}

struct ReceivedFile {
    std::size_t Device;
    int Type;
    std::string Name;
    std::string Bytes;
};

class UsbLibraryExports : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "nvplot-usbexports-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::filesystem::create_directory(folder / "tmp");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // One simulated device per section of control lines, all of the plotter's vendor and product.
    void Devices(const Lines& sections) {
        std::ofstream control(folder / "control.ini");
        control << "record=" << (folder / "record").string() << "\n";
        for (const std::string& section : sections) {
            control << "[device]\n" << section << "\n";
        }
    }

    HarnessRun Run(const Lines& script, const std::string& usbLibrary = "libquslink-sim.so") {
        return HarnessTest::RunHarness(script, HarnessTest::Spooler::FileSink,
                                       {"[SOFTWARE\\norvane]\nUsbLibrary=" + usbLibrary + "\n",
                                        {{"QUSLINK_SIM_CONTROL", (folder / "control.ini").string()},
                                         {"TMPDIR", (folder / "tmp").string()}},
                                        {}});
    }

    // The record's events.log as "<device> <event> <fields>" lines.
    Lines Events() const {
        Lines events;
        std::istringstream log(ReadFile(folder / "record" / "events.log"));
        for (std::string line; std::getline(log, line);) {
            events.push_back(line);
        }
        return events;
    }

    Lines Messages(std::size_t device = 0) const {
        Lines messages;
        const std::string prefix = std::to_string(device) + " message ";
        for (const std::string& event : Events()) {
            if (event.rfind(prefix, 0) == 0) {
                messages.push_back(event.substr(prefix.size()));
            }
        }
        return messages;
    }

    std::vector<ReceivedFile> Files() const {
        std::vector<ReceivedFile> files;
        for (const std::string& event : Events()) {
            std::istringstream fields(event);
            ReceivedFile file;
            std::string kind, size, record;
            fields >> file.Device >> kind;
            if (kind == "file" && fields >> file.Type >> size >> record >> file.Name) {
                file.Bytes = ReadFile(folder / "record" / record);
                files.push_back(file);
            }
        }
        return files;
    }

    std::size_t TempFilesLeft() const {
        std::size_t count = 0;
        const std::regex tempName("~ukp.*\\.tmp");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder / "tmp")) {
            count += std::regex_match(entry.path().filename().string(), tempName) ? 1 : 0;
        }
        return count;
    }

    std::filesystem::path folder;
};

// The job reaches the device as the spooler would carry it: the same bytes, each job one file sent
// when it ends, with the block-size request and the file request before it.
TEST_F(UsbLibraryExports, SendEachJobAsOneFileWhenItEnds) {
    Devices({"model=KP500\nfirmware=1.0.1.5 A3\ntool=P1"});
    const Lines drawing = {"Linie_plotten 10000 10000 20000 5000", "Plotter_Stift_waehlen 2",
                           "Rahmen_plotten 10000 60000 40000 30000 0", "Plot_Job_beenden"};
    Lines spooled = {"Plotter_initialisieren 3 0 1"};
    spooled.insert(spooled.end(), drawing.begin(), drawing.end());
    const HarnessRun spooler = Run(spooled);
    ASSERT_EQ(spooler.Jobs.size(), 2u);

    Lines script = {"Plotterliste_aktualisieren", InitOnTheUsbLibrary, "GetPlotterFirmwareVersion"};
    script.insert(script.end(), drawing.begin(), drawing.end());
    const HarnessRun run = Run(script);
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results, (Lines{"Plotterliste_aktualisieren 1", ReadyOnTheUsbLibrary,
                                  "GetPlotterFirmwareVersion 10 1.0.1.5 A3", "Linie_plotten 0",
                                  "Plotter_Stift_waehlen 0", "Rahmen_plotten 0", "Plot_Job_beenden 0"}));
    EXPECT_TRUE(run.Jobs.empty());

    const std::vector<ReceivedFile> files = Files();
    ASSERT_EQ(files.size(), 2u);
    // The device list is built by the listing and again by the initialisation on port kind 2; each
    // opening of the device asks it the listing's queries again, to find that it is the listed one.
    const auto askedWhatItIs = [](Lines& messages) {
        messages.insert(messages.end(), std::begin(ListingQueries), std::end(ListingQueries));
    };
    Lines expected;
    askedWhatItIs(expected);
    askedWhatItIs(expected);
    askedWhatItIs(expected);
    expected.push_back("030136");
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(files[i].Type, 2);
        EXPECT_TRUE(std::regex_match(files[i].Name, std::regex("~ukp[A-Za-z0-9]{6}\\.tmp")));
        EXPECT_EQ(files[i].Bytes, spooler.Jobs[i]);
        if (i > 0)
            askedWhatItIs(expected);
        expected.push_back(BlockSizeRequest);
        expected.push_back(FileRequest(2, files[i].Bytes.size(), files[i].Name));
    }
    EXPECT_EQ(files[0].Bytes.rfind("IN;IP0,0,4000,4000;SC0,10000,0,10000;\x1b.0;", 0), 0u);
    EXPECT_NE(files[0].Bytes.find(";PDPA2500,500;"), std::string::npos);
    EXPECT_EQ(Messages(), expected);
    EXPECT_EQ(TempFilesLeft(), 0u);
}

TEST_F(UsbLibraryExports, AbortSendsTheAbortRequestAndNoFile) {
    Devices({""});
    const HarnessRun run =
        Run({InitOnTheUsbLibrary, "Linie_plotten 10000 10000 20000 5000", "Plot_abbrechen"});
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results, (Lines{ReadyOnTheUsbLibrary, "Linie_plotten 0", "Plot_abbrechen 0"}));
    EXPECT_TRUE(Files().empty());
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), AbortRequest);
    EXPECT_EQ(TempFilesLeft(), 0u);
}

// Choosing the second listed device sends the first one's pending job to the first one.
TEST_F(UsbLibraryExports, ChoosingAnotherDeviceSendsThePendingJobToTheOldOne) {
    Devices({"tool=P1", "tool=G1"});
    const HarnessRun run = Run({"Plotterliste_aktualisieren", "Plotter_initialisieren -1 0 0",
                                "Linie_plotten 10000 10000 20000 5000", "Plotter_initialisieren -1 0 1"});
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results, (Lines{"Plotterliste_aktualisieren 2", "Plotter_initialisieren 0 3 2 0",
                                  "Linie_plotten 0", "Plotter_initialisieren 0 3 2 1"}));
    const std::vector<ReceivedFile> files = Files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].Device, 0u);
    EXPECT_NE(files[0].Bytes.find(";PDPA2500,500;"), std::string::npos);
}

// The device refuses the file for want of space: the job's end fails with the device-failure code
// and the job's file is gone all the same.
TEST_F(UsbLibraryExports, AFileRefusedByTheDeviceFailsTheJobsEnd) {
    Devices({"status.2=0x4100"});
    const HarnessRun run =
        Run({InitOnTheUsbLibrary, "Linie_plotten 10000 10000 20000 5000", "Plot_Job_beenden"});
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results, (Lines{ReadyOnTheUsbLibrary, "Linie_plotten 0", "Plot_Job_beenden -4"}));
    EXPECT_TRUE(Files().empty());
    EXPECT_NE(ReadFile(folder / "record" / "events.log").find("0 status 4100"), std::string::npos);
    EXPECT_EQ(TempFilesLeft(), 0u);
}

// The device switched off after it took the job's drawing and before the end of the job, which
// the pause and the job's end send as a file of its own (pen put away, parked): the call fails
// with the device-failure code, as when the drawing itself did not go out.
TEST_F(UsbLibraryExports, AnEndOfTheJobTheDeviceDidNotTakeFailsThePauseAndTheJobsEnd) {
    for (const std::string ending : {"PausePlot", "Plot_Job_beenden"}) {
        SCOPED_TRACE(ending);
        std::filesystem::remove_all(folder / "record");
        Devices({"power=off-after 1"});
        const HarnessRun run = Run({InitOnTheUsbLibrary, "Linie_plotten 10000 10000 20000 5000", ending});
        ASSERT_EQ(run.ExitCode, 0);
        EXPECT_EQ(run.Results, (Lines{ReadyOnTheUsbLibrary, "Linie_plotten 0", ending + " -4"}));
        const std::vector<ReceivedFile> files = Files();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_NE(files[0].Bytes.find(";PDPA2500,500;"), std::string::npos);
        EXPECT_EQ(files[0].Bytes.find(";SP0;"), std::string::npos) << "the end did not go out";
        EXPECT_EQ(TempFilesLeft(), 0u);
    }
}

TEST_F(UsbLibraryExports, AUsbLibraryLackingOneExportIsRefused) {
    Devices({""});
    const HarnessRun run = Run({"Plotterliste_aktualisieren", InitOnTheUsbLibrary, "Linie_plotten 0 0 10 10"},
                               QUSLINK_MISSING_EXPORT_FILE);
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results,
              (Lines{"Plotterliste_aktualisieren 0", "Plotter_initialisieren -4 3 2 0", "Linie_plotten -5"}));
    EXPECT_TRUE(Events().empty());
}

// A firmware image goes as a file request of type 8 with its transfer form.
TEST_F(UsbLibraryExports, FirmwareGoesAsAFirmwareFile) {
    Devices({""});
    const std::filesystem::path image = folder / "firmware.bin";
    FirmwareTest::WriteFile(image, FirmwareTest::ImageBytes("BOOT V2", 16384, std::string(16384, '\x12')));
    const HarnessRun run = Run({InitOnTheUsbLibrary, "UploadFirmware " + image.string()});
    ASSERT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Results, (Lines{ReadyOnTheUsbLibrary, "UploadFirmware 0"}));
    const std::vector<ReceivedFile> files = Files();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].Type, 2);
    EXPECT_EQ(files[1].Type, 8);
    EXPECT_EQ(files[1].Bytes, "BOOT V2 4000 2424000 \r" + std::string(16384, '\x12'));
    EXPECT_EQ(Messages().back(), FileRequest(8, files[1].Bytes.size(), files[1].Name));
    EXPECT_EQ(TempFilesLeft(), 0u);
}

} // namespace
