#pragma once
// How the text and document readers cut one line into the fields of a row, as the operator set it
// in the window's separator frame.
//
// Fixed length n: pieces of n characters from the line's start, the last one shorter; an empty line
// gives a row without fields. Separators: blanks, commas and semicolons (where ticked), then every
// occurrence of the further separator's text, become tabs, and the line is cut at its tabs; adjacent
// separators give empty fields, nothing is trimmed and quotes are plain characters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Import {

struct TextOptions {
    bool fixedLength = false; // optFixedLen selected
    std::string lengthText;   // txtFixedLen as typed
    bool tab = false;         // chkTab: tabs separate fields and stay; otherwise they are removed
    bool space = false;
    bool comma = false;
    bool semicolon = false;
    std::string other; // txtOther's text in the font's code page; empty for none
};

// The length typed for fixed-length reading: 1 to 2^31 - 1 written in digits; nullopt for an empty
// text, 0 (the cutting would not advance) and anything larger or not digits.
std::optional<int32_t> ParseFixedLength(std::string_view text);

// The fields of the line. It stops after MaxFields + 1 fields, so that a caller sees a row that is
// too wide without building all of it.
std::vector<std::string> SplitLine(std::string_view line, const TextOptions& options, int32_t length);

// Whether a tab survives the cleaning of a line: in separator mode with chkTab ticked.
bool KeepsTabs(const TextOptions& options);

} // namespace Import
