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
    // The operator is told in the words of a message text: the text of key, with insert (the file
    // or device) for its "*", saying what happened and what to do. The number and the description
    // then become the box's details.
    AppError& Tell(std::string key, std::string insert) {
        messageKey = std::move(key);
        messageInsert = std::move(insert);
        return *this;
    }
    int32_t number;
    std::string messageKey;
    std::string messageInsert;
    std::string description() const { return what(); }
};
