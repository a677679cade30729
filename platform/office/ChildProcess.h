#pragma once
// Runs a program as an argument list (no shell), its standard output collected, standard error on
// /dev/null and standard input on a descriptor given (else /dev/null), within a time limit and an
// output cap; the child is killed when either is
// passed or the caller stops waiting. Also runs a piece of this process's own code in a child.

#include "platform/office/OfficeDocuments.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Office {

struct ProgramRun {
    enum class End { Exited, Signalled, NotStarted, TimedOut, TooMuchOutput, Stopped };
    End end = End::NotStarted;
    int exitCode = -1; // with Exited
    std::string output;
};

// arguments[0] is the program, looked up on PATH. input, when not -1, is the child's standard input
// (the caller keeps and closes it).
ProgramRun RunProgram(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout,
                      std::size_t outputCap, const KeepWaiting& keepWaiting, int input = -1);

// Runs work in a forked copy of this process, for a library that must not touch this one's memory:
// work writes its answer to the descriptor it is given and returns the exit code. The same limits
// and the same way to stop apply; a child that crashes ends Signalled (or, under a sanitizer, Exited
// with its error code).
ProgramRun RunInChild(const std::function<int(int output)>& work, std::chrono::milliseconds timeout,
                      std::size_t outputCap, const KeepWaiting& keepWaiting);

// What the end of a run stands for: None for an exit with code 0 (its output is the answer),
// TimedOut, TooLarge past the output cap, Stopped; failed for any other end (an error exit, a signal,
// a run that did not start).
Failure FailureOf(const ProgramRun& run, Failure failed);

} // namespace Office
