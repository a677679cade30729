// The line readers of the two settings files: the marking parameters of Import.ini and the label
// roles of TAV.ini.

#include "import/ImportIni.h"
#include "import/TavIni.h"
#include "platform/error/AppError.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// The tests below change entries by position: 0 is textRows, 3 textMargin, 5 fontName and 17
// immersionSpeed. Moving an entry silently changes what they check. The blanks around DIN_1451 are
// there to be trimmed.
const Lines EighteenKeys = {"textRows=2",
                            "textLineDistance=10",
                            "textRotation=90",
                            "textMargin=500",
                            "textAlign=6",
                            "fontName= DIN_1451 ",
                            "fontVersalHeight=25",
                            "prozWidth=100",
                            "charSet=1",
                            "bold=0",
                            "italic=1",
                            "underline=0",
                            "plotterPen=3",
                            "plotterSpeed=20",
                            "engravingTool=4",
                            "engravingSpeed=14",
                            "rotationSpeed=35000",
                            "immersionSpeed=6"};

// Puts a comment and a header with blanks around it before the keys, so the first key stands at
// index 2 of the result. The lines of "after" follow the last key directly, with nothing between
// to end the section.
Lines Section(Lines keys, const Lines& after = {}) {
    Lines lines = {"; settings", " [markingParameter] "};
    lines.insert(lines.end(), keys.begin(), keys.end());
    lines.insert(lines.end(), after.begin(), after.end());
    return lines;
}

// Blank lines and comment lines do not count towards the eighteen. The extra "textRows=9" is a
// nineteenth key line, and a line count still at 2 shows that reading stops after the eighteenth.
TEST(ImportIniTest, EighteenKeysInAnyOrderAmongCommentsFillTheFormat) {
    Lines keys(EighteenKeys.rbegin(), EighteenKeys.rend());
    keys.insert(keys.begin() + 3, "");
    keys.insert(keys.begin() + 7, ";textRows=9");
    // After the reversal index 0 holds immersionSpeed, and the two inserts stand behind it. Blanks
    // on both sides of "=" are dropped here.
    keys[0] = "  immersionSpeed  =  6 ";
    MarkingFormat format;
    ASSERT_TRUE(Import::ReadMarkingParameters(Section(keys, {"textRows=9"}), "", format));
    EXPECT_EQ(format.LineCount, 2);
    EXPECT_EQ(format.LinePitch, 10) << "the gap stays as read until the font is known";
    // The file gives whole degrees and the format holds tenths, so 90 becomes 900.
    EXPECT_EQ(format.Rotation, 900);
    EXPECT_EQ(format.Margin, 500);
    EXPECT_EQ(format.FontName, "DIN_1451");
    EXPECT_EQ(format.FontHeight, 25);
    EXPECT_EQ(format.Italic, 1);
    EXPECT_EQ(format.PlotterPen, 3);
    EXPECT_EQ(format.EngravingTool, 4);
    EXPECT_EQ(format.RotationSpeed, 35000);
    EXPECT_EQ(format.ImmersionSpeed, 6);
}

TEST(ImportIniTest, ARepeatedKeyKeepsTheLaterValueAndTheMissingOneItsReset) {
    Lines keys = EighteenKeys;
    // Takes the place of immersionSpeed. There are still eighteen key lines, so the reader is
    // satisfied although one key comes twice and another not at all: it counts lines, not
    // different keys.
    keys[17] = "textRows=4";
    MarkingFormat format;
    ASSERT_TRUE(Import::ReadMarkingParameters(Section(keys), "", format));
    EXPECT_EQ(format.LineCount, 4);
    EXPECT_EQ(format.ImmersionSpeed, 0);
}

TEST(ImportIniTest, ANamedSectionReadsTheMarkingParametersAfterIt) {
    Lines lines = Section(EighteenKeys);
    lines.push_back("[Element]");
    Lines second = Section(EighteenKeys);
    // Both sections are alike but for this value, so a line count of 3 can only come from the one
    // after "[Element]". The copy below starts at index 1 to leave out the leading comment.
    second[2] = "textRows=3";
    lines.insert(lines.end(), second.begin() + 1, second.end());
    MarkingFormat format;
    ASSERT_TRUE(Import::ReadMarkingParameters(lines, "Element", format));
    EXPECT_EQ(format.LineCount, 3);
}

