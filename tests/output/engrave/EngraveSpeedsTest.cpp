// The speed sets of the engrave dialog: list contents and defaults, the text speeds sent through the
// text pass, the graphic and outline sets, and the decimal lists in the user's number format.

#include "output/engrave/EngraveSpeeds.h"

#include "output/engrave/EngraveListNumbers.h"
#include "output/plot/MarkingTextPass.h"
#include "platform/error/AppError.h"
#include "tests/output/engrave/EngraveFixture.h"
#include "tests/output/engrave/EngraveTestRecords.h"

#include <QLocale>
#include <cstdlib>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Strings = std::vector<std::string>;
using namespace EngraveProject;

// Both ends are included, so Range(1, 10) gives the ten strings "1" to "10". A last below first
// gives an empty list.
Strings Range(int first, int last) {
    Strings values;
    for (int v = first; v <= last; ++v)
        values.push_back(std::to_string(v));
    return values;
}

// Drives the speed settings along two routes: Pass sends the speeds of markings through the text
// pass by way of the dialog's hooks, and SendSpeedSet sends the set chosen in the lists directly.
// The tests then read the scripted library's log.
class TextSpeedsTest : public EngraveFixture {
protected:
    // With these contents the lists choose 14, 35000 and the sixth immersion entry, worth 6. The
    // markings in Pass carry 30000 and 3 instead, so a logged rotation or immersion speed tells
    // whether it came from a list or from a marking.
    TextSpeedsTest() {
        dialog.lists = {EngravingSpeedList({"10", "14", "20"}), RotationSpeedList({"30000", "35000"}),
                        ImmersionSpeedList(Range(1, 10))};
    }
    // The run's start of a text pass, then the pass over markings of the engraving speeds given.
    void Pass(std::initializer_list<int32_t> speeds) {
        std::vector<MarkingRecord> markings;
        // Raised before it is used: the first marking stands at 9000, the second at 13000.
        int32_t bottom = 5000;
        for (const int32_t speed : speeds) {
            MarkingRecord marking = TextMarking(1000, bottom += 4000, {"A"});
            marking.Format.EngravingSpeed = speed;
            // Rotation and immersion are the same for the whole pass, so after the first marking a
            // change can come from the engraving speed alone.
            marking.Format.RotationSpeed = 30000;
            marking.Format.ImmersionSpeed = 3;
            markings.push_back(marking);
        }
        AddSegment({TagLabel(markings)});
        // Has to come before the pass, as at a real start: a fixed speed is expected from this
        // call and must not come again with the markings.
        dialog.SetTextSpeeds(true, 0, 0, 0);
        const OutputPass::Options options;
        EXPECT_TRUE(
            MarkingTextPass::Run(OutputPass::Device::Engraver, 0, {}, options, dialog.Hooks(), calibration));
    }
    // The three speed calls in the order they were logged, with arguments and result; text output
    // and other calls are left out.
    static Strings Speeds() {
        return LogOf({"Plotter_Geschwindigkeit", "SetRotationSpeed", "SetImmersionSpeed"});
    }
};

TEST_F(TextSpeedsTest, AFixedSpeedGoesOutOnceAtTheStart) {
    dialog.lists.Engraving.Fixed = true;
    // Chosen is an index, so 2 means the third entry, "20". The 10 and 12 of the markings must not
    // show up in the log.
    dialog.lists.Engraving.Chosen = 2;
    Pass({10, 12});
    EXPECT_EQ(LogOf({"Plotter_Geschwindigkeit"}), Strings{"Plotter_Geschwindigkeit 20 = 0"});
}

TEST_F(TextSpeedsTest, UnfixedSpeedsFollowTheMarkingsWhenTheyChange) {
    // The second marking repeats all three speeds and sends nothing. The third differs in its
    // engraving speed alone, which makes four calls instead of nine.
    Pass({10, 10, 12});
    EXPECT_EQ(Speeds(), (Strings{"Plotter_Geschwindigkeit 10 = 0", "SetRotationSpeed 30000 = 0",
                                 "SetImmersionSpeed 3 = 0", "Plotter_Geschwindigkeit 12 = 0"}));
}

TEST_F(TextSpeedsTest, ATestPlotSendsNoRotationOrImmersion) {
    dialog.testPlot = true;
    // Fixing both lists covers the start of the run as well, where a fixed speed would otherwise
    // go out.
    dialog.lists.Rotation.Fixed = true;
    dialog.lists.Immersion.Fixed = true;
    Pass({10, 12});
    SendSpeedSet(dialog.lists, true);
    EXPECT_TRUE(LogOf({"SetRotationSpeed", "SetImmersionSpeed"}).empty());
    // 10 and 12 come from the markings in the pass, the third from the list's choice in
    // SendSpeedSet.
    EXPECT_EQ(LogOf({"Plotter_Geschwindigkeit"}).size(), 3u);
}

