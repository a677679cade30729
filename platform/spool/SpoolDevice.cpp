#include "platform/spool/SpoolDevice.h"

#include "platform/spool/DeviceWrite.h"

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace Spool {
namespace {

class DevicePrinter final : public Printer {
public:
    DevicePrinter(int fd, bool terminal, std::chrono::milliseconds writeTimeout)
        : fd_(fd), terminal_(terminal), writeTimeout_(writeTimeout) {}
    ~DevicePrinter() override { close(fd_); }

    SpoolResult StartJob(std::string_view) override {
        if (jobId_ != 0) {
            return SpoolResult::JobFailed;
        }
        jobId_ = ++lastJobId_;
        return SpoolResult::Ok;
    }

    uint32_t JobId() const override { return jobId_; }

    SpoolResult Write(std::string_view bytes) override {
        if (jobId_ == 0) {
            return SpoolResult::NoJob;
        }
        if (held_) {
            heldBytes_.append(bytes);
            return SpoolResult::Ok;
        }
        return WriteAll(bytes);
    }

    SpoolResult Pause() override {
        if (jobId_ == 0) {
            return SpoolResult::NoJob;
        }
        held_ = true;
        return SpoolResult::Ok;
    }

    SpoolResult Resume() override {
        if (jobId_ == 0) {
            return SpoolResult::NoJob;
        }
        return Release();
    }

    SpoolResult EndJob() override {
        if (jobId_ == 0) {
            return SpoolResult::NoJob;
        }
        const SpoolResult result = Release();
        jobId_ = 0;
        return result;
    }

    // Only a running job's unsent bytes are discarded: a job that has ended still prints.
    SpoolResult AbortJob() override {
        if (jobId_ == 0) {
            return SpoolResult::Ok;
        }
        DropHeld();
        jobId_ = 0;
        return FlushDriver();
    }

    SpoolResult Purge() override {
        DropHeld();
        return FlushDriver();
    }

private:
    SpoolResult Release() {
        held_ = false;
        std::string bytes;
        bytes.swap(heldBytes_);
        return WriteAll(bytes);
    }

    void DropHeld() {
        held_ = false;
        heldBytes_.clear();
    }

    SpoolResult FlushDriver() {
        if (terminal_ && tcflush(fd_, TCOFLUSH) != 0) {
            return DeviceResultOfErrno(errno, SpoolResult::WriteFailed);
        }
        return SpoolResult::Ok;
    }

    SpoolResult WriteAll(std::string_view bytes) { return Spool::WriteAll(fd_, bytes, writeTimeout_); }

    int fd_;
    bool terminal_;
    std::chrono::milliseconds writeTimeout_;
    uint32_t jobId_ = 0;
    uint32_t lastJobId_ = 0;
    bool held_ = false;
    std::string heldBytes_;
};

int OpenFlags(DeviceKind kind) {
    const int common = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    return kind == DeviceKind::File ? common | O_CREAT | O_APPEND : common;
}

} // namespace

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
    const int fd = open(path.c_str(), OpenFlags(kind), 0644);
    if (fd < 0) {
        return {nullptr, DeviceResultOfErrno(errno, SpoolResult::OpenFailed)};
    }
    const bool terminal = isatty(fd) != 0;
    if (kind == DeviceKind::Terminal) {
        if (!terminal || Serial::ConfigureRawLine(fd, options.Line) != Serial::SerialResult::Ok) {
            close(fd);
            return {nullptr, SpoolResult::OpenFailed};
        }
    }
    return {std::make_unique<DevicePrinter>(fd, terminal, options.WriteTimeout), SpoolResult::Ok};
}

} // namespace Spool
