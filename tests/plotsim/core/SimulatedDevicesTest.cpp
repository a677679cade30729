/*
 * Checks that a simulated device is found by its whole model name or its first word, whatever the
 * case, and that a longer first word, a cut second word or the second word alone finds none.
 */
#include "plotsim/core/SimulatedDevices.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FindSimulatedDevice, ByModelOrItsFirstWordInAnyCase) {
    const struct {
        std::string Name;
        const char* Model; // nullptr: none
    } cases[] = {
        {"KP500 A3", "KP500 A3"}, {"kp500", "KP500 A3"}, {"KE300", "KE300 A4"}, {"ke300 a4", "KE300 A4"},
        {"KE300 A", nullptr},     {"KE3000", nullptr},   {"A4", nullptr},       {"", nullptr},
    };
    for (const auto& c : cases) {
        const PlotSim::SimulatedDevice* found = PlotSim::FindSimulatedDevice(c.Name);
        if (c.Model == nullptr) {
            EXPECT_EQ(found, nullptr) << c.Name;
        } else {
            // Stops here on null, since the next check dereferences it.
            ASSERT_NE(found, nullptr) << c.Name;
            EXPECT_EQ(found->Model, c.Model) << c.Name;
        }
    }
}

} // namespace
