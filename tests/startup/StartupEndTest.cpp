// The program itself, started as a user would: the ways start-up ends before a window opens.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

// Starts the built program through a shell with a cleared environment and checks its exit code and
// printed words when there is no display or an unknown platform plugin.
struct Outcome {
    int exitCode;
    std::string output;
};

Outcome RunNorvane(const std::string& environment) {
    // popen hands over standard output alone, so 2>&1 is needed for the error texts to be read
    // too.
    const std::string command =
        "env -i PATH=/usr/bin:/bin HOME=/tmp XDG_CONFIG_HOME=/tmp/norvane-startup-test "
        "XDG_RUNTIME_DIR=/tmp " +
        environment + " " NORVANE_BIN_DIR "/norvane 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    Outcome run{-1, {}};
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int status = ::pclose(pipe);
    // An end by signal is told as shells tell it, 128 plus the signal: signal 11 gives 139, which
    // cannot pass for the expected 1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

TEST(StartupEnd, NoDisplaySaysSo) {
    const Outcome run = RunNorvane("");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
}

TEST(StartupEnd, PlatformPluginThatCannotLoadSaysSo) {
    const Outcome run = RunNorvane("QT_QPA_PLATFORM=nonexistent");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("the display cannot be opened"), std::string::npos) << run.output;
}

} // namespace
