/*
 * Keeps one static pointer to the record being filled; each guard saves the earlier pointer and
 * puts it back, so nested guards unwind in reverse order.
 */
#include "model/ProjectBeingRead.h"

#include "model/ProjectState.h"

namespace {

ProjectRecord*& Target() {
    static ProjectRecord* target = nullptr;
    return target;
}

} // namespace

ProjectRecord& ProjectBeingRead() {
    return Target() != nullptr ? *Target() : CurrentProjectRecord();
}

ReadingProjectInto::ReadingProjectInto(ProjectRecord& record) : previous_(Target()) {
    Target() = &record;
}

ReadingProjectInto::~ReadingProjectInto() {
    Target() = previous_;
}
