// The parameter boxes of the endless and the sheet designer on a form without a window: the entry
// check of every kind of box in the user's number format, the gap that follows its count, the flags of
// a first edit, and the section rule that keeps a strip's sections adding up to its height.

#include "tests/designers/endless_sheet/BoxForm.h"

#include "designers/endless_sheet/GroupBoxes.h"
#include "designers/endless_sheet/StripBoxes.h"
#include "designers/endless_sheet/TagRowBoxes.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using namespace EndlessSheet;
using Entry = DesignerBoxes::Entry;

// The designer a case types into.
enum class Window { Endless, Sheet };

// A decimal text written with "," shown in the user's format.
std::string Local(std::string text) {
    // Lets the tables hold one spelling of each number and still run under whatever decimal point
    // the system uses. Every comma is replaced, so a text must not use one to group thousands.
    const QChar point = QLocale::system().decimalPoint().at(0);
    for (char& c : text) {
        if (c == ',')
            c = static_cast<char>(point.toLatin1());
    }
    return text;
}

// Holds the parameter boxes of both designers on window-free forms. The tag row and the strip
// boxes work on the same endless form, as two tabs of one window, so flags and controls set by one
// are visible to the other; the sheet's group has a form of its own. The forms must stay declared
// ahead of the box objects, which are built on them.
class DesignerBoxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageTexts.Clear();
        MessageTexts.Add("msg036", "msg036");
    }
    void TearDown() override { MessageTexts.Clear(); }

    // The operator types text into the box (each change raising the handling) and leaves it.
    Entry Type(DesignerBoxes& boxes, int32_t index, const std::string& text) {
        // Writes to the endless form whatever boxes are passed, so it suits only tagRow and
        // strips; tests of the sheet set its texts themselves. Changed comes before Check as in a
        // window, where the text changes first and is checked when the box is left.
        endless.texts[index] = text;
        boxes.Changed(index);
        return boxes.Check(index);
    }
    std::vector<std::string> Sections() const {
        std::vector<std::string> shown;
        for (int32_t box = 8; box <= 12; ++box)
            shown.push_back(endless.BoxText(box));
        return shown;
    }
    // A stored strip of that height in one section.
    void StoredStrip(const std::string& height) {
        // The height is entered like an operator's edit and therefore marks the label as changed.
        // Clearing the flag last makes the strip look stored and untouched; cleared any earlier it
        // would be set again.
        endless.state.newLabel = false;
        strips.Reset();
        ASSERT_EQ(Type(strips, 6, height), Entry::Accepted);
        endless.state.labelChanged = false;
    }

    // Takes the message boxes that the checks raise and records them, so that no test waits for an
    // operator.
    Dialogs::ScriptedDialogs dialogs;
    BoxForm endless;
    BoxForm sheet;
    TagRowBoxes tagRow{EndlessFrame(), endless};
    StripBoxes strips{EndlessFrame(), endless};
    GroupBoxes groups{SheetFrame(), sheet};
    // The boxes of the tab that holds the box: the endless tag tab holds boxes 0 to 4.
    DesignerBoxes& BoxesOf(Window window, int32_t box) {
        if (window == Window::Sheet)
            return groups;
        // The two classes have no common type the conditional operator would find by itself, so
        // one side is cast to the base and the other follows.
        return box < 5 ? static_cast<DesignerBoxes&>(tagRow) : strips;
    }
};

