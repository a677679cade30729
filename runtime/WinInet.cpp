/*
 * Runs the update check against the FTP server and keeps its outcome in UpdateState.
 * SearchSetupFiles wraps RunCheck, which fills the record from the program name and the catalogue,
 * opens the log and then lets TalkToServer connect, change directory and list the setup files.
 * ProbeUpdateServer needs neither the record nor the log. Errors thrown on the way end in the
 * IgnoreErrors calls, so the outcome travels through variables captured by reference.
 */
#include "runtime/WinInet.h"

#include "data/CatalogueValues.h"
#include "data/DataState.h"
#include "platform/error/AppError.h"
#include "runtime/RuntimeState.h"
#include "shell/AppVersion.h"
#include "shell/ErrorBoundary.h"
#include "shell/FileAccessUserData.h"
#include "shell/ProgramGlobals.h"
#include "shell/Win32Api.h"

#include <filesystem>
#include <fstream>

namespace WinInet {

namespace {

// The account never goes into the log.
constexpr std::string_view kAccountInLog = "***";

// On Linux this link points to the running binary; read_symlink throws when it cannot be read,
// which is why SearchSetupFiles calls this inside its IgnoreErrors lambda.
std::string RunningProgramFile() {
    return std::filesystem::read_symlink("/proc/self/exe").filename().string();
}

bool EndsWithDigit(std::string_view text) {
    return !text.empty() && text.back() >= '0' && text.back() <= '9';
}

void LogLine(std::ostream& log, std::string_view line) {
    log << line << '\n';
}

void ListSetupFiles(Ftp::Session& session, std::ostream& log) {
    const std::string& directory = UpdateState.DirectoryName;
    LogLine(log, "Searching " + std::string(kSetupPattern) + " in directory " + directory + "...");
    // Replaces the whole list, so names never add up over repeated checks.
    UpdateState.SetupFiles = session.FindFiles(kSetupPattern);
    if (UpdateState.SetupFiles.empty()) {
        // An empty list may also come from a refused command, so the server's reply is logged
        // before the plain message.
        LogLastResponse(session, log);
        LogLine(log, "No setup files found in directory " + directory);
        return;
    }
    for (const auto& name : UpdateState.SetupFiles) {
        LogLine(log, "Found file: " + name);
    }
}

// The steps after the log is open. result becomes True once the directory has been listed.
void TalkToServer(std::ostream& log, bool& result) {
    LogLine(log, "Initializing internet access ...");
    auto session = Ftp::Current().OpenSession(kCheckLimits);
    if (!session) {
        LogLine(log, "Initializing internet access failed");
        return;
    }
    const std::string host = Win32Api::GetProgramValue(kHostValue);
    LogLine(log, "Connecting with FTP server " + host + "...");
    const auto endpoint = Ftp::ParseHost(host);
    const Ftp::Credentials credentials{Win32Api::GetProgramValue(kAccountValue),
                                       Win32Api::GetProgramValue(kPasswordValue)};
    // A host that cannot be parsed takes the same path as a failed connection; the short circuit
    // keeps the empty endpoint from being dereferenced.
    if (!endpoint || !session->Connect(*endpoint, credentials)) {
        LogLastResponse(*session, log);
        LogLine(log, "Connection with FTP server " + host + " failed");
        return;
    }
    LogLine(log, "Connected with FTP server " + host);
    const std::string user = "Reading root directory for user " + std::string(kAccountInLog);
    LogLine(log, user + "...");
    std::string rootDirectory;
    if (!session->GetCurrentDirectory(rootDirectory)) {
        LogLastResponse(*session, log);
        LogLine(log, user + " failed");
    } else {
        const std::string& directory = UpdateState.DirectoryName;
        LogLine(log, "Changing directory to " + directory + "...");
        if (!session->SetCurrentDirectory(directory)) {
            LogLastResponse(*session, log);
            LogLine(log, "Changing directory to " + directory + " failed");
        } else {
            LogLine(log, "Directory changed to " + directory);
            ListSetupFiles(*session, log);
            // Set only after the listing has returned, so an exception inside it leaves the result
            // False, while an empty list still counts as success.
            result = true;
        }
    }
    // Ends the session before the log reports it closed; a failed directory step above also
    // arrives here, with result still False.
    session.reset();
    LogLine(log, "Internet connection closed");
}

void RunCheck(std::string_view programFile, bool& result) {
    // Cleared before anything can return or throw, so a check that stops early leaves no setup
    // names of an earlier one.
    UpdateState.SetupFiles.clear();
    UpdateState.DirectoryName = GetUpdateDirectory(UpdateState.ExeName, programFile);
    if (UpdateState.DirectoryName.empty()) {
        return;
    }
    // Filled before the connection is tried, so both texts are current even when the server cannot
    // be reached.
    UpdateState.Version = AppVersion::FullText(AppVersion::Running());
    UpdateState.LastRelease = ReadLastRelease();
    const auto logFile = std::filesystem::path(UserDataFolder) / kLogFileName;
    // Truncation wipes the previous protocol, so the log may be opened only after the return for
    // an empty directory.
    std::ofstream log(logFile, std::ios::out | std::ios::trunc);
    if (!log) {
        throw AppError(ErrPathFileAccess, "Cannot write " + logFile.string());
    }
    LogLine(log, "Update directory for " + UpdateState.ExeName + ": " + UpdateState.DirectoryName);
    LogLine(log, "");
    TalkToServer(log, result);
}

} // namespace

bool ProbeUpdateServer() {
    bool reachable = false;
    Messages::IgnoreErrors([&] {
        const auto endpoint = Ftp::ParseHost(Win32Api::GetProgramValue(kHostValue));
        // Without a valid endpoint no connection is tried, and after an exception reachable keeps
        // its initial False.
        reachable = endpoint && Ftp::Current().CheckConnection(*endpoint, kProbeTimeout);
    });
    return reachable;
}

bool SearchSetupFiles() {
    bool result = false;
    // The result is passed by reference so that a True already set survives an error thrown later
    // in the check.
    Messages::IgnoreErrors([&] { RunCheck(RunningProgramFile(), result); });
    return result;
}

bool SearchSetupFiles(std::string_view programFile) {
    bool result = false;
    Messages::IgnoreErrors([&] { RunCheck(programFile, result); });
    return result;
}

std::string GetUpdateDirectory(std::string& name) {
    return GetUpdateDirectory(name, RunningProgramFile());
}

std::string GetUpdateDirectory(std::string& name, std::string_view programFile) {
    // ExeNameOf throws before the assignment takes place, so name keeps its old value when it
    // cannot be trimmed.
    name = ExeNameOf(programFile);
    return CatalogueValues::UpdateDirectory(name);
}

std::string ExeNameOf(std::string_view programFile) {
    if (!EndsWithDigit(programFile)) {
        return std::string(programFile);
    }
    const auto blank = programFile.rfind(' ');
    if (blank == std::string_view::npos) {
        throw AppError(ErrInvalidProcedureCall, "Invalid procedure call or argument");
    }
    // The search runs backwards from the last blank, so a run of blanks is dropped whole: for
    // "Norvane 5.2.0055" the blank is at 7, end is 6 and the first 7 characters remain. A name
    // with nothing but blanks before the version gives an empty string.
    const auto end = programFile.find_last_not_of(' ', blank);
    return end == std::string_view::npos ? std::string() : std::string(programFile.substr(0, end + 1));
}

void LogLastResponse(const Ftp::Session& session, std::ostream& log) {
    const Ftp::Response response = session.LastResponse();
    if (response.code != 0) {
        LogLine(log, std::to_string(response.code) + ": " + response.text);
    }
}

std::string ReadLastRelease() {
    return CatalogueValues::LastRelease();
}

} // namespace WinInet
