#pragma once
// Ending the program at once during start-up (a missing data-file setting, a data file that cannot be
// opened). Thrown, not std::exit, so that no error boundary (Messages::Guard catches std::exception)
// stops it and tests can observe it; the entry point turns it into the exit code.

#include <string>

struct ProgramEnd {
    int exitCode;
    std::string reason; // printed on standard error by the entry point when not empty
};
