/*
 * Runs other programs for the tests, each in a forked child whose output goes to a file rather
 * than a pipe, so the parent can simply wait and read afterwards. RunHarness lays out a temporary
 * folder with script and machine.ini, forks into RunChild, then gathers the harness's results,
 * spooled jobs and printer output into strings. This reading has to come before the function
 * returns, because the TempFolder destructor deletes the folder. RunTool follows the same fork,
 * wait and read pattern for an arbitrary command line.
 */
#include "tests/plotlib/exports/HarnessRun.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace HarnessTest {
namespace {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nvplot-abi-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real folder name only after it
        // succeeds.
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // child is forked.
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The child: stdin from the script, stdout to a file, the spooler's environment, then the harness.
[[noreturn]] void RunChild(const std::filesystem::path& folder, Spooler spooler,
                           const MachineAdditions& additions) {
    const int in = open((folder / "script").c_str(), O_RDONLY);
    const std::filesystem::path results =
        additions.ResultsFile.empty() ? folder / "results" : additions.ResultsFile;
    const int out = open(results.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0) {
        // _exit skips the exit handlers and stdio buffers inherited from the test process. 126
        // marks a failed redirection, 127 below a failed exec.
        _exit(126);
    }
    setenv("NORVANE_MACHINE_CONFIG", (folder / "machine.ini").c_str(), 1);
    if (spooler == Spooler::FileSink) {
        setenv("NORVANE_SPOOL_SINK", (folder / "sink").c_str(), 1);
    } else {
        // The test process may itself have the variable set, and the child would inherit it.
        unsetenv("NORVANE_SPOOL_SINK");
    }
    // Set last, so that a run's additions can replace the values above.
    for (const auto& [name, value] : additions.Environment) {
        setenv(name.c_str(), value.c_str(), 1);
    }
    execl(HARNESS_PROGRAM, HARNESS_PROGRAM, NORVANE_BIN_DIR "/libnvplot.so", static_cast<char*>(nullptr));
    _exit(127);
}

} // namespace

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as empty, which RunHarness relies on for outputs a run
    // did not produce.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WaitForLines(const std::filesystem::path& results, std::size_t count) {
    for (int waited = 0; waited < 30000; waited += 10) {
        // Reopened each round to count from the start; an unfinished last line counts too.
        std::ifstream in(results);
        std::size_t lines = 0;
        for (std::string line; std::getline(in, line);) {
            ++lines;
        }
        if (lines >= count) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        joined += part;
    }
    return joined;
}

std::string RunTool(const std::vector<std::string>& arguments) {
    TempFolder folder;
    const std::filesystem::path output = folder.Path() / "output";
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Both descriptors share one file offset, so output and errors follow each other instead
        // of overwriting.
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) {
            _exit(126);
        }
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // A failed fork is tested first: waitpid(-1) would wait for any child of the test process.
    if (child < 0 || waitpid(child, &status, 0) != child) {
        return {};
    }
    return ReadFile(output);
}

HarnessRun RunHarness(const std::vector<std::string>& script, Spooler spooler,
                      const MachineAdditions& additions) {
    TempFolder folder;
    std::filesystem::create_directory(folder.Path() / "sink");
    const std::string printer =
        "[Printers]\nPlotter A3=file:" + (folder.Path() / "plotter.out").string() + "\n";
    WriteFile(folder.Path() / "machine.ini",
              (spooler == Spooler::MachineOnly ? std::string() : printer) + additions.Settings);
    std::string text;
    for (const std::string& line : script) {
        text += line + "\n";
    }
    WriteFile(folder.Path() / "script", text);

    HarnessRun run;
    const pid_t child = fork();
    if (child == 0) {
        RunChild(folder.Path(), spooler, additions);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        return run;
    }
    // A harness killed by a signal has no exit code and gives -1, as does a failed fork.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Results =
        Lines(ReadFile(additions.ResultsFile.empty() ? folder.Path() / "results" : additions.ResultsFile));
    // Numbering starts at 1 and stops at the first gap: with job-1.bin and job-2.bin present, Jobs
    // gets two entries.
    for (int job = 1;
         std::filesystem::exists(folder.Path() / "sink" / ("job-" + std::to_string(job) + ".bin")); ++job) {
        run.Jobs.push_back(ReadFile(folder.Path() / "sink" / ("job-" + std::to_string(job) + ".bin")));
    }
    run.Events = ReadFile(folder.Path() / "sink" / "events.log");
    run.PrinterFile = ReadFile(folder.Path() / "plotter.out");
    return run;
}

} // namespace HarnessTest
