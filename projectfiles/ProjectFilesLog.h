#pragma once
// The logging category of the project files ("norvane.projectfiles"): what a reader passed over on
// its way (a step of an old text project that could not be read). Off below warnings by default.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcProjectFiles)
