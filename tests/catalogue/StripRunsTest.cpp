// The strip layout editor's rules without a window: the runs rebuilt from a strip's separators, the
// entry check, adding and removing runs, and the enabled controls.

#include "catalogue/StripRuns.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using StripLayout::Entry;
using StripLayout::EntryVerdict;
using StripRun = StripLayout::Run;
using StripLayout::Runs;

// A strip whose first tag spans left..right and top..bottom, with separators at the given distances
// from its start edge (Left for Orientation 1, Bottom otherwise).
LabelRecord Strip(int16_t orientation, TagPosition tag, const std::vector<int32_t>& at) {
    LabelRecord label;
    label.LabelType = "Strip";
    label.Orientation = orientation;
    label.TagPositions = {tag};
    label.HasSeparators = ToFlag(!at.empty());
    for (const int32_t distance : at) {
        // A separator has no extent along the strip. On an upright tag ending at 50000, distance
        // 10000 gives Top and Bottom 40000.
        if (orientation == 1)
            label.Separators.push_back({tag.Left + distance, tag.Top, tag.Left + distance, tag.Bottom});
        else
            label.Separators.push_back({tag.Left, tag.Bottom - distance, tag.Right, tag.Bottom - distance});
    }
    return label;
}

// A strip without rows but with a chosen free length and label count, so a test can stand next to
// a limit without adding thousands of labels.
Runs Remaining(int64_t micrometres, int32_t labelCount = 0) {
    Runs runs;
    runs.remaining = micrometres;
    runs.labelCount = labelCount;
    return runs;
}

TEST(StripRunsTest, TheRunsAreRebuiltFromTheSeparatorsInStripOrder) {
    const TagPosition across{FlagFalse, FlagFalse, 5000, 2000, 55000, 8000};
    const TagPosition upright{FlagFalse, FlagFalse, 0, 0, 8000, 50000};
    struct Case {
        const char* what;
        LabelRecord label;
        std::vector<StripRun> rows;
        int32_t labelCount;
        int64_t used;
        int64_t remaining;
    };
    // Each piece is the distance from the separator before it, and the length behind the last
    // separator stays as remaining instead of becoming a run. In the first case 10000, 20000,
    // 30000 make three pieces of 10000, then 35000 and 40000 make two of 5000, and 10000 remains.
    // In the hundredths case 10004 becomes 10000 and the next piece, 10006, becomes 10010, so the
    // two do not merge.
    const Case cases[] = {
        {"equal pieces form one run",
         Strip(1, across, {10000, 20000, 30000, 35000, 40000}),
         {{10000, 3}, {5000, 2}},
         5,
         40000,
         10000},
        {"only consecutive pieces merge",
         Strip(1, across, {10000, 15000, 25000}),
         {{10000, 1}, {5000, 1}, {10000, 1}},
         3,
         25000,
         25000},
        {"a vertical strip from its bottom",
         Strip(6, upright, {10000, 20000, 25000}),
         {{10000, 2}, {5000, 1}},
         3,
         25000,
         25000},
        {"pieces listed in hundredths",
         Strip(1, across, {10004, 20010}),
         {{10000, 1}, {10010, 1}},
         2,
         20010,
         29990},
        {"no separators", Strip(1, across, {}), {}, 0, 0, 50000},
    };
    for (const Case& c : cases) {
        const Runs runs = StripLayout::FromSeparators(c.label, 50000, 50000);
        EXPECT_EQ(runs.rows, c.rows) << c.what;
        EXPECT_EQ(runs.labelCount, c.labelCount) << c.what;
        EXPECT_EQ(runs.used, c.used) << c.what;
        EXPECT_EQ(runs.remaining, c.remaining) << c.what;
    }
    // The 1 stands in for the length that must not be used: a horizontal strip reads the second
    // argument, an upright one the third. 50005 lies halfway between 50000 and 50010 and goes to
    // 50000, because 5000 hundredths is even.
    const Runs none = StripLayout::FromSeparators(Strip(1, across, {}), 50005, 1);
    EXPECT_EQ(none.remaining, 50000) << "the length is taken to hundredths, halves to even";
    EXPECT_EQ(StripLayout::Proposal(none), (StripRun{50000, 1})) << "one label filling the strip";
    // 50015 is 5001.5 hundredths and goes up to the even 5002, so 50020.
    EXPECT_EQ(StripLayout::FromSeparators(Strip(6, upright, {}), 1, 50015).remaining, 50020);
}

