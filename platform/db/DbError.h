#pragma once
// Db::Error: a failure reported by the database engine, raised as AppError (number ErrDatabase) with
// the engine's own text, and carrying the engine's extended result code.

#include "platform/error/AppError.h"

#include <exception>
#include <string>

namespace Db {

struct Error : AppError {
    Error(int engineCode, const std::string& description)
        : AppError(ErrDatabase, description), engineCode(engineCode) {}
    int engineCode; // the extended SQLite result code

    // True for a primary-key or unique-index violation, the one failure callers treat as a
    // duplicate name; every other constraint failure is an error of its own.
    bool IsDuplicateKey() const;
};

// The same test for any caught exception: false unless it is a Db::Error with a duplicate key.
bool IsDuplicateKey(const std::exception& e);

} // namespace Db
