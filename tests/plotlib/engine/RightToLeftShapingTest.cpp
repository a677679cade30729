// Right-to-left texts in the Arabic code page shaped with the default face.

#include "plotlib/engine/RightToLeftShaping.h"

#include "platform/shaping/Shaping.h"
#include "platform/shaping/ShapingHarfBuzz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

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
        std::vector<uint16_t> glyphs(Engine::kMaxShapedGlyphs, 0xFFFF);
        glyphs.resize(Engine::ShapeRightToLeftText(text.c_str(), glyphs.data()));
        return glyphs;
    }
};

TEST_F(RightToLeftShapingTest, TheCodePageTextIsShapedAsItsCharacters) {
    std::vector<uint16_t> expected(Shaping::MaxGlyphs);
    expected.resize(
        Shaping::Current().ShapeRightToLeft("\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7", expected));
    ASSERT_EQ(expected.size(), 5u);
    EXPECT_EQ(Shape("\xe3\xd1\xcd\xc8\xc7"), expected);
}

TEST_F(RightToLeftShapingTest, NoMoreThanTheCallersRoomIsWritten) {
    const std::string marked = "\xc8" + std::string(3000, '\xf0');
    EXPECT_EQ(Shape(marked).size(), static_cast<size_t>(Engine::kMaxShapedGlyphs));
}

TEST_F(RightToLeftShapingTest, AnEmptyTextOrAMissingFaceGivesNoGlyphs) {
    EXPECT_TRUE(Shape("").empty());
    Shaping::Install(std::make_unique<Shaping::ShapingHarfBuzz>("/nonexistent/face.ttf"));
    EXPECT_TRUE(Shape("\xe3\xd1\xcd\xc8\xc7").empty());
}

} // namespace
