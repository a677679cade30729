/*
 * Covers the text form of serial line settings and the setting up of a line. Each text of the
 * table is parsed and compared field by field, or must be refused. The line itself is tried on a
 * pseudo-terminal, which takes termios settings without any hardware, and on a pipe, which is no
 * terminal.
 */
#include "platform/serial/SerialPort.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Serial::FlowControl;
using Serial::LineSettings;

// Expected is looked at only when Valid is true; refused texts leave it at {}.
struct ParseCase {
    const char* Text;
    bool Valid;
    LineSettings Expected;
};

class ParseLineSettingsTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseLineSettingsTest, ReadsOrRefuses) {
    const ParseCase& c = GetParam();
    const std::optional<LineSettings> parsed = Serial::ParseLineSettings(c.Text);
    ASSERT_EQ(parsed.has_value(), c.Valid) << c.Text;
    if (c.Valid) {
        EXPECT_EQ(parsed->BaudRate, c.Expected.BaudRate);
        EXPECT_EQ(parsed->DataBits, c.Expected.DataBits);
        EXPECT_EQ(parsed->Parity, c.Expected.Parity);
        EXPECT_EQ(parsed->StopBits, c.Expected.StopBits);
        EXPECT_EQ(parsed->Flow, c.Expected.Flow);
    }
}

// Fields left out take defaults, so 19200 alone gives 8 data bits, no parity, 1 stop bit and
// RtsCts. Blanks after commas and small letters are taken; one bad field, or a sixth one, refuses
// the whole text.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseLineSettingsTest,
    testing::Values(ParseCase{"9600,8,N,1,CTS", true, {9600, 8, 'N', 1, FlowControl::RtsCts}},
                    ParseCase{"19200", true, {19200, 8, 'N', 1, FlowControl::RtsCts}},
                    ParseCase{"4800, 7, e, 2, xon", true, {4800, 7, 'E', 2, FlowControl::XonXoff}},
                    ParseCase{"115200,8,O,1,NONE", true, {115200, 8, 'O', 1, FlowControl::None}},
                    ParseCase{"", false, {}}, ParseCase{"9601", false, {}}, ParseCase{"9600,9", false, {}},
                    ParseCase{"9600,8,X", false, {}}, ParseCase{"9600,8,N,3", false, {}},
                    ParseCase{"9600,8,N,1,DSR", false, {}}, ParseCase{"9600,8,N,1,CTS,1", false, {}}));

TEST(ConfigureRawLine, PutsAPseudoTerminalIntoRawModeWithTheLineSettings) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    // The slave end can be opened only after grantpt and unlockpt; O_NOCTTY keeps it from becoming
    // the controlling terminal of the test.
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);

    EXPECT_EQ(Serial::ConfigureRawLine(slave, {}), Serial::SerialResult::Ok);
    termios line{};
    ASSERT_EQ(tcgetattr(slave, &line), 0);
    EXPECT_EQ(line.c_oflag & OPOST, 0u);
    EXPECT_EQ(line.c_iflag & (ICRNL | IXON), 0u);
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB), 0u);
    EXPECT_EQ(cfgetospeed(&line), static_cast<speed_t>(B9600));

    close(slave);
    close(master);
}

TEST(ConfigureRawLine, RefusesWhatIsNoTerminal) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    EXPECT_EQ(Serial::ConfigureRawLine(pipeEnds[1], {}), Serial::SerialResult::NotATerminal);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

} // namespace
