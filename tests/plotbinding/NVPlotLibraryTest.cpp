// The binding loads the library beside the program and finds its exports by name.

#include "plotbinding/NVPlotLibrary.h"

#include "platform/error/AppError.h"
#include "tests/plotbinding/ScriptedPlot.h"

#include <gtest/gtest.h>

namespace {

// The export takes every argument by address, the strings as pointers to char pointers; the
// by-value parameters supply those addresses for the length of the call.
int32_t Textlaenge(const char* text, const char* font, int32_t height, int32_t width) {
    return NVPlotLibrary::Plotter_Textlaenge(&text, &font, &height, &width);
}

TEST(NVPlotLibraryTest, ExportAnswersThroughTheLoadedLibrary) {
    EXPECT_EQ(Textlaenge("AB", "ISO_3098", 50, 100), 2 * 50 * 100);
    EXPECT_EQ(ScriptedPlot::LastFont(), "ISO_3098");
    // The scripted -2 comes back unchanged, and the empty text after it measures 0 again.
    ScriptedPlot::Answer(-2);
    EXPECT_EQ(Textlaenge("AB", "Missing", 50, 100), -2);
    EXPECT_EQ(Textlaenge("", "ISO_3098", 50, 100), 0);
}

TEST(NVPlotLibraryTest, MissingExportRaisesEntryPointNotFound) {
    try {
        NVPlotLibrary::ExportAddress("Plotter_NoSuchExport");
        // Without this a lookup that returned normally would let the test pass.
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number, NVPlotLibrary::ErrEntryPointNotFound);
    }
}

} // namespace
