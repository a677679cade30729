// The shared user-interface fonts by locale and the per-user standard fonts.

#include "shell/Fonts.h"
#include "shell/ProgramGlobals.h"

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/FontsStandard.h"
#include "model/ProjectState.h"
#include "shell/FontsPlatform.h"
#include "tests/shell/ShellFixture.h"
#include "tests/shell/TestApplication.h"

namespace {

// Replaces the platform's font list and locale with fixed ones, so the results do not depend on
// the machine that runs the tests.
class FontsTest : public ShellFixture {
protected:
    FontsTest() {
        EnsureApplication();
        Fonts::PlatformFontSources sources;
        sources.installedFonts = [] { return std::vector<std::string>{"DejaVu Sans", "Noto Serif"}; };
        // The locale is read from the member at each call, so a test can change localeId between
        // two loads without installing the sources again.
        sources.userDefaultLocaleId = [this] { return localeId; };
        Fonts::InstallPlatformSources(std::move(sources));
    }
    ~FontsTest() override {
        // The locale source captures this fixture, so it must be taken out before the fixture is
        // gone.
        Fonts::InstallPlatformSources({});
        DeviceState = {};
    }

    int32_t localeId = 1033;
};

// MarkingTextFont is left out because it is checked on its own, for size and weight.
const UserInterfaceFont* const SizedFonts[] = {&FontRegular8, &FontRegular9, &FontRegular10, &FontBold9,
                                               &FontBold11,   &FontBold14,   &FontBold20};

TEST_F(FontsTest, LocaleChoosesFaceAndCharacterSetOfTheSevenSizedFonts) {
    struct Case {
        int32_t localeId;
        const char* standardFont; // machine setting, nullptr for none
        const char* face;
        int32_t charSet;
    };
    // The locale sets the character set in each case, even when an installed standard font
    // replaces the face: 1041 with "Noto Serif" keeps 128. The name must match an installed font
    // exactly; otherwise the face of the locale stays.
    const Case cases[] = {
        {1041, nullptr, "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF", 128},
        {1028, nullptr, "\u65B0\u7D30\u660E\u9AD4", 136},
        {1042, nullptr, "\uAD74\uB9BC", 129},
        {2052, nullptr, "\u5B8B\u4F53", 134},
        {1031, nullptr, "ARIAL", 1},
        {1041, "Noto Serif", "Noto Serif", 128}, // an installed face replaces the face only
        {1031, "noto serif", "ARIAL", 1},        // other capitals are not the installed face
        {1031, "Nowhere", "ARIAL", 1},
    };
    for (const Case& c : cases) {
        localeId = c.localeId;
        // Written in each pass, so that the standard font of one case does not carry over into the
        // next.
        machine->Set("SOFTWARE\\norvane", "StandardFont", c.standardFont != nullptr ? c.standardFont : "");
        Fonts::LoadStandardFonts();
        for (const UserInterfaceFont* font : SizedFonts) {
            EXPECT_EQ(font->font.family().toStdString(), c.face) << c.localeId;
            EXPECT_EQ(font->charSet, c.charSet) << c.localeId;
        }
    }
    // Sizes and weights are checked once, on the fonts left by the last case.
    EXPECT_EQ(FontBold14.font.pointSize(), 14);
    EXPECT_TRUE(FontBold14.font.bold());
    EXPECT_FALSE(FontRegular10.font.bold());
    EXPECT_EQ(MarkingTextFont.font.pointSize(), 9);
    EXPECT_EQ(MarkingTextFont.font.weight(), QFont::Normal);
}

TEST_F(FontsTest, StandardFontIsKeptPerDeviceClass) {
    struct Case {
        const char* deviceType;
        bool symbolFonts;
        const char* key;
    };
    // The class follows from the kind of device in the type name, whatever the paper size. An
    // empty type falls to the engraver's key, and asking for symbol fonts overrides the device:
    // "Printer A4" then uses "StdSymbolFont".
    const Case cases[] = {
        {"Plotter A3", false, "StdPlotterFont"},
        {"Engraver A4", false, "StdEngraverFont"},
        {"Rizavura D3", false, "StdEngraverFont"},
        {"Printer Endless", false, "StdPrinterFont"},
        {"", false, "StdEngraverFont"},
        {"Printer A4", true, "StdSymbolFont"},
    };
    for (const Case& c : cases) {
        auto fresh = std::make_unique<Settings::UserSettingsMemory>();
        // The plain pointer is taken before the move, because Install takes over ownership and the
        // test still has to look into the settings.
        user = fresh.get();
        Settings::Install(std::move(fresh));
        DeviceState.CurrentDeviceType = c.deviceType;
        // The four calls depend on their order: the default while nothing is stored, then storing
        // a name, which returns an empty text, then the stored value under the key, and last the
        // same name read back.
        EXPECT_EQ(Fonts::StandardFontSetting("", c.symbolFonts), c.symbolFonts ? "Symbols_1" : "DIN_1451");
        EXPECT_EQ(Fonts::StandardFontSetting(std::string("Font of ") + c.key, c.symbolFonts), "");
        EXPECT_EQ(user->Read("Settings", c.key), std::string("Font of ") + c.key) << c.deviceType;
        EXPECT_EQ(Fonts::StandardFontSetting("", c.symbolFonts), std::string("Font of ") + c.key);
    }
}

TEST_F(FontsTest, AMissingDefaultStandardFontGivesWayToTheFirstOfferedFont) {
    Settings::Install(std::make_unique<Settings::UserSettingsMemory>());
    DeviceState.CurrentDeviceType = "Plotter A3";
    PlotterFontChoiceList = {"Block_Light", "HP_2"};
    EXPECT_EQ(Fonts::StandardFontSetting("", false), "Block_Light");
    // The plotter's list does not affect symbol fonts, whose default stays although the list lacks
    // it.
    EXPECT_EQ(Fonts::StandardFontSetting("", true), "Symbols_1");
    PlotterFontChoiceList.push_back("DIN_1451");
    // The default wins as soon as it is offered, even in last place, so the earlier substitute was
    // not kept as the user's choice.
    EXPECT_EQ(Fonts::StandardFontSetting("", false), "DIN_1451");
    // The list is a program global and would otherwise change the defaults seen by later tests.
    PlotterFontChoiceList.clear();
}

// Families that several foundries offer come once, by the family name alone; the font database of this
// machine gives no name with a foundry.
TEST_F(FontsTest, InstalledFontsAreNamedWithoutTheirFoundries) {
    // A foundry is cut off only as a closed bracket after a name, so "Odd [name" and "[Bracket]"
    // stay whole. Both spellings of "C059" become one entry.
    EXPECT_EQ(
        Fonts::FamiliesWithoutFoundries({"C059 [UKWN]", "C059 [urw]", "DejaVu Sans", "Nimbus Sans [URW ]",
                                         "Odd [name", "[Bracket]", "Nimbus Sans [urw]", "DejaVu Sans"}),
        (std::vector<std::string>{"C059", "DejaVu Sans", "Nimbus Sans", "Odd [name", "[Bracket]"}));
    // Takes out the fixture's fixed list, so that the names come from the real font database.
    Fonts::InstallPlatformSources({});
    const std::vector<std::string> installed = Fonts::InstalledFontNames();
    EXPECT_FALSE(installed.empty());
    for (const std::string& name : installed)
        EXPECT_FALSE(name.ends_with(']')) << name;
}

} // namespace
