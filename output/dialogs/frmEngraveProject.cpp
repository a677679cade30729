// The engrave dialog's load and its option boxes: the rules' state into the controls and back.
#include "output/dialogs/frmEngraveProject.h"

#include "data/DataState.h"
#include "forms/DisplayLine.h"
#include "forms/WindowLook.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "output/dialogs/frmEngraveProjectWidgets.h"
#include "output/engrave/EngraveListNumbers.h"
#include "shell/Messages.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace EngraveProject;
using namespace EngraveDialogWidgets;

// BuildPages has to come first: ConnectOptions uses the control pointers, which are null until the
// pages are built. The controls get their contents in Load.
frmEngraveProject::frmEngraveProject(QWidget* parent) : QDialog(parent) {
    setObjectName("frmEngraveProject");
    setWindowTitle("frmEngraveProject");
    setModal(true);
    BuildPages();
    ConnectOptions();
}

// Most handlers follow one pattern: the click goes to a rule function, which may change other
// options in state_ and call back through *this, and ShowState then copies the result into the
// boxes. As ShowState holds their signals, that copy does not set off further clicks.
void frmEngraveProject::ConnectOptions() {
    connect(chkEngraveHighlightedSegments_, &QCheckBox::toggled, this, [this](bool checked) {
        ClickHighlight(state_, HighlightSegments, checked, *this);
        ShowState();
    });
    connect(chkEngraveHighlightedTags_, &QCheckBox::toggled, this, [this](bool checked) {
        // These four captions depend on whether tags are highlighted. A box whose lookup gives no
        // text keeps the caption it has.
        for (QCheckBox* box : {chkOutlines_, chkAllOutlines_, chkDrillings_, chkAllDrillings_}) {
            const std::string text =
                CaptionText(HighlightCaptionKey(box->objectName().toStdString(), checked));
            if (!text.empty())
                box->setText(QString::fromStdString(text));
        }
        ClickHighlight(state_, HighlightTags, checked, *this);
        ShowState();
    });
    connect(chkEngraveHighlightedTexts_, &QCheckBox::toggled, this, [this](bool checked) {
        ClickHighlight(state_, HighlightTexts, checked, *this);
        ShowState();
    });
    connect(chkEngraveOutlines_, &QCheckBox::toggled, this, [this](bool checked) {
        state_.EngraveOutlines.Checked = checked;
        sstEngrave_->setTabEnabled(OutlinePageIndex, checked);
        // Before the dialog is shown, a tick enables the tab but does not turn to its page.
        if (isVisible())
            sstEngrave_->setCurrentIndex(checked ? OutlinePageIndex : OptionsPageIndex);
        ShowUsedTools();
        DrawOutputPreview();
    });
    connect(chkEngraveOutlinesOnly_, &QCheckBox::toggled, this, [this](bool checked) {
        ClickEngraveOutlinesOnly(state_, checked, *this);
        ShowState();
    });
    const std::pair<QCheckBox*, OutlineBox> pairs[] = {{chkOutlines_, OutlineBox::Outlines},
                                                       {chkAllOutlines_, OutlineBox::AllOutlines},
                                                       {chkDrillings_, OutlineBox::Drillings},
                                                       {chkAllDrillings_, OutlineBox::AllDrillings}};
    for (const auto& [box, which] : pairs) {
        // The enumerator is copied into the handler, which outlives this loop and its table.
        connect(box, &QCheckBox::toggled, this, [this, which = which](bool checked) {
            ClickOutlineBox(state_, which, checked, *this);
            ShowState();
        });
    }
    // toggled also fires when a radio button is switched off, so this one connection hears of both
    // states: choosing another button of the group arrives as false.
    connect(optAll_, &QRadioButton::toggled, this, [this](bool all) {
        ClickSeparatorsShown(state_, all, *this);
        ShowState();
    });
    connect(chkMarked_, &QCheckBox::toggled, this, [this](bool checked) {
        state_.Marked.Checked = checked;
        DrawOutputPreview();
    });
    connect(optLine_, &QRadioButton::toggled, this, [this](bool line) {
        state_.OptLine = line;
        DrawOutputPreview();
    });
    for (int i = 0; i < 3; ++i)
        connect(textSpeedBoxes_[i], &QCheckBox::toggled, this,
                [this, i](bool on) { SwitchTextSpeed(i, on); });
    connect(chkEngravingTool_, &QCheckBox::toggled, this, [this](bool checked) {
        state_.EngravingTool.Checked = checked;
        if (!checked)
            RefreshUsedTools();
        ShowUsedTools();
    });
    connect(chkRound_, &QCheckBox::toggled, this, &frmEngraveProject::ClickRound);
    // activated fires on the operator's choice and not when ClickRound refills the list, so the
    // preview is not redrawn for each change made in code.
    connect(cmbRadius_, &QComboBox::activated, this, [this] {
        if (state_.DialogReady)
            DrawOutputPreview();
    });
    connect(cmbFrameImmersionDepth_, &QComboBox::activated, this, [this] {
        Messages::IgnoreErrors([this] {
            // The text is stored before it is parsed. If parsing throws, FrameImmersionDepth keeps
            // its previous value while FrameDepthText already holds the new text.
            state_.FrameDepthText = cmbFrameImmersionDepth_->currentText().toStdString();
            state_.FrameImmersionDepth = ParseScaled(state_.FrameDepthText, 10);
        });
    });
    connect(chkTestPlot_, &QCheckBox::toggled, this, &frmEngraveProject::ClickTestPlot);
    // currentChanged also fires for page turns made in code, so the material view follows those
    // from ShowState too.
    connect(sstEngrave_, &QTabWidget::currentChanged, this,
            [this](int page) { ShowMaterialPage(page == OutlinePageIndex); });
}

