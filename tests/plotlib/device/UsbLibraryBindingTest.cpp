// Binding the USB access library by the file machine.ini names. Its own program: once a library is
// bound it stays bound for the process.

#include "plotlib/device/UsbLibraryBinding.h"

#include "plotlib/device/UsbLibraryChannel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace UsbLibraryBinding;

class Binding : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "nvplot-binding-XXXXXX").string();
        // mkdtemp replaces the X characters in the string's own buffer, so the pattern holds the
        // real folder name afterwards and is copied from there.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        setenv("NORVANE_MACHINE_CONFIG", (folder / "machine.ini").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("NORVANE_MACHINE_CONFIG");
        std::filesystem::remove_all(folder);
    }

    void Choose(const std::string& file) {
        std::ofstream(folder / "machine.ini") << "[SOFTWARE\\norvane]\r\nUsbLibrary=" << file << "\r\n";
    }

    std::filesystem::path folder;
};

// The order matters: the failing files must be tried before the simulator, because a successful
// load stays in force. After it, even a machine.ini that names a missing file makes the load
// return 0. A failed load leaves nothing bound, so the next choice is tried afresh.
TEST_F(Binding, RefusesAMissingFileOrOneLackingANameThenBindsTheSimulator) {
    Choose(QUSLINK_MISSING_EXPORT_FILE);
    EXPECT_EQ(UsbLibraryFile(), QUSLINK_MISSING_EXPORT_FILE);
    EXPECT_EQ(LoadUsbLibrary(), -4);
    EXPECT_EQ(UsbLibraryChannel::CountUsbLibraryDevices(), 0);
    EXPECT_EQ(UsbLibraryChannel::OpenUsbLibraryDevice(), -4);

    Choose((folder / "no-such-library.so").string());
    EXPECT_EQ(LoadUsbLibrary(), -4);

    Choose(std::string(NORVANE_BIN_DIR) + "/libquslink-sim.so");
    EXPECT_EQ(LoadUsbLibrary(), 0);
    EXPECT_NE(UsbLibrary().CancelIO, nullptr);
    Choose((folder / "no-such-library.so").string());
    EXPECT_EQ(LoadUsbLibrary(), 0);
    EXPECT_EQ(UnloadUsbLibrary(), 0);
}

TEST_F(Binding, TakesTheDefaultFileBesideTheLibraryAndRelativeNamesFromThere) {
    // No machine.ini exists in the new folder yet, so this reads the default. The test just
    // compares paths and loads nothing, so it does not depend on whether a library is already
    // bound.
    const std::filesystem::path beside = UsbLibraryFile().parent_path();
    EXPECT_EQ(UsbLibraryFile().filename(), "libquslink.so");
    Choose("sub/libquslink-sim.so");
    EXPECT_EQ(UsbLibraryFile(), beside / "sub/libquslink-sim.so");
}

} // namespace
