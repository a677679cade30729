#pragma once
// Text brought into the code page of a plotter font: a text that starts with a byte-order mark
// (UTF-8, or UTF-16 of either byte order) is decoded into 16-bit units and encoded in a code page,
// or in the plotter character table (PlotterCharTable.h) for code page 1. A character the target
// cannot hold becomes the font's replacement character; nothing is ever transliterated.
//
// Code pages are converted with glibc's iconv ("CP<number>"), one character at a time, so that each
// unmappable character is replaced on its own. Nothing here waits or allocates beyond the text.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace TextConversion {

enum class ByteOrderMark : uint8_t {
    None,
    Utf8,           // EF BB BF
    Utf16LowFirst,  // FF FE
    Utf16HighFirst, // FE FF
};

// The mark the bytes start with, tested in the order above.
ByteOrderMark MarkOf(std::span<const uint8_t> bytes);

// UTF-8 into UTF-16 units; an ill-formed sequence becomes one U+FFFD.
std::u16string DecodeUtf8(std::span<const uint8_t> bytes);

inline constexpr uint32_t PlotterTableCodePage = 1;
inline constexpr char CodePageDefaultChar = '?';

// The code page a conversion uses: -1, 0 and 2 mean 1252, 3 means 1251, 1 the plotter table;
// any other value is a Windows code page number.
uint32_t EffectiveCodePage(uint32_t codePage);

// The units up to the first zero in the Windows code page; an unmappable character becomes the
// replacement character, or CodePageDefaultChar when it is 0. Nullopt for a code page iconv lacks.
std::optional<std::string> EncodeInCodePage(std::u16string_view units, uint32_t codePage, char replacement);
// Every unit through the plotter table; one it lacks becomes the replacement character (a zero
// byte when it is 0).
std::string EncodeInPlotterTable(std::u16string_view units, char replacement);

// The body of Convert_to_PlotterCharSet. replacement is the plotter font's replacement character
// (0 for a font the catalogue lacks). The output gets at most: the input length for a text
// without a mark (copied as it is, no zero added, result 0); the decoded units and a zero for code
// page 1 (outputLength the unit count, result the unit count of UTF-8 input, else 0); the encoded
// bytes and a zero for a code page (outputLength the encoded length, result that plus 1). A code
// page iconv lacks, or a mark with nothing after it, leaves the output alone: result 0,
// outputLength 0.
int32_t ConvertToPlotterCharSet(const uint8_t* bytes, int32_t length, char replacement, uint32_t codePage,
                                char* output, uint32_t& outputLength);

// The body of GetClipboardUNIText: the desktop clipboard's text (DesktopClipboard.h) as UTF-16
// units. With size 0 its length in bytes (2 per unit, no terminating zero) goes to size; otherwise
// the text and a terminating zero go into the buffer's size bytes, the text cut to leave room for
// the zero (a size of 1 takes nothing). Result 0, also when the clipboard holds no text (nothing
// written then); the error of DesktopClipboard::Text when it cannot be read, nothing written.
int32_t GetClipboardUNIText(uint16_t* buffer, uint32_t& size);

} // namespace TextConversion
