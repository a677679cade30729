// The binding against the built plotter library: the test program runs from a folder that holds the
// library and its fonts, as the program folder does.

#include "plotbinding/NVPlotLibrary.h"

#include <gtest/gtest.h>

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

TEST(BuiltLibraryBinding, DrawingBeforeInitialisationIsRefused) {
    const int32_t x1 = 0, y1 = 0, x2 = 10000, y2 = 5000;
    EXPECT_EQ(NVPlotLibrary::Linie_plotten(&x1, &y1, &x2, &y2), -5);
    EXPECT_GE(NVPlotLibrary::Plotterliste_aktualisieren(), 0);
}

} // namespace
