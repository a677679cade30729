#pragma once
// The boundary of a procedure with an error handler: the body runs; an error thrown inside is shown
// with the common error box under the literal location ("Module.Procedure", "Main"), or, for an error
// that tells the operator in words of a message text, as that text with the error box's lines in its
// details; the procedure ends with what it has set so far.

#include "platform/error/AppError.h"
#include "shell/Messages.h"

#include <exception>
#include <string_view>

namespace Messages {

// Runs body. Returns true when it ran to its end, false when an error was reported.
template <class Body> bool Guard(std::string_view location, Body&& body) {
    try {
        body();
        return true;
    } catch (const AppError& e) {
        ShowAppError(location, e);
    } catch (const std::exception& e) {
        ShowErrFunction(location, ErrInvalidProcedureCall, e.what());
    }
    return false;
}

// Runs body and swallows every error: for procedures that go on past errors (translation, fonts).
template <class Body> void IgnoreErrors(Body&& body) {
    try {
        body();
    } catch (...) {
    }
}

} // namespace Messages
