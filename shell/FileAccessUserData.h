#pragma once
// FileAccess, user data: the user data folder (UserDataFolder) and where the user file lies.
//
// The user data folder is <documents>/norvane; it holds User.mdb and the folder "Projects". On the
// first start User.mdb is copied there, from <documents>/<PreviousVersion>/User.mdb when the machine
// setting "PreviousVersion" names a folder that holds one, else from the template in the program
// folder; an existing user file is never overwritten. Without a usable documents folder the program
// folder is the user data folder.
//
// Network.ini in the program folder may name a shared folder for the user file (NetworkIni.h).

#include <filesystem>
#include <string>

namespace FileAccess {

// The user's documents folder, or "" when the desktop has none.
std::string GetPersonalFolder();

// Sets UserDataFolder and prepares the folder, from the documents folder and the program folder. An
// error other than a missing path is shown in an untranslated box titled "SetWorkingDirectory".
void SetWorkingDirectory();
void SetWorkingDirectory(const std::string& personalFolder, const std::filesystem::path& programFolder);

// The folder of the user file, ending with "/": the shared folder of Network.ini when it holds
// User.mdb, else UserDataFolder. A shared folder without the file shows msg097 with the path looked
// for and keeps UserDataFolder, so does a line longer than any path, quoted short in the box; a
// Network.ini that is not read (no regular file, too large, a read error) keeps it after a box that
// names the file and says why.
std::string GetUserDatabasePath();
std::string GetUserDatabasePath(const std::filesystem::path& programFolder);

} // namespace FileAccess
