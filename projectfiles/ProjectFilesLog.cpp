/*
 * Defines the project files' logging category, with warnings as its lowest enabled level.
 */
#include "projectfiles/ProjectFilesLog.h"

Q_LOGGING_CATEGORY(lcProjectFiles, "norvane.projectfiles", QtWarningMsg)
