#include "platform/pump/ScriptedPump.h"

#include <gtest/gtest.h>

namespace {

// A long run as the output code writes it: a step, then the pump, until done or cancelled, with a
// time-out on the clock.
int RunUntilCancelled(bool& cancelled, Pump::Milliseconds timeout) {
    const auto start = Pump::Now();
    int done = 0;
    while (!cancelled && done < 100 && Pump::Now() - start < timeout) {
        ++done;
        Pump::DoEvents(Pump::Purpose::ServeStop);
    }
    return done;
}

TEST(ScriptedPump, CancelPressedAtStepN) {
    auto pump = std::make_unique<Pump::ScriptedPump>();
    bool cancelled = false;
    pump->At(3, [&] { cancelled = true; });
    Pump::Install(std::move(pump));
    EXPECT_EQ(RunUntilCancelled(cancelled, Pump::Milliseconds(1000)), 3);
    Pump::Install(nullptr);
}

TEST(ScriptedPump, ClockMovesOnlyWhenTold) {
    auto pump = std::make_unique<Pump::ScriptedPump>();
    auto* scripted = pump.get();
    scripted->EachStepTakes(Pump::Milliseconds(100));
    Pump::Install(std::move(pump));
    bool cancelled = false;
    EXPECT_EQ(RunUntilCancelled(cancelled, Pump::Milliseconds(1000)), 10);
    Pump::Sleep(Pump::Milliseconds(250));
    EXPECT_EQ(Pump::Now(), Pump::Milliseconds(1250));
    EXPECT_EQ(scripted->Slept(), Pump::Milliseconds(250));
    Pump::Install(nullptr);
}

} // namespace
