/*
 * Compares the panel texts formatted for message codes with the expected German ones, and a few
 * with the second language. The language comes from the global PanelMessageTexts.LanguageIndex,
 * which the German cases expect to be 0.
 */
#include "plotlib/engine/PanelMessages.h"
#include "shell/ProgramGlobals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Engine;

struct MessageCase {
    uint16_t Code;
    const char* German;
};

class MessageTexts : public ::testing::TestWithParam<MessageCase> {};

TEST_P(MessageTexts, FormatsTheGermanText) {
    EXPECT_EQ(std::string(FormatPanelMessage(GetParam().Code)), GetParam().German)
        << std::hex << GetParam().Code;
}

// Umlauts are single bytes of the DOS code page, such as \x9A in UNG\x9ALTIG. A hex escape takes
// in every hex digit that follows, so a letter from A to F must not come directly after one. The
// %s of 0x02B2 is expected unexpanded.
INSTANTIATE_TEST_SUITE_P(
    Codes, MessageTexts,
    ::testing::Values(
        MessageCase{0x0000, "- ALLES OK -"}, MessageCase{0x7FFF, "--NOCH ZU DEFINIEREN--"},
        MessageCase{0x0103, "- PARAMETER UNGUELTIG:  -"}, MessageCase{0x0408, "- WEND ODER FI FEHLT -"},
        MessageCase{0x0210, "- SPEICHER . LEER -"}, MessageCase{0x02B2, "%s SP.-FEHLER, BEHEBEN? (ENTER)"},
        MessageCase{0x0123, "- UNG\x9ALTIG -"}, MessageCase{0x0314, "BEST\x8ETIGEN EIN"},
        MessageCase{0x0315, "L\x99SCHEN ? (ENTER)"}, MessageCase{0x4711, "- ERROR -"},
        MessageCase{0xFFFD, "  BLOCK  UND SPEICHER UNGLEICH !!   "},
        MessageCase{0x1065, "  SPEICHER NACH BLOCK  SCHREIBEN ? "}, MessageCase{0x1079, "IN ARBEIT"},
        MessageCase{0x1083, "   BLOCK  IST SCHREIBGESCH\x9ATZT!    "},
        MessageCase{0x1089, "  BLOCK  UND SPEICHER UNGLEICH !!   "},
        MessageCase{0x1999, "  BLOCK  UND SPEICHER UNGLEICH !!   "}));

TEST(PanelMessageLanguage, SecondTextIsEnglish) {
    PanelMessageTexts.LanguageIndex = 1;
    EXPECT_STREQ(FormatPanelMessage(0x0404), "- TOO MANY WHILES OR IFS -");
    EXPECT_STREQ(FormatPanelMessage(0x7FFF), "--YET TO BE DEFINED--");
    EXPECT_STREQ(FormatPanelMessage(0x4711), "- FEHLER -");
    // The index is global, so it goes back to German for tests that run later.
    PanelMessageTexts.LanguageIndex = 0;
}

} // namespace
