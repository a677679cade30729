#pragma once
// Runs a program as an argument list (no shell), its standard output collected, standard input and
// error on /dev/null, within a time limit and an output cap; the child is killed when either is
// passed or the caller stops waiting.

#include "platform/office/OfficeDocuments.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace Office {

struct ProgramRun {
    enum class End { Exited, Signalled, NotStarted, TimedOut, TooMuchOutput, Stopped };
    End end = End::NotStarted;
    int exitCode = -1; // with Exited
    std::string output;
};

// arguments[0] is the program, looked up on PATH.
ProgramRun RunProgram(const std::vector<std::string>& arguments, std::chrono::milliseconds timeout,
                      std::size_t outputCap, const KeepWaiting& keepWaiting);

} // namespace Office