// Two outcomes have to stay apart: an unknown key returns false, while a broken structure or
// number throws. Key names are matched with their case. textMargin comes before the misspelt
// fontName, so its 500 is already in the format, and a caller that gets false holds a partly
// filled format.
TEST(ImportIniTest, AnUnknownKeyEndsWithFalseAndFaultsThrow) {
    Lines otherCase = EighteenKeys;
    otherCase[5] = "FontName=DIN_1451";
    MarkingFormat format;
    EXPECT_FALSE(Import::ReadMarkingParameters(Section(otherCase), "", format));
    EXPECT_EQ(format.Margin, 500) << "what was read before stays";

    // One key short, so the reader still wants a line when the next header or the end of the lines
    // comes.
    const Lines seventeen(EighteenKeys.begin(), EighteenKeys.end() - 1);
    Lines noEquals = EighteenKeys;
    noEquals[3] = "textMargin 500";
    Lines blanksOnly = EighteenKeys;
    blanksOnly.insert(blanksOnly.begin() + 2, "   ");
    // The two large numbers test different limits. 40000 is above 32767, the largest signed 16-bit
    // value. 300000000 would fit 32 bits as read, but in tenths it is 3000000000, above
    // 2147483647.
    const std::pair<const char*, Lines> faults[] = {
        {"seventeen keys, then [PROJECT]", Section(seventeen, {"[PROJECT]", "BasePlateName=x"})},
        {"seventeen keys at the end", Section(seventeen)},
        {"no header", EighteenKeys},
        {"no =", Section(noEquals)},
        {"a line of blanks is a key line", Section(blanksOnly)},
        {"no number", Section({"textRows=two"})},
        {"a number too large for the line count", Section({"textRows=40000"})},
        {"a rotation too large in tenths", Section({"textRotation=300000000"})},
    };
    for (const auto& [name, lines] : faults) {
        MarkingFormat faulty;
        EXPECT_THROW(Import::ReadMarkingParameters(lines, "", faulty), AppError) << name;
    }
}

TEST(TavIniTest, TheFirstModelLineOfTheElementGivesItsRoles) {
    const Lines lines = {"; model=Comment;label=x;",
                         "\tmodel=Other;label=O;",
                         "model=M 1  ;header=Top;label=Main;",
                         "model=M 1  ;label=Later;",
                         "model=M 2;branch=B;header=H;label=L;",
                         "model=M 3;header=H;",
                         "model=M 4;label=L;header=H;"};
    // The element is compared with its trailing blanks, so "M 1  " matches and "M 1" does not, and
    // the first match wins over the line with "Later". Roles are taken in the order header or
    // branch, then label: in "M 4" the header stands behind the label and is passed over.
    const std::pair<std::string, std::optional<Import::TavLabelNames>> cases[] = {
        {"M 1  ", Import::TavLabelNames{"Top", "", "Main"}},
        {"M 1", std::nullopt},
        {"Comment", std::nullopt},
        {"M 2", Import::TavLabelNames{"", "B", ""}}, // after the branch only label= is looked for
        {"M 3", Import::TavLabelNames{"H", "", ""}},
        {"M 4", Import::TavLabelNames{"", "", "L"}},
    };
    for (const auto& [element, names] : cases)
        EXPECT_EQ(Import::FindTavLabelNames(lines, element), names) << element;
}

// Lines are checked only as the search reaches them. A broken line before the match throws, and so
// does a match whose last field is not closed, but a broken line after the match is not looked at.
TEST(TavIniTest, AMissingSemicolonIsAnErrorUpToTheMatch) {
    EXPECT_THROW(Import::FindTavLabelNames({"model=Broken", "model=M;label=L;"}, "M"), AppError);
    EXPECT_THROW(Import::FindTavLabelNames({"model=M;label=L"}, "M"), AppError);
    EXPECT_TRUE(Import::FindTavLabelNames({"model=M;label=L;", "model=Broken"}, "M").has_value());
}

} // namespace
