// The marking font: library names, font groups and the keyboard layout, the screen face and the
// Hebrew letters.

#include "model/FontsMarking.h"

#include "data/DataState.h"
#include "model/FontsGroups.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "shell/Fonts.h"
#include "shell/FontsPlatform.h"
#include "shell/Language.h"
#include "shell/ProgramGlobals.h"
#include "tests/shell/TestApplication.h"

#include <gtest/gtest.h>

namespace {

// The font lists, formats and language tables are globals, so SetUp fills them and TearDown puts
// back what the tests change.
class FontsMarkingTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApplication();
        OemSymbolFont = {true, "Oem Symbols", 10, 80, 80};
        UserSymbolFont = {true, "User Symbols", 10, 80, 80};
        // English 9 and German 7 in 1252, Russian 25 in 1251, Greek 8 in 1253.
        PrimaryLanguageCodePages.assign(25, 1252);
        // The table is indexed by primary language id minus one: Greek, 8, is at index 7 and
        // Russian, 25, at index 24. With 25 entries, a higher id lies past its end.
        PrimaryLanguageCodePages[8 - 1] = 1253;
        PrimaryLanguageCodePages[25 - 1] = 1251;
        // Each entry is a library name, its group and its code page. The order matters, because
        // FindFontByIndex counts a group's members in list order.
        FontGroupList = {{"Group_ee", "Group", 1250},   {"Group_cyr", "Group", 1251},
                         {"Group_we", "Group", 1252},   {"Group_gr", "Group", 1253},
                         {"Group_any", "Group", 65537}, {"Other_we", "Other", 1252},
                         {"Other_any", "Other", 65537}, {"Lone", "", 1252}};
        Fonts::PlatformFontSources sources;
        // The lambda reads the member at each call, so a test can switch the keyboard layout
        // between two lookups. It captures this, which is why TearDown installs other sources
        // before the fixture is destroyed.
        sources.keyboardLayoutLocaleId = [this] { return layoutLocaleId; };
        Fonts::InstallPlatformSources(std::move(sources));
    }
    void TearDown() override {
        Fonts::InstallPlatformSources({});
        OemSymbolFont = {};
        UserSymbolFont = {};
        PrimaryLanguageCodePages.clear();
        FontGroupList.clear();
        PlotterTtfFaceList.Clear();
        FontFaceList.Clear();
        FontProperties = {};
        PrimaryLanguageId = 0;
        RadialMarkingMode = FlagFalse;
        WorkingMarkingFormat = {};
        WorkingRadialMarkingFormat = {};
    }

    int32_t layoutLocaleId = 1049; // Russian
};

TEST_F(FontsMarkingTest, FixPlotterFontTranslatesSymbolFontDisplayNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"Oem Symbols", "Oem_Symbols"},
        {"User Symbols", "User_Symbols"},
        {"ISO_3098", "ISO_3098"},
        {"oem symbols", "oem symbols"},
        {"", ""},
    };
    for (const auto& [name, library] : cases) {
        // Only an exact match with a symbol font's display name is translated, so "oem symbols" in
        // lower case passes through like any other name.
        Fonts::FixPlotterFont(name);
        EXPECT_EQ(CurrentPlotterFont, library) << name;
    }
    OemSymbolFont = {};
    Fonts::FixPlotterFont("");
    EXPECT_EQ(CurrentPlotterFont, "");
}

TEST_F(FontsMarkingTest, GroupAndMembersByIndex) {
    EXPECT_EQ(Fonts::GetFontGroup("Group_cyr"), "Group");
    // A font without a group, or one that is not in the list, counts as a group of its own name.
    EXPECT_EQ(Fonts::GetFontGroup("Lone"), "Lone");
    EXPECT_EQ(Fonts::GetFontGroup("ISO_3098"), "ISO_3098");
    EXPECT_EQ(Fonts::FindFontByIndex("Group", 0), "Group_ee");
    // Group has five members, so 4 is the last valid index; 5 and -1 find nothing and must not
    // reach into another group.
    EXPECT_EQ(Fonts::FindFontByIndex("Group", 4), "Group_any");
    EXPECT_EQ(Fonts::FindFontByIndex("Group", 5), "");
    EXPECT_EQ(Fonts::FindFontByIndex("Group", -1), "");
}

