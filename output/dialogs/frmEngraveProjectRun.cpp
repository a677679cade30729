// The engrave dialog's run: OK, the run page and its buttons, the status line and the passes.
#include "output/dialogs/frmEngraveProject.h"

#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "output/device/OutputTypeFilter.h"
#include "output/dialogs/frmEngraveProjectWidgets.h"
#include "output/engrave/ToolPrompt.h"
#include "output/engrave/ToolReply.h"
#include "output/plot/GraphicPass.h"
#include "output/plot/MarkingTextPass.h"
#include "output/plot/ProducedReport.h"
#include "plotbinding/OutputState.h"
#include "shell/Messages.h"
#include "shellwidgets/StatusArrow.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace EngraveProject;
using namespace EngraveDialogWidgets;

// Carries a press of OK from the checks through the device to the finished or failed run, and
// gives the run the dialog functions it calls back. The controls are read into state_ first, then
// either a test plot or the full run prepares the device and asks for the tool information before
// anything is engraved. The engraving receives this dialog, through which it can set messages,
// show buttons and start the text, graphic and outline passes. A run that went through closes the
// dialog; otherwise it returns to its option pages.
void frmEngraveProject::PressOk() {
    // On the strip and segment pages OK means back to the options, and no output starts.
    if (sstEngrave_->currentIndex() == StripPageIndex || sstEngrave_->currentIndex() == SegmentsPageIndex) {
        sstEngrave_->setCurrentIndex(OptionsPageIndex);
        return;
    }
    ReadLists();
    if (chkTestPlot_->isChecked()) {
        // The dialog can still receive a press of OK while an output is running, and a second one
        // must not start inside the first.
        if (OutputRunning)
            return;
        // The device and its tool are asked again although ClickTestPlot has done so, since the
        // tool may have been changed between the click and OK.
        if (!PrepareDevice(TestPlotTypeFilter(DeviceState.CurrentDeviceType), false))
            return;
        std::string reply;
        if (ReadToolInfo(reply) < 0) {
            Messages::ShowErrPlotter();
            return;
        }
        if (const std::string refusal = ToolReplyRefusal(reply, ToolReplyUse::TestPlot); !refusal.empty()) {
            Messages::ShowMessage(refusal);
            return;
        }
        EngraveTestPlot(RunOptions(), *this);
        // With the box unchecked, the next OK takes the way of a full run.
        chkTestPlot_->setChecked(false);
        return;
    }
    // Outlines need an immersion depth. This is checked before the device is opened, and the
    // operator is taken to the empty list.
    if (chkEngraveOutlines_->isChecked() && cmbFrameImmersionDepth_->currentText().isEmpty()) {
        sstEngrave_->setCurrentIndex(OutlinePageIndex);
        Messages::ShowMessage("msg138");
        cmbFrameImmersionDepth_->setFocus();
        return;
    }
    if (OutputRunning)
        return;
    // Without a current project the filter gets an empty base plate name, as there is no record to
    // read.
    const std::string basePlate =
        HasCurrentProject() ? CurrentBasePlateRecord().BasePlateName : std::string();
    if (!PrepareDevice(NVPlotCalls::OutputTypeFilter(DeviceState.CurrentDeviceType, basePlate), true))
        return;
    std::string reply;
    if (ReadToolInfo(reply) < 0) {
        Messages::ShowErrPlotter();
        return;
    }
    if (const std::string refusal = ToolReplyRefusal(reply, ToolReplyUse::Run); !refusal.empty()) {
        Messages::ShowMessage(refusal);
        return;
    }
    // The run page's texts wrap in the width the operator saw; the pages switching during the run
    // (the material tab of the outline pass) do not widen the dialog.
    setFixedWidth(width());
    // The loop includes both ends, so all option pages disappear and the operator cannot change
    // them during the run. ShowOptionPages brings them back after a failure.
    for (int page = OptionsPageIndex; page <= SegmentsPageIndex; ++page)
        sstEngrave_->setTabVisible(page, false);
    sstEngrave_->setTabVisible(RunPageIndex, true);
    sstEngrave_->setCurrentIndex(RunPageIndex);
    ShowCurrentTool(-1);
    ShowMaterialPage(false);
    OutputPass::RunReport report;
    const bool engraved = EngraveBasePlate(RunOptions(), tools_, *this, report);
    // setFixedWidth set the minimum and the maximum alike, so both have to be released. This
    // stands before the branch and holds for either outcome.
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    // A stop at a prompt or in a wait ends the run as its last pass left it, and the dialog closes: its
    // box says whether the run was stopped and what went out.
    if (engraved) {
        ProducedReport::ShowEnd(report);
        accept();
        return;
    }
    // The dialog stays open for another try: the option pages return first, since the options page
    // must be visible again before it can be selected.
    ShowOptionPages();
    sstEngrave_->setCurrentIndex(OptionsPageIndex);
    ShowUsedTools();
    // The reasons are tested in this order, so a stopped run is reported as stopped even if its
    // end was not taken either. The last case names what was sent and adds the text about
    // repeating the output.
    if (report.Stopped)
        ShowStatus(ProducedReport::StoppedStatus(report), true);
    else if (report.EndNotTaken)
        ShowStatus(ProducedReport::EndNotTakenStatus(report), true);
    else
        ShowStatus(Messages::TextWith("msgOutputFailed", ProducedReport::ProducedText(report.Sent)) + " " +
                       Messages::TextWith("msgOutputAgain", ""),
                   true);
}

