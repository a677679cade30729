// The engrave dialog's device steps: the tool information and fixtures at the load, choosing and
// opening the engraver, and the test plot with a pen.
#include "output/dialogs/frmEngraveProject.h"

#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "output/device/OutputTypeFilter.h"
#include "output/dialogs/frmEngraveProjectWidgets.h"
#include "output/engrave/ToolReply.h"
#include "plotbinding/NVPlotLibrary.h"
#include "plotbinding/OutputState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <QGroupBox>

using namespace EngraveProject;
using namespace EngraveDialogWidgets;

// Ties the dialog to the engraver at its load, before a run or test plot, and when the test plot
// box is clicked. These steps share the global CurrentPlotter, whose negative Index means that no
// device is chosen yet. At the load only a device already chosen is asked, while PrepareDevice may
// have one selected and must succeed before the test plot reads the tool information. A reply that
// was read still goes through ToolReplyRefusal, and a non-empty result is shown as a message and
// ends the step.
void frmEngraveProject::DeviceStepsAtLoad() {
    if (CurrentPlotter.Index < 0)
        return;
    // The three load steps are wrapped one by one, so that an error ending one of them leaves the
    // next to run.
    Messages::IgnoreErrors([this] {
        std::string reply;
        if (ReadToolInfo(reply) < 0) {
            Messages::ShowErrPlotter();
            NVPlotLibrary::Plot_abbrechen();
            fraTestPlot_->setVisible(false);
        } else if (const std::string refusal = ToolReplyRefusal(reply, ToolReplyUse::Load);
                   !refusal.empty()) {
            Messages::ShowMessage(refusal);
        } else {
            // Kind 3 and above show the test plot frame, Kind 2 hides it. A refusal leaves the
            // frame as it was.
            fraTestPlot_->setVisible(CurrentPlotter.Kind >= 3);
        }
    });
    Messages::IgnoreErrors([this] {
        // Here the result of the fixture check is dropped, whereas PrepareDevice passes true and
        // lets a failed check stop the run.
        if (!ModelNeighbours::Current().IgnoreRecognition() &&
            (CurrentPlotter.TypeCode == 3 || CurrentPlotter.TypeCode == 6) &&
            (CurrentPlotter.Flags & NVPlotCalls::FixtureDeviceMask) != 0)
            CheckFixtures(false, CurrentPlotter.TypeCode, *this);
    });
    Messages::IgnoreErrors([] {
        // Only an incomplete output continued on the same base plate goes without a new page:
        // incomplete on plate A and reopened on A calls nothing, reopened on B calls NewPage.
        if (LastOutputComplete || LastOutputBasePlate != CurrentBasePlate)
            NVPlotLibrary::NewPage();
    });
}

// A run or test plot that cannot start keeps the device the dialog was opened on, so that the next
// try opens that same device again, found in the list by what it is, and no other.
bool frmEngraveProject::PrepareDevice(int32_t typeFilter, bool checkFixtures) {
    if (CurrentPlotter.Index < 0 && !NVPlotCalls::SelectPlotter(typeFilter, 2, -1, CurrentPlotter, false))
        return false;
    if (!NVPlotCalls::InitializePlotter(CurrentPlotter.Index))
        return false;
    // This comes last because the device has to be initialized by then. Test plots pass false and
    // skip it.
    if (checkFixtures && !ModelNeighbours::Current().IgnoreRecognition() &&
        (CurrentPlotter.TypeCode == 3 || CurrentPlotter.TypeCode == 6) &&
        (CurrentPlotter.Flags & NVPlotCalls::FixtureDeviceMask) != 0 &&
        !CheckFixtures(true, CurrentPlotter.TypeCode, *this))
        return false;
    return true;
}

// The controls are switched before the device is asked. A refusal only unchecks chkTestPlot_;
// releasing the boxes and lists again takes a call with false.
void frmEngraveProject::ClickTestPlot(bool checked) {
    ShowStatus("", false);
    QCheckBox* boxes[] = {chkEngravingTool_, textSpeedBoxes_[0], textSpeedBoxes_[1], textSpeedBoxes_[2]};
    for (QCheckBox* box : boxes)
        box->setEnabled(!checked);
    chkEngravingTool_->setChecked(checked);
    textSpeedBoxes_[0]->setChecked(checked);
    const std::string caption = CaptionText(checked ? "chkPlotterPen" : "chkEngravingTool");
    // An empty caption keeps the text the box already has.
    if (!caption.empty())
        chkEngravingTool_->setText(QString::fromStdString(caption));
    // The engraving speed list at index 0 stays usable during a test plot, the same rule as in
    // InitGraphicSpeeds.
    if (state_.GraphicsToEngrave) {
        graphicSpeedLists_[1]->setEnabled(!checked);
        graphicSpeedLists_[2]->setEnabled(!checked);
    }
    if (!checked)
        return;
    const auto refuse = [this] { chkTestPlot_->setChecked(false); };
    if (!PrepareDevice(TestPlotTypeFilter(DeviceState.CurrentDeviceType), false))
        return refuse();
    std::string reply;
    if (ReadToolInfo(reply) < 0) {
        Messages::ShowErrPlotter();
        return refuse();
    }
    if (const std::string refusal = ToolReplyRefusal(reply, ToolReplyUse::TestPlot); !refusal.empty()) {
        Messages::ShowMessage(refusal);
        return refuse();
    }
    // A notice does not refuse: the box stays checked and the text stands in the status line.
    if (const std::string notice = TestPlotNotice(reply); !notice.empty()) {
        std::string text;
        MessageTexts.Lookup(notice, text);
        ShowStatus(text, true);
    }
}
