/*
 * Checks how a colour is read from text and how LoadColors fills the global ColorSettings and
 * FixedColors from the stored settings or from defaults. A text that can't be read leaves the
 * parser's target alone, but in LoadColors it gives black and not the default.
 */
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"

#include "tests/shell/ShellFixture.h"

namespace {

using Colors::Rgb;

TEST(ColorsParse, FieldsByPosition) {
    struct Case {
        const char* text;
        bool read;
        uint32_t colour;
    };
    // Red is read from the first three characters, green from the fifth to the seventh and blue
    // from the last three; the separators are not checked. So 001;002;003;004 gives blue 4, and in
    // 064;064 the second field serves as green and blue. In 40;40;40 the first three characters
    // are 40; and not a number. Values above 255 are capped.
    const Case cases[] = {
        {"064;064;255", true, Rgb(64, 64, 255)},
        {"300;000;000", true, Rgb(255, 0, 0)},
        {"999;999;999", true, Rgb(255, 255, 255)},
        {"001,002,003", true, Rgb(1, 2, 3)},
        {"001;002;003;004", true, Rgb(1, 2, 4)},
        {"40;40;40", false, 0},
        {"0x0;000;000", false, 0},
        {"abc;000;000", false, 0},
        {"064;064", true, Rgb(64, 64, 64)},
        {"06", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        // An arbitrary start value shows that the colour is left untouched when the text is
        // refused.
        uint32_t colour = 0x123456;
        EXPECT_EQ(Colors::ParseColor(c.text, colour), c.read) << c.text;
        EXPECT_EQ(colour, c.read ? c.colour : 0x123456U) << c.text;
    }
}

class ColorsLoadTest : public ShellFixture {
protected:
    // Both structures are global, so values loaded by an earlier test are cleared first.
    ColorsLoadTest() {
        ColorSettings = {};
        FixedColors = {};
    }
    void Set(std::string_view name, std::string_view value) {
        machine->Set("SOFTWARE\\norvane", name, value);
    }
};

TEST_F(ColorsLoadTest, DefaultsWithoutSettings) {
    Colors::LoadColors();
    // The default here is the button face of the palette, not a fixed RGB value.
    EXPECT_EQ(ColorSettings.FormBackground, Colors::kButtonFace);
    EXPECT_EQ(ColorSettings.Borders, Rgb(64, 64, 255));
    EXPECT_EQ(ColorSettings.LabelBackground, Rgb(100, 100, 255));
    EXPECT_EQ(ColorSettings.MouseRect, Rgb(40, 40, 40));
    EXPECT_EQ(ColorSettings.TargetBackground, Rgb(192, 224, 240));
    EXPECT_EQ(ColorSettings.DefaultsBackground, Rgb(255, 208, 144));
    EXPECT_EQ(ColorSettings.Output, Rgb(0, 255, 0));
    EXPECT_EQ(FixedColors.LightCyan, Rgb(216, 255, 255));
    EXPECT_EQ(FixedColors.BrownishRed, Rgb(176, 80, 80));
    EXPECT_EQ(FixedColors.Green, Rgb(0, 255, 0));
}

TEST_F(ColorsLoadTest, SettingsOverrideAndUnreadableTextsStayBlack) {
    Set("FormBackground", "255;255;255");
    Set("Borders", "300;000;000");
    Set("MouseRect", "40;40;40");
    Colors::LoadColors();
    EXPECT_EQ(ColorSettings.FormBackground, Rgb(255, 255, 255));
    EXPECT_EQ(ColorSettings.Borders, Rgb(255, 0, 0));
    // The default is this very grey, but a setting that is present and unreadable counts as black.
    EXPECT_EQ(ColorSettings.MouseRect, 0U);

    // Clears the white from the first load, so that it can't carry over into the second.
    ColorSettings = {};
    Set("FormBackground", "white");
    Colors::LoadColors();
    EXPECT_EQ(ColorSettings.FormBackground, 0U);
}

} // namespace
