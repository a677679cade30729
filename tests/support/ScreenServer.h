#pragma once
// A real X server with a window manager for a test where stacking, placement or clipping matter: Xvfb
// on a display number it picks itself (-displayfd) and openbox on it, started before the test's
// QApplication and ended with the test program. DISPLAY points at it and Qt is told to use it.

#include "tests/support/ChildProcess.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

class ScreenServer {
public:
    static constexpr int Width = 1600;
    static constexpr int Height = 1000;

    // Starts both; Ready() says whether they came up, Problem() why not.
    ScreenServer() {
        const std::string xvfb = FindProgram("Xvfb");
        const std::string openbox = FindProgram("openbox");
        if (xvfb.empty() || openbox.empty()) {
            problem_ = "Xvfb and openbox are not installed (scripts/setup installs them)";
            return;
        }
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            problem_ = "no pipe for -displayfd";
            return;
        }
        ::fcntl(pipeEnds[0], F_SETFD, FD_CLOEXEC);
        const std::string size = std::to_string(Width) + "x" + std::to_string(Height) + "x24";
        server_ = Spawn(
            xvfb, {"-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", size, "-nolisten", "tcp"});
        ::close(pipeEnds[1]);
        const std::string number = ReadLine(pipeEnds[0], std::chrono::seconds(20));
        ::close(pipeEnds[0]);
        if (server_ <= 0 || number.empty()) {
            problem_ = "Xvfb gave no display number";
            return;
        }
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        manager_ = Spawn(openbox, {"--sm-disable"});
        if (!WaitForWindowManager()) {
            problem_ = "openbox did not take the screen " + display_;
            return;
        }
        ready_ = true;
    }
    ~ScreenServer() {
        for (pid_t pid : {manager_, server_}) {
            if (pid <= 0)
                continue;
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }
    ScreenServer(const ScreenServer&) = delete;
    ScreenServer& operator=(const ScreenServer&) = delete;

    bool Ready() const { return ready_; }
    const std::string& Problem() const { return problem_; }
    const std::string& Display() const { return display_; }

    // Stops the window manager where it stands, as a machine busy with other work holds it off, and
    // lets it go on; what the server has for it meanwhile waits for it.
    void HoldWindowManager(bool held) const {
        if (manager_ > 0)
            ::kill(manager_, held ? SIGSTOP : SIGCONT);
    }

private:
    // The program with its output discarded; it inherits the descriptors not closed on exec (the
    // write end of the -displayfd pipe) and ends with the test program, however that ends.
    static pid_t Spawn(const std::string& program, std::vector<std::string> args) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid != 0)
            return pid;
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }

    static std::string ReadLine(int fd, std::chrono::seconds within) {
        std::string line;
        const auto end = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char c = 0;
            if (::read(fd, &c, 1) != 1 || c == '\n')
                break;
            line += c;
        }
        return line;
    }

    // The window manager has taken the screen once the root names its check window.
    bool WaitForWindowManager() const {
        xcb_connection_t* connection = xcb_connect(display_.c_str(), nullptr);
        if (connection == nullptr || xcb_connection_has_error(connection) != 0)
            return false;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        static constexpr char name[] = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        bool taken = false;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (atom != nullptr && !taken && std::chrono::steady_clock::now() < end) {
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1),
                nullptr);
            taken = reply != nullptr && xcb_get_property_value_length(reply) > 0;
            free(reply);
            if (!taken)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        free(atom);
        xcb_disconnect(connection);
        return taken;
    }

    pid_t server_ = -1;
    pid_t manager_ = -1;
    std::string display_;
    std::string problem_;
    bool ready_ = false;
};

} // namespace TestSupport
