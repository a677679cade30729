#pragma once
// The time the work of the calling thread took between two points: the clock's time less the time
// the thread stood ready on a run queue while other work had the processors (the scheduler's own
// count in /proc/thread-self/schedstat). A machine busy with other work stretches the clock's time,
// not this; a wait the work makes itself (a blocking write, a sleep) still counts. For tests that
// bound how long the program keeps its window from answering. Two readings compare only on one thread.

#include <chrono>
#include <fstream>

namespace TestSupport {

inline std::chrono::nanoseconds HeldNow() {
    long long running = 0;
    long long waiting = 0;
    std::ifstream("/proc/thread-self/schedstat") >> running >> waiting;
    return std::chrono::steady_clock::now().time_since_epoch() - std::chrono::nanoseconds(waiting);
}

} // namespace TestSupport
