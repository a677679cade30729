#pragma once
// What an editor's save puts back when the user file's transaction is rolled back: the current
// segment and the name of the label the editor works on, as they were before the first change, so
// that the project never names what the user file does not hold. An undo step recorded for the
// change goes with it, since the project is as it was.

#include "data/ProjectRecords.h"

#include <string>

namespace Catalogue {

class SegmentRestorer {
public:
    SegmentRestorer(std::string& editedLabelName, std::string undoCaption);
    void UndoRecorded() { undoRecorded_ = true; }
    void Restore();

private:
    std::string& editedLabelName_;
    std::string undoCaption_;
    SegmentRecord segment_;
    std::string formerName_;
    bool undoRecorded_ = false;
};

} // namespace Catalogue
