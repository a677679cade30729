#include "shell/Win32Api.h"

#include "platform/error/AppError.h"
#include "platform/registry/MachineSettings.h"
#include "shell/ErrorBoundary.h"

namespace Win32Api {

namespace {

// The buffer a value is read into; a value that does not fit counts as missing.
constexpr std::size_t kValueBufferBytes = 1024;

} // namespace

std::string ProgramKey() {
    return "SOFTWARE\\norvane";
}

bool GetKeyValue(std::string_view key, std::string_view valueName, std::string& value) {
    value.clear();
    Messages::Guard("Win32ApiCalls.GetKeyValue", [&] {
        std::optional<std::string> read;
        try {
            read = Registry::Current().Read(key, valueName);
        } catch (const Registry::ReadError& e) {
            throw AppError(ErrPathFileAccess, e.what());
        }
        if (read && read->size() < kValueBufferBytes) {
            value = std::move(*read);
        }
    });
    return !value.empty();
}

std::string GetProgramValue(std::string_view valueName) {
    std::string value;
    GetKeyValue(ProgramKey(), valueName, value);
    return value;
}

} // namespace Win32Api
