// The engrave dialog's preview of the output on the marking view, and the segment page's lines with
// the fixtures last read.
#include "output/dialogs/frmEngraveProject.h"

#include "model/OutputRows.h"
#include "output/dialogs/frmEngraveProjectWidgets.h"
#include "output/plot/FixtureCheck.h"
#include "platform/pump/Pump.h"
#include "shell/Messages.h"
#include "view/Win32ApiMarkings.h"
#include "view/Win32ApiPreviews.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace EngraveProject;
using namespace EngraveDialogWidgets;

// Shows the planned output on the marking view and reflects fixture results in the dialog. The
// preview first reads the controls into state_, then builds rows and flags from it and draws the
// base plate before the markings.
void frmEngraveProject::DrawOutputPreview() {
    ReadLists();
    Messages::IgnoreErrors([this] {
        const int32_t radius = PreviewRadius(state_);
        if (state_.BasePlateHasStrips)
            Common::BuildOutputRows(state_.AllSegments, state_.AllTags, !state_.Marked.Checked);
        // The flags are set before either drawing call, and an error here skips both.
        SetOutputFlags(state_);
        Win32Api::ShowBasePlateOutput(state_.EngraveOutlines.Checked, state_.GraphicsToEngrave,
                                      !state_.OptLine, radius);
        Win32Api::ShowBasePlateMarkingOutput();
    });
    // Standing outside the guarded block, the redraw happens even when the drawing failed.
    Pump::DoEvents(Pump::Purpose::Redraw);
}

// A segment beyond the lines of the page is ignored. The empty style sheet takes the red
// background away again.
void frmEngraveProject::MarkSegment(std::size_t segment, bool mismatching) {
    if (segment < txtElements_.size())
        txtElements_[segment]->setStyleSheet(mismatching ? "background: rgb(255, 0, 0)" : "");
}

// Clears the status line only if it still shows the mismatch text, so that other messages stay.
void frmEngraveProject::ShowMatch() {
    if (statusText_->text().toStdString() == FixtureCheck::MismatchText())
        ShowStatus("", false);
}

void frmEngraveProject::ShowSegmentsPage() {
    sstEngrave_->setCurrentIndex(SegmentsPageIndex);
}