TEST_F(DesignerBoxesTest, EachBoxTakesItsEntriesInTheUsersFormatAndShowsThemInItsPattern) {
    struct Case {
        Window window;
        int32_t box;
        std::string typed;
        Entry entry;
        std::string shown; // after the check; as typed when refused
    };
    // Refused and NotANumber differ in what the operator sees: only the second raises a message.
    // Lengths are rounded to the pattern of their box, so 0.125 shows as 0.13, and counts to whole
    // numbers, so 1.6 becomes 2 while 0.5 is refused. 3000000 mm would be 3000000000 micrometres,
    // above the 32-bit maximum of 2147483647; 40000 is above the 16-bit maximum of 32767.
    const Case cases[] = {
        {Window::Endless, 0, "", Entry::Refused, ""},
        {Window::Endless, 0, "abc", Entry::NotANumber, "abc"},
        {Window::Endless, 0, "-1", Entry::Refused, "-1"},
        {Window::Endless, 0, Local("12,5"), Entry::Accepted, Local("12,50")},
        {Window::Endless, 1, Local("0,125"), Entry::Accepted, Local("0,13")},
        {Window::Endless, 2, "0", Entry::Refused, "0"},
        {Window::Endless, 2, Local("0,5"), Entry::Refused, Local("0,5")},
        {Window::Endless, 2, Local("1,6"), Entry::Accepted, "2"},
        {Window::Endless, 3, Local("2,5"), Entry::Accepted, Local("2,500")},
        {Window::Endless, 7, "3", Entry::Accepted, "3"},
        {Window::Endless, 0, "3000000", Entry::NotANumber, "3000000"}, // beyond 32 bits of micrometres
        {Window::Endless, 7, "40000", Entry::NotANumber, "40000"},     // beyond 16 bits
        {Window::Sheet, 0, "60", Entry::Accepted, Local("60,00")},
        {Window::Sheet, 3, "0", Entry::Refused, "0"},
        {Window::Sheet, 5, "-2", Entry::Refused, "-2"},
        {Window::Sheet, 6, "2", Entry::Accepted, Local("2,000")},
        {Window::Sheet, 9, "abc", Entry::Accepted, "abc"}, // not a box of the group
    };
    for (const Case& c : cases) {
        BoxForm& form = c.window == Window::Endless ? endless : sheet;
        DesignerBoxes& boxes = BoxesOf(c.window, c.box);
        // The recorded messages pile up over all cases, so each case compares with the number
        // there was before it.
        const std::size_t before = dialogs.messageBox->Asked().size();
        form.texts[c.box] = c.typed;
        EXPECT_EQ(boxes.Check(c.box), c.entry) << c.box << " " << c.typed;
        EXPECT_EQ(form.BoxText(c.box), c.shown) << c.box << " " << c.typed;
        const auto& asked = dialogs.messageBox->Asked();
        EXPECT_EQ(asked.size() - before, c.entry == Entry::NotANumber ? 1u : 0u) << c.box << " " << c.typed;
        if (asked.size() > before) {
            EXPECT_EQ(asked.back().text, "msg036");
        }
    }
    // A German user's "1,5" is one and a half.
    if (QLocale::system().decimalPoint() == ",") {
        // Typed without Local on purpose: the literal comma has to be read as the decimal point,
        // not skipped as a thousands separator, which would give 15.
        endless.texts[0] = "1,5";
        EXPECT_EQ(tagRow.Check(0), Entry::Accepted);
        EXPECT_EQ(endless.BoxText(0), "1,50");
    }
}

TEST_F(DesignerBoxesTest, AGapFollowsItsCountAndComesBackWhenTheCountLeavesOne) {
    tagRow.Reset();
    // Set without raising a change, as if the gap had been loaded. When the count becomes 1 the
    // boxes remember this text, show zero and lock the gap; a count above 1 brings it back.
    endless.texts[3] = Local("2,500");
    Type(tagRow, 2, "1");
    EXPECT_EQ(endless.BoxText(3), Local("0,000"));
    EXPECT_FALSE(endless.BoxEnabled(3));
    EXPECT_TRUE(endless.state.labelChanged) << "the first edit of a stored row";
    EXPECT_EQ(endless.controls.count("cmdLabelLayout"), 0u) << "only a size edit withdraws the layout";
    Type(tagRow, 2, "3");
    EXPECT_EQ(endless.BoxText(3), Local("2,500"));
    EXPECT_TRUE(endless.BoxEnabled(3));

    // A gap that is no number is not kept and raises nothing.
    endless.texts[3] = "abc";
    // The lock follows the count alone, whatever the gap holds. Only the keeping and zeroing of
    // the text needs a readable number.
    Type(tagRow, 2, "1");
    EXPECT_EQ(endless.BoxText(3), "abc");
    EXPECT_FALSE(endless.BoxEnabled(3));
    Type(tagRow, 2, "2");
    EXPECT_EQ(endless.BoxText(3), "abc");
    EXPECT_TRUE(endless.BoxEnabled(3));

    // The sheet's two gaps follow their counts alike.
    groups.Reset(true);
    EXPECT_EQ(sheet.orientation, 0);
    sheet.texts[7] = Local("1,250");
    sheet.texts[3] = "1";
    // No Check is called here, so swapping the gap out and back is shown to be the work of Changed
    // alone, while the operator is still typing.
    groups.Changed(3);
    EXPECT_EQ(sheet.BoxText(7), Local("0,000"));
    sheet.texts[3] = "4";
    groups.Changed(3);
    EXPECT_EQ(sheet.BoxText(7), Local("1,250"));
}