TEST_F(TextSpeedsTest, TheGraphicSetIsSentWithoutComparing) {
    // Two identical sends give two times three calls. The text pass would drop the repeated
    // values, the graphic set must not.
    SendSpeedSet(dialog.lists, false);
    SendSpeedSet(dialog.lists, false);
    EXPECT_EQ(Speeds().size(), 6u);
    EXPECT_EQ(Speeds()[0], "Plotter_Geschwindigkeit 14 = 0");
    EXPECT_EQ(Speeds()[1], "SetRotationSpeed 35000 = 0");
    EXPECT_EQ(Speeds()[2], "SetImmersionSpeed 6 = 0");
}

TEST(SpeedListTest, ContentsAndDefaults) {
    // The raw numbers count tenths: "1" is shown as 0.1 and "10" as 1.0. Chosen 5 is the index of
    // the entry 0.6, which ImmersionValue reads back as 6.
    const SpeedList immersion = ImmersionSpeedList(Range(1, 10));
    const std::string tenth = FormatScaled(1, 10);
    EXPECT_EQ(immersion.Entries.front(), tenth);
    EXPECT_EQ(immersion.Entries.back(), FormatScaled(10, 10));
    EXPECT_EQ(immersion.Entries[5], FormatScaled(6, 10));
    EXPECT_EQ(immersion.Chosen, 5);
    EXPECT_EQ(ImmersionValue(immersion), 6);
    EXPECT_EQ(SpeedValue(EngravingSpeedList({"10", "14"})), 14);
    EXPECT_EQ(SpeedValue(EngravingSpeedList({"8", "12"})), 8) << "a default the range lacks gives the first";
    // Three entries have no index 5, so the choice falls back to the first.
    EXPECT_EQ(ImmersionSpeedList(Range(1, 3)).Chosen, 0);
    // An empty list has no entry to read and must throw rather than yield a number that could be
    // sent as a speed.
    EXPECT_THROW(SpeedValue(EngravingSpeedList({})), AppError);
}

// Runs under the system's own number format; its German run is a test of its own.
TEST(ListNumbersTest, ListsShowAndReadTheUsersNumberFormat) {
    const bool german = QLocale::system().decimalPoint() == QStringLiteral(",");
    // Without this check a run meant for the comma would pass unnoticed under a point, since the
    // expected texts below adapt to the system's format.
    if (std::getenv("NORVANE_EXPECT_DECIMAL_COMMA") != nullptr) {
        ASSERT_TRUE(german) << "the German run needs its number format";
    }
    const std::string two = german ? "2,0" : "2.0";
    EXPECT_EQ(FormatScaled(2000, 1000), two);
    EXPECT_EQ(ParseScaled(two, 1000), 2000);
    // The same text under another divisor: 2.0 times 10 is 20, where 1000 gave 2000.
    EXPECT_EQ(ParseScaled(two, 10), 20);
    EXPECT_EQ(ParseScaled(german ? "1,5" : "1.5", 10), 15);
    EXPECT_EQ(FrameDepthEntries().size(), 20u);
    EXPECT_EQ(FrameDepthEntries().back(), two);
    EXPECT_THROW(ParseScaled("", 10), AppError);
}

// Every number the dialog shows keeps its digits, in the user's number format, and reads back as it
// was: a radius of 1.25 mm is not shown as 1.2 and engraved as 1.2.
TEST(ListNumbersTest, ShownNumbersKeepTheirDigitsAndReadBack) {
    const bool german = QLocale::system().decimalPoint() == QStringLiteral(",");
    if (std::getenv("NORVANE_EXPECT_DECIMAL_COMMA") != nullptr) {
        ASSERT_TRUE(german) << "the German run needs its number format";
    }
    struct Case {
        int32_t value;
        int32_t divisor;
        const char* shown; // with a decimal point
    };
    // The rows cover the edges of the format: a whole number keeps one decimal, 1250 / 1000 keeps
    // both of its digits, -5 / 10 keeps its sign before a zero, and the last row is the largest
    // int32_t.
    const Case cases[] = {
        {1, 10, "0.1"},
        {0, 10, "0.0"},
        {15, 10, "1.5"},
        {-5, 10, "-0.5"},
        {2000, 1000, "2.0"},
        {1250, 1000, "1.25"},
        {1, 1000, "0.001"},
        {10005, 1000, "10.005"},
        {123456, 10, "12345.6"},
        {-1250, 1000, "-1.25"},
        {2147483647, 1000, "2147483.647"},
    };
    for (const Case& c : cases) {
        std::string shown = c.shown;
        if (german)
            std::replace(shown.begin(), shown.end(), '.', ',');
        EXPECT_EQ(FormatScaled(c.value, c.divisor), shown) << c.value << " / " << c.divisor;
        // Reading back with the same divisor must give the exact integer, so no rounding may slip
        // in on either way.
        EXPECT_EQ(ParseScaled(FormatScaled(c.value, c.divisor), c.divisor), c.value) << shown;
    }
}

} // namespace
