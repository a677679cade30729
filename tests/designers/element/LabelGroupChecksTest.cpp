// The checks of a label group before it is stored: its values, the minimum offset on the small
// support plates, and the overlap with the element's other stored groups, each with its message.

#include "designers/element/LabelGroupChecks.h"
#include "data/DataState.h"
#include "data/DesignerState.h"
#include "platform/dialogs/MessageBox.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/designers/element/DesignerTestSupport.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using TagDesigning::GroupEntry;
using TagDesigning::GroupList;

// A group at (left, top) with its Right and Bottom filled as the designers fill them.
LabelGroupParameter Group(int32_t left, int32_t top, int32_t width, int32_t height, int16_t hCount = 1,
                          int16_t vCount = 1, int32_t hDistance = 0, int32_t vDistance = 0) {
    // The cases of this file read as (left, top, width, height) and, where needed, column count,
    // row count and the two pitches. The defaults describe a single label, whose pitches of 0 play
    // no part in its extent.
    LabelGroupParameter group;
    group.LabelType = "Tag";
    group.Left = left;
    group.Top = top;
    group.Width = width;
    group.Height = height;
    group.HCount = hCount;
    group.VCount = vCount;
    group.HDistance = hDistance;
    group.VDistance = vDistance;
    // A pitch runs from one label's left edge to the next, so n columns span n - 1 pitches plus
    // one width. Five columns of 4000 at a pitch of 10000 from 0 end at 10000 * 4 + 4000 = 44000;
    // with one column the pitch drops out. Bottom follows in the same way from the rows.
    group.Right = left + hDistance * (hCount - 1) + width;
    group.Bottom = top + vDistance * (vCount - 1) + height;
    return group;
}

// Sets a design rectangle of known extent and message texts that are easy to recognise, so a test
// can tell from the box text alone which check has spoken.
class LabelGroupChecksTest : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        // The edge cases are built around the 100000 by 50000 given here: a group ending at
        // exactly 100000 fits, one ending at 100001 does not.
        CurrentDesignRect = DesignRect{11000, 15000, 100000, 50000, 0, 0};
        MessageTexts.Clear();
        // Each of these keys is its own text, so an expected message can be written as the key.
        for (const char* key : {"msg037", "msg038", "msg039", "msg040"})
            MessageTexts.Add(key, key);
        // The star is where the check puts its value, the distance in the two offset questions and
        // the other group's name in the overlap message.
        MessageTexts.Add("msg118", "tag closer than * mm");
        MessageTexts.Add("msg043", "strip closer than * mm");
        MessageTexts.Add("msg041", "overlaps *");
    }
    // Stores the other group under its name at its design position (the list shows it with the offsets).
    GroupEntry StoreOther(const std::string& text, const LabelGroupParameter& g) {
        // The list entry carries the offsets of the design rectangle, while the group given to the
        // overlap check is placed relative to that rectangle. The check has to bring both to one
        // origin, or all distances below would be off by the offsets.
        const GroupEntry entry{text, g.Left + CurrentDesignRect.LeftOffset,
                               g.Top + CurrentDesignRect.TopOffset};
        // The stored name is the entry's text, a backslash and the element's name, which is why
        // the lists below name "E" as their element.
        Store("E", {.Name = text + "\\E",
                    .Left = entry.Left,
                    .Top = entry.Top,
                    .Width = g.Width,
                    .Height = g.Height,
                    .HCount = g.HCount,
                    .VCount = g.VCount,
                    .HDistance = g.HDistance,
                    .VDistance = g.VDistance});
        return entry;
    }
};

