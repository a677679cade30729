// The parameter boxes' rules: what each class of box accepts and shows, the gap set aside while its
// count is 1, the strip sections kept to the strip's length, and the automatic tag layout.

#include "designers/element/ElementDesignerBoxes.h"

#include "shell/NumberText.h"

#include <gtest/gtest.h>

namespace {

using namespace ElementDesigner;

// A number as the user's locale writes it ("1.6" or "1,6").
std::string Typed(const char* text) {
    std::string typed = text;
    // One half with one decimal is written "0.5" or "0,5", so the character at index 1 is the
    // separator in the same format the boxes use.
    const std::string separator = NumberText::FormatHalfAway(0.5, 1).substr(1, 1);
    for (char& c : typed)
        if (c == '.')
            c = separator[0];
    return typed;
}

// The table pins the limits from both sides: box 0 takes 1.6 and also 0, but refuses 1.5. Box 2
// shows whole numbers with halves rounded away from zero, 1.5 as 2 and 2.5 as 3, while 0.5 is
// refused although it would round to 1. An empty text counts as refused, and only "abc" as not a
// number.
TEST(ElementDesignerBoxes, EachClassAcceptsItsRangeAndShowsItsFormat) {
    const struct {
        int32_t index;
        const char* text;
        BoxCheck::Result result;
        const char* shown;
    } cases[] = {
        {0, "1.6", BoxCheck::Accepted, "1.60"},     {0, "0", BoxCheck::Accepted, "0.00"},
        {0, "1.5", BoxCheck::Refused, ""},          {0, "-2", BoxCheck::Refused, ""},
        {2, "0.5", BoxCheck::Refused, ""},          {2, "1.5", BoxCheck::Accepted, "2"},
        {2, "2.5", BoxCheck::Accepted, "3"},        {4, "-0.01", BoxCheck::Refused, ""},
        {4, "12.345", BoxCheck::Accepted, "12.35"}, {6, "0.0005", BoxCheck::Accepted, "0.001"},
        {7, "-1", BoxCheck::Refused, ""},           {9, "100", BoxCheck::Accepted, "100.00"},
        {15, "1", BoxCheck::Refused, ""},           {3, "", BoxCheck::Refused, ""},
        {1, "abc", BoxCheck::NotANumber, ""},
    };
    for (const auto& c : cases) {
        const BoxCheck check = CheckBox(c.index, Typed(c.text));
        EXPECT_EQ(check.result, c.result) << c.index << " " << c.text;
        // The shown text is compared for accepted entries only, so the empty strings in the other
        // rows are not expectations.
        if (c.result == BoxCheck::Accepted) {
            EXPECT_EQ(check.text, Typed(c.shown)) << c.index << " " << c.text;
        }
    }
}

TEST(ElementDesignerBoxes, ACountOfOneSetsTheGapAsideUntilTheCountChangesAgain) {
    std::string gap = Typed("2.500");
    std::string remembered;
    bool enabled = true;
    // The count of 1 moves "2.500" into remembered and puts zero in its place; the count of 3
    // below moves it back and empties remembered, so the two calls must run in this order on the
    // same variables.
    CountChanged("1", gap, remembered, enabled);
    EXPECT_EQ(gap, Typed("0.000"));
    EXPECT_FALSE(enabled);
    CountChanged("3", gap, remembered, enabled);
    EXPECT_EQ(gap, Typed("2.500"));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(remembered.empty());
}

TEST(ElementDesignerBoxes, TheSectionsKeepTheStripsLength) {
    const auto sections = [](std::initializer_list<const char*> lengths) {
        StripSections strip;
        // The strip length is in micrometres while the section texts are in millimetres, so 100000
        // here matches texts adding up to 100.00.
        strip.stripLength = 100000;
        strip.sectionCount = static_cast<int32_t>(lengths.size());
        size_t i = 0;
        for (const char* length : lengths)
            strip.texts[i++] = Typed(length);
        // Sections past the count still hold a written zero, not an empty text.
        for (; i < 5; ++i)
            strip.texts[i] = Typed("0.00");
        return strip;
    };
    // An accepted entry leaves sections that add up to 100 mm again. Typing 60 into a single
    // section opens a second of 40, and in the row of five, 10 in the first makes the last 100 -
    // 70 = 30. A zero drops a section: 50, 30, 20 with the second at zero becomes 50, 50. The
    // refused 99 stays as typed beside the untouched 40.
    const struct {
        StripSections before;
        int32_t box;
        const char* typed;
        bool ok;
        int32_t count;
        std::vector<const char*> after;
    } cases[] = {
        {sections({"100.00"}), 14, "60.00", true, 2, {"60.00", "40.00"}},
        {sections({"60.00", "40.00"}), 14, "99.00", false, 2, {"99.00", "40.00"}},
        {sections({"60.00", "40.00"}), 15, "39.50", true, 2, {"60.00", "40.00"}},
        {sections({"50.00", "30.00", "20.00"}), 15, "0.00", true, 2, {"50.00", "50.00", "0.00"}},
        {sections({"50.00", "50.00"}), 15, "0.00", true, 1, {"100.00"}},
        {sections({"100.00"}), 14, "0.00", true, 1, {"100.00"}},
        {sections({"20.00", "20.00", "20.00", "20.00", "20.00"}),
         14,
         "10.00",
         true,
         5,
         {"10.00", "20.00", "20.00", "20.00", "30.00"}},
    };
    for (const auto& c : cases) {
        StripSections strip = c.before;
        // Boxes 14 to 18 hold the five sections, so box 14 is text 0. The new text must be in
        // place before the balancing, which works on the strip itself.
        strip.texts[static_cast<size_t>(c.box - 14)] = Typed(c.typed);
        EXPECT_EQ(BalanceStripSections(strip, c.box), c.ok) << c.box << " " << c.typed;
        EXPECT_EQ(strip.sectionCount, c.count) << c.box << " " << c.typed;
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(strip.texts[i], Typed(c.after[i])) << c.box << " " << c.typed << " section " << i + 1;
    }
    StripSections reset;
    // The length comes in as text in millimetres, and "80.00" becomes 80000 micrometres with one
    // section.
    ResetStripSections(reset, Typed("80.00"));
    EXPECT_EQ(reset.stripLength, 80000);
    EXPECT_EQ(reset.sectionCount, 1);
    EXPECT_EQ(reset.texts[1], Typed("0.00"));
}

TEST(ElementDesignerBoxes, TheAutomaticLayoutTurnsTagsWhenMoreFit) {
    // On this area of 100 x 50 mm a tag of 5 x 10 mm fits 19 x 4 = 76 times as it stands and 9 x 9
    // = 81 times turned, so it is turned for outlines 0 and 1. Outline 2 keeps it upright although
    // fewer fit. A side of 1600 micrometres passes and 1590 does not; the focus then goes to box 0
    // for the width or box 1 for the height.
    const struct {
        double width, height;
        int32_t outline;
        const char* message;
        int32_t focus;
        bool turned;
        int32_t across, down;
    } cases[] = {
        {10000, 5000, 0, "", -1, false, 9, 9},     {5000, 10000, 0, "", -1, true, 9, 9},
        {5000, 10000, 1, "", -1, true, 9, 9},      {5000, 10000, 2, "", -1, false, 19, 4},
        {1600, 1600, 0, "", -1, false, 59, 28},    {1590, 1590, 0, "msg044", 0, false, 0, 0},
        {2000, 1590, 0, "msg044", 1, false, 0, 0}, {96000, 5000, 2, "msg040", -1, false, 0, 9},
    };
    for (const auto& c : cases) {
        TagLayoutInput input;
        input.width = c.width;
        input.height = c.height;
        input.areaWidth = 100000;
        input.areaHeight = 50000;
        input.outline = c.outline;
        const TagLayout layout = CalculateTagLayout(input);
        EXPECT_EQ(layout.messageKey, c.message) << c.width << " x " << c.height;
        EXPECT_EQ(layout.focusBox, c.focus) << c.width << " x " << c.height;
        // Turn and counts are compared only when the layout gives no message.
        if (layout.messageKey.empty()) {
            EXPECT_EQ(layout.turned, c.turned) << c.width << " x " << c.height << " outline " << c.outline;
            EXPECT_EQ(layout.across, c.across) << c.width << " x " << c.height;
            EXPECT_EQ(layout.down, c.down) << c.width << " x " << c.height;
        }
    }
}

TEST(ElementDesignerBoxes, OrientationsAndOutlinesMapBothWays) {
    // The position in this array is the list entry, so entry 1 stands for code 6; the codes are
    // not in ascending order.
    const int16_t codes[] = {1, 6, 2, 5};
    for (int32_t entry = 0; entry < 4; ++entry) {
        EXPECT_EQ(OrientationCode(entry), codes[entry]);
        EXPECT_EQ(OrientationEntry(codes[entry]), entry);
    }
    EXPECT_EQ(OrientationEntry(3), -1) << "another code leaves the list";
    // Frame types 0, -1 and 1 belong to outlines 0, 1 and 2, so neither number can be used in
    // place of the other.
    EXPECT_EQ(OutlineOfFrameType(0), 0);
    EXPECT_EQ(OutlineOfFrameType(-1), 1);
    EXPECT_EQ(OutlineOfFrameType(1), 2);
    EXPECT_EQ(FrameTypeOfOutline(1), -1);
    EXPECT_EQ(FrameTypeOfOutline(2), 1);
}

} // namespace
