/*
 * Turns a comma-separated text into line settings and applies such settings to an open terminal.
 * Parsing and configuring check the rate and the data bits with the same two lookups, BaudCode and
 * CharacterSize, so that what the parser accepts has a termios value. Configuring reads the
 * terminal's present state, changes it and writes it back, and a refused tcgetattr or tcsetattr
 * becomes a SerialResult through its errno.
 */
#include "platform/serial/SerialPort.h"

#include "platform/error/ResultRows.h"
#include "platform/registry/FoldedName.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <termios.h>

namespace Serial {
namespace {

constexpr Results::ResultRows<SerialResult> Rows = {{
    {"Ok", "The line is set up."},
    {"NotATerminal", "The device is not a terminal."},
    {"UnsupportedSetting", "The terminal does not support the line settings."},
    {"ConfigureFailed", "The terminal could not be set up."},
}};

struct BaudRow {
    uint32_t Rate;
    speed_t Code;
};

constexpr std::array<BaudRow, 14> BaudRates = {{
    {300, B300},
    {600, B600},
    {1200, B1200},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
    {230400, B230400},
    {460800, B460800},
    {500000, B500000},
    {921600, B921600},
}};

// A speed_t is a constant of the platform and need not be the rate itself, so only rates in the
// table can be set.
std::optional<speed_t> BaudCode(uint32_t rate) {
    for (const BaudRow& row : BaudRates) {
        if (row.Rate == rate) {
            return row.Code;
        }
    }
    return std::nullopt;
}

std::optional<tcflag_t> CharacterSize(uint8_t dataBits) {
    switch (dataBits) {
    case 5:
        return CS5;
    case 6:
        return CS6;
    case 7:
        return CS7;
    case 8:
        return CS8;
    default:
        return std::nullopt;
    }
}

// Cuts the field off the front of text, so calls in a row walk through the fields: "9600, 8" gives
// "9600", then "8", then empty fields, which the parser takes as left out.
std::string_view NextField(std::string_view& text) {
    const std::size_t comma = text.find(',');
    std::string_view field = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    while (!field.empty() && field.front() == ' ') {
        field.remove_prefix(1);
    }
    while (!field.empty() && field.back() == ' ') {
        field.remove_suffix(1);
    }
    return field;
}

template <typename T> bool ParseNumber(std::string_view field, T& value) {
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole field must be a number that fits T: "8x" stops early, and "256" is out of range
    // for the eight-bit settings.
    return error == std::errc{} && end == field.data() + field.size();
}

} // namespace

std::string_view ResultName(SerialResult result) {
    return Results::RowOf(Rows, result).Name;
}

std::string_view ResultText(SerialResult result) {
    return Results::RowOf(Rows, result).Text;
}

SerialResult ResultOfErrno(int error) {
    switch (error) {
    case ENOTTY:
        return SerialResult::NotATerminal;
    case EINVAL:
        return SerialResult::UnsupportedSetting;
    default:
        return SerialResult::ConfigureFailed;
    }
}

std::optional<LineSettings> ParseLineSettings(std::string_view text) {
    LineSettings settings;
    std::string_view field = NextField(text);
    if (field.empty() || !ParseNumber(field, settings.BaudRate) || !BaudCode(settings.BaudRate)) {
        return std::nullopt;
    }
    if (field = NextField(text); !field.empty()) {
        if (!ParseNumber(field, settings.DataBits) || !CharacterSize(settings.DataBits)) {
            return std::nullopt;
        }
    }
    if (field = NextField(text); !field.empty()) {
        settings.Parity = field.size() == 1 ? Registry::UpperChar(field[0]) : '?';
        if (settings.Parity != 'N' && settings.Parity != 'E' && settings.Parity != 'O') {
            return std::nullopt;
        }
    }
    if (field = NextField(text); !field.empty()) {
        if (!ParseNumber(field, settings.StopBits) || (settings.StopBits != 1 && settings.StopBits != 2)) {
            return std::nullopt;
        }
    }
    if (field = NextField(text); !field.empty()) {
        if (Registry::EqualsFolded(field, "CTS")) {
            settings.Flow = FlowControl::RtsCts;
        } else if (Registry::EqualsFolded(field, "XON")) {
            settings.Flow = FlowControl::XonXoff;
        } else if (Registry::EqualsFolded(field, "NONE")) {
            settings.Flow = FlowControl::None;
        } else {
            return std::nullopt;
        }
    }
    // Any text left behind the fifth field's comma makes the whole unreadable.
    if (!text.empty()) {
        return std::nullopt;
    }
    return settings;
}

SerialResult ConfigureRawLine(int fd, const LineSettings& settings) {
    const std::optional<speed_t> baud = BaudCode(settings.BaudRate);
    const std::optional<tcflag_t> size = CharacterSize(settings.DataBits);
    // Settings need not come from ParseLineSettings, so they are checked here, before the terminal
    // is touched.
    if (!baud || !size || (settings.StopBits != 1 && settings.StopBits != 2)) {
        return SerialResult::UnsupportedSetting;
    }
    termios line{};
    if (tcgetattr(fd, &line) != 0) {
        return ResultOfErrno(errno);
    }
    cfmakeraw(&line);
    // cfmakeraw sets eight data bits, and CS5 is zero on Linux, so the size bits must be cleared
    // before the new size is put in; the other flags could be left from an earlier user of the
    // line.
    line.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    // CREAD turns the receiver on; CLOCAL ignores the modem control lines such as carrier detect.
    line.c_cflag |= *size | CREAD | CLOCAL;
    if (settings.Parity != 'N') {
        // PARENB alone means even parity.
        line.c_cflag |= PARENB;
        if (settings.Parity == 'O') {
            line.c_cflag |= PARODD;
        }
    }
    if (settings.StopBits == 2) {
        line.c_cflag |= CSTOPB;
    }
    // cfmakeraw clears IXON but not IXOFF or IXANY, which would otherwise survive from the old
    // state.
    line.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (settings.Flow == FlowControl::RtsCts) {
        line.c_cflag |= CRTSCTS;
    } else if (settings.Flow == FlowControl::XonXoff) {
        line.c_iflag |= IXON | IXOFF;
    }
    // With both at zero a read returns at once, with no bytes if none have come.
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    if (cfsetispeed(&line, *baud) != 0 || cfsetospeed(&line, *baud) != 0) {
        return SerialResult::UnsupportedSetting;
    }
    if (tcsetattr(fd, TCSANOW, &line) != 0) {
        return ResultOfErrno(errno);
    }
    return SerialResult::Ok;
}

} // namespace Serial
