#pragma once
// Opening and saving project files: the file dialogs, the reader by the file's extension, refusing a
// file that is already open, making the opened project current, and the remembered project folder
// (per-user setting "ProjectPath" of section "Settings").

#include <cstdint>
#include <string>

namespace project {

// The folder the file dialogs start in: "ProjectPath", else the user data folder's "Projects".
std::string ProjectFolder();
// Opens fileName, asking for a file when it is empty; on return it holds the file chosen.
void OpenProject(std::string& fileName);
// Saves the current project, through the save dialog with saveAs or while it has its default name.
// False when the dialog was cancelled or the project was not written; it then stays modified.
bool SaveProject(bool saveAs);
// Gives up the current project, which a failed open or import began: it leaves Projects without a
// save question, and the project at previous (clamped to those left) is current again with its
// device; with none left the view shows no project.
void AbandonProject(int16_t previous);
// Both name the same file: the same existing file however it is reached, else the same text.
bool SameFile(const std::string& a, const std::string& b);
// The file a version 4.2 text project (".NVP") is open under once converted: its path with "mpr" in
// place of the last three characters.
inline std::string ConvertedProjectName(const std::string& textProjectPath) {
    return textProjectPath.substr(0, textProjectPath.size() >= 3 ? textProjectPath.size() - 3 : 0) + "mpr";
}

} // namespace project
