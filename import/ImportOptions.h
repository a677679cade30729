#pragma once
// The separator choice of the import window and its storing in the user file's Options table:
// Option11 the ticked separators (1 tab, 2 blank, 4 comma, 8 semicolon), Option12 the further
// separator's byte in the machine's ANSI code page (0 for none, or for a character that code page
// lacks). The fixed-length choice is never stored: it stores "no separators".

#include <cstdint>
#include <string>

namespace Import {

struct SeparatorChoice {
    bool tab = false;
    bool space = false;
    bool comma = false;
    bool semicolon = false;
    std::string other; // txtOther's text, UTF-8
    bool operator==(const SeparatorChoice&) const = default;
};

int32_t SeparatorMask(const SeparatorChoice& choice);
// The byte of a text of exactly one character in the code page; 0 otherwise.
int32_t OtherSeparatorCode(const std::string& text, int32_t ansiCodePage);
// The one character of a stored byte; "" for 0 or a byte the code page has no character for.
std::string OtherSeparatorText(int32_t code, int32_t ansiCodePage);

// The stored choice, on conUser (0 and "" where nothing is stored or the file cannot be read).
SeparatorChoice LoadSeparatorOptions();
// Stores the choice, or "no separators" with fixedLength; failures are silent.
void SaveSeparatorOptions(const SeparatorChoice& choice, bool fixedLength);

} // namespace Import
