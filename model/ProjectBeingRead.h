#pragma once
// The record a project reader fills. An open reads into a record of its own, which becomes a project
// slot, and current, only once the read is complete: while the read runs (and its boxes let the window
// repaint) the projects and the current one stay as they were. Outside an open the readers fill the
// current project.

#include "data/ProjectRecords.h"

// The record of the open in progress, else the current project (AppError when there is none).
ProjectRecord& ProjectBeingRead();

// While it lives, readers fill the record given.
class ReadingProjectInto {
public:
    explicit ReadingProjectInto(ProjectRecord& record);
    ~ReadingProjectInto();
    ReadingProjectInto(const ReadingProjectInto&) = delete;
    ReadingProjectInto& operator=(const ReadingProjectInto&) = delete;

private:
    ProjectRecord* previous_;
};
