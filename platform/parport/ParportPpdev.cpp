/*
 * Opens a parallel port device, claims it and hands it out as a Registers object that owns the
 * descriptor. Each register access is one ioctl on that descriptor. All system calls go through
 * one shared table of function pointers, so replacing the table also affects ports that are
 * already open.
 */
#include "platform/parport/ParportPpdev.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Parport {
namespace {

int SystemOpen(const char* path, int flags) {
    return ::open(path, flags);
}

int SystemIoctl(int fd, unsigned long request, void* argument) {
    return ::ioctl(fd, request, argument);
}

int SystemClose(int fd) {
    return ::close(fd);
}

constexpr PpdevCalls SystemCalls{&SystemOpen, &SystemIoctl, &SystemClose};
const PpdevCalls* calls = &SystemCalls;

class PpdevPort final : public Registers {
public:
    explicit PpdevPort(int fd) : fd_(fd) {}
    ~PpdevPort() override {
        // The release needs the descriptor, so it comes before the close.
        calls->Ioctl(fd_, PPRELEASE, nullptr);
        calls->Close(fd_);
    }

    uint8_t ReadStatus() override {
        // The 0 stands if the ioctl fails; with StatusBusy clear, that reads as a busy device.
        unsigned char status = 0;
        calls->Ioctl(fd_, PPRSTATUS, &status);
        return status;
    }
    uint8_t ReadControl() override {
        unsigned char control = 0;
        calls->Ioctl(fd_, PPRCONTROL, &control);
        return control;
    }
    void WriteControl(uint8_t value) override {
        unsigned char control = value;
        calls->Ioctl(fd_, PPWCONTROL, &control);
    }

private:
    int fd_;
};

class Ppdev final : public PortOpener {
public:
    OpenedPort Open(uint32_t portNumber) override {
        if (portNumber == 0) {
            return {nullptr, ParportResult::NoPort};
        }
        // Port 1 becomes /dev/parport0. Port 0 is refused above because the unsigned subtraction
        // would wrap round.
        const std::string path = "/dev/parport" + std::to_string(portNumber - 1);
        const int fd = calls->Open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            return {nullptr, ParportResult::NoPort};
        }
        if (calls->Ioctl(fd, PPCLAIM, nullptr) != 0) {
            // No PpdevPort owns the descriptor yet, so it is closed here.
            calls->Close(fd);
            return {nullptr, ParportResult::ClaimFailed};
        }
        return {std::make_unique<PpdevPort>(fd), ParportResult::Ok};
    }
};

} // namespace

PortOpener& PpdevOpener() {
    static Ppdev opener;
    return opener;
}

void SetPpdevCalls(const PpdevCalls* chosen) {
    calls = chosen != nullptr ? chosen : &SystemCalls;
}

} // namespace Parport
