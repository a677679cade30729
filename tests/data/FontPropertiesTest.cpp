// The metrics of the current font from the seed catalogue and the symbol-font settings.

#include "data/CollectionsLookups.h"
#include "data/DataState.h"
#include "tests/data/SeedCatalogueFixture.h"

#include <gmock/gmock.h>

namespace {

// Provides an open seed catalogue, two symbol fonts and a loaded font list. FontProperties is a
// global that each lookup overwrites, so the tests read it right after the call.
class FontPropertiesTest : public SeedCatalogueTest {
protected:
    // Runs before SetUp, so both symbol fonts are ready when LoadPlotterFonts builds the list. The
    // cleared FontProperties keeps results of an earlier test out.
    FontPropertiesTest() {
        MakeSymbolFont(UserSymbolFont, "User Symbols", 90, 123);
        MakeSymbolFont(OemSymbolFont, "Oem Symbols", 70, 80);
        FontProperties = {};
    }
    void SetUp() override {
        Open();
        Collections::LoadPlotterFonts();
    }
    // A name that is not listed gives the size of the list and not -1, so it cannot be mistaken
    // for the "no index" answer of GetFontProperties.
    static int32_t IndexOf(const std::string& name) {
        return static_cast<int32_t>(std::find(PlotterFontList.begin(), PlotterFontList.end(), name) -
                                    PlotterFontList.begin());
    }
};

TEST_F(FontPropertiesTest, CatalogueFontTakesItsRowAndItsIndex) {
    ASSERT_TRUE(Database::GetFontProperties("ISO_3098_tr"));
    EXPECT_EQ(FontProperties.FontWidth, 86);
    EXPECT_EQ(FontProperties.CharDistance, 0);
    EXPECT_DOUBLE_EQ(FontProperties.CapitalHeight, 0.7);
    EXPECT_DOUBLE_EQ(FontProperties.FontHeightFactor, 1.0);
    EXPECT_EQ(FontProperties.CodePage, 1254);
    EXPECT_EQ(FontProperties.CharSet, 162);
    EXPECT_EQ(FontProperties.FontIndex, IndexOf("ISO_3098_tr"));
    EXPECT_TRUE(FontProperties.FontFound);
    EXPECT_FALSE(FontProperties.SymbolFont);

    // This symbol font comes from a catalogue row, yet it is flagged as a symbol font and has no
    // character set.
    ASSERT_TRUE(Database::GetFontProperties("Plotter_Symbols"));
    EXPECT_EQ(FontProperties.CharSet, -1);
    EXPECT_TRUE(FontProperties.SymbolFont);
    EXPECT_EQ(FontProperties.FontIndex, IndexOf("Plotter_Symbols"));
}

// After a listed font, every name that is not an entry of PlotterFontList gives index -1, so that no
// later reader takes the previous font's flags.
TEST_F(FontPropertiesTest, NameOutsideThePlotterFontListHasNoIndex) {
    struct Case {
        const char* name;
        bool found;
        int32_t fontWidth;
    };
    const Case cases[] = {
        {"Nowhere Sans", false, 55}, // unlisted
        {"Norvane HP 2", true, 86},  // only the TrueType name of HP_2
        {"ISO_3098_int", true, 86},  // offered for choice only
        {"iso_3098", true, 86},      // the row, but not the list entry
        {"User_Symbols", false, 55}, // the library name, not the display name
    };
    for (const Case& c : cases) {
        // Each case starts from a listed font with a real index, so an index left over from the
        // previous lookup would be noticed.
        ASSERT_TRUE(Database::GetFontProperties("HP_2"));
        ASSERT_EQ(FontProperties.FontIndex, IndexOf("HP_2"));
        // The call answers true even for an unknown name; FontFound tells whether the font exists,
        // and the width falls back to 55.
        ASSERT_TRUE(Database::GetFontProperties(c.name));
        EXPECT_EQ(FontProperties.FontIndex, -1) << c.name;
        EXPECT_EQ(FontProperties.FontFound, c.found) << c.name;
        EXPECT_EQ(FontProperties.FontWidth, c.fontWidth) << c.name;
    }
    EXPECT_DOUBLE_EQ(FontProperties.CapitalHeight, 0.8);
    EXPECT_EQ(FontProperties.CharSet, -1);
}

TEST_F(FontPropertiesTest, InstalledSymbolFontTakesItsSettings) {
    ASSERT_TRUE(Database::GetFontProperties("User Symbols"));
    EXPECT_TRUE(FontProperties.FontFound);
    EXPECT_TRUE(FontProperties.SymbolFont);
    EXPECT_EQ(FontProperties.FontWidth, 90);
    // The setting 123 is read as hundredths and rounded to one decimal: 1.23 becomes 1.2. For the
    // other font, 80 gives 0.8.
    EXPECT_DOUBLE_EQ(FontProperties.CapitalHeight, 1.2);
    EXPECT_EQ(FontProperties.CharDistance, 0);
    EXPECT_DOUBLE_EQ(FontProperties.FontHeightFactor, 1.0);
    EXPECT_EQ(FontProperties.CodePage, 0);
    EXPECT_EQ(FontProperties.CharSet, -1);
    EXPECT_EQ(FontProperties.FontIndex, IndexOf("User Symbols"));

    ASSERT_TRUE(Database::GetFontProperties("Oem Symbols"));
    EXPECT_EQ(FontProperties.FontWidth, 70);
    EXPECT_DOUBLE_EQ(FontProperties.CapitalHeight, 0.8);
    EXPECT_EQ(FontProperties.FontIndex, IndexOf("Oem Symbols"));

    // The list is not loaded again, so the lookup itself must check Available. The font then
    // counts as unknown and gets the default width.
    UserSymbolFont.Available = false;
    ASSERT_TRUE(Database::GetFontProperties("User Symbols"));
    EXPECT_FALSE(FontProperties.FontFound);
    EXPECT_EQ(FontProperties.FontWidth, 55);
}

TEST_F(FontPropertiesTest, FailureShowsTheErrorBoxAndAnswersFalse) {
    // With the catalogue closed the query itself fails. That is the case for false and an error
    // box, unlike a name that is merely unknown.
    conDatabase.Close();
    EXPECT_FALSE(Database::GetFontProperties("HP_2"));
    EXPECT_THAT(BoxTitles(), ::testing::ElementsAre("Error in Database.GetFontProperties"));
}

} // namespace
