/*
 * Runs the server as a child process whose life is tied to the object. Construction picks a port,
 * makes the folder and calls Start, which spawns the Python script and polls the port until it
 * answers. The object and the child share the temporary folder: AddFiles writes into the served
 * root, and Log reads what the child wrote to its error output. pid_ is positive only while there
 * is a child to end, which lets Stop be called repeatedly.
 */
#pragma once
// A real FTP server for a test: pyftpdlib on 127.0.0.1 at a free port, serving a temporary folder to
// one account and to anonymous logins, over explicit TLS with a certificate made at its start
// (CertificateFile() is the one to trust) or in plain FTP. The constructor returns once the port accepts
// connections; Stop() and the destructor end the server and remove the folder. Log() is the server's log of
// the commands it received (passwords masked).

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
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; Start passes it on so that the child inherits the
// environment.
extern char** environ;

class LoopbackFtpServer {
public:
    static constexpr const char* kAccount = "updater";
    static constexpr const char* kPassword = "Pw8chars";

    enum class Security { Tls, Plain };

    // The port is chosen before the body runs, and the folder and root must exist before Start,
    // which puts the log in one and hands the other to the server.
    explicit LoopbackFtpServer(Security security = Security::Tls) : port_(FreePort()), security_(security) {
        char pattern[] = "/tmp/norvane-ftp-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        folder_ = pattern;
        root_ = folder_ / "root";
        std::filesystem::create_directory(root_);
        Start();
    }
    // The server is stopped first so that it no longer writes into the folder being removed. The
    // error_code overload reports failures there instead of throwing out of the destructor.
    ~LoopbackFtpServer() {
        Stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy would end the same process and remove the same folder a second time.
    LoopbackFtpServer(const LoopbackFtpServer&) = delete;
    LoopbackFtpServer& operator=(const LoopbackFtpServer&) = delete;

    // "127.0.0.1:<port>"
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    uint16_t Port() const { return port_; }
    const std::filesystem::path& Root() const { return root_; }
    // The PEM file of the server's certificate; empty for a plain server.
    std::string CertificateFile() const {
        return security_ == Security::Tls ? (folder_ / "ca.pem").string() : std::string();
    }
    std::string Log() const {
        std::ifstream file(folder_ / "server.log");
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Creates the folder (relative to the root) and empty files in it.
    void AddFiles(const std::string& folder, const std::vector<std::string>& names) const {
        // The folder must not begin with a slash: joining an absolute path would replace root_
        // instead of extending it.
        const auto path = root_ / folder;
        std::filesystem::create_directories(path);
        for (const auto& name : names) {
            std::ofstream(path / name) << "x";
        }
    }

    void Stop() {
        // The check makes a second call harmless and matters for more than that: kill with -1
        // would signal every process the user may signal. waitpid returns once the child is gone,
        // so its port no longer accepts connections and no zombie remains.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    // Binding to port 0 makes the system assign a free port, which getsockname reads back. The
    // socket is closed again so that the server can bind that port itself.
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

    // A probe by connecting: the connection is dropped at once, so the server sees a short visit
    // without a login.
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
        std::vector<std::string> arguments = {NORVANE_PYFTPDLIB_PYTHON,
                                              NORVANE_LOOPBACK_FTP_SERVER,
                                              std::to_string(port_),
                                              root_.string(),
                                              kAccount,
                                              kPassword};
        // The extra argument, the folder for the certificate, is passed only in TLS mode.
        if (security_ == Security::Tls) {
            arguments.push_back(folder_.string());
        }
        const std::string log = (folder_ / "server.log").string();
        // These pointers refer to the strings in arguments, which must stay unchanged until
        // posix_spawn has returned. The list ends with a null pointer, as an argv must.
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        // The log is the child's error output, started empty and readable by the owner only.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        // posix_spawn returns the error number rather than setting errno, and after a failure pid_
        // has no defined value, hence the reset below.
        const int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0) {
            pid_ = -1;
            throw std::runtime_error("cannot start pyftpdlib");
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!Accepts(port_)) {
            // With WNOHANG the call returns 0 while the child runs and its pid once it has ended.
            // The child is then already reaped, so pid_ is cleared to keep Stop from signalling a
            // number that may be in use again.
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                throw std::runtime_error("pyftpdlib ended at start");
            }
            if (std::chrono::steady_clock::now() > deadline) {
                // The child is still running here, and the destructor does not run for an object
                // whose constructor throws, so it has to be ended before the throw.
                Stop();
                throw std::runtime_error("pyftpdlib did not start");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    uint16_t port_;
    Security security_;
    std::filesystem::path folder_;
    std::filesystem::path root_;
    pid_t pid_ = -1;
};
