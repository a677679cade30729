#pragma once
// The text of a file from outside, as the marking texts hold it: bytes in the code page of the
// current font (one byte a character in every code page the fonts use).
//
// A leading UTF-8 byte-order mark is skipped. Bytes that are valid UTF-8 with at least one character
// beyond ASCII are UTF-8; any other bytes are text in the machine's ANSI code page. Either is
// converted into the font's code page, leaving out characters it lacks.

#include <cstdint>
#include <string>
#include <string_view>

namespace Import {

struct CodePages {
    int32_t file = 1252; // the machine's ANSI code page (FileAccess::AnsiCodePage)
    int32_t font = 1252; // the current font's code page
};

std::string DecodeText(std::string_view bytes, const CodePages& codePages);
// Text in the machine's ANSI code page in the font's code page.
std::string FromAnsi(std::string_view bytes, const CodePages& codePages);
// UTF-8 text (a document's) in the font's code page.
std::string FromUtf8(std::string_view text, int32_t fontCodePage);

} // namespace Import
