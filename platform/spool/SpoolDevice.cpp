/*
 * Prints to a device file or plain file through a non-blocking descriptor. OpenDevice opens the
 * path, sets up a terminal's line, finds out what kind of file it got and hands the descriptor to
 * a DevicePrinter. There blocks_ collects a job's bytes and writes them with WriteAll; Pause holds
 * them, Resume and EndJob let them go, and AbortJob and Purge drop them. System errors are turned
 * into results by DeviceResultOfErrno.
 */
#include "platform/spool/SpoolDevice.h"

#include "platform/spool/BlockedJobPrinter.h"
#include "platform/spool/DeviceWrite.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace Spool {
namespace {

// Owns the descriptor from construction on and closes it at the end.
class DevicePrinter final : public BlockedJobPrinter {
public:
    DevicePrinter(int fd, bool terminal, bool line, bool plainFile, const DeviceOptions& options)
        : BlockedJobPrinter(
              line        ? LineBlockSize(options.Line.BaudRate)
              : plainFile ? FileBlockSize
                          : DeviceBlockSize,
              [this, timeout = options.WriteTimeout](std::string_view bytes, std::size_t& sent) {
                  return Spool::WriteAll(fd_, bytes, timeout, sent);
              }),
          fd_(fd), terminal_(terminal) {}
    ~DevicePrinter() override { close(fd_); }

    SpoolResult StartJob(std::string_view) override {
        if (jobId_ != 0) {
            return SpoolResult::JobFailed;
        }
        // Job numbers are this printer's own and start at 1, as 0 stands for no job.
        jobId_ = ++lastJobId_;
        blocks_.Start();
        return SpoolResult::Ok;
    }

    SpoolResult Pause() override {
        if (jobId_ == 0) {
            return SpoolResult::NoJob;
        }
        blocks_.Hold();
        return SpoolResult::Ok;
    }

    SpoolResult Resume() override { return jobId_ == 0 ? SpoolResult::NoJob : blocks_.Release(); }

    SpoolResult EndJob() override {
        if (jobId_ == 0) {
            return SpoolResult::NoJob;
        }
        const SpoolResult result = blocks_.Release();
        jobId_ = 0;
        return result;
    }

    // Only a running job's unsent bytes are discarded: a job that has ended still prints.
    SpoolResult AbortJob() override {
        if (jobId_ == 0) {
            return SpoolResult::Ok;
        }
        blocks_.Drop();
        jobId_ = 0;
        return FlushDriver();
    }

    SpoolResult Purge() override {
        blocks_.Drop();
        return FlushDriver();
    }

    // The answer follows the bytes sent before the question: what the job holds goes out first.
    SpoolResult ReadReply(std::string& reply, std::size_t limit, std::chrono::milliseconds timeout) override {
        if (!terminal_) {
            return SpoolResult::NoReplies;
        }
        reply.clear();
        if (const SpoolResult flushed = Flush(); flushed != SpoolResult::Ok) {
            return flushed;
        }
        while (reply.size() < limit) {
            pollfd ready{fd_, POLLIN, 0};
            const int polled = poll(&ready, 1, static_cast<int>(timeout.count()));
            // A signal interrupted the wait; it starts again with the full time-out.
            if (polled < 0 && errno == EINTR) {
                continue;
            }
            if (polled <= 0) {
                return polled == 0 ? SpoolResult::TimedOut
                                   : DeviceResultOfErrno(errno, SpoolResult::WriteFailed);
            }
            char byte = 0;
            const ssize_t got = read(fd_, &byte, 1);
            // The descriptor is non-blocking, so read can still find nothing after poll reported
            // it ready; that is no failure.
            if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
                continue;
            }
            if (got <= 0) {
                return SpoolResult::Disconnected;
            }
            if (byte == '\r') {
                return SpoolResult::Ok;
            }
            reply.push_back(byte);
        }
        return SpoolResult::Ok;
    }

private:
    // TCOFLUSH discards what was written but not yet transmitted. Other files have no such queue
    // to empty, so for them this is Ok.
    SpoolResult FlushDriver() {
        if (terminal_ && tcflush(fd_, TCOFLUSH) != 0) {
            return DeviceResultOfErrno(errno, SpoolResult::WriteFailed);
        }
        return SpoolResult::Ok;
    }

    int fd_;
    bool terminal_;
    uint32_t lastJobId_ = 0;
};

// The device numbers of the pseudo-terminals' slave sides (Linux's UNIX98_PTY_SLAVE_MAJOR and the
// majors after it).
constexpr std::pair<unsigned, unsigned> PseudoTerminalMajors{136, 143};

// A terminal is read too: the device's answers come back on the line.
int OpenFlags(DeviceKind kind) {
    // O_NOCTTY keeps a terminal from becoming the process's controlling one, O_NONBLOCK keeps open
    // from waiting for a modem's carrier, and O_CLOEXEC keeps the descriptor out of programs
    // started later.
    const int common = O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    switch (kind) {
    case DeviceKind::File:
        return common | O_WRONLY | O_CREAT | O_APPEND;
    case DeviceKind::Terminal:
        return common | O_RDWR;
    case DeviceKind::LinePrinter:
        break;
    }
    return common | O_WRONLY;
}

} // namespace

// The caller chooses the result for the remaining errors: a full disk (ENOSPC) gives OpenFailed
// from an open and WriteFailed from a transfer.
SpoolResult DeviceResultOfErrno(int error, SpoolResult otherwise) {
    switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
        return SpoolResult::NoSuchPrinter;
    case EACCES:
    case EPERM:
    case EROFS:
        return SpoolResult::AccessDenied;
    case EAGAIN:
    case ETIMEDOUT:
        return SpoolResult::TimedOut;
    case EIO:
    case EPIPE:
    case EHOSTDOWN:
    case ENOTCONN:
        return SpoolResult::Disconnected;
    default:
        return otherwise;
    }
}

Opened OpenDevice(DeviceKind kind, const std::filesystem::path& path, const DeviceOptions& options) {
    // The mode counts only when O_CREAT makes the file, and the umask still narrows it.
    const int fd = open(path.c_str(), OpenFlags(kind), 0644);
    if (fd < 0) {
        return {nullptr, DeviceResultOfErrno(errno, SpoolResult::OpenFailed)};
    }
    const bool terminal = isatty(fd) != 0;
    if (kind == DeviceKind::Terminal) {
        if (!terminal || Serial::ConfigureRawLine(fd, options.Line) != Serial::SerialResult::Ok) {
            // No DevicePrinter owns the descriptor yet, so it has to be closed here.
            close(fd);
            return {nullptr, SpoolResult::OpenFailed};
        }
    }
    struct stat info {};
    // If fstat fails, the file counts neither as plain nor as a pseudo-terminal, and a terminal
    // then gets the block size of a serial line.
    const bool known = fstat(fd, &info) == 0;
    const bool plainFile = known && S_ISREG(info.st_mode);
    // A pseudo-terminal has no line whose speed would bound its blocks: its reader takes the bytes
    // as fast as it reads them.
    const bool pseudoTerminal = terminal && known && S_ISCHR(info.st_mode) &&
                                major(info.st_rdev) >= PseudoTerminalMajors.first &&
                                major(info.st_rdev) <= PseudoTerminalMajors.second;
    return {std::make_unique<DevicePrinter>(fd, terminal, terminal && !pseudoTerminal, plainFile, options),
            SpoolResult::Ok};
}

} // namespace Spool