// The checks run in a fixed order and stop at the first failure, so a group with several wrong
// values still shows one message.
TEST_F(LabelGroupChecksTest, TheValueChecksShowTheFirstFailingMessage) {
    struct Case {
        LabelGroupParameter group;
        bool checkEdges;
        const char* message; // nullptr: passes
    };
    // The first case has a negative Left and no size, and msg037 wins over msg038. A pitch below
    // the label's size fails only where there is a second label: 4000 against 5000 gives msg039
    // with two columns and passes with one. Thirty columns at 6000 end at 6000 * 29 + 5000 =
    // 179000, which fails only with checkEdges; a single label larger than the rectangle fails
    // without it too.
    const Case cases[] = {
        {Group(-1, 0, 0, 0), true, "msg037"},
        {Group(0, -1, 5000, 5000), true, "msg037"},
        {Group(0, 0, 0, 5000), true, "msg038"},
        {Group(0, 0, 5000, 0), true, "msg038"},
        {Group(0, 0, 5000, 5000, 2, 1, 4000), true, "msg039"},
        {Group(0, 0, 5000, 5000, 1, 1, 4000), true, nullptr},
        {Group(0, 0, 5000, 5000, 1, 2, 0, 4999), true, "msg039"},
        {Group(0, 0, 5000, 5000, 2, 2, 5000, 5000), true, nullptr},
        {Group(95000, 0, 5000, 5000), true, nullptr},
        {Group(95001, 0, 5000, 5000), true, "msg040"},
        {Group(0, 45001, 5000, 5000), true, "msg040"},
        {Group(0, 0, 5000, 5000, 30, 1, 6000), true, "msg040"},
        {Group(0, 0, 5000, 5000, 30, 1, 6000), false, nullptr},
        {Group(0, 0, 100001, 5000), false, "msg040"},
        {Group(0, 0, 5000, 50001), false, "msg040"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        FreshBoxes();
        const Case& c = cases[i];
        EXPECT_EQ(TagDesigning::CheckParameters(c.group, c.checkEdges), c.message == nullptr) << i;
        // Comparing the whole list also catches a second box shown after the first, and a box
        // shown although the check passes.
        EXPECT_EQ(BoxTexts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << i;
    }
}

TEST_F(LabelGroupChecksTest, TheMinimumOffsetOnTheSmallSupportPlates) {
    struct Case {
        const char* fixture;
        const char* type;
        int32_t left;
        int32_t top;
        int32_t answer; // the button pressed, 0 when no question is expected
        bool passes;
        int32_t leftAfter;
        int32_t topAfter;
        const char* question;
    };
    // OK moves both coordinates to 0, even a Top of 2000 that was far enough away; Cancel leaves
    // the group as it was and fails the check. An offset of 0 or below raises no question, and
    // 1000 is already enough. The fixture is compared as text, so "048" does not count as "48".
    const Case cases[] = {
        {"48", "Tag", 500, 2000, Messages::IdOk, true, 0, 0, "tag closer than 1.0 mm"},
        {"48", "Tag", 500, 2000, Messages::IdCancel, false, 500, 2000, "tag closer than 1.0 mm"},
        {"129", "Strip", 2000, 0, Messages::IdOk, true, 0, 0, "strip closer than 1.0 mm"},
        {"50", "Tag", 999, 999, Messages::IdOk, true, 0, 0, "tag closer than 1.0 mm"},
        {"128", "Tag", 0, 0, 0, true, 0, 0, nullptr},
        {"128", "Tag", -500, 0, 0, true, -500, 0, nullptr},
        {"48", "Tag", 1000, 1000, 0, true, 1000, 1000, nullptr},
        {"130", "Tag", 500, 2000, 0, true, 500, 2000, nullptr},
        {"048", "Tag", 500, 2000, 0, true, 500, 2000, nullptr},
        {"0", "Strip", 500, 2000, 0, true, 500, 2000, nullptr},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        FreshBoxes();
        // An answer is scripted only where a question is expected.
        if (c.answer != 0)
            dialogs->messageBox->Then(c.answer);
        LabelGroupParameter group = Group(c.left, c.top, 5000, 5000);
        group.LabelType = c.type;
        EXPECT_EQ(TagDesigning::CheckMinimumOffset(group, c.fixture), c.passes) << i;
        EXPECT_EQ(group.Left, c.leftAfter) << i;
        EXPECT_EQ(group.Top, c.topAfter) << i;
        // The offset in the user's number format ("1,0" for a German user).
        std::string question = c.question ? c.question : "";
        if (const size_t point = question.find("1.0"); point != std::string::npos)
            question.replace(point + 1, 1, QLocale::system().decimalPoint().toStdString());
        EXPECT_EQ(BoxTexts(), c.question ? std::vector<std::string>{question} : std::vector<std::string>{})
            << i;
    }
}

// A group is dense when its labels nearly touch in each direction that has more than one of them.
TEST_F(LabelGroupChecksTest, DensityByPitchAndSize) {
    // The pitch equals the size, but a single label has no neighbour, so it is not dense.
    EXPECT_FALSE(TagDesigning::IsDenseLabelGroup(Group(0, 0, 10000, 5000, 1, 1, 10000, 5000)));
    // A pitch of 11000 for a width of 10000 is a ratio of 1.1 and counts as dense, while 1.2 in
    // the next case does not.
    EXPECT_TRUE(TagDesigning::IsDenseLabelGroup(Group(0, 0, 10000, 5000, 5, 1, 11000)));
    EXPECT_FALSE(TagDesigning::IsDenseLabelGroup(Group(0, 0, 10000, 5000, 5, 1, 12000)));
    EXPECT_TRUE(TagDesigning::IsDenseLabelGroup(Group(0, 0, 10000, 5000, 1, 4, 0, 5500)));
    // Across the ratio is 1.1, down it is 6000 / 5000 = 1.2: one wide direction is enough to make
    // the group sparse.
    EXPECT_FALSE(TagDesigning::IsDenseLabelGroup(Group(0, 0, 10000, 5000, 3, 4, 11000, 6000)));
    EXPECT_THROW(TagDesigning::IsDenseLabelGroup(Group(0, 0, 0, 5000, 3, 1, 1000)), AppError)
        << "a stored group of no size";
}

TEST_F(LabelGroupChecksTest, TheOverlapWithTheOtherStoredGroups) {
    // Sparse: tags of 4000 at a pitch of 10000; dense: touching tags of 4000.
    const LabelGroupParameter sparse = Group(0, 0, 4000, 4000, 5, 3, 10000, 10000);
    struct Case {
        const char* what;
        LabelGroupParameter other;
        bool passes;
    };
    // The sparse tags cover 0 to 4000, 10000 to 14000 and so on up to 44000, with free gaps of
    // 6000. The dense row inside a gap ends at 4500 + 3 * 1100 + 1000 = 8800, before the next tag
    // at 10000; the one reaching a tag ends at 4500 + 9 * 1050 + 1000 = 14950 and runs across it.
    // Sharing an edge, as at 44000 or 24000, is no overlap.
    const Case cases[] = {
        {"touching along the edge", Group(44000, 0, 4000, 4000, 3, 3, 4000, 4000), true},
        {"touching below", Group(0, 24000, 4000, 4000, 2, 1, 4000), true},
        {"sparse tags in the gaps", Group(5000, 5000, 4000, 4000, 4, 2, 10000, 10000), true},
        {"sparse tags on the tags", Group(3000, 3000, 4000, 4000, 2, 2, 10000, 10000), false},
        {"a single tag in a gap", Group(5000, 5000, 4000, 4000, 1, 1), true},
        {"dense inside the gaps", Group(4500, 4500, 1000, 1000, 4, 1, 1100), true},
        {"dense reaching a tag", Group(4500, 2000, 1000, 1000, 10, 1, 1050), false},
        {"apart", Group(60000, 30000, 4000, 4000, 3, 3, 4000, 4000), true},
    };
    for (const Case& c : cases) {
        // Each case stores a group named "Other", so the one of the round before has to go first.
        conUser.Execute("DELETE FROM ElementLabels");
        conUser.Execute("DELETE FROM Labels");
        FreshBoxes();
        // The number after the entries is the position of the group being checked, which is not
        // compared with itself; "Me" is never stored.
        const GroupList list{{{"Me", 0, 0}, StoreOther("Other", c.other)}, 0, "E"};
        EXPECT_EQ(TagDesigning::CheckLabelOverlap(sparse, list), c.passes) << c.what;
        EXPECT_EQ(BoxTexts(),
                  c.passes ? std::vector<std::string>{} : std::vector<std::string>{"overlaps Other"})
            << c.what;
    }

    // Two dense groups whose boxes meet overlap, though no two tags do.
    conUser.Execute("DELETE FROM ElementLabels");
    conUser.Execute("DELETE FROM Labels");
    FreshBoxes();
    // The row's tags end at 4000, 8400 and 12800, so its last gap runs from 8400 to 8800 and the
    // column from 8450 to 8750 fits into it. Both groups have a pitch of 4400 for a size of 4000,
    // a ratio of 1.1.
    const LabelGroupParameter dense = Group(0, 0, 4000, 4000, 3, 1, 4400);
    const LabelGroupParameter column = Group(8450, 0, 300, 4000, 1, 3, 0, 4400); // in the row's last gap
    // Makes sure the boxes really meet, since the refusal below would otherwise show nothing about
    // dense groups.
    ASSERT_TRUE(TagDesigning::CheckGroupOverlap(dense, column));
    // Here the checked group is the second entry, so its position is 1 and the comparison must
    // cover entries before it as well.
    const GroupList list{{StoreOther("Other", column), {"Me", 0, 0}}, 1, "E"};
    EXPECT_FALSE(TagDesigning::CheckLabelOverlap(dense, list));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"overlaps Other"});
}

TEST_F(LabelGroupChecksTest, AListOfOneReadsNothingAndUnstoredEntriesAreSkipped) {
    const LabelGroupParameter group = Group(0, 0, 4000, 4000);
    // With the user file closed, a query would fail and show up in the test, so passing means that
    // no read took place.
    conUser.Close();
    EXPECT_TRUE(TagDesigning::CheckLabelOverlap(group, GroupList{{{"Me", 0, 0}}, 0, "E"}));
    EXPECT_TRUE(BoxTexts().empty()) << "a read of the closed file would have failed";
    // The old files are released before the new ones are made. A plain assignment would build the
    // new object first and run the old one's destructor after it.
    files.reset();
    files = std::make_unique<TemporaryDataFiles>(std::vector<std::filesystem::path>{},
                                                 std::vector<std::filesystem::path>{});
    // "Gone" is in the list but has no stored group behind it; it must neither block the check nor
    // raise a message.
    EXPECT_TRUE(
        TagDesigning::CheckLabelOverlap(group, GroupList{{{"Me", 0, 0}, {"Gone", 11000, 15000}}, 0, "E"}));
    EXPECT_TRUE(BoxTexts().empty());
}

} // namespace
