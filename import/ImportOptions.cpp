/*
 * Turns the separator choice into two numbers for the user options and back. Saving packs the four
 * ticks into a bit mask and the further separator into one byte; loading unpacks both. The byte
 * has a meaning only in a code page, so both directions take theirs from FileAccess::AnsiCodePage.
 */
#include "import/ImportOptions.h"

#include "data/CatalogueValues.h"
#include "data/DataState.h"
#include "platform/codepage/CodePage.h"
#include "projectfiles/FileAccessProjects.h"

namespace Import {

namespace {

constexpr int32_t TabBit = 1;
constexpr int32_t SpaceBit = 2;
constexpr int32_t CommaBit = 4;
constexpr int32_t SemicolonBit = 8;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9, of which only
// C3 counts, giving 1.
bool IsOneCharacter(const std::string& text) {
    if (text.empty())
        return false;
    size_t characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
    return characters == 1;
}

} // namespace

int32_t SeparatorMask(const SeparatorChoice& choice) {
    return (choice.tab ? TabBit : 0) + (choice.space ? SpaceBit : 0) + (choice.comma ? CommaBit : 0) +
           (choice.semicolon ? SemicolonBit : 0);
}

int32_t OtherSeparatorCode(const std::string& text, int32_t ansiCodePage) {
    if (!IsOneCharacter(text))
        return 0;
    size_t failedAt = 0;
    const std::optional<std::string> bytes =
        CodePage::FromUtf8Checked(text, CodePage::UsableCodePage(ansiCodePage), failedAt);
    // A character that needs two bytes in the code page gives 0. The unsigned cast keeps bytes
    // from 128 up positive.
    return bytes && bytes->size() == 1 ? static_cast<unsigned char>((*bytes)[0]) : 0;
}

std::string OtherSeparatorText(int32_t code, int32_t ansiCodePage) {
    // Without the upper limit the cast to char would cut a larger number: 300 would become 44, a
    // comma.
    if (code <= 0 || code > 255)
        return {};
    return CodePage::ToUtf8Lossy(std::string(1, static_cast<char>(code)),
                                 CodePage::UsableCodePage(ansiCodePage));
}

SeparatorChoice LoadSeparatorOptions() {
    const int32_t mask = CatalogueValues::UserOption("Option11");
    SeparatorChoice choice;
    choice.tab = (mask & TabBit) != 0;
    choice.space = (mask & SpaceBit) != 0;
    choice.comma = (mask & CommaBit) != 0;
    choice.semicolon = (mask & SemicolonBit) != 0;
    choice.other = OtherSeparatorText(CatalogueValues::UserOption("Option12"), FileAccess::AnsiCodePage());
    return choice;
}

void SaveSeparatorOptions(const SeparatorChoice& choice, bool fixedLength) {
    const int32_t mask = fixedLength ? 0 : SeparatorMask(choice);
    const int32_t other = fixedLength ? 0 : OtherSeparatorCode(choice.other, FileAccess::AnsiCodePage());
    CatalogueValues::SaveUserOption("Option11", mask);
    CatalogueValues::SaveUserOption("Option12", other);
}

} // namespace Import
