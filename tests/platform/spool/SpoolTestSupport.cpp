/*
 * Provides real endpoints for the spool tests: temporary folders, a pseudo-terminal whose far end
 * the test holds, and a CUPS server of its own. The server keeps its configuration, spool and logs
 * in one temporary folder; Start writes these settings, launches cupsd and hands the object out
 * only once the port accepts connections. Queues are then added or closed by running the CUPS
 * command-line tools against that port. Failures come back as text with the tool's own output, so
 * a test can show the reason.
 */
#include "tests/platform/spool/SpoolTestSupport.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace SpoolTest {
namespace {

constexpr const char* CupsdProgram = "/usr/sbin/cupsd";
constexpr const char* LpadminProgram = "/usr/sbin/lpadmin";
constexpr const char* CupsrejectProgram = "/usr/sbin/cupsreject";

// The cupsFilter line passes raw data through gziptoany.
constexpr const char* PassThroughPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "PASS.PPD"
*Manufacturer: "Test"
*Product: "(Pass)"
*ModelName: "Pass"
*ShortNickName: "Pass"
*NickName: "Pass"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter: "application/vnd.cups-raw 0 gziptoany"
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: ""
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
)ppd";

// The temporary stream is closed at the end of the statement, so the text is in the file before a
// program that reads it is started.
void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Binds to port 0, which lets the system choose a free port, and reads the choice back with
// getsockname. The probe is closed so that cupsd can bind the same port. Returns 0 on failure,
// which Start checks for.
int FreeLoopbackPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    close(probe);
    return port;
}

bool Accepts(int port) {
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool connected = connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(client);
    return connected;
}

// Starts a program with both output streams going to one file and returns its process id, or -1.
// The first argument must be a full path, since posix_spawn does not search PATH. The caller has
// to collect the process with waitpid.
pid_t Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        // The pointers refer to the caller's strings, which outlive the call; posix_spawn takes
        // them as char* without changing them.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // The actions run in the order they were added, so standard output must already be the file
    // when standard error is made a copy of it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "norvane-spool-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so afterwards pattern holds the real name. On
    // failure the path stays empty, which Start tests with root.empty().
    if (mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

PseudoTerminal::PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        return;
    }
    slavePath_ = ptsname(master_);
    // On Linux, reading the master side fails once no slave descriptor is open, and Read would
    // then stop early. This extra descriptor keeps the line up while the tested device opens and
    // closes its own.
    slaveKeeper_ = open(slavePath_.c_str(), O_RDONLY | O_NOCTTY);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
    if (slaveKeeper_ >= 0) {
        close(slaveKeeper_);
    }
    if (master_ >= 0) {
        close(master_);
    }
}

// The wait applies to each silence, not to the whole call: with 100 ms, bytes that come every 50
// ms keep it going. It reads in blocks of up to 4096, so the result can be longer than count.
std::string PseudoTerminal::Read(std::size_t count, std::chrono::milliseconds wait) {
    std::string bytes;
    char block[4096];
    while (bytes.size() < count) {
        pollfd ready{master_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) {
            break;
        }
        const ssize_t got = read(master_, block, sizeof block);
        if (got <= 0) {
            break;
        }
        bytes.append(block, static_cast<std::size_t>(got));
    }
    return bytes;
}

