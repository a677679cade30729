#pragma once
// Open projects: new, add, close and remove, making a project's device current, and the common
// refresh of the views after the current position changed.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <string>

namespace project {

// The project has never been written: its FileName names no folder.
bool NeverSaved(const ProjectRecord& record);

// The name the project goes by in the tree, the window list and the questions: its file name without
// folder and extension.
std::string ProjectName(const ProjectRecord& record);

// "<defaultFileName> <number>.mpr".
std::string DefaultFileName(int32_t number);
// After a change of language: each never-saved project named "<oldName> <number>.mpr" takes the
// default name of the new language with its number; the window caption and the project menu follow.
void RenameNumberedProjects(const std::string& oldName);

// Appends a new empty project and makes it current.
void AddProject(bool addTreeNode);
// The new-project command; askDevice opens the devices dialog instead of the chosen/standard type.
void NewProject(bool askDevice);
// The save question of the current project when it is modified (Yes saves, No discards, Cancel
// keeps it); true when the project may go: unmodified, saved, or No.
bool MayDiscardProject();
// Takes back the project just added (AddProject) when nothing could be placed in it: it goes, the
// next new project takes its number again (number: ProjectNumber before the adding), and the first
// project left, if any, becomes current.
void DropUnfilledProject(int16_t number);
// Closes the current project after the save question; true when it was closed.
bool CloseProject();
// Removes the current project's record; the first project becomes current.
void RemoveProject();
// Makes the current project's device and the given base plate current.
void LoadProjectDevice(int32_t basePlateIndex);
// Resets the current element and refreshes every view of the current base plate.
void InitViews();

} // namespace project
