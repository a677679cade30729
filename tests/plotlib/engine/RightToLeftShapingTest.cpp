// Right-to-left texts in the Arabic code page shaped with the default face.

#include "plotlib/engine/RightToLeftShaping.h"

#include "platform/shaping/Shaping.h"
#include "platform/shaping/ShapingHarfBuzz.h"
#include "tests/plotlib/engine/FontTestFiles.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Installs the shaper around each test. Where the face file is missing the test body is skipped,
// but TearDown() still runs and removes whatever is installed.
class RightToLeftShapingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(Shaping::DefaultFace)) {
            GTEST_SKIP() << Shaping::DefaultFace << " is missing (Debian package fonts-dejavu-core)";
        }
        Shaping::Install(std::make_unique<Shaping::ShapingHarfBuzz>(Shaping::DefaultFace));
    }
    void TearDown() override { Shaping::Install(nullptr); }

    std::vector<uint16_t> Shape(const std::string& text) {
        // The buffer has exactly the room the shaper may use, and is then cut to the number of
        // glyphs returned.
        std::vector<uint16_t> glyphs(Engine::kMaxShapedGlyphs, 0xFFFF);
        glyphs.resize(Engine::ShapeRightToLeftText(text.c_str(), glyphs.data()));
        return glyphs;
    }
};

// The word "marhaba" in Windows-1256 gives the glyph numbers that hb-shape gives for it in UTF-8.
TEST_F(RightToLeftShapingTest, TheCodePageTextIsShapedAsHbShapeShapesItsCharacters) {
    const std::string hbShape = TestSupport::FindProgram("hb-shape");
    if (hbShape.empty()) {
        GTEST_SKIP() << "hb-shape is not installed (Debian package libharfbuzz-bin): the check is skipped";
    }
    FontTestFolder folder;
    const std::filesystem::path printed = folder.Path() / "shaped.txt";
    // These are the same five letters as the code page bytes below, two UTF-8 bytes each. The
    // options reduce the output to bare glyph numbers in the form [1|2|3] with a line end.
    ASSERT_TRUE(
        TestSupport::RunProgram(hbShape, {"--features=-kern", "--no-positions", "--no-clusters",
                                          "--no-glyph-names", "--output-file=" + printed.string(),
                                          Shaping::DefaultFace, "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7"}));
    std::ifstream in(printed);
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Built in hb-shape's output form, so that the two strings compare directly.
    std::string shaped = "[";
    for (const uint16_t glyph : Shape("\xe3\xd1\xcd\xc8\xc7")) {
        shaped += (shaped.size() > 1 ? "|" : "") + std::to_string(glyph);
    }
    EXPECT_EQ(shaped + "]\n", expected);
}

TEST_F(RightToLeftShapingTest, NoMoreThanTheCallersRoomIsWritten) {
    // One letter followed by 3000 combining marks asks for more glyphs than the buffer holds; the
    // result must stop at the limit.
    const std::string marked = "\xc8" + std::string(3000, '\xf0');
    EXPECT_EQ(Shape(marked).size(), static_cast<size_t>(Engine::kMaxShapedGlyphs));
}

TEST_F(RightToLeftShapingTest, AnEmptyTextOrAMissingFaceGivesNoGlyphs) {
    EXPECT_TRUE(Shape("").empty());
    // Replaces the shaper from SetUp(); the failure to load the face must surface as an empty
    // result.
    Shaping::Install(std::make_unique<Shaping::ShapingHarfBuzz>("/nonexistent/face.ttf"));
    EXPECT_TRUE(Shape("\xe3\xd1\xcd\xc8\xc7").empty());
}

} // namespace
