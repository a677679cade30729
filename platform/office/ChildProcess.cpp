/*
 * Starts a child with its standard output or answer descriptor on a pipe, then reads that pipe
 * until it closes or a limit is passed. RunProgram spawns another program and RunInChild forks
 * this process; both hand the child to Collect, which reaps it on each way out. The parent has to
 * close its own writing end before Collect starts, or the pipe would never report its end.
 * FailureOf then turns the way the run ended into a Failure.
 */
#include "platform/office/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Office {

namespace {

using Clock = std::chrono::steady_clock;

// Closes a descriptor on every way out.
struct Descriptor {
    // -1 means nothing to close; code that closes the descriptor early sets it to -1 so that the
    // destructor does not close it twice.
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// SIGKILL cannot be caught or ignored, so the wait has no time limit of its own. Waiting also
// keeps the dead child from staying behind as a zombie.
void KillAndReap(pid_t child) {
    ::kill(child, SIGKILL);
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Waits for the child's end until the deadline; false when it is still running then.
bool Reap(pid_t child, Clock::time_point deadline, int& status) {
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return true;
        if (done < 0 && errno != EINTR)
            return false;
        // The clock is checked after waitpid, so a child that has already ended is reaped even
        // when the deadline has passed.
        if (Clock::now() >= deadline)
            return false;
        ::usleep(10000);
    }
}

// Collects what the child writes into the pipe's reading end until it closes, within the limits,
// then reaps it.
ProgramRun Collect(pid_t child, Descriptor& reading, std::chrono::milliseconds timeout, std::size_t outputCap,
                   const KeepWaiting& keepWaiting) {
    ProgramRun run;
    const Clock::time_point deadline = Clock::now() + timeout;
    char buffer[65536];
    for (;;) {
        // Asked on each pass and before the deadline, so a stop wins over a timeout. An empty
        // keepWaiting means that only the limits end the run.
        if (keepWaiting && !keepWaiting()) {
            KillAndReap(child);
            run.end = ProgramRun::End::Stopped;
            return run;
        }
        if (Clock::now() >= deadline) {
            KillAndReap(child);
            run.end = ProgramRun::End::TimedOut;
            return run;
        }
        pollfd ready{reading.fd, POLLIN, 0};
        // Waits one WaitStep at most, so a silent child cannot hold up the checks at the top of
        // the loop.
        const int polled = ::poll(&ready, 1, static_cast<int>(WaitStep.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0)
            continue;
        const ssize_t got = ::read(reading.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // 0 bytes means that all writing ends are closed, which is the normal way out of the loop.
        if (got <= 0)
            break;
        run.output.append(buffer, static_cast<std::size_t>(got));
        // Output of exactly outputCap bytes passes; one byte more ends the run. What was read so
        // far stays in run.output.
        if (run.output.size() > outputCap) {
            KillAndReap(child);
            run.end = ProgramRun::End::TooMuchOutput;
            return run;
        }
    }
    int status = 0;
    // A child can close its output and keep running, so its exit is awaited under the same
    // deadline as the reading.
    if (!Reap(child, deadline, status)) {
        KillAndReap(child);
        run.end = ProgramRun::End::TimedOut;
        return run;
    }
    if (WIFEXITED(status)) {
        run.end = ProgramRun::End::Exited;
        run.exitCode = WEXITSTATUS(status);
    } else {
        run.end = ProgramRun::End::Signalled;
    }
    return run;
}

} // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout,
                      std::size_t outputCap, const KeepWaiting& keepWaiting, int input) {
    int pipeEnds[2];
    // O_CLOEXEC keeps the pipe's own descriptors out of the spawned program; the copy that dup2
    // puts on standard output does not carry the flag. The empty result reads as NotStarted.
    if (arguments.empty() || ::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return {};
    Descriptor reading{pipeEnds[0]};
    Descriptor writing{pipeEnds[1]};

    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // The list must end in a null pointer. Its other entries point into arguments, which outlives
    // the spawn call.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input >= 0)
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writing.fd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    ::close(writing.fd);
    writing.fd = -1;
    return Collect(child, reading, timeout, outputCap, keepWaiting);
}

ProgramRun RunInChild(const std::function<int(int output)>& work, std::chrono::milliseconds timeout,
                      std::size_t outputCap, const KeepWaiting& keepWaiting) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return {};
    Descriptor reading{pipeEnds[0]};
    Descriptor writing{pipeEnds[1]};
    const pid_t child = ::fork();
    if (child < 0)
        return {};
    // The fork copies both ends, and O_CLOEXEC does nothing without an exec, so the child closes
    // the reading end itself. _exit skips the exit handlers and stream buffers inherited from the
    // parent.
    if (child == 0) {
        ::close(reading.fd);
        ::_exit(work(writing.fd));
    }
    ::close(writing.fd);
    writing.fd = -1;
    return Collect(child, reading, timeout, outputCap, keepWaiting);
}

Failure FailureOf(const ProgramRun& run, Failure failed) {
    switch (run.end) {
    case ProgramRun::End::Exited:
        return run.exitCode == 0 ? Failure::None : failed;
    case ProgramRun::End::TimedOut:
        return Failure::TimedOut;
    case ProgramRun::End::TooMuchOutput:
        return Failure::TooLarge;
    case ProgramRun::End::Stopped:
        return Failure::Stopped;
    case ProgramRun::End::Signalled:
    case ProgramRun::End::NotStarted:
        break;
    }
    return failed;
}

} // namespace Office
