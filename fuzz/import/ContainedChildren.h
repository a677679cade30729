#pragma once
// The .xls and .mdb readers run freexl and libmdb in a forked child (platform/office/TablesInChild.h):
// when the library crashes there, the child dies and the program reads the file as damaged. For the
// fuzz targets that is an outcome, not a finding. In every child forked from the target, libFuzzer's
// crash handling (which would write the input as a crash file) is switched off, the sanitizers'
// reports go to /dev/null and a fault ends the child at once; the target counts those ends and says
// how many there were when it exits. A fault of the target itself is found as before.

#include <sanitizer/common_interface_defs.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <new>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace ContainedChildren {

// The children ended by a fault, counted in memory that the children share with the target.
inline std::atomic<unsigned long>& Ends() {
    static std::atomic<unsigned long>& ends = *[] {
        void* shared = mmap(nullptr, sizeof(std::atomic<unsigned long>), PROT_READ | PROT_WRITE,
                            MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared == MAP_FAILED)
            std::abort();
        return new (shared) std::atomic<unsigned long>(0);
    }();
    return ends;
}

[[noreturn]] inline void EndChild() {
    Ends().fetch_add(1);
    _exit(EXIT_FAILURE);
}

inline void QuietChild() {
    __sanitizer_set_death_callback([] { EndChild(); });
    if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
        dup2(null, STDERR_FILENO);
        close(null);
    }
    struct sigaction action {};
    action.sa_handler = [](int) { EndChild(); };
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        sigaction(signal, &action, nullptr);
}

// Once, from LLVMFuzzerInitialize; target names the target in the count at exit.
inline void Contain(const char* target) {
    static const char* name = target;
    Ends();
    pthread_atfork(nullptr, nullptr, QuietChild);
    std::atexit([] {
        std::fprintf(stderr, "%s: %lu reads ended by a contained crash of the reading child\n", name,
                     Ends().load());
    });
}

} // namespace ContainedChildren
