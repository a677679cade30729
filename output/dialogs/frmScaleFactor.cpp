/*
 * Runs the calibration of one label as a modal measuring dialog. LoadMeasuring highlights the
 * current label and opens a session on its work area; step, jog and go-to clicks then act on that
 * session, and its values are shown in the coordinate boxes. Apply and Reset fetch the label again
 * from the current segment record and hand the session's state to CalibrationGeometry. A printer
 * sheet takes the same path with an empty device offset and without the pen and go-to controls.
 * EndMeasuring takes back what loading set on the device and in the view.
 */
#include "output/dialogs/frmScaleFactor.h"

#include "forms/NamedControl.h"
#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "output/device/PenJog.h"
#include "output/device/SpecialFeaturesRules.h"
#include "platform/pump/Pump.h"
#include "plotbinding/NVPlotLibrary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "view/Highlighting.h"

#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace CalibrationDialog;

namespace {

// The export wants a pointer; the by-value parameter gives a plain number such as 1 or 0 an
// address that stays valid during the call.
void CallWithOne(const NVPlotLibrary::Export<int32_t(const int32_t*)>& call, int32_t value) {
    call(&value);
}

} // namespace

frmScaleFactor::frmScaleFactor(bool isPrinterSheet, QWidget* parent)
    : PenMeasureDialog("frmScaleFactor", parent), isPrinterSheet_(isPrinterSheet) {
    auto* cmdApply = Forms::Keyed<QPushButton>(this, "cmdApply", "cmdApply");
    auto* cmdReset = Forms::Keyed<QPushButton>(this, "cmdReset", "cmdReset");
    auto* cmdCancel = Forms::Keyed<QPushButton>(this, "cmdCancel", "cmdCancel");
    connect(cmdApply, &QPushButton::clicked, this, &frmScaleFactor::Apply);
    connect(cmdReset, &QPushButton::clicked, this, &frmScaleFactor::Reset);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Pump::DoEvents(Pump::Purpose::Redraw);
        reject();
    });
    LayOut({cmdApply, cmdReset, cmdCancel});
}

// EndOnce is called from this destructor because a virtual call made later, from the base
// destructor, would no longer reach this class's EndMeasuring.
frmScaleFactor::~frmScaleFactor() {
    EndOnce();
}

// No session exists before LoadMeasuring has made one, so a step chosen earlier is dropped. The
// step indexes kSteps without a range check.
void frmScaleFactor::StepChosen(int step) {
    if (session_)
        session_->stepSize = SpecialFeatures::kSteps[static_cast<std::size_t>(step)];
}

void frmScaleFactor::PenClicked(bool down) {
    PenJog::Pen(down);
}

void frmScaleFactor::LoadMeasuring() {
    Highlighting::ShowLabelHighlight(CurrentLabel);
    ModelNeighbours::Current().RefreshView();
    Pump::DoEvents(Pump::Purpose::Redraw);

    const SegmentRecord& segment = CurrentSegmentRecord();
    const LabelRecord& label = segment.Labels.at(static_cast<std::size_t>(CurrentLabel));
    const WorkArea area =
        GetWorkArea(isPrinterSheet_, DeviceState.CurrentDeviceType, segment, CurrentPlotter);
    // A printer sheet is measured from a zero offset, a device from its current one.
    session_ = std::make_unique<Session>(isPrinterSheet_, area,
                                         isPrinterSheet_ ? OutputCoordinates::DeviceOffset{}
                                                         : OutputCoordinates::CurrentDeviceOffset());
    const int32_t tags = static_cast<int32_t>(label.TagPositions.size());
    session_->InitializeControls(tags);
    // Checked after the session is made, since StepChosen ignores a step while there is none.
    steps_[1]->setChecked(true);
    for (QPushButton* button : gotoButtons_)
        button->setVisible(!isPrinterSheet_);
    fraPen_->setVisible(!isPrinterSheet_);
    // The third go-to button needs at least two tags; on a label with one it stays disabled.
    gotoButtons_[2]->setEnabled(tags > 1);
    EnablePen(CurrentPlotter.Kind < 2);
    layout()->activate();

    const TagPosition& tag = label.TagPositions.at(static_cast<std::size_t>(CurrentTag));
    // A failed start does not stop the loading here: the controls are filled and the device is
    // prepared first, and the result is acted on at the end.
    const bool found = CalibrationGeometry::InitializeLabelCoordinates(session_->state, segment, label, tag,
                                                                       area.PlateTop, isPrinterSheet_);
    ShowCoordinates();
    ShowJogButtons();
    int32_t option = 0;
    NVPlotLibrary::PreparePenOption(&option);
    // Output mode 1 lasts for the whole measurement; EndMeasuring sets it back to 0.
    CallWithOne(NVPlotLibrary::Ausgabemodus, 1);
    // The rejection waits for the next turn of the event loop, so this method finishes before the
    // dialog closes.
    if (!found)
        QTimer::singleShot(0, this, &QDialog::reject);
}

