/*
 * Loads interface texts from a scratch database and checks what the four loaders leave in
 * Captions, MessageTexts, Others and ToolTipTexts. The fixture builds the file and opens it
 * read-only as conLanguage; a test then sets the global LanguageTable, which picks the table to
 * read, and calls the loaders. Failures are judged by the boxes shown, whose titles depend on the
 * texts that Others holds at that moment, so the order of the loaders matters.
 */
#include "data/CollectionsTexts.h"

#include "data/DataState.h"
#include "shell/ProgramGlobals.h"
#include "tests/platform/db/ScratchDb.h"
#include "tests/shell/ShellFixture.h"

#include <fstream>
#include <sstream>

namespace {

// A file that cannot be opened gives an empty string here, not an error.
std::string FixtureSql() {
    std::ifstream file(NORVANE_FIXTURES "/texts/language.sql");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class CollectionsTextsTest : public ShellFixture {
protected:
    CollectionsTextsTest() {
        // The tables must be written first, because the connection opened next is read-only.
        TestDb::RunSql(File(), FixtureSql());
        conLanguage.Open(File(), Db::OpenMode::ReadOnly);
    }
    ~CollectionsTextsTest() override {
        // The connection is a global that outlives the test. It is closed here, before the folder
        // member with the file is destroyed.
        conLanguage.Close();
        LanguageTable.clear();
    }

    std::filesystem::path File() const { return folder.Path() / "Language.mdb"; }

    // Tests that index Boxes() rely on this order: captions, messages, others, tool tips.
    static void LoadAll() {
        Collections::LoadCaptions();
        Collections::LoadMessageTexts();
        Collections::LoadOthers();
        Collections::LoadToolTipTexts();
    }

    // An absent key fails the test under its name, but the test goes on.
    static std::string TextOf(const KeyedTexts& texts, std::string_view key) {
        std::string text;
        EXPECT_TRUE(texts.Lookup(key, text)) << key;
        return text;
    }

    TestDb::ScratchFolder folder;
};

TEST_F(CollectionsTextsTest, FillsEachCollectionFromItsColumnTrimmedAndWithoutNulls) {
    LanguageTable = "English";
    LoadAll();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(TextOf(MessageTexts, "MSG019"), "Saved.");
    EXPECT_EQ(TextOf(MessageTexts, "msgOnly"), "Only a message");
    EXPECT_FALSE(Captions.Contains("msgOnly"));
    // TextOf also demands that the key exists, so a blank text is kept as an entry, unlike a null
    // such as the caption of msgOnly.
    EXPECT_EQ(TextOf(Captions, "blank"), "");
    EXPECT_EQ(TextOf(Others, "tabbed"), "\tkeeps its tab");
    EXPECT_EQ(TextOf(ToolTipTexts, "btnOpen"), "Open a project");
    EXPECT_EQ(Captions.Count(), 12U);
}

TEST_F(CollectionsTextsTest, ALanguageChangeReplacesEveryText) {
    LanguageTable = "English";
    LoadAll();
    LanguageTable = "German";
    LoadAll();
    EXPECT_EQ(TextOf(Captions, "lblWidth"), "Breite");
    // Both keys exist in English, as the first test shows, so their absence proves that old
    // entries are removed and not just overwritten.
    EXPECT_FALSE(MessageTexts.Contains("msgOnly"));
    EXPECT_FALSE(Captions.Contains("blank"));
}

TEST_F(CollectionsTextsTest, ARepeatedKeyStopsTheLoaderAtItsSecondRow) {
    // LoadOthers is not called in this test, so the two texts that the error box is built from are
    // added by hand.
    Others.Add("errNumber", "Error");
    Others.Add("errFunction", "Error in");
    LanguageTable = "Twice";
    Collections::LoadCaptions();
    Collections::LoadMessageTexts();
    ASSERT_EQ(Boxes().size(), 1U);
    EXPECT_EQ(Boxes()[0].title, "Error in Collections.LoadCaptions");
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    EXPECT_EQ(Boxes()[0].text.rfind("Error 457: ", 0), 0U) << Boxes()[0].text;
    // Rows in key order: "ALPHA ", "Aardvark", "alpha" (the repeat), "beta".
    EXPECT_EQ(TextOf(Captions, "alpha"), "second");
    // Rows read before the repeat stay loaded, and lookup ignores case: the row Aardvark answers
    // to aardvark.
    EXPECT_EQ(TextOf(Captions, "aardvark"), "kept");
    EXPECT_FALSE(Captions.Contains("beta"));
    // The stop concerns the failing loader alone; the next one still reads as far as beta.
    EXPECT_EQ(TextOf(MessageTexts, "beta"), "kept");
}

TEST_F(CollectionsTextsTest, AMissingTableGivesOnePlainErrorBoxPerLoader) {
    LanguageTable = "English";
    LoadAll();
    LanguageTable = "Missing";
    LoadAll();
    const char* locations[] = {"Collections.LoadCaptions", "Collections.LoadMessageTexts",
                               "Collections.LoadOthers", "Collections.LoadToolTipTexts"};
    ASSERT_EQ(Boxes().size(), std::size(locations));
    // Others keeps the old language's texts until its own loader empties it: the first two boxes
    // are titled, the last two take the plain form.
    EXPECT_EQ(Boxes()[0].title, std::string("Error in ") + locations[0]);
    EXPECT_EQ(Boxes()[1].title, std::string("Error in ") + locations[1]);
    EXPECT_EQ(Boxes()[2].title, "Norvane");
    EXPECT_EQ(Boxes()[3].title, "Norvane");
    // A loader that fails leaves its collection empty, not filled with the previous language.
    EXPECT_TRUE(Captions.Empty() && MessageTexts.Empty() && Others.Empty() && ToolTipTexts.Empty());
}

TEST_F(CollectionsTextsTest, AtStartUpAMissingTableGivesFourPlainBoxes) {
    // Others holds no texts yet, so even the first two boxes take the plain form, unlike after a
    // language change.
    LanguageTable = "Missing";
    LoadAll();
    ASSERT_EQ(Boxes().size(), 4U);
    for (const auto& box : Boxes()) {
        EXPECT_EQ(box.title, "Norvane");
        EXPECT_EQ(box.style, 16);
        EXPECT_NE(box.text.find("Missing"), std::string::npos) << box.text;
    }
}

TEST_F(CollectionsTextsTest, ATableNameOutsideLanguagesNeverReachesTheStatement) {
    const char* names[] = {"x]; DROP TABLE Languages", "Languages", "English\"", ""};
    for (const char* name : names) {
        LanguageTable = name;
        Collections::LoadCaptions();
    }
    ASSERT_EQ(Boxes().size(), std::size(names));
    EXPECT_TRUE(Captions.Empty());
    // A new connection reads the file afresh, so the four rows show that the Languages table is
    // still there.
    conLanguage.Close();
    conLanguage.Open(File(), Db::OpenMode::ReadOnly);
    EXPECT_EQ(Collections::ReadLanguages().size(), 4U);
}

TEST_F(CollectionsTextsTest, WithoutTheConnectionEveryLoaderReportsAndEmptiesItsCollection) {
    LanguageTable = "English";
    LoadAll();
    conLanguage.Close();
    LoadAll();
    EXPECT_EQ(Boxes().size(), 4U);
    EXPECT_TRUE(Captions.Empty() && ToolTipTexts.Empty());
    EXPECT_TRUE(Collections::ReadLanguages().empty());
}

TEST_F(CollectionsTextsTest, LanguagesComeOrderedByName) {
    // The order follows LanguageName, not TableName: Deutsch comes before English, although its
    // table German would sort after the table English.
    const Language::LanguageRows languages = Collections::ReadLanguages();
    ASSERT_EQ(languages.size(), 4U);
    EXPECT_EQ(languages[0].LanguageName, "Deutsch");
    EXPECT_EQ(languages[0].TableName, "German");
    EXPECT_EQ(languages[0].ID, 1031);
    EXPECT_EQ(languages[1].LanguageName, "English");
    EXPECT_EQ(languages[3].LanguageName, "Twice");
}

} // namespace
