#pragma once
// Quoted texts with embedded values: 'expr', 'expr:format' and '&name' inside a text, the number
// formatter with its format code, and the small bounded text buffer they write into.

#include <cstdint>

namespace Engine {

// Both users of the text buffer (WRITE and quoted string operands) give this capacity.
constexpr int QuotedTextCapacity = 60;
// An embedded expression or name is at most this long.
constexpr int MaxEmbeddedLength = 60;

struct TextBuffer {
    uint8_t Length = 0;
    uint8_t Capacity = 0;
    char* Characters = nullptr; // Capacity + 1 bytes of storage
};

// Over existing storage: its current string length (cut to the capacity) becomes the length.
void InitTextBuffer(TextBuffer& buffer, uint8_t capacity, char* storage);
TextBuffer& ClearTextBuffer(TextBuffer& buffer);
// Appends what fits; the text stays NUL-terminated.
int16_t AppendText(const char* text, TextBuffer& buffer);
// A double-quoted text at position (after blanks) into buffer; "" stands for one quote. 0 or -3.
int16_t ReadQuotedText(const char*& position, TextBuffer& buffer);
// Format code: [+][0][digit|N][(.|,)(digit|N)]. codeLength receives the characters of the code used.
int16_t FormatNumber(double value, TextBuffer& buffer, const char* code, uint16_t& codeLength);
// At a single quote of source: expands one embedded value. 0, -3, -4 or the evaluator's result.
int16_t ExpandEmbeddedValue(const TextBuffer& source, uint8_t& position, TextBuffer& destination);
int16_t ExpandText(const TextBuffer& source, TextBuffer& destination);

} // namespace Engine
