// The lookup lists loaded from the seed catalogue, from changed copies of it and from small bad files.

#include "data/CollectionsLookups.h"

#include "data/DataState.h"
#include "tests/data/SeedCatalogueFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the lookup loaders and compares the global lists they fill with the contents of the seed
// catalogue. Each test may first set the global symbol fonts or change a copy of a database, then
// opens the files and calls either LoadAll or only the loaders it needs. LoadPlotterFonts comes
// before the symbol font and ascender loaders, because their results are checked against its list.
// Failures of a loader are seen through the titles of the message boxes, so an empty BoxTitles
// means a load without errors.
void LoadAll() {
    Collections::LoadDeviceTypes();
    Collections::LoadManufacturers();
    Collections::LoadPlotterFonts();
    Collections::LoadFontGroups();
    Collections::LoadPrinterFonts();
    Collections::LoadSymbolFonts();
    Collections::LoadFontHeights();
    Collections::LoadPensAndTools();
    Collections::LoadRanges();
    Collections::LoadFontAscendersAndDescenders();
    Collections::LoadPrimaryLanguageIds();
    Collections::LoadAlternativeDeviceTypes();
    Collections::LoadAlternativeBasePlates();
}

std::vector<std::string> Keys(const KeyedList& list) {
    std::vector<std::string> keys;
    for (const auto& entry : list.Entries())
        keys.push_back(entry.first);
    return keys;
}

std::vector<std::string> EntriesOf(const KeyedList& list) {
    std::vector<std::string> entries;
    for (const auto& entry : list.Entries())
        entries.push_back(entry.second);
    return entries;
}

// A name that is not listed gives -1. AscDescFlag answers false for that index, so a false flag
// alone does not show that the font is in the list.
int32_t FontIndexOf(const std::string& name) {
    const auto found = std::find(PlotterFontList.begin(), PlotterFontList.end(), name);
    return found == PlotterFontList.end() ? -1 : static_cast<int32_t>(found - PlotterFontList.begin());
}

// The plotter-font list of the seed, in font-name order.
const std::vector<std::string> kSeedPlotterFonts{
    "Block_Light",  "Block_Light_bal",     "Block_Light_ee",   "Block_Light_tr", "Block_Light_we",
    "Block_Medium", "English_Handwriting", "English_Oldstyle", "Gothic_",        "HP_2",
    "ISO_3098",     "ISO_3098_bal",        "ISO_3098_ee",      "ISO_3098_gr",    "ISO_3098_tr",
    "ISO_3098_we",  "Plotter_Symbols",     "Script_",          "Times_Pen"};

// What the operator may choose from: the code-page variants are replaced by one _int entry for
// each group. Of the 19 fonts above, four Block_Light and five ISO_3098 variants drop out and two
// groups come in, which leaves 12.
const std::vector<std::string> kSeedFontChoices{
    "Block_Light", "Block_Light_int", "Block_Medium", "English_Handwriting", "English_Oldstyle", "Gothic_",
    "HP_2",        "ISO_3098",        "ISO_3098_int", "Plotter_Symbols",     "Script_",          "Times_Pen"};

// A list with names inserted in front of an entry (appended when before is empty) and names left out.
std::vector<std::string> Changed(std::vector<std::string> list, const std::vector<std::string>& inserted,
                                 const std::string& before, const std::vector<std::string>& removed = {}) {
    // A name in before that is not in the list also gives the end, so the new names are then
    // appended.
    const auto at = before.empty() ? list.end() : std::find(list.begin(), list.end(), before);
    list.insert(at, inserted.begin(), inserted.end());
    // Each removed name must be in the list, since erasing the end iterator is undefined. The
    // search starts afresh for each name because insert and erase invalidate iterators.
    for (const std::string& name : removed)
        list.erase(std::find(list.begin(), list.end(), name));
    return list;
}

// Both ends are included when the step meets them: Series(1000, 5000, 500) gives nine values. The
// step must be positive or the loop does not end.
std::vector<std::string> Series(int first, int last, int step) {
    std::vector<std::string> values;
    for (int v = first; v <= last; v += step)
        values.push_back(std::to_string(v));
    return values;
}

class CollectionsLookupsTest : public SeedCatalogueTest {};

