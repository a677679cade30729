#pragma once
// The one write loop of the device files: a serial device or pseudo-terminal, a parallel or USB
// printer device file, a port opened for a transfer of its own. Descriptors are non-blocking.
//
// WriteAll sends every byte or fails. It waits for the device to be writable only when it took less
// than it was given, so a block the device has room for goes out in one write and one that it has not
// in as few as it has room for. It fails with TimedOut when the device takes no byte for the time-out
// (flow control holding it off, nobody reading), Disconnected when it hangs up, else the errno's code
// (DeviceResultOfErrno). A descriptor that polls writable but still takes nothing (the kernel's lp
// driver has no poll of its own and reports every descriptor writable) is tried again after
// RetryPause, so a stalled printer never spins the caller.

#include "platform/spool/Spool.h"

#include <chrono>
#include <cstddef>
#include <string_view>
#include <sys/types.h>

namespace Spool {

inline constexpr std::chrono::milliseconds RetryPause{10};

// The system calls the loop makes; tests put a scripted device here.
class DeviceIo {
public:
    virtual ~DeviceIo() = default;
    // write(2): the bytes taken, or -1 with errno.
    virtual ssize_t Write(const char* bytes, std::size_t count) = 0;
    // poll(2) for POLLOUT up to the wait: 1 ready, 0 not in time, -1 with errno; hungUp when the
    // device reported an error or hang-up and is not writable.
    virtual int WaitWritable(std::chrono::milliseconds wait, bool& hungUp) = 0;
    virtual void Pause(std::chrono::milliseconds wait) = 0;
};

// sent gets how many of the bytes the device took, also when the write fails.
SpoolResult WriteAll(DeviceIo& io, std::string_view bytes, std::chrono::milliseconds timeout,
                     std::size_t& sent);
SpoolResult WriteAll(DeviceIo& io, std::string_view bytes, std::chrono::milliseconds timeout);
// WriteAll on a descriptor.
SpoolResult WriteAll(int fd, std::string_view bytes, std::chrono::milliseconds timeout, std::size_t& sent);
SpoolResult WriteAll(int fd, std::string_view bytes, std::chrono::milliseconds timeout);

} // namespace Spool
