#include "platform/parport/ParportPpdev.h"

#include <fcntl.h>
#include <linux/ppdev.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Parport {
namespace {

class PpdevPort final : public Registers {
public:
    explicit PpdevPort(int fd) : fd_(fd) {}
    ~PpdevPort() override {
        ioctl(fd_, PPRELEASE);
        close(fd_);
    }

    uint8_t ReadStatus() override {
        unsigned char status = 0;
        ioctl(fd_, PPRSTATUS, &status);
        return status;
    }
    uint8_t ReadControl() override {
        unsigned char control = 0;
        ioctl(fd_, PPRCONTROL, &control);
        return control;
    }
    void WriteControl(uint8_t value) override {
        unsigned char control = value;
        ioctl(fd_, PPWCONTROL, &control);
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
        const std::string path = "/dev/parport" + std::to_string(portNumber - 1);
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {
            return {nullptr, ParportResult::NoPort};
        }
        if (ioctl(fd, PPEXCL) != 0 || ioctl(fd, PPCLAIM) != 0) {
            close(fd);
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

} // namespace Parport