// No symbol font is set up here, so the lists show the catalogue and the installed faces alone.
TEST_F(CollectionsLookupsTest, SeedCatalogueFillsEveryListInItsOrder) {
    Open();
    LoadAll();

    EXPECT_THAT(BoxTitles(), IsEmpty());
    EXPECT_THAT(DeviceTypeList,
                ElementsAre("Plotter Basic", "Plotter A3", "Plotter A4", "Engraver Basic", "Engraver A3",
                            "Engraver A4", "Engraver E2", "Rizavura D3", "Engraver E4", "Printer A3",
                            "Printer A4", "Printer Endless", "Printer Slate Wren"));
    // The entry keeps the leading character that the key lacks, and the key is found whatever its
    // capitals: "tamsin wire" leads to "0Tamsin Wire". The order is not that of the character
    // codes, in which '-' would come before '0'.
    EXPECT_THAT(EntriesOf(ManufacturerList),
                ElementsAre("+Kestrel Terminals", "+Orvalo Marking", "0Tamsin Wire", "-Brindle Labels"));
    EXPECT_EQ(ManufacturerList.Item("tamsin wire"), "0Tamsin Wire");

    EXPECT_EQ(PlotterFontList, kSeedPlotterFonts);
    EXPECT_EQ(PlotterFontChoiceList, kSeedFontChoices);
    EXPECT_EQ(PlotterTtfFaceList.Item("HP_2"), "Norvane HP 2");
    // Each listed plotter font has exactly one face entry, in the same order as the fonts.
    EXPECT_THAT(Keys(PlotterTtfFaceList), ::testing::ContainerEq(PlotterFontList));

    // The code-page variants of both groups, by code page.
    std::vector<int32_t> codePages;
    for (const FontGroupEntry& entry : FontGroupList)
        codePages.push_back(entry.CodePage);
    EXPECT_THAT(codePages, ElementsAre(1250, 1250, 1252, 1252, 1253, 1254, 1254, 1257, 1257));
    // Index 4 is the only entry with code page 1253, so it can be checked by position; entries
    // that share a code page are counted instead.
    EXPECT_EQ(FontGroupList[4].FontName, "ISO_3098_gr");
    EXPECT_EQ(FontGroupList[4].FontGroup, "ISO_3098_int");
    EXPECT_EQ(std::count_if(FontGroupList.begin(), FontGroupList.end(),
                            [](const FontGroupEntry& entry) { return entry.FontGroup == "Block_Light_int"; }),
              4);

    // The installed faces of plotter fonts give way to the plotter fonts offered for choice.
    EXPECT_EQ(Keys(TrueTypeFontList), Changed(kSeedFontChoices, {"DejaVu Sans", "Noto Sans"}, "Block_Light"));
    // An ordinary face stands for itself, while a plotter font leads to the face installed for it.
    // The group name ISO_3098_int has no face of its own and so is missing here, although it can
    // be chosen.
    EXPECT_EQ(FontFaceList.Item("Noto Sans"), "Noto Sans");
    EXPECT_EQ(FontFaceList.Item("Times_Pen"), "Norvane Times Pen");
    EXPECT_EQ(FontFaceList.Item("ISO_3098_tr"), "Norvane ISO 3098 tr");
    EXPECT_FALSE(FontFaceList.Contains("ISO_3098_int"));
    EXPECT_THAT(SymbolFontChoiceList, ElementsAre("Plotter_Symbols"));

    ASSERT_EQ(FontHeightList.size(), 48u);
    EXPECT_THAT(std::vector<std::string>(FontHeightList.begin(), FontHeightList.begin() + 8),
                ElementsAre("15", "16", "18", "20", "22", "24", "25", "26"));
    EXPECT_EQ(FontHeightList.back(), "480");
    EXPECT_THAT(PenList, ElementsAre("1", "2", "3", "4", "5", "6"));
    EXPECT_THAT(PenColorList, ElementsAre("Black", "Red", "Blue", "Green", "Brown", "Violet"));
    EXPECT_EQ(EngravingToolList.size(), 7u);
    EXPECT_EQ(EngravingToolList.front(), "0.2 mm");

    EXPECT_EQ(FontWidthRange, Series(50, 200, 10));
    EXPECT_EQ(PenSpeedRange, Series(5, 40, 5));
    EXPECT_EQ(RotationSpeedRange, Series(5000, 50000, 5000));
    EXPECT_EQ(RadiusRange, Series(1000, 5000, 500));
    EXPECT_EQ(LineDistanceStep, 5);
    EXPECT_DOUBLE_EQ(AscDescFactor, 1.6);

    // There is one row of flags for each plotter font, in the order of PlotterFontList, so an
    // index into that list is also the row.
    EXPECT_EQ(AscDescFlags.Fonts(), static_cast<int32_t>(PlotterFontList.size()));
    EXPECT_TRUE(AscDescFlag(FontIndexOf("Block_Light"), 'g'));
    EXPECT_FALSE(AscDescFlag(FontIndexOf("Block_Light"), 'a'));
    // The flag depends on the font as well as on the code: 199 is set for ISO_3098_we and clear
    // for ISO_3098_gr.
    EXPECT_TRUE(AscDescFlag(FontIndexOf("ISO_3098_we"), 199));
    EXPECT_FALSE(AscDescFlag(FontIndexOf("ISO_3098_gr"), 199));
    EXPECT_FALSE(AscDescFlag(FontIndexOf("Plotter_Symbols"), 'g'));

    ASSERT_EQ(PrimaryLanguageCodePages.size(), 39u);
    // The list counts from 0 and the language ids from 1, so id 9 is found at index 8.
    EXPECT_EQ(PrimaryLanguageCodePages[9 - 1], 1252);
    EXPECT_EQ(PrimaryLanguageCodePages[25 - 1], 1251);

    ASSERT_EQ(AlternativeDeviceTypeList.size(), 5u);
    EXPECT_EQ(AlternativeDeviceTypeList[4], (AlternativePair{"Printer A4", "Printer Slate Wren"}));
    ASSERT_EQ(AlternativeBasePlateList.size(), 4u);
    EXPECT_EQ(AlternativeBasePlateList[3], (AlternativePair{"Endless web", ""}));
}