// Combines values that ReadLists put into state_ with boxes read at the moment of the call.
OutputPass::Options frmEngraveProject::PassOptions() const {
    OutputPass::Options options;
    options.AllSegments = state_.AllSegments;
    options.AllTexts = state_.AllTexts;
    options.AnyTool = chkEngravingTool_->isChecked();
    options.LineSeparators = optLine_->isChecked();
    return options;
}

// The hooks keep this dialog and pointers into sent, so both must outlive the pass that uses them.
// Speeds reported by the pass go to SetTextSpeeds with false, as numbers that do not come from the
// dialog.
OutputPass::Hooks frmEngraveProject::PassHooks(PassItems& sent) {
    return {[this](const std::string& text) { ShowStatus(text, true); },
            [this](int32_t engraving, int32_t rotation, int32_t immersion) {
                SetTextSpeeds(false, engraving, rotation, immersion);
            },
            &sent.Taken, &sent.Delivered};
}

OutlineOptions frmEngraveProject::OutlinePassOptions() const {
    OutlineOptions options;
    options.AllSegments = state_.AllSegments;
    options.AllTags = state_.AllTags;
    options.Outlines = chkOutlines_->isChecked();
    options.AllOutlines = chkAllOutlines_->isChecked();
    options.Drillings = chkDrillings_->isChecked();
    options.AllDrillings = chkAllDrillings_->isChecked();
    options.Round = chkRound_->isChecked();
    options.RadiusText = cmbRadius_->currentText().toStdString();
    options.UniformFrames = state_.UniformFrames;
    return options;
}

EngraveRunOptions frmEngraveProject::RunOptions() const {
    EngraveRunOptions options;
    options.OneTool = chkEngravingTool_->isChecked();
    options.EngraveOutlines = chkEngraveOutlines_->isChecked();
    options.OutlinesOnly = chkEngraveOutlinesOnly_->isChecked();
    // One checked box of the four is enough, for example chkAllDrillings_ alone.
    options.OutlineChoice = chkOutlines_->isChecked() || chkAllOutlines_->isChecked() ||
                            chkDrillings_->isChecked() || chkAllDrillings_->isChecked();
    options.GraphicsToEngrave = state_.GraphicsToEngrave;
    options.AllSegments = state_.AllSegments;
    options.AllTags = state_.AllTags;
    options.FrameImmersionDepth = state_.FrameImmersionDepth;
    options.DeviceName = DeviceState.CurrentDeviceName;
    return options;
}

// The text is set first and outside the guarded call, so a failure with the arrow does not lose
// the message.
void frmEngraveProject::ShowStatus(const std::string& text, bool redArrow) {
    statusText_->setText(QString::fromStdString(text));
    Messages::IgnoreErrors([&] { StatusLine::ShowRedArrow(*statusArrow_, redArrow); });
}

void frmEngraveProject::SetMessage(int32_t label, const std::string& text) {
    // at() checks the range: a label of -1 becomes a huge index in the cast and throws instead of
    // writing outside the array.
    lblEngraveMsg_.at(static_cast<std::size_t>(label))->setText(QString::fromStdString(text));
}

void frmEngraveProject::ShowButton(RunButton button, bool visible) {
    // The order has to match the values of RunButton, since the enumerator is used as the index
    // and is not checked against the five entries. FocusButton repeats the same order.
    QPushButton* buttons[] = {cmdRun_, cmdContinue_, cmdDone_, cmdRestart_, cmdStop_};
    buttons[static_cast<int>(button)]->setVisible(visible);
}

void frmEngraveProject::FocusButton(RunButton button) {
    QPushButton* buttons[] = {cmdRun_, cmdContinue_, cmdDone_, cmdRestart_, cmdStop_};
    buttons[static_cast<int>(button)]->setFocus();
}

void frmEngraveProject::EnableOk(bool enabled) {
    cmdOK_->setEnabled(enabled);
}

void frmEngraveProject::SetRunCaption(const std::string& caption) {
    sstEngrave_->setTabText(RunPageIndex, QString::fromStdString(caption));
}

void frmEngraveProject::InstallTool(int32_t tool, bool forOutlines, int32_t outlinePassDepth) {
    // The depth is stored before the installation starts, because that call receives this dialog
    // and can already come back to it.
    outlinePassDepth_ = outlinePassDepth;
    InstallEngravingTool(tool, forOutlines, {state_.EngravingMaterial, outlinePassDepth}, *this);
}

bool frmEngraveProject::EngraveTexts(int32_t toolIndex, OutputCoordinates::DeviceOffset calibration,
                                     PassItems& sent) {
    return MarkingTextPass::Run(OutputPass::Device::Engraver, toolIndex, calibration, PassOptions(),
                                PassHooks(sent));
}

bool frmEngraveProject::EngraveGraphic(OutputCoordinates::DeviceOffset calibration, PassItems& sent) {
    return GraphicPass::Run(OutputPass::Device::Engraver, calibration, PassOptions(), PassHooks(sent));
}

bool frmEngraveProject::EngraveOutlines(OutputCoordinates::DeviceOffset calibration, PassItems& sent) {
    // The namespace is needed: inside the class the plain name finds this member, not the free
    // function that does the work.
    return EngraveProject::EngraveOutlines(calibration, OutlinePassOptions(), PassHooks(sent));
}
