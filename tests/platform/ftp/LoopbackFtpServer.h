#pragma once
// A real FTP server for a test: pyftpdlib on 127.0.0.1 at a free port, serving a temporary folder to
// one account. The constructor returns once the port accepts connections; Stop() and the destructor
// end the server and remove the folder.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

class LoopbackFtpServer {
public:
    static constexpr const char* kAccount = "updater";
    static constexpr const char* kPassword = "Pw8chars";

    LoopbackFtpServer() : port_(FreePort()) {
        char pattern[] = "/tmp/norvane-ftp-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        root_ = pattern;
        Start();
    }
    ~LoopbackFtpServer() {
        Stop();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    LoopbackFtpServer(const LoopbackFtpServer&) = delete;
    LoopbackFtpServer& operator=(const LoopbackFtpServer&) = delete;

    // "127.0.0.1:<port>"
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    uint16_t Port() const { return port_; }
    const std::filesystem::path& Root() const { return root_; }

    // Creates the folder (relative to the root) and empty files in it.
    void AddFiles(const std::string& folder, const std::vector<std::string>& names) const {
        const auto path = root_ / folder;
        std::filesystem::create_directories(path);
        for (const auto& name : names) {
            std::ofstream(path / name) << "x";
        }
    }

    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    static uint16_t FreePort() {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            close(fd);
            throw std::runtime_error("no free port");
        }
        close(fd);
        return ntohs(address.sin_port);
    }

    static bool Accepts(uint16_t port) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        close(fd);
        return ok;
    }

    void Start() {
        const std::string port = std::to_string(port_);
        const std::string root = root_.string();
        std::vector<std::string> arguments = {NORVANE_PYFTPDLIB_PYTHON,
                                              "-m",
                                              "pyftpdlib",
                                              "-i",
                                              "127.0.0.1",
                                              "-p",
                                              port,
                                              "-d",
                                              root,
                                              "-u",
                                              kAccount,
                                              "-P",
                                              kPassword};
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            pid_ = -1;
            throw std::runtime_error("cannot start pyftpdlib");
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!Accepts(port_)) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("pyftpdlib ended at start");
            }
            if (std::chrono::steady_clock::now() > deadline) {
                Stop();
                throw std::runtime_error("pyftpdlib did not start");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    uint16_t port_;
    std::filesystem::path root_;
    pid_t pid_ = -1;
};