bool PseudoTerminal::Answer(std::string_view bytes) {
    return write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool WaitForFileSize(const std::filesystem::path& path, std::size_t size, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
        std::error_code error;
        // On an error file_size returns the largest possible value, which would pass the
        // comparison. The check of error keeps a file that does not exist yet from counting as big
        // enough.
        if (std::filesystem::file_size(path, error) >= size && !error) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

std::unique_ptr<PrivateCupsd> PrivateCupsd::Start(std::string& whyNot) {
    if (access(CupsdProgram, X_OK) != 0 || access(LpadminProgram, X_OK) != 0) {
        whyNot = "cupsd or lpadmin is not installed (Debian package cups)";
        return nullptr;
    }
    std::unique_ptr<PrivateCupsd> cupsd(new PrivateCupsd());
    const std::filesystem::path& root = cupsd->folder_.Path();
    const int port = FreeLoopbackPort();
    if (root.empty() || port == 0) {
        whyNot = "no temporary folder or free loopback port";
        return nullptr;
    }
    // mkdtemp creates the folder for its owner alone (0700). This widens it to 0755, because cupsd
    // can run its helpers under another account.
    std::filesystem::permissions(
        root, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                  std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                  std::filesystem::perms::others_exec);
    for (const char* folder : {"spool", "cache", "state", "tmp", "ppd"}) {
        std::filesystem::create_directory(root / folder);
    }
    cupsd->server_ = "127.0.0.1:" + std::to_string(port);
    WriteText(root / "cupsd.conf",
              "Listen " + cupsd->server_ +
                  "\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    const std::string r = root.string();
    // FileDevice Yes is what lets cupsd accept the file: address that AddFileQueue gives its
    // queue.
    WriteText(root / "cups-files.conf", "FileDevice Yes\nServerRoot " + r + "\nRequestRoot " + r +
                                            "/spool\nCacheDir " + r + "/cache\nStateDir " + r +
                                            "/state\nTempDir " + r + "/tmp\nErrorLog " + r +
                                            "/error_log\nAccessLog " + r + "/access_log\nPageLog " + r +
                                            "/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n");
    // With -f cupsd stays in the foreground, so pid_ is the server itself and can be waited for
    // and stopped.
    cupsd->pid_ = Spawn({CupsdProgram, "-f", "-c", r + "/cupsd.conf", "-s", r + "/cups-files.conf"},
                        root / "cupsd.out");
    if (cupsd->pid_ < 0) {
        whyNot = "cupsd could not be started";
        return nullptr;
    }
    // 200 tries with 50 ms between them make up the 10 s named in the message below.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (Accepts(port)) {
            return cupsd;
        }
        int status = 0;
        if (waitpid(cupsd->pid_, &status, WNOHANG) == cupsd->pid_) {
            // waitpid has already collected the process, so its number may be given to another
            // one. Clearing it keeps the destructor from signalling a stranger.
            cupsd->pid_ = -1;
            whyNot = "cupsd ended at once: " + ReadFile(root / "cupsd.out") + ReadFile(root / "error_log");
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    whyNot = "cupsd did not listen on " + cupsd->server_ + " within 10 s";
    return nullptr;
}

// Asks cupsd to stop, waits up to 100 times 50 ms, or 5 s, and then kills it. If the loop has
// already collected the process, the next waitpid returns -1 rather than 0 and the kill is
// skipped. The folder is a member and goes only after this body, when the server no longer uses
// it.
PrivateCupsd::~PrivateCupsd() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        for (int attempt = 0; attempt < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
}

std::string PrivateCupsd::AddFileQueue(const std::string& queue, const std::filesystem::path& output) {
    const std::filesystem::path& root = folder_.Path();
    WriteText(root / "pass.ppd", PassThroughPpd);
    // The -h option points lpadmin at this server instead of the system's own. The place of -E
    // matters: after -p it enables the queue and lets it accept jobs, while before it it would ask
    // for encryption.
    return RunTool({LpadminProgram, "-h", server_, "-p", queue, "-E", "-v", "file:" + output.string(), "-P",
                    (root / "pass.ppd").string()},
                   "lpadmin-" + queue);
}

std::string PrivateCupsd::RejectJobs(const std::string& queue) {
    return RunTool({CupsrejectProgram, "-h", server_, queue}, "cupsreject-" + queue);
}

std::string PrivateCupsd::RunTool(const std::vector<std::string>& arguments, const std::string& name) {
    const std::filesystem::path log = folder_.Path() / (name + ".out");
    const pid_t pid = Spawn(arguments, log);
    int status = 0;
    // The tests run in order: without a process there is nothing to wait for, and the exit status
    // means something only after a normal exit. A tool ended by a signal therefore counts as
    // failed too.
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return arguments.front() + " failed: " + ReadFile(log);
    }
    return {};
}

} // namespace SpoolTest
