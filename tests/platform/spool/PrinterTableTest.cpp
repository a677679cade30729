/*
 * Checks how the text of a machine configuration becomes a printer table, where the path of that
 * configuration is looked up, and how port names and device paths translate into each other. The
 * table tests feed text through string streams, so they need no file on disk. The port cases share
 * one parameterised test that goes from name to device and then from device to name. The path test
 * changes the environment of the whole process, so it removes its variable again.
 */
#include "platform/spool/PrinterTable.h"

#include "platform/spool/PortNames.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Spool::DeviceKind;

// A value outside 1 to 600000 is not clamped: 600001 gives the default of 10000, not 600000.
// Trailing text spoils the whole number, so "4s" also gives 10000 rather than 4.
TEST(PrinterTable, WriteTimeoutIsASettingInMillisecondsWithinItsRange) {
    const struct {
        const char* Value;
        long Milliseconds;
    } cases[] = {{"400", 400}, {"1", 1},      {"600000", 600000}, {"600001", 10000},
                 {"0", 10000}, {"-5", 10000}, {"4s", 10000},      {"", 10000}};
    for (const auto& c : cases) {
        std::istringstream ini(std::string("[SOFTWARE\\norvane]\nPortWriteTimeout=") + c.Value + "\n");
        EXPECT_EQ(Spool::ReadPrinterTable(ini).WriteTimeout.count(), c.Milliseconds) << c.Value;
    }
    std::istringstream none("[Printers]\n");
    EXPECT_EQ(Spool::ReadPrinterTable(none).WriteTimeout, Spool::DefaultWriteTimeout);
}

TEST(PrinterTable, ReadsPrintersAndSerialLinesWhateverTheLineEnds) {
    // The text mixes CRLF, LF and bare CR on purpose. "Plotter A3" also stands under another
    // section, where it must not count as a printer. Of the entries under [printers], three
    // survive: an unknown device kind, a line without an equals sign and a line without a name are
    // dropped.
    std::istringstream ini(
        "[SOFTWARE\\norvane]\r\nPlotter A3=file:/not/a/printer\r\n"
        "[printers]\r\n; a comment\r\nPlotter A3=tty:/dev/ttyUSB0\r\nScriber=lp:/dev/usb/lp0\n"
        "Test Plotter=file:/tmp/a=b.hpgl\rBroken=usb:/dev/x\rNoDevice\r=file:/tmp/x\r"
        "[Serial]\n/dev/ttyUSB0=19200,8,N,1,XON\n/dev/ttyS0=fast\n");
    const Spool::PrinterTable table = Spool::ReadPrinterTable(ini);

    ASSERT_EQ(table.Printers.size(), 3u);
    const Spool::MachinePrinter* plotter = table.FindPrinter("Plotter A3");
    ASSERT_NE(plotter, nullptr);
    EXPECT_EQ(plotter->Kind, DeviceKind::Terminal);
    EXPECT_EQ(plotter->Path, "/dev/ttyUSB0");
    ASSERT_NE(table.FindPrinter("Scriber"), nullptr);
    EXPECT_EQ(table.FindPrinter("Scriber")->Kind, DeviceKind::LinePrinter);
    ASSERT_NE(table.FindPrinter("Test Plotter"), nullptr);
    // Only the first equals sign separates name and device, so the path keeps its own.
    EXPECT_EQ(table.FindPrinter("Test Plotter")->Path, "/tmp/a=b.hpgl");
    // Printer names are matched with their case, although the section was found as "[printers]"
    // here and is spelled "[Printers]" in the test above.
    EXPECT_EQ(table.FindPrinter("plotter a3"), nullptr);
    EXPECT_EQ(table.FindPrinter("Broken"), nullptr);

    EXPECT_EQ(table.LineSettingsOf("/dev/ttyUSB0").BaudRate, 19200u);
    EXPECT_EQ(table.LineSettingsOf("/dev/ttyUSB0").Flow, Serial::FlowControl::XonXoff);
    // Settings that cannot be parsed, here "fast", give 9600 baud with RTS/CTS.
    EXPECT_EQ(table.LineSettingsOf("/dev/ttyS0").BaudRate, 9600u);
    EXPECT_EQ(table.LineSettingsOf("/dev/ttyS0").Flow, Serial::FlowControl::RtsCts);
}

TEST(PrinterTable, ConfigFileComesFromTheEnvironmentFirst) {
    setenv("NORVANE_MACHINE_CONFIG", "/some/where/machine.ini", 1);
    EXPECT_EQ(Spool::MachineConfigPath(), "/some/where/machine.ini");
    unsetenv("NORVANE_MACHINE_CONFIG");
    EXPECT_NE(Spool::MachineConfigPath(), "/some/where/machine.ini");
}

struct PortCase {
    const char* PortName;
    const char* Device; // empty: no device
    // The name that comes back can differ from the one that went in: "lpt3" returns as "LPT3:", in
    // capitals and with the colon.
    const char* PortOfDevice;
};

class PortNamesTest : public testing::TestWithParam<PortCase> {};

TEST_P(PortNamesTest, MapBothWays) {
    const PortCase& c = GetParam();
    const std::optional<Spool::PortDevice> device = Spool::DeviceOfPortName(c.PortName);
    // Names without a device end here, before the empty optional would be dereferenced. COM0: is
    // one of them, because ports count from 1 and devices from 0: COM12: is /dev/ttyS11.
    if (*c.Device == '\0') {
        EXPECT_FALSE(device.has_value()) << c.PortName;
        return;
    }
    ASSERT_TRUE(device.has_value()) << c.PortName;
    EXPECT_EQ(device->Path, c.Device);
    EXPECT_EQ(Spool::PortNameOfDevice(c.Device), c.PortOfDevice);
}

INSTANTIATE_TEST_SUITE_P(Ports, PortNamesTest,
                         testing::Values(PortCase{"COM1:", "/dev/ttyS0", "COM1:"},
                                         PortCase{"COM12:", "/dev/ttyS11", "COM12:"},
                                         PortCase{"LPT1:", "/dev/lp0", "LPT1:"},
                                         PortCase{"lpt3", "/dev/lp2", "LPT3:"}, PortCase{"COM0:", "", ""},
                                         PortCase{"USB001", "", ""}, PortCase{"COM:", "", ""},
                                         PortCase{"COM1x:", "", ""}));

TEST(PortNames, OtherDevicesHaveNoPortName) {
    EXPECT_EQ(Spool::PortNameOfDevice("/dev/ttyUSB0"), "");
    EXPECT_EQ(Spool::PortNameOfDevice("/dev/usb/lp0"), "");
}

} // namespace
