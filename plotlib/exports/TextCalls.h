#pragma once
// The bodies of the text exports: drawing a text with a plotter font, and measuring it without
// output. Texts are zero-terminated bytes in the font's code page.

#include <cstddef>
#include <cstdint>

namespace TextCalls {

inline constexpr std::size_t TextLengthLimit = 1024;     // characters; one more is refused
inline constexpr int32_t TextSequenceBufferSize = 17408; // a text's command-language sequence

// The text has more than TextLengthLimit characters; only TextLengthLimit + 1 bytes are read.
bool IsTextTooLong(const char* text);

// An empty text is 0 and sends nothing; -5 not initialised; -1 no font name, height or width below
// 1, text too long or its sequence too long; -2 the font is not in the catalogue or the program
// fails.
int32_t PlotText(const char* text, const char* fontName, int32_t height, int32_t width, int32_t x, int32_t y,
                 int32_t angle, bool inverse);
void SetUnderline(uint8_t on);
// The length in micrometres (character mode: without the outer side bearings); 0 for an empty
// text, -1 as PlotText, -2 when the font, the sequence or the measuring fails. Needs no
// initialisation and sends nothing.
int32_t MeasureText(const char* text, const char* fontName, int32_t height, int32_t width,
                    bool characterMode);

// Converts text to the plotter font's code page (plotlib/device/TextConversion.h) with the font's
// replacement character; a font not in the catalogue has none.
int32_t ConvertText(const uint8_t* bytes, int32_t length, const char* fontName, uint32_t codePage,
                    char* output, uint32_t& outputLength);

} // namespace TextCalls