TEST_F(DesignerBoxesTest, AFirstEditMarksAStoredLabelChangedAndWithdrawsItsCommands) {
    tagRow.Reset();
    endless.state.newLabel = true;
    Type(tagRow, 0, "12");
    // The flag is for labels that already exist in storage. The layout command is withdrawn all
    // the same, because the size it would work with is being edited.
    EXPECT_FALSE(endless.state.labelChanged) << "a new label is inserted anyway";
    EXPECT_EQ(endless.controls["cmdLabelLayout"], false);

    StoredStrip("100");
    Type(strips, 7, "2");
    EXPECT_TRUE(endless.state.labelChanged);
    for (int32_t button = 0; button < 5; ++button)
        EXPECT_EQ(endless.controls["cmdPartition " + std::to_string(button)], false);

    groups.Reset(true);
    sheet.state.labelCopied = true;
    sheet.texts[4] = "5";
    groups.Changed(4);
    // The form records a control only when the rules set it, so a missing entry means the command
    // was left alone, not that it was disabled.
    EXPECT_EQ(sheet.controls.count("cmdNewLabel"), 0u) << "a copy is treated like a new group";
    sheet.state.labelCopied = false;
    // The text is the same as before. Changed takes the call itself as the edit and does not
    // compare contents, so now that the copy flag is gone it marks the group.
    groups.Changed(4);
    EXPECT_TRUE(sheet.state.labelChanged);
    EXPECT_EQ(sheet.controls["cmdNewLabel"], false);
    EXPECT_EQ(sheet.controls["cmdCopyLabel"], false);

    // Filling the boxes raises nothing.
    sheet.state.labelChanged = false;
    // Emptied first, so that an entry found afterwards could only come from Reset, which has to
    // fill the boxes without passing for an edit by the operator.
    sheet.controls.clear();
    groups.Reset(false);
    EXPECT_EQ(sheet.BoxText(0), "");
    EXPECT_FALSE(sheet.state.labelChanged);
    EXPECT_TRUE(sheet.controls.empty());
}

