// The symbol panel's rules: the buttons of the installed and the catalogue's fonts, preview and
// insertion with the caret rule for Hebrew letters, the panel following the font, the code-page
// variants and the symbol-fonts-only switch.

#include "data/DataState.h"
#include "model/FontsGroups.h"
#include "model/FontsStandard.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/markingeditor/MarkingEditorTestSupport.h"

namespace {

using MarkingEditorRules::SymbolButton;
using MarkingEditorRules::SymbolPanel;

const std::filesystem::path Fixtures = std::filesystem::path(NORVANE_FIXTURES);

// The paste catalogue with the symbol panel's codes, no symbol fonts installed, and the faces of the
// fonts the tests show.
void StartSymbols(std::unique_ptr<TemporaryDataFiles>& files) {
    files.reset();
    files = std::make_unique<TemporaryDataFiles>(std::vector{Fixtures / "model" / "paste_catalogue.sql",
                                                             Fixtures / "markingeditor" / "symbol_codes.sql"},
                                                 std::vector<std::filesystem::path>{});
    UserSymbolFont = {};
    OemSymbolFont = {};
    for (const char* font : {"ISO_3098", "Greek_3098", "Plotter_Symbols"}) {
        PlotterTtfFaceList.TryAdd(font, "DejaVu Sans");
        FontFaceList.TryAdd(font, "DejaVu Sans");
    }
}

void LoadInto(SymbolPanel& symbols, const std::string& font) {
    ASSERT_TRUE(Database::GetFontProperties(font));
    symbols.LoadSymbols(font);
}

std::vector<std::string> CaptionsOf(const SymbolPanel& symbols, size_t count) {
    std::vector<std::string> captions;
    for (size_t i = 0; i < count; ++i)
        captions.push_back(symbols.cmdSymbol[i].caption);
    return captions;
}

size_t FilledOf(const SymbolPanel& symbols) {
    return static_cast<size_t>(std::count_if(symbols.cmdSymbol.begin(), symbols.cmdSymbol.end(),
                                             [](const SymbolButton& b) { return !b.caption.empty(); }));
}

// The panel on its own, its symbols going into one field whose handler takes every text.
class SymbolPanelTest : public MarkingRulesTest {
protected:
    void SetUp() override {
        MarkingRulesTest::SetUp();
        StartSymbols(files);
    }
    void TearDown() override {
        UserSymbolFont = {};
        OemSymbolFont = {};
        MarkingRulesTest::TearDown();
    }
    void Load(const std::string& font) { LoadInto(symbols, font); }
    std::vector<std::string> Captions(size_t count) const { return CaptionsOf(symbols, count); }
    size_t Filled() const { return FilledOf(symbols); }
    std::vector<std::string> BoxTitles() const {
        std::vector<std::string> titles;
        for (const auto& box : dialogs->messageBox->Asked())
            titles.push_back(box.title);
        return titles;
    }
    // Focus on the field holding text with the selection.
    void Field(const std::string& text, int32_t start, int32_t length) {
        field.text = text;
        symbols.FieldFocused(field);
        symbols.fieldSelectionStart = start;
        symbols.fieldSelectionLength = length;
    }
    std::optional<int32_t> Insert(const std::string& symbol) {
        return symbols.InsertSymbol(
            symbol, [](MarkingEditorRules::TextControl&, const std::string&) { return true; });
    }