TEST(StripRunsTest, TheEntryCheckTakesTheWidthToHundredthsAndJudgesTheRun) {
    struct Case {
        const char* width;
        const char* count;
        EntryVerdict verdict;
        StripRun run;
        const char* widthText;
    };
    // All cases meet 10 mm of free length. Three times 3.34 is 10.02 and does not fit, three times
    // 3.33 is 9.99 and does. Halves go to even in both fields: 3.345 becomes 3.34, 3.355 becomes
    // 3.36, a count of 2.5 becomes 2 and 3.5 becomes 4. Rounding comes before the check for zero,
    // so 0.004 and a count of 0.4 are refused.
    const Case cases[] = {
        {"3.34", "3", EntryVerdict::DoesNotFit, {}, "3.34"},
        {"3.33", "3", EntryVerdict::Accepted, {3330, 3}, "3.33"},
        {"3.345", "1", EntryVerdict::Accepted, {3340, 1}, "3.34"},
        {"3.355", "1", EntryVerdict::Accepted, {3360, 1}, "3.36"},
        {" 2 ", "2.5", EntryVerdict::Accepted, {2000, 2}, "2.00"},
        {"2", "3.5", EntryVerdict::Accepted, {2000, 4}, "2.00"},
        {"10", "1", EntryVerdict::Accepted, {10000, 1}, "10.00"},
        {"10.01", "1", EntryVerdict::DoesNotFit, {}, "10.01"},
        {"999999999", "1", EntryVerdict::DoesNotFit, {}, "999999999.00"},
        {"abc", "1", EntryVerdict::Refused, {}, ""},
        {"", "1", EntryVerdict::Refused, {}, ""},
        {"0", "1", EntryVerdict::Refused, {}, ""},
        {"0.004", "1", EntryVerdict::Refused, {}, ""},
        {"-1", "1", EntryVerdict::Refused, {}, ""},
        {"1", "0", EntryVerdict::Refused, {}, ""},
        {"1", "0.4", EntryVerdict::Refused, {}, ""},
        {"1", "x", EntryVerdict::Refused, {}, ""},
        {"1", "3000000000", EntryVerdict::Refused, {}, ""},
    };
    for (const Case& c : cases) {
        const Entry entry = StripLayout::CheckInput(c.width, c.count, Remaining(10000));
        EXPECT_EQ(entry.verdict, c.verdict) << c.width << " x " << c.count;
        // The run is compared only for an accepted entry.
        if (c.verdict == EntryVerdict::Accepted) {
            EXPECT_EQ(entry.run, c.run) << c.width << " x " << c.count;
        }
        // An empty text in the table means that the case does not check it.
        if (*c.widthText != '\0') {
            EXPECT_EQ(entry.widthText, c.widthText) << c.width << " x " << c.count;
        }
    }
}

TEST(StripRunsTest, AStripHoldsAtMostTheLargestLabelCountWithoutAMessage) {
    // The limit is 32767 labels in total: 32766 plus one is accepted, plus two is refused. At 0.01
    // mm each the length is nowhere near used up, so the count alone decides.
    EXPECT_EQ(StripLayout::CheckInput("0.01", "1", Remaining(100000, 32766)).verdict, EntryVerdict::Accepted);
    EXPECT_EQ(StripLayout::CheckInput("0.01", "2", Remaining(100000, 32766)).verdict, EntryVerdict::Refused);
    // The strip has free length but no free label, so even the proposal of one label must fail and
    // leave the rows untouched.
    Runs full = Remaining(100000, 32767);
    EXPECT_FALSE(StripLayout::AddRun(full, 0, StripLayout::Proposal(full))) << "nor by the proposal";
    EXPECT_TRUE(full.rows.empty());
    Runs room = Remaining(100000, 32766);
    EXPECT_TRUE(StripLayout::AddRun(room, 0, {10, 1}));
    EXPECT_EQ(room.labelCount, 32767);
}