TEST_F(DesignerBoxesTest, TheSectionsOfAStripAlwaysAddUpToItsHeight) {
    const std::string z = Local("0,00");
    struct Step {
        int32_t box;
        std::string typed;
        Entry entry;
        std::vector<std::string> sections;
        int32_t count;
    };
    const auto mm = [](const char* text) { return Local(text); };
    // The steps of a run build on each other, and each run starts from a fresh strip of 100 mm.
    // With 30 typed first, the missing 70 opens a second section; with 99 the missing 1 is too
    // short for one and goes back. In the middle-section run 20, 30 and 50 lose the first: the
    // last grows to 70 and the rest move up to 30 and 70. Typing 80 beside 70 makes 150 and is
    // refused.
    const std::vector<std::pair<const char*, std::vector<Step>>> runs = {
        {"a section cut off and put back",
         {{8, "30", Entry::Accepted, {mm("30,00"), mm("70,00"), z, z, z}, 2},
          {8, "0", Entry::Accepted, {mm("100,00"), z, z, z, z}, 1}}},
        {"a rest below 1.6 mm goes back to the last section",
         {{8, "99", Entry::Accepted, {mm("100,00"), z, z, z, z}, 1}}},
        {"sections beyond the height are refused, the entry kept as typed",
         {{8, "30", Entry::Accepted, {mm("30,00"), mm("70,00"), z, z, z}, 2},
          {8, "80", Entry::Refused, {"80", mm("70,00"), z, z, z}, 2}}},
        {"the last section removed gives its length to the one before",
         {{8, "30", Entry::Accepted, {mm("30,00"), mm("70,00"), z, z, z}, 2},
          {9, "0", Entry::Accepted, {mm("100,00"), z, z, z, z}, 1}}},
        {"five sections at most: the shortfall goes to the fifth",
         {{8, "20", Entry::Accepted, {mm("20,00"), mm("80,00"), z, z, z}, 2},
          {9, "20", Entry::Accepted, {mm("20,00"), mm("20,00"), mm("60,00"), z, z}, 3},
          {10, "20", Entry::Accepted, {mm("20,00"), mm("20,00"), mm("20,00"), mm("40,00"), z}, 4},
          {11, "20", Entry::Accepted, {mm("20,00"), mm("20,00"), mm("20,00"), mm("20,00"), mm("20,00")}, 5},
          {12, "10", Entry::Accepted, {mm("20,00"), mm("20,00"), mm("20,00"), mm("20,00"), mm("20,00")}, 5},
          {9, "10", Entry::Accepted, {mm("20,00"), mm("10,00"), mm("20,00"), mm("20,00"), mm("30,00")}, 5}}},
        {"a middle section removed: the last takes its length and the rest move up",
         {{8, "20", Entry::Accepted, {mm("20,00"), mm("80,00"), z, z, z}, 2},
          {9, "30", Entry::Accepted, {mm("20,00"), mm("30,00"), mm("50,00"), z, z}, 3},
          {8, "0", Entry::Accepted, {mm("30,00"), mm("70,00"), z, z, z}, 2}}},
        {"1.5 mm is too short, 1.60 mm is not",
         {{8, mm("1,5"), Entry::Refused, {mm("1,5"), z, z, z, z}, 1},
          {8, mm("1,60"), Entry::Accepted, {mm("1,60"), mm("98,40"), z, z, z}, 2}}},
        {"a new height starts again from one section; the height left unchanged keeps them",
         {{8, "30", Entry::Accepted, {mm("30,00"), mm("70,00"), z, z, z}, 2},
          {6, "120", Entry::Accepted, {mm("120,00"), z, z, z, z}, 1},
          {8, "30", Entry::Accepted, {mm("30,00"), mm("90,00"), z, z, z}, 2},
          {6, mm("120,00"), Entry::Accepted, {mm("30,00"), mm("90,00"), z, z, z}, 2},
          {6, "100", Entry::Accepted, {mm("100,00"), z, z, z, z}, 1}}},
    };
    for (const auto& [name, steps] : runs) {
        StoredStrip("100");
        EXPECT_EQ(endless.state.sectionCount, 1) << name;
        // The state holds the height in micrometres, while the boxes show millimetres.
        EXPECT_EQ(endless.state.stripHeight, 100000) << name;
        for (const Step& step : steps) {
            EXPECT_EQ(Type(strips, step.box, step.typed), step.entry)
                << name << ": " << step.box << " " << step.typed;
            EXPECT_EQ(Sections(), step.sections) << name << ": " << step.box << " " << step.typed;
            EXPECT_EQ(endless.state.sectionCount, step.count)
                << name << ": " << step.box << " " << step.typed;
            EXPECT_TRUE(endless.state.parametersLoaded) << name;
        }
    }
    // A new strip of the height of the one before starts from one section all the same.
    StoredStrip("100");
    Type(strips, 8, "30");
    // Retyping an unchanged height keeps the sections, as the last run showed. Here the Reset
    // inside StoredStrip has to forget the old height, or the new strip would inherit 30 and 70.
    StoredStrip("100");
    EXPECT_EQ(Sections(), (std::vector<std::string>{mm("100,00"), z, z, z, z}));
    EXPECT_EQ(endless.state.sectionCount, 1);
}

TEST_F(DesignerBoxesTest, TheSectionRowsInUseAreEnabledAndDividedOnlyWhenStoredUnchanged) {
    StoredStrip("100");
    Type(strips, 8, "30");
    // With 30 and 70 two sections are in use, which are boxes 8 and 9. The labels and partition
    // buttons count from 0, so index 1 is the second section and index 2 the first unused one.
    for (int32_t box = 8; box <= 12; ++box)
        EXPECT_EQ(endless.BoxEnabled(box), box <= 9) << box;
    EXPECT_EQ(endless.controls["lblSection 1"], true);
    EXPECT_EQ(endless.controls["lblSection 2"], false);
    EXPECT_EQ(endless.controls["cmdPartition 0"], false) << "changed since it was stored";
    // Clearing the flag does not touch the controls; ShowSections has to run again to work them
    // out from the state.
    endless.state.labelChanged = false;
    strips.ShowSections();
    EXPECT_EQ(endless.controls["cmdPartition 0"], true);
    EXPECT_EQ(endless.controls["cmdPartition 1"], true);
    EXPECT_EQ(endless.controls["cmdPartition 2"], false);

    // Put in without Check, so the sections no longer add up to the height; ShowSections looks at
    // the text as it stands. The limit is inclusive: 1.60 is accepted as an entry, yet a first
    // section of just that length cannot be divided.
    endless.texts[8] = Local("1,60");
    strips.ShowSections();
    EXPECT_EQ(endless.controls["lblPartition"], false) << "a first section of at most 1.6 mm";
    EXPECT_FALSE(endless.BoxEnabled(8));
}

} // namespace