    SymbolPanel symbols;
    MarkingEditorRules::TextControl field;
};

// The editor's symbols: through a field's own handler into the grid, the code-page variants and the
// symbol-fonts-only switch.
class SymbolsTest : public MarkingEditorTest {
protected:
    void SetUp() override {
        MarkingEditorTest::SetUp();
        StartSymbols(files);
        AddLabel(0, "Tag", 1, 1);
        Select(0, 0, 0, 0);
        editor.working.markingWidth = 10000;
        editor.working.markingHeight = 10000;
    }
    void TearDown() override {
        UserSymbolFont = {};
        OemSymbolFont = {};
        MarkingEditorTest::TearDown();
    }
    void Load(const std::string& font) { LoadInto(editor.symbols, font); }
    std::vector<std::string> Captions(size_t count) const { return CaptionsOf(editor.symbols, count); }
    // Focus on txtSingle(0) holding text with the selection, the editor taking input.
    void Field(const std::string& text, int32_t start, int32_t length) {
        editor.eventsEnabled = true;
        editor.txtSingle[0].text = text;
        editor.symbols.FieldFocused(editor.txtSingle[0]);
        editor.symbols.fieldSelectionStart = start;
        editor.symbols.fieldSelectionLength = length;
    }
};

TEST_F(SymbolPanelTest, AnInstalledSymbolFontOffersItsCountFromZeroOn) {
    UserSymbolFont = {true, "User Symbols", 10, 70, 80};
    Load("User Symbols");
    EXPECT_EQ(Captions(10), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(symbols.cmdSymbol[9].code, 57);
    EXPECT_EQ(Filled(), 10u);
    EXPECT_TRUE(BoxTitles().empty());

    // A count beyond the buttons fills them all; the OEM font is found the same way. The five
    // bytes Windows-1252 leaves undefined have no character to show or insert.
    OemSymbolFont = {true, "Oem Symbols", 500, 70, 80};
    Load("Oem Symbols");
    EXPECT_EQ(symbols.cmdSymbol[127].code, 48 + 127);
    EXPECT_EQ(symbols.cmdSymbol[129 - 48], (SymbolButton{"", 129}));
    EXPECT_EQ(Filled(), 128u - 5);
}

TEST_F(SymbolPanelTest, CatalogueFontsOfferTheCodesTheirColumnMarks) {
    // The ampersand doubled for the button; a byte of the code page as its character.
    Load("ISO_3098");
    EXPECT_EQ(Captions(5), (std::vector<std::string>{"&&", "A", "B", "\u00c8", ""}));
    EXPECT_EQ(symbols.cmdSymbol[0].code, 38);
    EXPECT_EQ(symbols.cmdSymbol[3].code, 200);

    // A font without a column of its own reads its code page's, in that code page.
    Load("Greek_3098");
    EXPECT_EQ(Captions(3), (std::vector<std::string>{"A", "\u0391", ""}));

    // A symbol font offering more codes than there are buttons shows the first 128.
    Load("Plotter_Symbols");
    EXPECT_EQ(Filled(), 128u - 5);
    EXPECT_EQ(symbols.cmdSymbol[0].code, 33);
    EXPECT_EQ(symbols.cmdSymbol[127].code, 160);
    EXPECT_TRUE(BoxTitles().empty());
}

TEST_F(SymbolPanelTest, FontsWithoutCodesFailUnderTheProcedureAndLeaveTheButtonsEmpty) {
    // A catalogue font whose name holds a quote and a bracket: no column, so no statement.
    Load("ISO_3098");
    Load("Tom's] Hand");
    EXPECT_EQ(Filled(), 0u);
    // A font the catalogue does not know.
    Load("ISO_3098");
    Load("Nowhere");
    EXPECT_EQ(Filled(), 0u);
    EXPECT_EQ(BoxTitles(),
              (std::vector<std::string>{"Error in Marking.LoadSymbols", "Error in Marking.LoadSymbols"}));
    Load("ISO_3098"); // the catalogue is still there
    EXPECT_EQ(Filled(), 4u);
}

TEST_F(SymbolsTest, AFirstPressPreviewsAndASecondInserts) {
    Load("ISO_3098");
    Field("xy", 2, 0);
    editor.symbols.SymbolFocused(4); // no symbol
    EXPECT_FALSE(editor.symbols.txtZoom.Visible());
    editor.symbols.SymbolFocused(1);
    EXPECT_EQ(editor.symbols.txtZoom.text, "A");
    EXPECT_EQ(editor.symbols.txtZoom.button, 1);
    editor.symbols.SymbolFocusLost();
    EXPECT_FALSE(editor.symbols.txtZoom.Visible());

    EXPECT_EQ(editor.SymbolPressed(0, true), std::nullopt);
    EXPECT_EQ(editor.symbols.txtZoom.text, "&");
    EXPECT_EQ(editor.SymbolPressed(0, false), std::nullopt); // not the left button
    EXPECT_EQ(editor.txtSingle[0].text, "xy");
    EXPECT_EQ(editor.SymbolPressed(0, true), 3);
    EXPECT_FALSE(editor.symbols.txtZoom.Visible());
    // One ampersand in the field and, through the field's handler, in the grid.
    EXPECT_EQ(editor.txtSingle[0].text, "xy&");
    EXPECT_EQ(editor.grid.fgdPreview.Cell(1, 1), "xy&");

    // A press on another button previews it first.
    editor.SymbolPressed(0, true);
    EXPECT_EQ(editor.SymbolPressed(1, true), std::nullopt);
    EXPECT_EQ(editor.symbols.txtZoom.text, "A");
}

// A symbol goes into a line as long as the output takes only in place of a selected character.
TEST_F(SymbolsTest, AFullLineTakesASymbolOnlyInPlaceOfOneCharacter) {
    MessageTexts.Add("msgTypedLineFull", "at most * characters");
    Load("ISO_3098");
    const std::string full(MaxMarkingTextLength, 'x');
    Field(full, 3, 0);
    EXPECT_EQ(editor.SymbolPressed(0, true), std::nullopt);
    EXPECT_EQ(editor.SymbolPressed(0, true), std::nullopt);
    EXPECT_EQ(editor.txtSingle[0].text, full);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"at most 1024 characters"});
    Field(full, 3, 1);
    editor.SymbolPressed(0, true);
    EXPECT_EQ(editor.SymbolPressed(0, true), 4);
    EXPECT_EQ(editor.txtSingle[0].text, "xxx&" + full.substr(4));
}