// The order matters: LoadDialogState fills state_, which InitControls and the page choice read;
// the tools and the material are determined before ShowState, ShowUsedTools and the preview
// display them; the device steps come last, when the controls are complete.
void frmEngraveProject::Load() {
    Forms::LoadWindowLook(*this);
    // Added after the window look is loaded, so the device name extends the translated caption
    // instead of being replaced by it.
    setWindowTitle(windowTitle() + " " + QString::fromStdString(DeviceState.CurrentDeviceName));
    OutputRunning = false;
    Messages::IgnoreErrors([this] { LoadDialogState(state_); });
    if (!state_.OutlinePageShown) {
        fraEngraveOutlines_->setVisible(false);
        sstEngrave_->setTabVisible(OutlinePageIndex, false);
    }
    InitControls();
    InitGraphicSpeeds();
    RefreshUsedTools();
    Messages::IgnoreErrors([this] { DetermineEngravingMaterial(state_); });
    ShowState();
    ShowUsedTools();
    DrawOutputPreview();
    DeviceStepsAtLoad();
}

void frmEngraveProject::InitControls() {
    // Without a project there is no base plate to ask, so the segment count is 0.
    const std::size_t segments = HasCurrentProject() ? CurrentBasePlateRecord().Segments.size() : 0;
    InitControlBoxes(state_, SelectedTagCount, SelectedSegmentCount, segments);
    sstToolsAndMaterials_->setTabVisible(MaterialPageIndex, false);
    sstToolsAndMaterials_->setCurrentIndex(ToolsPageIndex);
    // The graphic speed lists are not among these; Load turns to them next through
    // InitGraphicSpeeds.
    for (QComboBox* list :
         {textSpeedLists_[0], textSpeedLists_[1], textSpeedLists_[2], outlineSpeedLists_[0],
          outlineSpeedLists_[1], outlineSpeedLists_[2], cmbRadius_, cmbFrameImmersionDepth_})
        Empty(list);
    for (QLabel* unit : textSpeedUnits_)
        unit->setEnabled(false);
    // Outlines or drillings alone are enough to need the outline speeds. With neither, the lists
    // stay as Empty left them.
    if (state_.OutlinesAvailable || state_.DrillingsAvailable) {
        Messages::IgnoreErrors([this] { FillSpeedLists(outlineSpeedLists_); });
        for (QComboBox* list : outlineSpeedLists_)
            list->setEnabled(true);
    }
    const std::vector<std::string> lines = SegmentLines();
    // With three lines, the first three boxes show them and the others are cleared and hidden.
    // Lines beyond the number of boxes are not shown.
    for (std::size_t i = 0; i < txtElements_.size(); ++i) {
        DisplayLine::Show(*txtElements_[i], i < lines.size() ? QString::fromStdString(lines[i]) : QString());
        txtElements_[i]->setVisible(i < lines.size());
    }
    for (QLabel* label : lblEngraveMsg_)
        label->setVisible(true);
    cmdDone_->setVisible(false);
    cmdStop_->setVisible(false);
    ShowOptionPages();
    // The tab is visible but not selectable until outline engraving is ticked; ShowState sets it
    // again from state_.
    sstEngrave_->setTabEnabled(OutlinePageIndex, false);
    const std::vector<std::string> captions = ToolCaptions();
    for (std::size_t i = 0; i < lblTool_.size(); ++i)
        lblTool_[i]->setText(i < captions.size() ? QString::fromStdString(captions[i]) : QString());
    {
        // An empty combo box selects the first entry added to it. The signals are held during
        // that, and index -1 then leaves the list without a chosen depth.
        const QSignalBlocker hold(cmbFrameImmersionDepth_);
        for (const std::string& entry : FrameDepthEntries())
            cmbFrameImmersionDepth_->addItem(QString::fromStdString(entry));
        cmbFrameImmersionDepth_->setCurrentIndex(-1);
        cmbFrameImmersionDepth_->setEnabled(true);
    }
}

