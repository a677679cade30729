#include "shell/Language.h"
#include "shell/ProgramGlobals.h"

#include "shell/LanguageReport.h"
#include "shell/LanguageRules.h"
#include "shell/LanguageSystem.h"
#include "tests/shell/ShellFixture.h"

#include <map>

namespace {

// A row holds the language's own name, its table name and its whole Windows language identifier.
// The primary language is the low ten bits of the identifier: 1031 gives 7, 1033 gives 9 and 1024
// gives 0.
const Language::LanguageRows kLanguages = {
    {"Deutsch", "German", 1031}, {"English", "English", 1033}, {"Neutral", "Neutral", 1024}};
// Without a row 1033 there is no English to fall back on.
const Language::LanguageRows kWithoutEnglish = {{"Deutsch", "German", 1031}, {"Français", "French", 1036}};

class LanguageTest : public ShellFixture {
protected:
    // The language choice and the document paths are program globals, so they are reset here or
    // the next test would start with them.
    ~LanguageTest() override {
        LanguageName.clear();
        LanguageTable.clear();
        PrimaryLanguageId = 0;
        QuickStartPath.clear();
        ManualsPath.clear();
    }
    // A setting that was not written reads as "<unset>", which keeps it apart from one stored as
    // an empty text.
    std::string Stored(std::string_view name) const {
        return user->Read("Settings", name).value_or("<unset>");
    }
};

// One starting situation, followed by the name, table and primary language that SelectLanguage
// should leave behind.
struct ChoiceCase {
    const char* what;
    const char* storedTable; // nullptr: not set
    const char* storedName;
    const char* machineDefault;
    int32_t systemLanguageId;
    // A null pointer stands for a table that could not be read; the test passes an empty list for
    // it.
    const Language::LanguageRows* languages;
    const char* name;
    const char* table;
    int32_t primary;
};

// The stored table is tried first, then the stored name, then the machine default, then the system
// language, and last the row 1033. System 3079 also has primary language 7, but no row carries
// 3079 itself, so the result is English and not Deutsch. A machine default that no row carries is
// still taken as the name, with an empty table and primary language 0.
const ChoiceCase kChoices[] = {
    {"nothing stored, system 1033", nullptr, nullptr, nullptr, 1033, &kLanguages, "English", "English", 9},
    {"nothing stored, system 1031", nullptr, nullptr, nullptr, 1031, &kLanguages, "Deutsch", "German", 7},
    {"de_AT matches no row whole", nullptr, nullptr, nullptr, 3079, &kLanguages, "English", "English", 9},
    {"stored table", "German", "English", nullptr, 1033, &kLanguages, "Deutsch", "German", 7},
    {"stored table gone, stored name found", "Klingon", "Deutsch", nullptr, 1033, &kLanguages, "Deutsch",
     "German", 7},
    {"table name with statement text", "x]; DROP TABLE Languages", "Deutsch", nullptr, 1033, &kLanguages,
     "Deutsch", "German", 7},
    {"table name with statement text, nothing else", "x]; DROP TABLE Languages", nullptr, nullptr, 1031,
     &kLanguages, "Deutsch", "German", 7},
    {"stored name gone", nullptr, "Klingon", nullptr, 1031, &kLanguages, "Deutsch", "German", 7},
    {"machine default", nullptr, nullptr, "Deutsch", 1033, &kLanguages, "Deutsch", "German", 7},
    {"machine default no row carries", nullptr, nullptr, "Klingon", 1033, &kLanguages, "Klingon", "", 0},
    {"primary language 0 is never found by the settings", "Neutral", "Neutral", nullptr, 1031, &kLanguages,
     "Deutsch", "German", 7},
    {"nothing matches and no row 1033", nullptr, nullptr, nullptr, 1033, &kWithoutEnglish, "", "", 0},
    {"unreadable language table", "German", "Deutsch", nullptr, 1033, nullptr, "", "", 0},
};

TEST_F(LanguageTest, SelectLanguageFollowsSettingsDefaultAndSystemAndStoresTheChoice) {
    const Language::LanguageRows none;
    for (const ChoiceCase& c : kChoices) {
        SCOPED_TRACE(c.what);
        Registry::Install(nullptr);
        auto machineSettings = std::make_unique<Registry::MachineSettingsMemory>();
        if (c.machineDefault != nullptr) {
            machineSettings->Set("SOFTWARE\\norvane", "DefLanguage", c.machineDefault);
        }
        Registry::Install(std::move(machineSettings));
        auto userSettings = std::make_unique<Settings::UserSettingsMemory>();
        // The fixture's pointer is moved to the new settings before Install takes them over,
        // because Stored reads through it.
        user = userSettings.get();
        if (c.storedTable != nullptr) {
            user->Write("Settings", "StdLanguageTable", c.storedTable);
        }
        if (c.storedName != nullptr) {
            user->Write("Settings", "StdLanguage", c.storedName);
        }
        Settings::Install(std::move(userSettings));

        Language::SelectLanguage(c.languages != nullptr ? *c.languages : none, c.systemLanguageId);

        EXPECT_EQ(LanguageName, c.name);
        EXPECT_EQ(LanguageTable, c.table);
        EXPECT_EQ(PrimaryLanguageId, c.primary);
        // The result is written back even when it is empty, so a stored language that no longer
        // exists does not survive the selection.
        EXPECT_EQ(Stored("StdLanguage"), c.name);
        EXPECT_EQ(Stored("StdLanguageTable"), c.table);
    }
    // None of the cases, not even the unreadable table, may bring up a message box.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(LanguageTest, ChangeLanguageTakesTheIdOfTheTableAndStoresTheChoice) {
    Language::ChangeLanguage("Deutsch", "German", kLanguages);
    EXPECT_EQ(LanguageName, "Deutsch");
    EXPECT_EQ(LanguageTable, "German");
    EXPECT_EQ(PrimaryLanguageId, 7);
    EXPECT_EQ(Stored("StdLanguage"), "Deutsch");
    EXPECT_EQ(Stored("StdLanguageTable"), "German");
    // A table that no row carries resets the primary language to 0 instead of leaving the 7 of the
    // call before.
    Language::ChangeLanguage("Klingon", "Klingon", kLanguages);
    EXPECT_EQ(PrimaryLanguageId, 0);
}

TEST(LanguageSystemTest, LocaleNamesGiveWholeIdentifiers) {
    // The encoding after a dot and the modifier after "@" are ignored, but language and country
    // are both needed: "de" alone gives 0x0C00, as do "C" and unknown names. The country counts in
    // the result, so "de_AT" gives 3079 where "de_DE" gives 1031.
    const std::map<std::string, int32_t> cases = {
        {"en_US", 1033},      {"de_DE", 1031}, {"de_AT", 3079},      {"de_DE.UTF-8", 1031},
        {"de_CH@euro", 2055}, {"en_GB", 2057}, {"C", 0x0C00},        {"xx_YY", 0x0C00},
        {"", 0x0C00},         {"de", 0x0C00},  {"zh_TW.Big5", 1028},
    };
    for (const auto& [locale, id] : cases) {
        EXPECT_EQ(Language::LanguageIdOfLocale(locale), id) << locale;
    }
}

TEST_F(LanguageTest, DocumentPathsByTableNameElseEnglish) {
    // The manuals have a German entry and no English one, so the fallback to English can be seen
    // to find nothing.
    machine->Set("SOFTWARE\\norvane\\QuickStart", "German", "/doc/schnellstart.pdf")
        .Set("SOFTWARE\\norvane\\QuickStart", "English", "/doc/quickstart.pdf")
        .Set("SOFTWARE\\norvane\\Manuals", "German", "/doc/handbuch.pdf");
    const struct {
        const char* table;
        const char* quickStart;
        const char* manual;
    } cases[] = {
        {"German", "/doc/schnellstart.pdf", "/doc/handbuch.pdf"},
        {"English", "/doc/quickstart.pdf", ""},
        {"French", "/doc/quickstart.pdf", ""},
        {"", "/doc/quickstart.pdf", ""},
    };
    for (const auto& c : cases) {
        // The paths are looked up by the table name alone. "French" has no entries, so it gets the
        // English quick start and an empty manual path, which also shows that the German path of
        // the first pass was cleared.
        LanguageTable = c.table;
        Language::FindDocumentPaths();
        EXPECT_EQ(QuickStartPath, c.quickStart) << c.table;
        EXPECT_EQ(ManualsPath, c.manual) << c.table;
    }
}

TEST(LanguageRulesTest, MenuKeysReadPopupAsMnu) {
    // Each "popup" in the name is replaced, wherever it stands, so "popuppopupX" becomes
    // "mnumnuX". Capitals count, so "PopupFile" stays as it is.
    const std::map<std::string, std::string> cases = {
        {"popupCopyPicture", "mnuCopyPicture"},
        {"popupDeleteAll", "mnuDeleteAll"},
        {"mnuFile", "mnuFile"},
        {"trvMenuOpen", "trvMenuOpen"},
        {"PopupFile", "PopupFile"},
        {"popuppopupX", "mnumnuX"},
        {"xpopupy", "xmnuy"},
        {"", ""},
    };
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(Language::MenuKey(name), key) << name;
    }
}