TEST_F(SymbolPanelTest, InsertionReplacesTheSelection) {
    struct Case {
        std::string text;
        int32_t start, length;
        std::string inserted;
        int32_t caret;
    };
    for (const Case& c : {Case{"abcd", 1, 2, "aXd", 2}, Case{"abcd", 4, 0, "abcdX", 5},
                          Case{"", 0, 0, "X", 1}, Case{"abcd", 0, 4, "X", 1}, Case{"ab", 9, 9, "abX", 3}}) {
        Field(c.text, c.start, c.length);
        EXPECT_EQ(Insert("X"), c.caret) << c.text << " " << c.start;
        EXPECT_EQ(field.text, c.inserted);
    }
    // Nothing remembered: nothing happens.
    symbols.lastFocusedField = nullptr;
    EXPECT_EQ(Insert("X"), std::nullopt);
}

TEST_F(SymbolPanelTest, HebrewLettersReadRightToLeft) {
    WorkingMarkingFormat.FontName = "ISO_3098_heb";
    Field("", 0, 0);
    int32_t caret = 0;
    for (const char letter : {'\xE0', '\xE1', '\xE2'}) {
        symbols.fieldSelectionStart = caret;
        caret = *Insert(std::string(1, letter));
    }
    EXPECT_EQ(field.text, "\xE2\xE1\xE0");
    EXPECT_EQ(caret, 0);
    // Any other character of the font is written left to right.
    EXPECT_EQ(Insert("1"), 1);
    EXPECT_EQ(Insert("\xCF"), 2);
    EXPECT_EQ(field.text, "1\xCF\xE2\xE1\xE0");
}