// Sets each of the five pages outright and does not toggle them, so it gives the same result
// whichever pages were visible before.
void frmEngraveProject::ShowOptionPages() {
    sstEngrave_->setTabVisible(RunPageIndex, false);
    sstEngrave_->setTabVisible(SegmentsPageIndex, true);
    sstEngrave_->setTabVisible(StripPageIndex, state_.BasePlateHasStrips);
    // From the load's state: the frame of the option page may be hidden with its page during a run.
    sstEngrave_->setTabVisible(OutlinePageIndex, state_.OutlinePageShown);
    sstEngrave_->setTabVisible(OptionsPageIndex, true);
}

void frmEngraveProject::ShowState() {
    Show(chkEngraveHighlightedSegments_, state_.HighlightedSegments);
    Show(chkEngraveHighlightedTags_, state_.HighlightedTags);
    Show(chkEngraveHighlightedTexts_, state_.HighlightedTexts);
    Show(chkEngraveOutlines_, state_.EngraveOutlines);
    Show(chkEngraveOutlinesOnly_, state_.EngraveOutlinesOnly);
    Show(chkOutlines_, state_.Outlines);
    Show(chkAllOutlines_, state_.AllOutlines);
    Show(chkDrillings_, state_.Drillings);
    Show(chkAllDrillings_, state_.AllDrillings);
    Show(chkMarked_, state_.Marked);
    // Ticking the box in code would run ClickRound through its signal. The signal is held and
    // ClickRound called by hand, and just when box and state differ; otherwise each ShowState
    // would refill the radius list, lose the chosen radius and draw the preview again.
    const QSignalBlocker hold(chkRound_);
    chkRound_->setEnabled(state_.Round.Enabled);
    if (chkRound_->isChecked() != state_.Round.Checked) {
        chkRound_->setChecked(state_.Round.Checked);
        ClickRound(state_.Round.Checked);
    }
    // The outline box unticked by another option while its page is shown: page 0 is shown, as the
    // box's own untick shows it, before the tab control moves on to the next enabled page.
    if (!state_.EngraveOutlines.Checked && sstEngrave_->currentIndex() == OutlinePageIndex)
        sstEngrave_->setCurrentIndex(OptionsPageIndex);
    sstEngrave_->setTabEnabled(OutlinePageIndex, state_.EngraveOutlines.Checked);
}

// Needed before the state is used for output: the radius handler above merely redraws, so the
// chosen radius text enters state_ here, and entries selected in code fire no activated signal.
void frmEngraveProject::ReadLists() {
    state_.RadiusText = cmbRadius_->currentText().toStdString();
    state_.FrameDepthText = cmbFrameImmersionDepth_->currentText().toStdString();
    state_.TestPlot.Checked = chkTestPlot_->isChecked();
    state_.EngravingTool.Checked = chkEngravingTool_->isChecked();
    state_.OptLine = optLine_->isChecked();
    state_.OptAll = optAll_->isChecked();
}

// Runs for the operator's click and for a change ShowState finds. DialogReady is off while the
// list is rebuilt, which keeps the radius handler from drawing a half-filled state.
void frmEngraveProject::ClickRound(bool checked) {
    state_.DialogReady = false;
    state_.Round.Checked = checked;
    if (checked) {
        // Frames that differ bring up a message, but the tick stands and the list is still filled.
        if (!state_.UniformFrames)
            Messages::ShowMessage("msg116");
        Messages::IgnoreErrors([this] {
            const QSignalBlocker hold(cmbRadius_);
            cmbRadius_->clear();
            for (const std::string& entry : RadiusEntries(RadiusRange, state_.CommonRadius))
                cmbRadius_->addItem(QString::fromStdString(entry));
            // Preselects the radius the frames share; a CommonRadius of 0 passes an empty text
            // instead.
            Choose(cmbRadius_,
                   state_.CommonRadius > 0 ? FormatScaled(state_.CommonRadius, 1000) : std::string());
        });
        cmbRadius_->setEnabled(true);
    } else {
        Empty(cmbRadius_);
    }
    // The labels have no members of their own, so they are found by object name; a name not found
    // is skipped.
    for (const char* name : {"lblRadius", "lblMillimeter2"}) {
        if (auto* label = findChild<QLabel*>(name))
            label->setEnabled(checked);
    }
    // Set outside IgnoreErrors, so a failure while filling the list does not leave the dialog
    // marked as not ready, and before the preview is drawn.
    state_.DialogReady = true;
    DrawOutputPreview();
}

// During a run this just leaves a request behind; the dialog stays open, and the operator has to
// cancel again once OutputRunning is false.
void frmEngraveProject::reject() {
    if (OutputRunning) {
        OutputStopRequested = true;
        return;
    }
    QDialog::reject();
}

// Makes the same check as reject, but must also ignore the event, since an accepted close would
// hide the window while output is still running.
void frmEngraveProject::closeEvent(QCloseEvent* event) {
    if (OutputRunning) {
        OutputStopRequested = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