// Both symbol fonts in front of Script_, the user one with the smaller name: the OEM font comes
// first, and the ascender rows still pair with the fonts behind them.
TEST_F(CollectionsLookupsTest, SymbolFontsStandInFrontOfTheFirstGreaterFontOemFirst) {
    // Both names belong between Plotter_Symbols and Script_. If the user font were placed against
    // the list that already holds S_Oem, it would land in front of it, because R sorts before S;
    // the expected order shows that it does not.
    MakeSymbolFont(OemSymbolFont, "S_Oem");
    MakeSymbolFont(UserSymbolFont, "R_User");
    Open();
    LoadAll();

    EXPECT_THAT(BoxTitles(), IsEmpty());
    EXPECT_EQ(PlotterFontChoiceList, Changed(kSeedFontChoices, {"S_Oem", "R_User"}, "Script_"));
    EXPECT_EQ(FontIndexOf("S_Oem") + 1, FontIndexOf("R_User"));
    EXPECT_EQ(FontIndexOf("R_User") + 1, FontIndexOf("Script_"));
    EXPECT_THAT(SymbolFontChoiceList, ElementsAre("Plotter_Symbols", "S_Oem", "R_User"));
    EXPECT_EQ(FontFaceList.Item("R_User"), "R_User");
    EXPECT_TRUE(TrueTypeFontList.Contains("S_Oem"));

    // Script_ moves from index 17 to 19 and must take its flags along. The two symbol fonts have
    // no ascender rows, so their flags stay false.
    EXPECT_TRUE(AscDescFlag(FontIndexOf("Script_"), 'g'));
    EXPECT_FALSE(AscDescFlag(FontIndexOf("S_Oem"), 'g'));
    EXPECT_FALSE(AscDescFlag(FontIndexOf("R_User"), 'g'));
}

