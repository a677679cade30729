#include "plotlib/engine/MemorySink.h"

#include <new>

int16_t MemorySink::StartJob(bool) {
    jobRunning_ = true;
    return 0;
}

int16_t MemorySink::FinishJob() {
    jobRunning_ = false;
    return 0;
}

// A sink that cannot grow refuses the text like a device that does not take it.
bool MemorySink::Send(std::string_view text) {
    try {
        data_.append(text);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
