#pragma once
// Line settings of a serial port (or a pseudo-terminal standing in for one) and the termios set-up
// that puts it into raw mode before any job bytes are written.
//
// Raw mode: no input or output processing (an LF stays an LF, no CR is added), no echo, no signals,
// reads return what is there. Nothing here blocks: ConfigureRawLine only calls tcgetattr/tcsetattr.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Serial {

enum class FlowControl : uint8_t { None, RtsCts, XonXoff };

struct LineSettings {
    uint32_t BaudRate = 9600;
    uint8_t DataBits = 8; // 5 to 8
    char Parity = 'N';    // 'N', 'E' or 'O'
    uint8_t StopBits = 1; // 1 or 2
    FlowControl Flow = FlowControl::RtsCts;
};

enum class SerialResult : uint8_t { Ok, NotATerminal, UnsupportedSetting, ConfigureFailed, Count };

std::string_view ResultName(SerialResult result);
std::string_view ResultText(SerialResult result);
// The code of a failed termios call from its errno.
SerialResult ResultOfErrno(int error);

// "9600,8,N,1,CTS": baud rate, data bits, parity, stop bits and flow control (CTS, XON or NONE);
// later fields may be left out and keep their defaults. Nullopt for a text it cannot read.
std::optional<LineSettings> ParseLineSettings(std::string_view text);

// Puts the open terminal fd into raw mode with the given line settings.
// NotATerminal: fd is no terminal; UnsupportedSetting: a baud rate or frame termios lacks;
// ConfigureFailed: tcgetattr/tcsetattr refused.
SerialResult ConfigureRawLine(int fd, const LineSettings& settings);

} // namespace Serial
