#pragma once
// The pump of a test. Each DoEvents() call is one step, counted from 1; an action scripted for a
// step runs inside that call (a Cancel button pressed at step N). The clock starts at 0 and moves only
// by Sleep() and Advance(), so a test of a time-out does not wait.

#include "platform/pump/Pump.h"

#include <functional>
#include <map>

namespace Pump {

class ScriptedPump : public EventPump {
public:
    ScriptedPump& At(int step, std::function<void()> action);
    // Moves the clock on at every DoEvents() call, as if handling events took that long.
    ScriptedPump& EachStepTakes(Milliseconds duration);
    void Advance(Milliseconds duration) { now_ += duration; }

    void DoEvents(Purpose purpose) override;
    Milliseconds Now() const override { return now_; }
    void Sleep(Milliseconds duration) override;

    int Steps() const { return steps_; }
    Milliseconds Slept() const { return slept_; }

private:
    std::map<int, std::function<void()>> actions_;
    Milliseconds now_{0};
    Milliseconds slept_{0};
    Milliseconds stepDuration_{0};
    int steps_ = 0;
};

} // namespace Pump
