#pragma once
// The end of a paste that has recorded its undo step: the project it changed is marked modified
// however the paste ends, an error included.

#include "model/ProjectState.h"

#include <cstdint>

namespace project {

class MarkModifiedOnExit {
public:
    MarkModifiedOnExit() : project_(CurrentProject) {}
    ~MarkModifiedOnExit() {
        if (project_ >= 0 && static_cast<size_t>(project_) < Projects.size())
            Projects[static_cast<size_t>(project_)].Modified = FlagTrue;
    }
    MarkModifiedOnExit(const MarkModifiedOnExit&) = delete;
    MarkModifiedOnExit& operator=(const MarkModifiedOnExit&) = delete;

private:
    int32_t project_;
};

} // namespace project