// Names are compared by character code. J_Symbols falls between the ISO_3098 fonts and
// Plotter_Symbols, while a_symbols goes to the very end because 'a' has a higher code than 'T'.
TEST_F(CollectionsLookupsTest, SymbolFontPlacesByCharacterCodes) {
    struct Case {
        const char* oem;
        const char* user;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Between two fonts; a small first letter sorts after every capital.
        {"J_Symbols", "a_symbols",
         Changed(Changed(kSeedPlotterFonts, {"J_Symbols"}, "Plotter_Symbols"), {"a_symbols"}, "")},
        // Greater than every font name; a symbol font not installed stands nowhere.
        {"Zeta", nullptr, Changed(kSeedPlotterFonts, {"Zeta"}, "")},
    };
    Open();
    for (const Case& c : cases) {
        MakeSymbolFont(OemSymbolFont, c.oem);
        // The symbol fonts are globals that outlive a round of the loop, so without this reset the
        // second case would still have a_symbols.
        UserSymbolFont = {};
        if (c.user != nullptr)
            MakeSymbolFont(UserSymbolFont, c.user);
        Collections::LoadPlotterFonts();
        // The expected lists start from the seed each time, so this also shows that a repeated
        // load replaces the earlier list instead of adding to it.
        EXPECT_EQ(PlotterFontList, c.expected) << c.oem;
    }
    EXPECT_THAT(BoxTitles(), IsEmpty());
}

// A symbol font named like a catalogue font, or the OEM font named like the user font, is taken out
// before the lists load, and the load goes on.
TEST_F(CollectionsLookupsTest, SymbolFontSharingANameIsMadeUnavailable) {
    // The name differs from the catalogue's Times_Pen only in its capitals, and that is enough to
    // count as the same.
    MakeSymbolFont(OemSymbolFont, "times_pen");
    MakeSymbolFont(UserSymbolFont, "User Symbols");
    Open();
    Collections::LoadPlotterFonts();
    EXPECT_FALSE(OemSymbolFont.Available);
    EXPECT_EQ(OemSymbolFont.FontName, "");
    // User Symbols sorts after Times_Pen and takes the last place, which leaves Times_Pen next to
    // last. A times_pen left in the list would upset this.
    EXPECT_EQ(FontIndexOf("Times_Pen"), static_cast<int32_t>(PlotterFontList.size()) - 2);
    EXPECT_EQ(PlotterFontList.back(), "User Symbols");

    // When the two symbol fonts share a name it is the OEM font that gives way, and the user font
    // stays available.
    MakeSymbolFont(OemSymbolFont, "USER SYMBOLS");
    Collections::LoadPlotterFonts();
    Collections::LoadSymbolFonts();
    EXPECT_FALSE(OemSymbolFont.Available);
    EXPECT_TRUE(UserSymbolFont.Available);
    EXPECT_EQ(std::count(PlotterFontList.begin(), PlotterFontList.end(), "User Symbols"), 1);
    EXPECT_THAT(SymbolFontChoiceList, ElementsAre("Plotter_Symbols", "User Symbols"));
    EXPECT_THAT(BoxTitles(), IsEmpty());
}

// HP_2's face is not installed and ISO_3098_gr's only under other capitals: neither is listed, and
// every ascender row still describes its own font.
TEST_F(CollectionsLookupsTest, FontsWhoseFaceIsMissingAreLeftOutAndFlagsPairByName) {
    Change("Norvane.mdb", "fonts_face_missing.sql");
    Open();
    Collections::LoadPlotterFonts();
    Collections::LoadFontAscendersAndDescenders();

    EXPECT_THAT(BoxTitles(), IsEmpty());
    // With two fonts gone the list has 17 entries, and the fonts behind the gaps move forward.
    EXPECT_EQ(PlotterFontList, Changed(kSeedPlotterFonts, {}, "", {"HP_2", "ISO_3098_gr"}));
    // Code page 513 is known but not offered; 512 is both.
    EXPECT_EQ(PlotterFontChoiceList, Changed(kSeedFontChoices, {}, "", {"Block_Light", "HP_2"}));
    // Block_Light is no longer offered for choice but is still loaded with its face.
    EXPECT_TRUE(PlotterTtfFaceList.Contains("Block_Light"));
    // HP_2 stood just in front of ISO_3098. If the rows were paired by position, each font behind
    // the gap would get the row of the font before it, and ISO_3098_bal would show the 'A' flag
    // that belongs to ISO_3098.
    EXPECT_TRUE(AscDescFlag(FontIndexOf("ISO_3098"), 'A'));
    EXPECT_FALSE(AscDescFlag(FontIndexOf("ISO_3098_bal"), 'A'));
    EXPECT_FALSE(AscDescFlag(FontIndexOf("Block_Light"), 'A'));
    EXPECT_TRUE(AscDescFlag(FontIndexOf("Times_Pen"), 'g'));
}

