/*
 * Pushes a byte range into a non-blocking device by alternating writes with bounded waits. The
 * four WriteAll overloads meet in the one that takes a DeviceIo and a count; the descriptor ones
 * wrap the fd for the length of the call. The time-out runs from the last byte taken, not from the
 * start, so a slow device that keeps taking bytes may take far longer in total.
 */
#include "platform/spool/DeviceWrite.h"

#include "platform/spool/SpoolDevice.h"

#include <cerrno>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace Spool {
namespace {

using Clock = std::chrono::steady_clock;

class DescriptorIo final : public DeviceIo {
public:
    explicit DescriptorIo(int fd) : fd_(fd) {}

    ssize_t Write(const char* bytes, std::size_t count) override { return write(fd_, bytes, count); }

    int WaitWritable(std::chrono::milliseconds wait, bool& hungUp) override {
        pollfd ready{fd_, POLLOUT, 0};
        const int polled = poll(&ready, 1, static_cast<int>(wait.count()));
        // POLLHUP or POLLERR together with POLLOUT does not count as hung up: the next write then
        // decides.
        hungUp = polled > 0 && (ready.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 &&
                 (ready.revents & POLLOUT) == 0;
        return polled;
    }

    void Pause(std::chrono::milliseconds wait) override { std::this_thread::sleep_for(wait); }

private:
    // Borrowed: no destructor closes it, so it stays open after the call.
    int fd_;
};

} // namespace

SpoolResult WriteAll(DeviceIo& io, std::string_view bytes, std::chrono::milliseconds timeout,
                     std::size_t& sent) {
    sent = 0;
    auto lastProgress = Clock::now();
    bool readyWithoutProgress = false;
    while (!bytes.empty()) {
        const ssize_t written = io.Write(bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            sent += static_cast<std::size_t>(written);
            lastProgress = Clock::now();
            readyWithoutProgress = false;
            // The device took what it had room for: the rest waits until it has room again, rather
            // than going at once into what little its reader has freed meanwhile.
            if (bytes.empty()) {
                break;
            }
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && errno != EAGAIN) {
            // EAGAIN and a write of zero bytes both fall through to the wait below; sent keeps
            // what went out earlier.
            return DeviceResultOfErrno(errno, SpoolResult::WriteFailed);
        }
        const auto left =
            timeout - std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastProgress);
        // With a time-out of 10000 ms and the last byte 9400 ms ago, 600 are left. Stopping at
        // zero also keeps a negative value from poll, which would wait without end.
        if (left.count() <= 0) {
            return SpoolResult::TimedOut;
        }
        // The first fruitless write goes straight to poll. Only when poll said ready and the next
        // write again took nothing does the loop sleep.
        if (readyWithoutProgress) {
            io.Pause(std::min(left, RetryPause));
        }
        bool hungUp = false;
        const int ready = io.WaitWritable(left, hungUp);
        if (ready < 0 && errno != EINTR) {
            return DeviceResultOfErrno(errno, SpoolResult::WriteFailed);
        }
        if (hungUp) {
            return SpoolResult::Disconnected;
        }
        readyWithoutProgress = ready > 0 && written <= 0;
    }
    return SpoolResult::Ok;
}

SpoolResult WriteAll(DeviceIo& io, std::string_view bytes, std::chrono::milliseconds timeout) {
    std::size_t sent = 0;
    return WriteAll(io, bytes, timeout, sent);
}

SpoolResult WriteAll(int fd, std::string_view bytes, std::chrono::milliseconds timeout, std::size_t& sent) {
    DescriptorIo io(fd);
    return WriteAll(io, bytes, timeout, sent);
}

SpoolResult WriteAll(int fd, std::string_view bytes, std::chrono::milliseconds timeout) {
    std::size_t sent = 0;
    return WriteAll(fd, bytes, timeout, sent);
}

} // namespace Spool
