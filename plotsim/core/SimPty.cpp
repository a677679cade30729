/*
 * Runs a plotter model behind a pseudo-terminal. The constructor opens both ends, and each Serve
 * call does one round: wait, read, feed the model, write back its answers. Serve has to be called
 * repeatedly, since an idle round is what ends a job.
 */
#include "plotsim/core/SimPty.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace PlotSim {

SimPty::SimPty(PlotterModel& model) : model_(model) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        Close();
        return;
    }
    std::array<char, 128> name{};
    if (ptsname_r(master_, name.data(), name.size()) != 0) {
        Close();
        return;
    }
    devicePath_ = name.data();
    slaveKeeper_ = ::open(devicePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (slaveKeeper_ >= 0 && tcgetattr(slaveKeeper_, &settings) == 0) {
        // Raw mode stops the terminal from echoing answers back as input and from turning their CR
        // into a newline.
        cfmakeraw(&settings);
        tcsetattr(slaveKeeper_, TCSANOW, &settings);
    }
}

SimPty::~SimPty() {
    Close();
}

// Setting each descriptor to -1 lets a second call do nothing, such as the destructor's after
// Serve has closed the terminal.
void SimPty::Close() {
    for (int* fd : {&master_, &slaveKeeper_}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

bool SimPty::Serve(std::chrono::milliseconds wait) {
    if (master_ < 0) {
        return false;
    }
    pollfd watched{master_, POLLIN, 0};
    const int ready = poll(&watched, 1, static_cast<int>(wait.count()));
    if (ready <= 0 || (watched.revents & POLLIN) == 0) {
        model_.EndJob();
        return ready >= 0 || errno == EINTR;
    }
    std::array<char, 4096> bytes{};
    const ssize_t got = ::read(master_, bytes.data(), bytes.size());
    if (got <= 0) {
        model_.EndJob();
        return got < 0 && errno == EAGAIN;
    }
    model_.Receive(std::string_view(bytes.data(), static_cast<std::size_t>(got)));
    // Answers are written before the connection check, so those queued ahead of a disconnect still
    // go out.
    while (std::optional<std::string> answer = model_.TakeAnswer()) {
        if (::write(master_, answer->data(), answer->size()) < 0) {
            break;
        }
    }
    if (!model_.Connected()) {
        Close();
        return false;
    }
    return true;
}

} // namespace PlotSim