// The first check finds a set flag at font 0, so the false answers after it come from the range
// and not from empty data. The pairs try the index before the first font, the one past the last,
// and the codes 31 and 256. Adding 0 turns the character into an int, so that all the pairs have
// one type.
TEST_F(CollectionsLookupsTest, AscDescFlagIsFalseOutOfRange) {
    Open();
    Collections::LoadPlotterFonts();
    Collections::LoadFontAscendersAndDescenders();
    const int32_t fonts = static_cast<int32_t>(PlotterFontList.size());
    EXPECT_TRUE(AscDescFlag(0, 'g'));
    for (const auto& [fontIndex, code] : {std::pair{-1, 'g' + 0}, {fonts, 'g' + 0}, {0, 31}, {0, 256}})
        EXPECT_FALSE(AscDescFlag(fontIndex, code)) << fontIndex << " " << code;
}

// The loader reports the error in one box and stops at the duplicate key. The rows read before it,
// Alder and Birch, stay in the list, so a failed load does not mean an empty one.
TEST_F(CollectionsLookupsTest, DuplicateManufacturerEndsTheLoadKeepingEarlierRows) {
    Change("BadManufacturer.mdb", "manufacturers_duplicate.sql");
    Open("Norvane.mdb", "BadManufacturer.mdb");
    Collections::LoadManufacturers();
    EXPECT_THAT(BoxTitles(), ElementsAre("Error in Collections.LoadManufacturers"));
    EXPECT_THAT(EntriesOf(ManufacturerList), ElementsAre("+Alder", "+Birch"));
    EXPECT_THAT(Keys(ManufacturerList), ElementsAre("Alder", "Birch"));
}

// The two loaders treat a missing alternative differently. For device types it raises the error
// box and the list keeps only the pair read so far, while for base plates it becomes an empty
// string and the load goes on to the next row.
TEST_F(CollectionsLookupsTest, NullAlternativeIsAnErrorForDeviceTypesAndEmptyForBasePlates) {
    Change("Alternatives.mdb", "alternatives_null.sql");
    Open("Alternatives.mdb");
    Collections::LoadAlternativeDeviceTypes();
    Collections::LoadAlternativeBasePlates();
    EXPECT_THAT(BoxTitles(), ElementsAre("Error in Collections.LoadAlternativeDeviceTypes"));
    EXPECT_THAT(AlternativeDeviceTypeList, ElementsAre(AlternativePair{"Plotter A3", "Engraver A3"}));
    EXPECT_THAT(AlternativeBasePlateList,
                ElementsAre(AlternativePair{"Sheet A3", ""}, AlternativePair{"Sheet A4", "Sheet A3"}));
}

// A short span, a step of 0 or below (the topic's defaults, no endless loop), a missing topic and
// unusable line-distance and ascender values.
TEST_F(CollectionsLookupsTest, UnusableRangesGiveTheTopicsDefaults) {
    Change("Ranges.mdb", "ranges_unusable.sql");
    Open("Ranges.mdb");
    Collections::LoadRanges();
    EXPECT_THAT(BoxTitles(), IsEmpty());
    // Only the values that fit into the short span are listed, here two.
    EXPECT_THAT(FontWidthRange, ElementsAre("10", "20"));
    EXPECT_EQ(PenSpeedRange, Series(5, 40, 5));
    EXPECT_EQ(EngravingSpeedRange, Series(2, 20, 2));
    EXPECT_THAT(RotationSpeedRange, ElementsAre("100"));
    EXPECT_THAT(ImmersionSpeedRange, ElementsAre("1", "2", "3"));
    EXPECT_EQ(RadiusRange.size(), 9u);
    EXPECT_EQ(RadiusRange, Series(1000, 5000, 500));
    // The seed's value is 5, so 1 is the loader's own default and nothing left from the usual
    // catalogue.
    EXPECT_EQ(LineDistanceStep, 1);
    EXPECT_DOUBLE_EQ(AscDescFactor, 1.6);
}

} // namespace
