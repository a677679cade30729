/*
 * Connects the pen-measuring controls to a TagMeasure::Session: a jog or corner click goes to the
 * session first, then ShowState copies the session's values and enabled flags back into the
 * controls. LoadMeasuring creates the session and switches the plotter to direct output;
 * EndMeasuring switches it back and ends the job. values_ keeps a copy of the session's values,
 * from which MeasureWithPen draws its answer once the modal dialog has closed.
 */
#include "designers/element/frmTagMeasure.h"

#include "data/DataState.h"
#include "forms/NamedControl.h"
#include "forms/WindowKeys.h"
#include "platform/error/AppError.h"
#include "plotbinding/NVPlotLibrary.h"
#include "shell/Messages.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

frmTagMeasure::frmTagMeasure(ElementDesigner::ElementDesignerForm& designer, QWidget* parent)
    : PenMeasureDialog("frmTagMeasure", parent), designer_(designer) {
    cmdApply_ = Forms::Keyed<QPushButton>(this, "cmdApply", "cmdApply");
    auto* cmdCancel = Forms::Keyed<QPushButton>(this, "cmdCancel", "cmdCancel");
    connect(cmdApply_, &QPushButton::clicked, this, [this] {
        session_->Apply();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    LayOut({cmdApply_, cmdCancel});
    WindowKeys::DeclareDefault(*this, cmdApply_);
}

// By the time the base destructor runs, session_ is gone and virtual calls no longer reach this
// class, so the ending has to be requested here.
frmTagMeasure::~frmTagMeasure() {
    EndOnce();
}

void frmTagMeasure::JogClicked(int16_t code) {
    session_->Jog(code);
    ShowState();
}

void frmTagMeasure::GoToClicked(int corner) {
    session_->GoTo(corner);
    ShowState();
}

// session_ is null until LoadMeasuring has succeeded. A step chosen before that is dropped, and
// LoadMeasuring checks the button of the session's own step.
void frmTagMeasure::StepChosen(int step) {
    if (session_)
        session_->SelectStep(step);
}

void frmTagMeasure::PenClicked(bool down) {
    session_->Pen(down);
}

void frmTagMeasure::LoadMeasuring() {
    TagMeasure::Environment environment{designer_, CurrentPlotter, CurrentDesignRect, DesignerKind};
    try {
        // Fills the origin into the environment the session is built from, so it has to come
        // first. An AppError from either line leaves session_ null and skips the plotter calls
        // below.
        TagMeasure::DesignOrigin(environment.originX, environment.originY);
        session_ = std::make_unique<TagMeasure::Session>(environment);
    } catch (const AppError&) {
        // The designer's boxes are checked before the dialog is shown; should one hold no number
        // all the same, the measuring ends before the device is touched.
        NothingToEnd();
        Messages::ShowMessage("msg036");
        // The zero timer posts the reject to the event loop, so LoadMeasuring returns before the
        // dialog closes.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    values_ = session_->values();
    steps_[session_->controls().step]->setChecked(true);
    ShowState();
    int32_t option = 0;
    NVPlotLibrary::PreparePenOption(&option);
    const int32_t directOutput = 1;
    NVPlotLibrary::Ausgabemodus(&directOutput);
}

void frmTagMeasure::ShowState() {
    const TagMeasure::Controls& controls = session_->controls();
    values_ = session_->values();
    for (int corner = 0; corner < 3; ++corner) {
        // Column 0 asks Shown with true and column 1 with false: corner 2 is filled from Shown(2,
        // true) and Shown(2, false).
        for (int axis = 0; axis < 2; ++axis)
            boxes_[corner][axis]->setText(QString::fromStdString(session_->Shown(corner, axis == 0)));
        for (int direction = 0; direction < 4; ++direction)
            jogButtons_[corner][direction]->setEnabled(controls.jog[corner][direction]);
        gotoButtons_[corner]->setEnabled(controls.goTo[corner]);
    }
    cmdApply_->setEnabled(controls.apply);
    fraPen_->setEnabled(controls.pen);
    cmdPenUp_->setEnabled(controls.pen);
    cmdPenDown_->setEnabled(controls.pen);
}

// Expects a session. The values are copied once more, so the properties answer from the final
// state.
void frmTagMeasure::EndMeasuring() {
    values_ = session_->values();
    const int32_t collected = 0;
    NVPlotLibrary::Ausgabemodus(&collected);
    NVPlotLibrary::Plot_Job_beenden();
}

MeasureCommands::Measurement MeasureWithPen(ElementDesigner::ElementDesignerForm& designer, QWidget* owner) {
    frmTagMeasure dialog(designer, owner);
    dialog.exec();
    // A cancelled dialog answers with a default Measurement before a Reset function looks at the
    // designer.
    if (dialog.CancelMeasure())
        return {};
    // Each page's answers read that page's boxes only.
    if (designer.CurrentPage() == ElementDesigner::TagGroupPage)
        return {false, dialog.ResetLayout(), false, false};
    return {false, false, dialog.ResetLayouts(), dialog.ResetSections()};
}
