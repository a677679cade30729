#pragma once
// Runs the C harness (ExportHarness.c) in a process of its own, so that every run meets a freshly
// loaded library, against a spool sink or a machine.ini printer in a temporary folder.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace HarnessTest {

enum class Spooler {
    FileSink,       // $NORVANE_SPOOL_SINK: a file per job and an event log
    MachinePrinter, // machine.ini's "Plotter A3=file:<folder>/plotter.out", every job appended
    MachineOnly,    // machine.ini holds the run's additions alone
};

struct HarnessRun {
    int ExitCode = -1;
    std::vector<std::string> Results; // one line per call
    std::vector<std::string> Jobs;    // the sink's job files, in order
    std::string Events;               // the sink's event log
    std::string PrinterFile;          // what the machine.ini printer received
};

// What a run adds to its machine: lines appended to machine.ini, and environment variables.
struct MachineAdditions {
    std::string Settings;
    std::vector<std::pair<std::string, std::string>> Environment;
    // Where the results go while the harness runs, for a test that watches them; empty: a file of
    // the run's own folder.
    std::filesystem::path ResultsFile;
};

// Script lines as ExportHarness.c reads them.
HarnessRun RunHarness(const std::vector<std::string>& script, Spooler spooler = Spooler::FileSink,
                      const MachineAdditions& additions = {});

// Runs a program with an argument list (no shell); its standard output and error together, empty
// when it cannot be started.
std::string RunTool(const std::vector<std::string>& arguments);

// Waits (30 s at most) until a results file holds that many lines; false when it does not.
bool WaitForLines(const std::filesystem::path& results, std::size_t count);

std::string Joined(const std::vector<std::string>& parts);
std::string ReadFile(const std::filesystem::path& path);

} // namespace HarnessTest