TEST_F(FontsMarkingTest, FindFontByLayoutTakesTheFirstFilledSlot) {
    struct Case {
        int32_t layoutLocaleId;
        int32_t interfaceLanguage;
        const char* group;
        const char* member;
    };
    // The low ten bits of a locale id are its primary language: 1049 gives 25, so 1251, and 1031
    // gives 7, so 1252. 0x0C00 gives 0, no language, and 1066 gives 42, past the table. The search
    // goes from the layout's code page to the interface's, then to 1252, and ends with the group
    // name itself if no member is found.
    const Case cases[] = {
        {1049, 8, "Group", "Group_cyr"},  // the layout's code page before the interface's
        {1031, 8, "Group", "Group_we"},   // the layout's 1252 member, not the interface's 1253 one
        {1033, 9, "Group", "Group_we"},   // both in 1252
        {1049, 8, "Other", "Other_we"},   // neither: 1252 before 65537
        {1049, 8, "Nogroup", "Nogroup"},  // no member at all
        {0x0C00, 8, "Group", "Group_gr"}, // a layout without a language takes no part
        {1066, 0, "Group", "Group_we"},   // a layout past the table and no interface language
        {1049, 40, "Other", "Other_we"},  // an interface language past the table
    };
    for (const Case& c : cases) {
        // Sets the fixture's member, which the installed lambda returns, and not the case's field
        // of the same name.
        layoutLocaleId = c.layoutLocaleId;
        PrimaryLanguageId = c.interfaceLanguage;
        EXPECT_EQ(Fonts::FindFontByLayout(c.group), c.member)
            << c.layoutLocaleId << " " << c.interfaceLanguage;
    }
}

TEST_F(FontsMarkingTest, LoadTrueTypeFontSetsTheScreenFaceOfTheWorkingFont) {
    // The same library name has a different face in each list, so the family set on the font tells
    // which list was read.
    PlotterTtfFaceList.Add("ISO_3098", "DejaVu Sans");
    FontFaceList.Add("ISO_3098", "DejaVu Serif");
    FontFaceList.Add("Noto Sans", "Noto Sans");
    MarkingTextFont = {};
    // Bold is set beforehand to prove that loading resets the weight to normal.
    MarkingTextFont.font.setBold(true);

    WorkingMarkingFormat.FontName = "ISO_3098";
    WorkingMarkingFormat.Italic = 1;
    WorkingMarkingFormat.Underline = 1;
    FontProperties.FontFound = true;
    FontProperties.CharSet = 204;
    EXPECT_EQ(Fonts::LoadTrueTypeFont(), 204);
    EXPECT_EQ(MarkingTextFont.font.family(), "DejaVu Sans");
    EXPECT_TRUE(MarkingTextFont.font.italic());
    EXPECT_TRUE(MarkingTextFont.font.underline());
    EXPECT_EQ(MarkingTextFont.font.weight(), QFont::Normal);

    // A printer font from the other list; no character set keeps the one the font has.
    WorkingMarkingFormat.FontName = "Noto Sans";
    // FontFound selects the list: true reads PlotterTtfFaceList, false reads FontFaceList, the
    // only one that knows Noto Sans.
    FontProperties.FontFound = false;
    FontProperties.CharSet = -1;
    EXPECT_EQ(Fonts::LoadTrueTypeFont(), 204);
    EXPECT_EQ(MarkingTextFont.font.family(), "Noto Sans");

    // A radial marking reads its own font and has no style.
    RadialMarkingMode = FlagTrue;
    // The ordinary format still asks for italic and underline, so a radial marking that read it by
    // mistake would show up in the style checks.
    WorkingRadialMarkingFormat.FontName = "ISO_3098";
    FontProperties.FontFound = true;
    Fonts::LoadTrueTypeFont();
    EXPECT_EQ(MarkingTextFont.font.family(), "DejaVu Sans");
    EXPECT_FALSE(MarkingTextFont.font.italic());
    EXPECT_FALSE(MarkingTextFont.font.underline());

    // A name missing from the list throws instead of leaving the previous face in place unnoticed.
    WorkingRadialMarkingFormat.FontName = "Unknown";
    EXPECT_THROW(Fonts::LoadTrueTypeFont(), AppError);
}

TEST_F(FontsMarkingTest, HebrewLettersOfTheHebrewFontOnly) {
    // The range takes in the neighbours of each accepted stretch, such as 210 and 217 or 223 and
    // 251, so a limit off by one is caught.
    for (int16_t code = 200; code <= 255; ++code) {
        const bool hebrew =
            code == 206 || code == 208 || (code >= 211 && code <= 216) || (code >= 224 && code <= 250);
        EXPECT_EQ(Fonts::IsHebrewChar("ISO_3098_heb", code), hebrew) << code;
        EXPECT_FALSE(Fonts::IsHebrewChar("ISO_3098", code)) << code;
    }
    // 224 is accepted for the Hebrew font, so this refusal comes from the font name alone, which
    // is compared with regard to case.
    EXPECT_FALSE(Fonts::IsHebrewChar("iso_3098_heb", 224));
}

} // namespace
