#pragma once
// What the readers and writers of the text exchange formats (element exchange files, version 4.2 text
// projects) report when they fail: where in the file and why. The FileAccess procedures show it.

#include "platform/error/AppError.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ExchangeFile {

// The error number of a value that ends before it was complete ("Input past end of file").
inline constexpr int32_t ErrInputPastEnd = 62;

struct Failure {
    std::string location; // the procedure the failure is reported under, "FileAccess.ImportUserElement"
    int32_t number = 0;   // the AppError number, ErrInputPastEnd at the end of the file
    int32_t line = 0;     // from 1; 0 when the failure belongs to no place in the file
    int32_t column = 0;   // byte column from 1
    std::string reason;

    // "line 3, column 7: <reason>", or the reason alone without a place.
    std::string Describe() const;
};

// A failure at a place of the file, thrown inside the readers and turned into a Failure at their end.
struct ValueError : AppError {
    ValueError(int32_t number, int32_t line, int32_t column, const std::string& reason)
        : AppError(number, reason), line(line), column(column) {}
    int32_t line;
    int32_t column;
    bool AtEnd() const { return number == ErrInputPastEnd; }
};

// The failure of any exception a reader or writer let out, reported under location.
Failure FailureOf(std::string_view location, const std::exception& error);

} // namespace ExchangeFile
