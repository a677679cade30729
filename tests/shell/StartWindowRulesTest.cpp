/*
 * Checks how long the start window stays, from the text of the Splash setting to the timer tick
 * that closes it, and which keys close it early.
 */
#include "shell/StartWindowRules.h"

#include "tests/shell/ShellFixture.h"

namespace {

using namespace std::chrono_literals;
using StartWindowRules::Timing;

TEST(StartWindowDisplayTime, FromTheSplashSetting) {
    // Only an empty text gives the default of three seconds. Blanks alone, trailing letters,
    // non-finite words and numbers too large for a float give 0.
    const std::pair<const char*, float> cases[] = {
        {"", 3.0F},  {"0", 0.0F},   {"10", 10.0F}, {" 2.5 ", 2.5F}, {"ten", 0.0F},      {"3s", 0.0F},
        {" ", 0.0F}, {"nan", 0.0F}, {"inf", 0.0F}, {"-inf", 0.0F},  {"infinity", 0.0F}, {"1e60", 0.0F},
    };
    for (const auto& [value, seconds] : cases) {
        EXPECT_EQ(StartWindowRules::DisplayTimeOf(value), seconds) << '"' << value << '"';
    }
}

class StartWindowSettingTest : public ShellFixture {};

TEST_F(StartWindowSettingTest, MissingSettingGivesThreeSeconds) {
    EXPECT_EQ(StartWindowRules::DisplayTime(), 3.0F);
    machine->Set("SOFTWARE\\norvane", "Splash", "7");
    EXPECT_EQ(StartWindowRules::DisplayTime(), 7.0F);
}

// The first tick (every second from the load) at which the window closes.
int ClosingTick(const Timing& timing) {
    for (int tick = 1; tick < 100; ++tick) {
        if (StartWindowRules::TimeIsUp(timing, timing.start + tick * StartWindowRules::kTickInterval)) {
            return tick;
        }
    }
    // Marks a window that stayed open for all 99 ticks tried.
    return -1;
}

TEST(StartWindowTimer, ClosesAtTheFirstTickAfterTheDisplayTime) {
    // At tick 3 exactly 3.0 seconds have passed, which is not yet enough, so tick 4 closes. The
    // last case runs across the 24-hour mark without starting again from zero.
    EXPECT_EQ(ClosingTick({0ms, 3.0F}), 4);
    EXPECT_EQ(ClosingTick({0ms, 0.0F}), 1);
    EXPECT_EQ(ClosingTick({86'399'000ms, 2.5F}), 3);
}

TEST(StartWindowKeys, CharacterKeysCloseArrowKeysDoNot) {
    for (const char* typed : {"a", "\r", "\x1b", " ", "5"}) {
        EXPECT_TRUE(StartWindowRules::ClosesOnKey(typed));
    }
    EXPECT_FALSE(StartWindowRules::ClosesOnKey(""));
}

} // namespace
