// The binding against the built plotter library: the test program runs from a folder that holds the
// library and its fonts, as the program folder does.

#include "plotbinding/NVPlotLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BuiltLibraryBinding, MeasuresWithTheBuiltFonts) {
    const char* text = "NORVANE";
    const char* font = "HP_2";
    const int32_t height = 35;
    const int32_t width = 100;
    const int32_t textLength = NVPlotLibrary::Plotter_Textlaenge(&text, &font, &height, &width);
    const int32_t charLength = NVPlotLibrary::Plotter_Zeichenlaenge(&text, &font, &height, &width);
    EXPECT_GT(textLength, 10000);
    EXPECT_GT(charLength, 10000);
    const char* missing = "No_Such_Font";
    EXPECT_EQ(NVPlotLibrary::Plotter_Textlaenge(&text, &missing, &height, &width), -2);
}

struct Measured {
    const char* font;
    const char* text; // Windows-1252
    int32_t height;
    int32_t width;
    int32_t textLength; // text mode, then character mode
    int32_t charLength;
};

// Kerning pairs, characters from other tables (the hyphen and umlauts of ISO_3098, the high table of
// a code-page font), quotes and dashes, control codes, a trailing blank, a font without umlauts, a
// text the library refuses and the smallest height, where a table switch cannot be measured.
const std::vector<Measured> kMeasured = {
    {"ISO_3098", "AV", 35, 100, 5316, 5650},
    {"ISO_3098",
     "K\xe4"
     "belfl\xfc"
     "sse",
     35, 100, 28167, 29333},
    {"ISO_3098",
     "K\xe4"
     "belfl\xfc"
     "sse",
     123, 180, 178175, 185554},
    {"ISO_3098",
     "K\xe4"
     "belfl\xfc"
     "sse",
     20, 1, 160, 167},
    {"ISO_3098",
     "K\xe4"
     "belfl\xfc"
     "sse",
     1, 100, -2, -2},
    {"ISO_3098", "X1-A23:004", 35, 100, 31500, 32333},
    {"ISO_3098", "\x93\x94\x95\x96\x97", 35, 100, 17000, 17667},
    {"ISO_3098",
     "a\x01"
     "b\x1b"
     "c",
     35, 100, 13667, 14667},
    {"ISO_3098", "trailing ", 35, 100, 20000, 20333},
    {"ISO_3098", "a\tb", 35, 100, 8000, 9000},
    {"HP_2", "X1-A23:004", 35, 100, 31167, 32000},
    {"Block_Light_we", "mixed \xe4\xf6\xfc \xc4\xd6\xdc \xdf end", 35, 100, 56666, 57999},
    {"English_Handwriting", "AV", 35, 100, 6518, 6851},
    {"English_Handwriting",
     "K\xe4"
     "belfl\xfc"
     "sse",
     35, 100, 22332, 22498},
    {"Times_Pen", "mixed \xe4\xf6\xfc \xc4\xd6\xdc \xdf end", 35, 100, 61831, 62498},
    {"ISO_3098_heb",
     "K\xe4"
     "belfl\xfc"
     "sse",
     35, 100, -2, -2},
    {"Plotter_Symbols", "X1-A23:004", 35, 100, 18166, 18166},
    {"ISO_3098", "", 35, 100, 0, 0},
    {"No_Such_Font", "AV", 35, 100, -2, -2},
};

// A length depends on the text and its style alone, not on what was measured before: the table is
// measured forwards, backwards and with every case after each other one.
TEST(BuiltLibraryBinding, LengthsDoNotDependOnTheTextsMeasuredBefore) {
    const auto check = [](const Measured& m) {
        SCOPED_TRACE(std::string(m.font) + " \"" + m.text + "\" " + std::to_string(m.height) + "/" +
                     std::to_string(m.width));
        EXPECT_EQ(NVPlotLibrary::Plotter_Textlaenge(&m.text, &m.font, &m.height, &m.width), m.textLength);
        EXPECT_EQ(NVPlotLibrary::Plotter_Zeichenlaenge(&m.text, &m.font, &m.height, &m.width), m.charLength);
    };
    for (const Measured& m : kMeasured)
        check(m);
    for (auto m = kMeasured.rbegin(); m != kMeasured.rend(); ++m)
        check(*m);
    for (const Measured& before : kMeasured)
        for (const Measured& m : kMeasured) {
            check(before);
            check(m);
        }
    const std::string refused(1025, 'W');
    const char* text = refused.c_str();
    const char* font = "ISO_3098";
    const int32_t height = 35;
    const int32_t width = 100;
    EXPECT_EQ(NVPlotLibrary::Plotter_Textlaenge(&text, &font, &height, &width), -1);
}

TEST(BuiltLibraryBinding, DrawingBeforeInitialisationIsRefused) {
    const int32_t x1 = 0, y1 = 0, x2 = 10000, y2 = 5000;
    EXPECT_EQ(NVPlotLibrary::Linie_plotten(&x1, &y1, &x2, &y2), -5);
    EXPECT_GE(NVPlotLibrary::Plotterliste_aktualisieren(), 0);
}

} // namespace
