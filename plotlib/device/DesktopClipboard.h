#pragma once
// The desktop's clipboard as the program's clipboard stand-in meets it: the X server's CLIPBOARD
// selection. Its owner is asked for the targets it offers (TARGETS), then for UTF-8 text
// (UTF8_STRING), else Latin-1 text (STRING, ISO 8859-1), where it offers them; a reply is taken as
// the text of its own type, and one of another type (a picture) is no text. Read in pieces where the
// owner hands it over so (INCR). Read through a connection of its own, with libxcb
// loaded at the first read, so that a caller needs no toolkit and the library none at its load.
//
// Never waits for longer than Timeout: an owner that does not answer in time (among them one that
// answers only from the event loop of the very thread that reads) gives ETIMEDOUT.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace DesktopClipboard {

inline constexpr std::chrono::milliseconds Timeout{1000};

struct Text {
    int32_t error = 0;               // 0, or why the clipboard cannot be read (an errno value)
    std::optional<std::string> utf8; // the text; none when the clipboard's owner offers no text
};

// error: ENXIO without a display to connect to (DISPLAY not set, no server), ELIBACC without
// libxcb, ETIMEDOUT when the owner does not answer within Timeout, EIO when the connection breaks.
Text ReadText();

} // namespace DesktopClipboard