TEST_F(SymbolPanelTest, ThePanelFollowsWhetherTheFontIsKnown) {
    WorkingMarkingFormat.FontName = "ISO_3098";
    ASSERT_TRUE(Database::GetFontProperties("ISO_3098"));
    symbols.ShowSymbolPanel();
    EXPECT_TRUE(symbols.symbolPanelShown);
    EXPECT_EQ(Filled(), 4u);

    symbols.SymbolFocused(1);
    WorkingMarkingFormat.FontName = "Nowhere";
    ASSERT_TRUE(Database::GetFontProperties("Nowhere"));
    symbols.ShowSymbolPanel();
    EXPECT_FALSE(symbols.symbolPanelShown);
    EXPECT_FALSE(symbols.txtZoom.Visible());

    // Known again: shown, and loaded from the working font.
    WorkingMarkingFormat.FontName = "Greek_3098";
    ASSERT_TRUE(Database::GetFontProperties("Greek_3098"));
    symbols.ShowSymbolPanel();
    EXPECT_TRUE(symbols.symbolPanelShown);
    EXPECT_EQ(Filled(), 2u);
    EXPECT_TRUE(BoxTitles().empty());
}

class SymbolFontsTest : public SymbolsTest {
protected:
    void SetUp() override {
        SymbolsTest::SetUp();
        Others.Add("codePage1252", "Western");
        Others.Add("codePage1253", "Greek");
        FontGroupList = {{"ISO_3098", "ISO", 1252}, {"Greek_3098", "ISO", 1253}};
        PlotterFontChoiceList = {"ISO", "Capped"};
        SymbolFontChoiceList = {"Plotter_Symbols"};
        FontWidthRange = {"100"};
        WorkingMarkingFormat = TextFormat(1, 30);
        WorkingMarkingFormat.Alignment = 0;
        editor.SetupFormatControls();
        editor.eventsEnabled = true;
    }
};

TEST_F(SymbolFontsTest, ChoosingACodePageTakesItsVariant) {
    ASSERT_EQ(editor.working.cmbCodePage.entries, (std::vector<std::string>{"Western", "Greek"}));
    EXPECT_EQ(editor.working.cmbCodePage.Text(), "Western");
    editor.working.cmbCodePage.SelectIndex(1);
    editor.CodePageChosen();
    EXPECT_EQ(WorkingMarkingFormat.FontName, "Greek_3098");
    EXPECT_EQ(FontProperties.CodePage, 1253);
    EXPECT_EQ(WorkingMarkingFormat.CellHeight, TagMarking::CellHeightOf(30));
    EXPECT_EQ(Captions(2), (std::vector<std::string>{"A", "\u0391"}));

    // Guarded while the editor fills its controls.
    editor.eventsEnabled = false;
    editor.working.cmbCodePage.SelectIndex(0);
    editor.CodePageChosen();
    EXPECT_EQ(WorkingMarkingFormat.FontName, "Greek_3098");
}

TEST_F(SymbolFontsTest, TheSwitchOffersSymbolFontsAndBackTheGroup) {
    // Ticked: the standard symbol font is chosen; a standard the list lacks gives way to its first.
    for (const std::string standard : {"Plotter_Symbols", "Symbols_1"}) {
        Fonts::StandardFontSetting(standard, true);
        WorkingMarkingFormat.FontName = "Greek_3098";
        editor.SymbolFontsOnlyClicked(true);
        EXPECT_EQ(editor.working.cmbFontName.entries, (std::vector<std::string>{"Plotter_Symbols"}));
        EXPECT_EQ(WorkingMarkingFormat.FontName, "Plotter_Symbols") << standard;
        EXPECT_EQ(editor.symbols.cmdSymbol[0].code, 33);
    }
    // Unticked: the group of the working font shows, the font stays.
    WorkingMarkingFormat.FontName = "Greek_3098";
    editor.SymbolFontsOnlyClicked(false);
    EXPECT_EQ(editor.working.cmbFontName.entries, (std::vector<std::string>{"ISO", "Capped"}));
    EXPECT_EQ(editor.working.cmbFontName.Text(), "ISO");
    EXPECT_EQ(WorkingMarkingFormat.FontName, "Greek_3098");
    EXPECT_TRUE(editor.eventsEnabled);
}

} // namespace