TEST(StripRunsTest, RunsFillTheStripToExactlyNothingAndRemovingReturnsTheirLength) {
    // Lengths are whole micrometres: 10000 less three times 3330 leaves exactly 10, with no
    // rounding residue that could keep a full strip from reaching 0.
    Runs runs = Remaining(10000);
    const Entry entry = StripLayout::CheckInput("3.33", "3", runs);
    ASSERT_TRUE(StripLayout::AddRun(runs, 0, entry.run));
    EXPECT_EQ(StripLayout::MillimetreText(runs.remaining), "0.01");
    EXPECT_EQ(StripLayout::MillimetreText(runs.used), "9.99");
    EXPECT_TRUE(StripLayout::Controls(runs, -1, false).add);
    const StripRun last = StripLayout::Proposal(runs);
    EXPECT_EQ(last, (StripRun{10, 1}));
    // The index is the position of the new row, so the run added last stands first.
    ASSERT_TRUE(StripLayout::AddRun(runs, 0, last)) << "inserted before the first row";
    EXPECT_EQ(runs.remaining, 0) << "full is an exact 0";
    EXPECT_EQ(runs.rows, (std::vector<StripRun>{{10, 1}, {3330, 3}}));
    // A full strip proposes no width and no count, where any free length would propose one label.
    EXPECT_EQ(StripLayout::Proposal(runs), (StripRun{0, 0}));
    // Row -1 means no selection, which keeps insert and remove off. Selecting row 1 turns them on
    // even though the strip is full, so a run can still be taken out.
    const StripLayout::ControlStates full = StripLayout::Controls(runs, -1, true);
    EXPECT_FALSE(full.entries);
    EXPECT_FALSE(full.add);
    EXPECT_FALSE(full.insertRemove);
    EXPECT_TRUE(full.saveAs);
    EXPECT_TRUE(StripLayout::Controls(runs, 1, false).insertRemove);
    EXPECT_FALSE(StripLayout::AddRun(runs, 2, {10, 1})) << "nothing fits any more";

    // Removing the row of three gives back 9990 and three labels, which leaves one label of 10.
    StripLayout::RemoveRun(runs, 1);
    EXPECT_EQ(runs.rows, (std::vector<StripRun>{{10, 1}}));
    EXPECT_EQ(runs.labelCount, 1);
    EXPECT_EQ(runs.used, 10);
    EXPECT_EQ(runs.remaining, 9990);
    EXPECT_EQ(StripLayout::Proposal(runs), (StripRun{9990, 1}));
}

TEST(StripRunsTest, TheMarginAndTheMinimumWidthFollowTheElementAndItsPosition) {
    struct Case {
        Flag userElement;
        int32_t left;
        int32_t top;
        int32_t margin;
        const char* minimum;
    };
    // The wide margin needs both a user element and a negative Left or Top; either condition alone
    // keeps 300. Both minimum widths equal twice the margin plus 1 mm: 0.60 plus 1.00 and 2.00
    // plus 1.00.
    const Case cases[] = {
        {FlagFalse, 0, 0, 300, "1.60"},    {FlagFalse, -500, 0, 300, "1.60"}, {FlagTrue, 0, 0, 300, "1.60"},
        {FlagTrue, -500, 0, 1000, "3.00"}, {FlagTrue, 0, -1, 1000, "3.00"},
    };
    for (const Case& c : cases) {
        SegmentRecord segment;
        segment.UserDefined = c.userElement;
        LabelRecord label;
        label.Left = c.left;
        label.Top = c.top;
        const int32_t margin = StripLayout::LabelMargin(segment, label);
        EXPECT_EQ(margin, c.margin) << c.left << "," << c.top;
        EXPECT_EQ(StripLayout::MillimetreText(StripLayout::MinimumWidth(margin)), c.minimum);
    }
}

// Run once more under a German number format (the German-locale test of this folder).
TEST(StripRunsGermanTest, TheEntriesAreReadInTheUsersNumberFormat) {
    // Only the presence of the variable counts, not its value. Without it the test is skipped,
    // since the entries below need a decimal comma.
    if (std::getenv("NORVANE_EXPECT_DECIMAL_COMMA") == nullptr)
        GTEST_SKIP() << "runs under a German locale";
    // Checks that the German format is really in force, so a wrong test setup is not mistaken for
    // a reading error.
    ASSERT_EQ(QLocale::system().decimalPoint(), ",");
    const Entry entry = StripLayout::CheckInput("1,5", "2,5", Remaining(10000));
    EXPECT_EQ(entry.verdict, EntryVerdict::Accepted);
    // The count 2,5 is a half and goes to the even 2, as it does with a decimal point.
    EXPECT_EQ(entry.run, (StripRun{1500, 2}));
    EXPECT_EQ(entry.widthText, "1,50");
}

} // namespace