// The boxes count points from 0 and the session from 1: boxes_[2][0] shows point 3 with the flag
// true, boxes_[2][1] the same point with false.
void frmScaleFactor::ShowCoordinates() {
    for (int point = 0; point < 3; ++point)
        for (int axis = 0; axis < 2; ++axis)
            boxes_[point][axis]->setText(QString::fromStdString(session_->Shown(point + 1, axis == 0)));
}

// The first two points have one switch each for all four directions. The last point is split by
// axis: directions 0 and 1 follow LastX, 2 and 3 follow LastY.
void frmScaleFactor::ShowJogButtons() {
    const JogButtons& jog = session_->jog;
    for (int direction = 0; direction < 4; ++direction) {
        jogButtons_[0][direction]->setEnabled(jog.First);
        jogButtons_[1][direction]->setEnabled(jog.Second);
        jogButtons_[2][direction]->setEnabled(direction < 2 ? jog.LastX : jog.LastY);
    }
}

void frmScaleFactor::JogClicked(int16_t code) {
    if (session_->Jog(code))
        ShowCoordinates();
}

void frmScaleFactor::GoToClicked(int corner) {
    // The session counts the reference points from 1.
    session_->GoTo(corner + 1);
    ShowCoordinates();
    ShowJogButtons();
}

// Only a stored result closes the dialog. Coordinates that fail the check, or the choice Nothing,
// return with the session unchanged by this method's storing calls, so the operator can go on
// measuring.
void frmScaleFactor::Apply() {
    const SegmentRecord& segment = CurrentSegmentRecord();
    const LabelRecord& label = segment.Labels.at(static_cast<std::size_t>(CurrentLabel));
    if (!CalibrationGeometry::CheckCoordinates(session_->state, segment))
        return;
    switch (ChooseStorage()) {
    case ApplyChoice::Nothing:
        return;
    case ApplyChoice::Definition:
        CalibrationGeometry::UpdateDatabase(session_->state, segment, label);
        break;
    case ApplyChoice::Calibration:
        CalibrationGeometry::SetStartShift(session_->state, segment, label);
        CalibrationGeometry::SetScaleFactors(session_->state, label);
        break;
    }
    accept();
}

// Works on the session's state and keeps the dialog open; the boxes have to be redrawn because
// they hold copies of the values as text.
void frmScaleFactor::Reset() {
    const SegmentRecord& segment = CurrentSegmentRecord();
    CalibrationGeometry::Reset(session_->state, segment,
                               segment.Labels.at(static_cast<std::size_t>(CurrentLabel)));
    ShowCoordinates();
}

// The counterpart of LoadMeasuring: the output mode goes back to 0 before the plot job is ended,
// then the highlight is removed and the view redrawn without it.
void frmScaleFactor::EndMeasuring() {
    CallWithOne(NVPlotLibrary::Ausgabemodus, 0);
    NVPlotLibrary::Plot_Job_beenden();
    Highlighting::ShowLabelHighlightOff();
    ModelNeighbours::Current().RefreshView();
    Pump::DoEvents(Pump::Purpose::Redraw);
}

// The dialog lives on the stack, so its destructor, and with it EndOnce, runs before this function
// returns.
void ShowScaleFactor(bool isPrinterSheet, QWidget* owner) {
    frmScaleFactor dialog(isPrinterSheet, owner);
    dialog.exec();
}
