// The element designer's tables and element-page rules: which entry a device reading or the standard
// device type selects, which plate a stored code is, what a designer stores, and the names it takes.

#include "designers/element/ElementDesignerTables.h"
#include "designers/element/ElementDesignerList.h"

#include "data/DesignerState.h"

#include <gtest/gtest.h>

namespace {

using namespace ElementDesigner;

// The two designers differ in length: the plotter has six plates and three full-size types, the
// engraver five plates and five types. An index that is valid in one designer can therefore be out
// of range in the other.
TEST(ElementDesignerTables, EachDesignerOffersItsPlatesAndDeviceTypes) {
    EXPECT_EQ(SupportPlates(DesignerPlotterElement).size(), 6u);
    EXPECT_EQ(SupportPlates(DesignerEngraverElement).size(), 5u) << "no sixth plate for engravers";
    EXPECT_EQ(FullSizeTypes(DesignerPlotterElement).size(), 3u);
    // ASSERT rather than EXPECT, because the next line reads element 3 and a shorter list would be
    // read past its end.
    ASSERT_EQ(FullSizeTypes(DesignerEngraverElement).size(), 5u);
    EXPECT_STREQ(FullSizeTypes(DesignerEngraverElement)[3].DeviceType, "Rizavura D3");
    const struct {
        const char* type;
        int32_t width;
    } widths[] = {{"Plotter Basic", 273000},  {"Plotter A3", 442000},  {"Plotter A4", 222000},
                  {"Engraver Basic", 264000}, {"Engraver A3", 433000}, {"Engraver A4", 213000},
                  {"Rizavura D3", 469000},    {"Engraver E4", 249000}};
    // The width is looked up by type name alone, without a designer, so the names must stay
    // distinct across both designers.
    for (const auto& entry : widths)
        EXPECT_EQ(FullSizeWidth(entry.type), entry.width) << entry.type;
    // An unknown type gives no value rather than 0, so a caller can tell it from a real width.
    EXPECT_EQ(FullSizeWidth("Printer X"), std::nullopt);
}

// A nonzero code decides by itself and the type code is then ignored: code 7 with type 3 gives the
// plotter's sixth plate, entry 5. With code 0 the type code decides: type 9 is entry 3 for
// engravers but entry 1 for plotters, which have no such full-size type. Type 10 selects nothing
// for an engraver, so callers must handle an empty result.
TEST(ElementDesignerTables, AReadingSelectsByCodeElseByTypeCode) {
    const struct {
        int32_t code;
        int32_t typeCode;
        int32_t designer;
        std::optional<int32_t> entry;
    } cases[] = {
        {128, 3, DesignerPlotterElement, 0},  {129, 3, DesignerEngraverElement, 0},
        {48, 3, DesignerPlotterElement, 1},   {50, 3, DesignerEngraverElement, 1},
        {133, 3, DesignerEngraverElement, 3}, {132, 3, DesignerPlotterElement, 3},
        {135, 3, DesignerEngraverElement, 4}, {7, 3, DesignerPlotterElement, 5},
        {0, 7, DesignerPlotterElement, 0},    {0, 3, DesignerEngraverElement, 1},
        {0, 6, DesignerPlotterElement, 2},    {0, 9, DesignerEngraverElement, 3},
        {0, 9, DesignerPlotterElement, 1},    {0, 8, DesignerEngraverElement, 4},
        {0, 8, DesignerPlotterElement, 2},    {0, 10, DesignerEngraverElement, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntryOfReading(c.code, c.typeCode, c.designer), c.entry)
            << c.code << " type " << c.typeCode << " designer " << c.designer;
}

// The size counts and not the class of the name: "Plotter Basic" gives entry 0 in the engraver
// designer too. The two types that only engravers offer map to a plotter entry, "Rizavura D3" to 1
// and "Engraver E4" to 2. An empty or unknown name gives 2, so unlike a reading this lookup yields
// an entry in each of these cases.
TEST(ElementDesignerTables, TheStandardDeviceTypeSelectsItsEntryAndA4Otherwise) {
    const struct {
        const char* type;
        int32_t plotter;
        int32_t engraver;
    } cases[] = {
        {"Plotter Basic", 0, 0}, {"Engraver Basic", 0, 0}, {"Plotter A3", 1, 1}, {"Engraver A4", 2, 2},
        {"Rizavura D3", 1, 3},   {"Engraver E4", 2, 4},    {"", 2, 2},           {"Printer A4", 2, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(EntryOfStandardType(c.type, DesignerPlotterElement), c.plotter) << c.type;
        EXPECT_EQ(EntryOfStandardType(c.type, DesignerEngraverElement), c.engraver) << c.type;
    }
}

// Codes of both designers lead to one plate: "131" finds the plate named after 130 and "50" the
// one named after 48. A code that belongs to no other plate, such as "7", falls to the sixth.
TEST(ElementDesignerTables, StoredCodesNameTheirPlateAndTheSixthTakesTheReadCode) {
    EXPECT_STREQ(PlateOfCode("131").TextKey, "cmbSupportPlates130");
    EXPECT_EQ(PlateOfCode("131").Shown, Picture::Segments4x9);
    EXPECT_EQ(PlateOfCode("131").GroupKind, -1);
    EXPECT_STREQ(PlateOfCode("50").TextKey, "cmbSupportPlates48");
    EXPECT_STREQ(PlateOfCode("7").TextKey, "cmbSupportPlates65536");
    EXPECT_EQ(PlateOfCode("7").Shown, Picture::Segments4x1);
    const SupportPlate& sixth = SupportPlates(DesignerPlotterElement)[5];
    // The sixth plate stands for codes without a plate of their own, so it keeps the code that was
    // read and uses 65536 when there was no reading.
    EXPECT_EQ(StoredCode(sixth, DesignerPlotterElement, 7), 7);
    EXPECT_EQ(StoredCode(sixth, DesignerPlotterElement, std::nullopt), 65536);
    // Other plates store their designer's own code and ignore the reading: 48 was read, yet the
    // engraver stores 50.
    EXPECT_EQ(StoredCode(SupportPlates(DesignerEngraverElement)[1], DesignerEngraverElement, 48), 50);
    EXPECT_EQ(StoredCode(SupportPlates(DesignerPlotterElement)[2], DesignerPlotterElement, std::nullopt),
              130);
}

// A comparison needs three things at once: a stored code other than 0 and 65536, a device that
// reports at least one fixture, and a type code outside 7 to 10. "130" with one fixture and type 3
// meets them.
TEST(ElementDesignerTables, TheFixtureIsComparedOnlyWhereTheDeviceCanReportIt) {
    EXPECT_FALSE(FixtureCheckNeeded("0", 5, 3));
    EXPECT_FALSE(FixtureCheckNeeded("65536", 5, 3));
    EXPECT_FALSE(FixtureCheckNeeded("130", 0, 3)) << "the device reports no fixtures";
    for (const int32_t typeCode : {7, 8, 9, 10})
        EXPECT_FALSE(FixtureCheckNeeded("130", 5, typeCode)) << typeCode;
    EXPECT_TRUE(FixtureCheckNeeded("130", 1, 3));
    EXPECT_TRUE(FixtureCheckNeeded("131", 4, 6));
}

// A name that is too long and one that is taken share msg027, and a quote, double quote or
// backslash gives msg026. The empty name is refused with "-", which is no message key.
TEST(ElementDesignerTables, NamesAreRefusedWithTheirMessage) {
    const std::string hundred(100, 'x');
    // The limit of 100 counts characters and not bytes; a byte count would refuse this name.
    const std::string umlauts = std::string(99, 'x') + "\xC3\xA4"; // 100 characters, 101 bytes
    const struct {
        std::string name;
        bool taken;
        const char* refusal;
    } cases[] = {{"", false, "-"},          {"A'B", false, "msg026"},  {"A\"B", false, "msg026"},
                 {"A\\B", false, "msg026"}, {hundred, false, ""},      {hundred + "x", false, "msg027"},
                 {umlauts, false, ""},      {"Taken", true, "msg027"}, {"Fine", false, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(NameRefusal(c.name, c.taken), c.refusal) << c.name.size();
}

TEST(ElementDesignerTables, TheElementPageEnablesByListAndNewElement) {
    ElementPageInput empty;
    empty.listEmpty = true;
    const ElementPageControls none = ElementPageStates(empty);
    EXPECT_TRUE(none.cmdNew && none.cmdImport);
    EXPECT_FALSE(none.cmdDelete || none.cmdExport || none.cmdTransfer || none.cmdEdit || none.material);

    // The braces fill the fields by position and several are bool, so reordering the struct would
    // change this case without a compile error.
    ElementPageInput pending{false, true, false, DesignerEngraverElement, 0};
    const ElementPageControls fresh = ElementPageStates(pending);
    // While a new element is pending, a second one cannot be started; Delete stays enabled as the
    // way to drop it.
    EXPECT_FALSE(fresh.cmdNew || fresh.cmdImport || fresh.cmdExport || fresh.cmdEdit || fresh.clearOptions);
    EXPECT_TRUE(fresh.cmdDelete && fresh.choice && fresh.comboVisible && fresh.optStrips &&
                fresh.materialFrameVisible);
    pending.groupKind = -1;
    EXPECT_FALSE(ElementPageStates(pending).optStrips) << "a carrier with rows takes no strips";

    const ElementPageControls stored = ElementPageStates({false, false, true, DesignerPlotterElement, 0});
    EXPECT_TRUE(stored.cmdNew && stored.cmdEdit && stored.selectedPlateVisible && stored.clearOptions);
    EXPECT_FALSE(stored.choice || stored.comboVisible || stored.optStrips || stored.materialFrameVisible);
}

// The part after the backslash always takes the new name. The part before it changes if it equals
// the old name, or, for a strip element, if it is the old name followed by a digit from 1 to 5. So
// "A5\A" becomes "B5\B", while "A6\A" and "AX\A" keep their first part.
TEST(ElementDesignerTables, ARenamedElementRenamesItsLabelsAndStripSections) {
    const struct {
        const char* label;
        bool strip;
        const char* renamed;
    } cases[] = {{"A\\A", false, "B\\B"},  {"Tag1\\A", false, "Tag1\\B"}, {"A1\\A", true, "B1\\B"},
                 {"A5\\A", true, "B5\\B"}, {"A1\\A", false, "A1\\B"},     {"A6\\A", true, "A6\\B"},
                 {"AX\\A", true, "AX\\B"}};
    for (const auto& c : cases)
        EXPECT_EQ(RenamedLabel(c.label, "A", "B", c.strip), c.renamed) << c.label;
}

} // namespace
