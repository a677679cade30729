#pragma once
// How much a piece of work raises this process's peak resident memory, for tests that bound what a
// reader may take: memory freed before is given back and the peak reset to the current size first
// (glibc's malloc_trim, Linux /proc/self/clear_refs).

#include <fstream>
#include <malloc.h>
#include <string>

namespace TestSupport {

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"); 0 when it cannot be read.
inline long StatusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":"))
            return std::stol(line.substr(field.size() + 1));
    return 0;
}

// The peak resident memory that work adds to what the process holds before it, in MiB.
template <class Work> double PeakGrowthMiB(Work&& work) {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKiB("VmRSS");
    work();
    return static_cast<double>(StatusKiB("VmHWM") - before) / 1024.0;
}

} // namespace TestSupport
