#pragma once
// How much of the processor a piece of work takes: this process's CPU time while it runs, all its
// threads together, which a machine busy with other work does not stretch as it stretches the time
// on the clock. For tests that bound the time a reader may take.

#include <time.h>

namespace TestSupport {

inline double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

template <class Work> double CpuSecondsOf(Work&& work) {
    const double before = ProcessCpuSeconds();
    work();
    return ProcessCpuSeconds() - before;
}

} // namespace TestSupport