TEST(LanguageRulesTest, CaptionsByKindOfControl) {
    using Kind = Language::ControlKind;
    using Action = Language::CaptionChange::Action;
    // The look-up ignores capitals, as "cmdok" finding "OK" shows. The keys carry different
    // prefixes, so that a control can also be tried with a key of another kind.
    KeyedTexts captions;
    captions.Add("lblWidth", "Width");
    captions.Add("cmdOK", "OK");
    captions.Add("fraFormat", "Format");
    // What happens without a caption depends on the kind: labels, buttons and boxes are hidden,
    // while a frame just loses its caption, since hiding it would hide the controls inside. A
    // label whose key does not begin with a small "lbl" is left alone, so "LBLWIDTH" keeps its
    // text although the look-up would find it. An empty key leaves buttons and frames as they are
    // but hides a check box.
    const struct {
        Kind kind;
        const char* key;
        Action action;
        const char* text;
    } cases[] = {
        {Kind::Label, "lblWidth", Action::SetText, "Width"},
        {Kind::Label, "LBLWIDTH", Action::Keep, ""},
        {Kind::Label, "lblHeight", Action::Hide, ""},
        {Kind::Label, "Width", Action::Keep, ""},
        {Kind::CommandButton, "cmdok", Action::SetText, "OK"},
        {Kind::CommandButton, "", Action::Keep, ""},
        {Kind::CommandButton, "cmdCancel", Action::Hide, ""},
        {Kind::CheckBox, "", Action::Hide, ""},
        {Kind::CheckBox, "lblWidth", Action::SetText, "Width"},
        {Kind::OptionButton, "optLeft", Action::Hide, ""},
        {Kind::Frame, "fraFormat", Action::SetText, "Format"},
        {Kind::Frame, "fraMissing", Action::ClearCaption, ""},
        {Kind::Frame, "", Action::Keep, ""},
        {Kind::Other, "lblWidth", Action::Keep, ""},
    };
    for (const auto& c : cases) {
        const Language::CaptionChange change = Language::CaptionOf(c.kind, c.key, captions);
        EXPECT_EQ(change.action, c.action) << c.key;
        EXPECT_EQ(change.text, c.text) << c.key;
    }
}

