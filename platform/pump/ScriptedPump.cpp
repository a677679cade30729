/*
 * Simulates the pump without real waiting: DoEvents advances a step count and runs the action set
 * for that step.
 */
#include "platform/pump/ScriptedPump.h"

namespace Pump {

ScriptedPump& ScriptedPump::At(int step, std::function<void()> action) {
    actions_[step] = std::move(action);
    return *this;
}

ScriptedPump& ScriptedPump::EachStepTakes(Milliseconds duration) {
    stepDuration_ = duration;
    return *this;
}

void ScriptedPump::DoEvents(Purpose) {
    ++steps_;
    now_ += stepDuration_;
    // Looked up after the clock moves, so the action sees the time its step took.
    const auto action = actions_.find(steps_);
    if (action != actions_.end()) {
        action->second();
    }
}

void ScriptedPump::Sleep(Milliseconds duration) {
    now_ += duration;
    slept_ += duration;
}

} // namespace Pump
