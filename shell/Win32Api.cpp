/*
 * Reads text values from the current machine settings, with two ways of answering. GetKeyValue
 * folds a missing, empty or overlong value into an empty text and false; ReadProgramValue tells
 * these cases apart and words a message for each. Both hold to the same limit, kValueBufferBytes.
 */
#include "shell/Win32Api.h"

#include "platform/error/AppError.h"
#include "platform/registry/MachineSettings.h"
#include "shell/ErrorBoundary.h"

namespace Win32Api {

std::string ProgramKey() {
    return "SOFTWARE\\norvane";
}

bool GetKeyValue(std::string_view key, std::string_view valueName, std::string& value) {
    // Cleared first, so that no earlier content of the caller's string survives when nothing
    // usable is read.
    value.clear();
    Messages::Guard("Win32ApiCalls.GetKeyValue", [&] {
        std::optional<std::string> read;
        try {
            read = Registry::Current().Read(key, valueName);
        } catch (const Registry::ReadError& e) {
            // Rethrown as an AppError inside the guarded call, so the guard meets the program's
            // own error type.
            throw AppError(ErrPathFileAccess, e.what());
        }
        if (read && read->size() < kValueBufferBytes) {
            value = std::move(*read);
        }
    });
    // A stored but empty value also answers false.
    return !value.empty();
}

std::string GetProgramValue(std::string_view valueName) {
    std::string value;
    GetKeyValue(ProgramKey(), valueName, value);
    return value;
}

ProgramValue ReadProgramValue(std::string_view valueName) {
    const Registry::MachineSettings& settings = Registry::Current();
    const std::string named = " the value \"" + std::string(valueName) + "\" under [" + ProgramKey() + "]";
    std::optional<std::string> read;
    try {
        read = settings.Read(ProgramKey(), valueName);
    } catch (const Registry::ReadError& e) {
        return {{}, ValueProblem::Unusable, e.what()};
    }
    if (!read) {
        // Nothing read can also mean that the settings as a whole are unusable, so this is asked
        // before the value is called missing.
        if (std::optional<std::string> unusable = settings.Unusable())
            return {{}, ValueProblem::Unusable, std::move(*unusable)};
        return {{},
                ValueProblem::Missing,
                settings.Source() + " holds no value \"" + std::string(valueName) + "\" under [" +
                    ProgramKey() + "]"};
    }
    if (read->empty())
        return {{}, ValueProblem::Empty, settings.Source() + " holds" + named + " empty"};
    // A length equal to the limit is already too long, hence the limit less one in the message.
    if (read->size() >= kValueBufferBytes)
        return {{},
                ValueProblem::TooLong,
                settings.Source() + " holds" + named + " with " + std::to_string(read->size()) +
                    " characters, more than the " + std::to_string(kValueBufferBytes - 1) +
                    " a value may have"};
    return {std::move(*read), ValueProblem::None, {}};
}

} // namespace Win32Api
