#pragma once
// WinInet: the update check. It lists the setup programs ("*.exe") in this program's update
// directory on the update server, records them in UpdateState (runtime/RuntimeState.h) and writes a protocol
// of each check to WinInet.log in the user data folder; at start-up a cheaper probe only tests whether the
// server can be reached. Nothing is downloaded.
//
// The server's host ("name" or "name:port"), account and password are machine settings. The log
// names the host; the account is written as "***", and the password is never written or shown.

#include "platform/ftp/Ftp.h"

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// The record of the last update check.
struct UpdateStateRecord {
    // Set by the main window's evaluation when a newer setup was found; cleared when the about
    // window closes.
    bool updateAvailable = false;
    // The program's name without its version.
    std::string ExeName;
    // The update directory on the server; empty when none is configured.
    std::string DirectoryName;
    // The running version, "5.2.0055".
    std::string Version;
    // The catalogue's last data release.
    std::string LastRelease;
    // The "*.exe" names of the update directory, in the server's order.
    std::vector<std::string> SetupFiles;
};

namespace WinInet {

// Machine settings under the program's key.
inline constexpr std::string_view kHostValue = "UpdateServer";
inline constexpr std::string_view kAccountValue = "UpdateAccount";
inline constexpr std::string_view kPasswordValue = "UpdatePassword";

inline constexpr std::string_view kLogFileName = "WinInet.log";
inline constexpr std::string_view kSetupPattern = "*.exe";
// The start-up probe must not hold up the start.
inline constexpr std::chrono::milliseconds kProbeTimeout{1500};
inline constexpr Ftp::Limits kCheckLimits{std::chrono::milliseconds(4000), std::chrono::milliseconds(8000)};

// True when the update server accepts a connection within kProbeTimeout. Never fails: a missing or
// malformed host and every error give False.
bool ProbeUpdateServer();

// Runs the check for the running program and returns True when the update directory could be listed,
// also when it holds no setup file. False at once, with the log untouched, when the catalogue names
// no update directory for the program or the program's name cannot be trimmed. Never shows a box.
bool SearchSetupFiles();
// The same for a program file named programFile (without folder).
bool SearchSetupFiles(std::string_view programFile);

// name := the program's name without its version; returns its DirectoryName in the catalogue's
// UpdateInfo, or "" when there is none. Throws AppError for a name that cannot be trimmed.
std::string GetUpdateDirectory(std::string& name);
std::string GetUpdateDirectory(std::string& name, std::string_view programFile);

// "Norvane 5.2.0055" gives "Norvane": a name that ends in a digit loses everything after its last
// blank, and the blanks before it. Throws AppError(ErrInvalidProcedureCall) when such a name holds no
// blank ("norvane5"). Other names come back unchanged.
std::string ExeNameOf(std::string_view programFile);

// Writes "<code>: <text>" of the session's last reply as one line; nothing when no reply came.
void LogLastResponse(const Ftp::Session& session, std::ostream& log);

// The catalogue's last release (MAX(Release) of the table Release); "" when it cannot be read.
std::string ReadLastRelease();

} // namespace WinInet
