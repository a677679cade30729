#pragma once
// The error model of the main program: a procedure throws AppError inside, and its boundary
// (ErrorBoundary.h) reports it under the procedure's location and ends the procedure.

#include <cstdint>
#include <stdexcept>
#include <string>

// Run-time error numbers the program raises itself.
enum AppErrorNumber : int32_t {
    ErrOverflow = 6,
    ErrSubscriptOutOfRange = 9,
    ErrDivisionByZero = 11,
    ErrTypeMismatch = 13,
    ErrFileNotFound = 53,
    ErrFileAlreadyOpen = 55,
    ErrPathFileAccess = 75,
    ErrPathNotFound = 76,
    ErrInvalidProcedureCall = 5,
    ErrDatabase = 3000, // a database engine error; the description carries the engine's text
};

struct AppError : std::runtime_error {
    AppError(int32_t number, const std::string& description)
        : std::runtime_error(description), number(number) {}
    int32_t number;
    std::string description() const { return what(); }
};
