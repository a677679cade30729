#pragma once
// Test helpers of the spool back-ends: a temporary folder, a pseudo-terminal pair and a private
// CUPS server on a loopback port.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace SpoolTest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A pseudo-terminal: the device side is SlavePath(), the test reads what reaches the line from the
// master side.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    bool IsOpen() const { return master_ >= 0; }
    const std::string& SlavePath() const { return slavePath_; }
    // Reads until count bytes arrived or nothing more comes for the wait.
    std::string Read(std::size_t count, std::chrono::milliseconds wait = std::chrono::milliseconds(2000));
    // Sends bytes up the line, as the device's answer; false when the line does not take them.
    bool Answer(std::string_view bytes);

private:
    int master_ = -1;
    int slaveKeeper_ = -1; // keeps the line open between the test's opens
    std::string slavePath_;
};

std::string ReadFile(const std::filesystem::path& path);
// Waits until the file holds size bytes; false when it does not within the wait.
bool WaitForFileSize(const std::filesystem::path& path, std::size_t size, std::chrono::milliseconds wait);

// A cupsd of its own in a temporary folder, listening on a free loopback port; stopped when
// destroyed.
class PrivateCupsd {
public:
    // Null with the reason in whyNot when cupsd is missing or does not come up.
    static std::unique_ptr<PrivateCupsd> Start(std::string& whyNot);
    ~PrivateCupsd();

    // "127.0.0.1:<port>", for cupsSetServer.
    const std::string& Server() const { return server_; }
    // Adds an enabled queue that writes every job, byte for byte, into output (a pass-through PPD:
    // cupsd writes a file: device only through a filter). Empty, or lpadmin's complaint.
    std::string AddFileQueue(const std::string& queue, const std::filesystem::path& output);
    // Makes the queue refuse every job from now on, as cupsreject does. Empty, or its complaint.
    std::string RejectJobs(const std::string& queue);

private:
    PrivateCupsd() = default;
    // Runs a CUPS tool to its end, its output into the folder under the name. Empty, or its complaint.
    std::string RunTool(const std::vector<std::string>& arguments, const std::string& name);
    TempFolder folder_;
    std::string server_;
    pid_t pid_ = -1;
};

} // namespace SpoolTest