TEST(LanguageRulesTest, OneMissingTabHidesTheControlAndTheOthersAreStillSet) {
    KeyedTexts captions;
    captions.Add("tabGeneral", "General");
    captions.Add("tabExtras", "Extras");
    const Language::TabsChange change =
        Language::TabsOf({"tabGeneral", "", "tabMissing", "tabExtras"}, captions);
    EXPECT_TRUE(change.hide);
    // Stops the test here if the count is wrong, because the lines below index into the list.
    ASSERT_EQ(change.texts.size(), 4U);
    EXPECT_EQ(change.texts[0], "General");
    EXPECT_FALSE(change.texts[1]);
    EXPECT_FALSE(change.texts[2]);
    EXPECT_EQ(change.texts[3], "Extras");
    // The same empty key without a missing caption beside it does not hide the control.
    EXPECT_FALSE(Language::TabsOf({"tabGeneral", ""}, captions).hide);
}

// A report with the sections and labels of the support-plate report, less the footer's label.
class RecordedReport : public Language::ReportDescription {
public:
    void SetCaption(const std::string& text) override { caption = text; }
    // False tells the caller that the report has no such label; the text is then not recorded.
    bool SetLabelText(std::string_view section, std::string_view label, const std::string& text) override {
        if (section == "PageFooter") {
            return false;
        }
        labels[std::string(section) + "." + std::string(label)] = text;
        return true;
    }
    // Starts as the report's own name, so a caption that was not replaced can be recognised.
    std::string caption = "rptSupportPlates";
    std::map<std::string, std::string> labels;
};

TEST_F(LanguageTest, ReportCaptionsWithTheManufacturerInTheTitle) {
    Captions.Add("rptSupportPlates", "Support plates");
    Captions.Add("lblID", "ID");
    Captions.Add("lblElement", "Element");
    // This caption exists but belongs to the footer, which the recorded report refuses. Setting it
    // must fail quietly and leave the other labels in place.
    Captions.Add("lblPage", "Page");
    RecordedReport report;
    Language::SetReportCaptions(report, "Orvik");
    EXPECT_EQ(report.caption, "Support plates");
    const std::map<std::string, std::string> expected = {
        {"PageHeader.lblSupportPlates", "Support plates - Orvik"},
        {"PageHeader.lblID", "ID"},
        {"cmdManufacturer_Header.lblElement", "Element"},
    };
    // Comparing the whole map also shows that labels without a caption, such as "lblSupportPlate",
    // were not touched.
    EXPECT_EQ(report.labels, expected);

    // With no captions at all the report keeps its own name, and the manufacturer is not written
    // into a title that has no text.
    Captions.Clear();
    RecordedReport untranslated;
    Language::SetReportCaptions(untranslated, "Orvik");
    EXPECT_EQ(untranslated.caption, "rptSupportPlates");
    EXPECT_TRUE(untranslated.labels.empty());
}

} // namespace
