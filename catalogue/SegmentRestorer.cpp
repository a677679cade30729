/*
 * Copies the current segment and a label's name on construction, and writes both back on Restore.
 */
#include "catalogue/SegmentRestorer.h"

#include "model/ProjectState.h"
#include "model/UndoRedo.h"

#include <utility>

namespace Catalogue {

SegmentRestorer::SegmentRestorer(std::string& editedLabelName, std::string undoCaption)
    : editedLabelName_(editedLabelName), undoCaption_(std::move(undoCaption)),
      segment_(CurrentSegmentRecord()), formerName_(editedLabelName) {}

void SegmentRestorer::Restore() {
    // Assigned to whichever segment is current by now, so the current segment must not change
    // during the restorer's life.
    CurrentSegmentRecord() = segment_;
    editedLabelName_ = formerName_;
    if (undoRecorded_)
        UndoRedo::DiscardNewestStep(undoCaption_);
}

} // namespace Catalogue
