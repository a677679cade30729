#pragma once
// The text of a file from outside, as the marking texts hold it: bytes in the code page of the
// current font (one byte a character in every code page the fonts use).
//
// A leading UTF-8 byte-order mark is skipped. Bytes that are valid UTF-8 with at least one character
// beyond ASCII are UTF-8; any other bytes are text in the machine's ANSI code page. Either is
// converted into the font's code page, leaving out characters it lacks.

#include "platform/codepage/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Import {

struct CodePages {
    int32_t file = 1252; // the machine's ANSI code page (FileAccess::AnsiCodePage)
    int32_t font = 1252; // the current font's code page
};

// The texts of one source decoded piece by piece (its lines, fields or cells) into the font's code
// page: one decision for the whole source, one converter for all its pieces, and a count of the
// characters left out, so that a reader names the row (and column) where they stood. Line ends,
// tabs, separators, quotes and tags are the same bytes before decoding and after, so a reader may
// split first. Not copyable.
class TextDecoder {
public:
    // For the bytes of a whole file (without its byte-order mark, WithoutByteOrderMark): UTF-8 or
    // the ANSI code page as above.
    TextDecoder(std::string_view bytes, const CodePages& codePages);
    // For UTF-8 text (a document's, a workbook's cells).
    explicit TextDecoder(int32_t fontCodePage);
    // For text in the machine's ANSI code page (an old project file's).
    explicit TextDecoder(const CodePages& codePages);
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // The piece in the font's code page; once the text holds more than enough bytes the rest of the
    // piece is not looked at (a field that is cut to enough).
    std::string Decode(std::string_view piece, std::size_t enough = std::numeric_limits<std::size_t>::max());
    // The characters left out since the last call.
    std::size_t TakeLeftOut() { return std::exchange(leftOut_, 0); }

private:
    void FromAnsi(const CodePages& codePages);

    // Bytes in the font's code page already (an ANSI file whose code page is the font's).
    bool same_ = false;
    // ANSI bytes go through UTF-8 into the font's code page.
    std::optional<CodePage::Converter> fromAnsi_;
    CodePage::Converter toFont_;
    std::size_t leftOut_ = 0;
};

// The bytes without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view bytes);
// UTF-8 text (a document's) in the font's code page.
std::string FromUtf8(std::string_view text, int32_t fontCodePage);
// The same, counting the characters left out in take.
std::string FromUtf8(std::string_view text, int32_t fontCodePage, CodePage::LossyTake& take);

} // namespace Import
