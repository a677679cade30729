#include "output/dialogs/frmScaleFactor.h"

#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "output/NVPlotLibrary.h"
#include "output/device/SpecialFeaturesRules.h"
#include "output/dialogs/MeasureCorners.h"
#include "platform/pump/Pump.h"
#include "shell/Colors.h"
#include "shell/ErrorBoundary.h"
#include "shell/FontsForms.h"
#include "shell/KeyedWidget.h"
#include "shell/LanguageWindow.h"
#include "shell/Messages.h"
#include "view/Highlighting.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace CalibrationDialog;

namespace {

void CallWithOne(const NVPlotLibrary::Export<int32_t(const int32_t*)>& call, int32_t value) {
    call(&value);
}

} // namespace

frmScaleFactor::frmScaleFactor(bool isPrinterSheet, QWidget* parent)
    : QDialog(parent), isPrinterSheet_(isPrinterSheet) {
    setObjectName("frmScaleFactor");
    setWindowTitle("frmScaleFactor");
    setModal(true);
    auto* fraFirst = Language::Keyed<QGroupBox>(this, "fraFirst", "fraFirst");
    auto* fraLast = Language::Keyed<QGroupBox>(this, "fraLast", "fraLast");
    auto* first = new QGridLayout(fraFirst);
    auto* last = new QGridLayout(fraLast);
    for (QGridLayout* grid : {first, last}) {
        QWidget* frame = grid == first ? fraFirst : fraLast;
        grid->addWidget(Language::Keyed<QLabel>(frame, grid == first ? "lblX" : "lblX2", "lblX"), 0, 1);
        grid->addWidget(Language::Keyed<QLabel>(frame, grid == first ? "lblY" : "lblY2", "lblY"), 0, 2);
    }
    for (int point = 0; point < 3; ++point) {
        const MeasureCorner& controls = MeasureCorners[point];
        QWidget* frame = point < 2 ? fraFirst : fraLast;
        QGridLayout* grid = point < 2 ? first : last;
        const int row = point < 2 ? point + 1 : 1;
        grid->addWidget(Language::Keyed<QLabel>(frame, controls.label, controls.label), row, 0);
        for (int axis = 0; axis < 2; ++axis) {
            auto* box = new QLineEdit(frame);
            box->setObjectName(axis == 0 ? controls.x : controls.y);
            box->setReadOnly(true);
            box->setFixedWidth(80);
            box->setAlignment(Qt::AlignRight);
            boxes_[point][axis] = box;
            grid->addWidget(box, row, axis + 1);
        }
        const char* millimetreNames[] = {"lblMillimeter", "lblMillimeter2", "lblMillimeter3"};
        grid->addWidget(Language::Keyed<QLabel>(frame, millimetreNames[point], "lblMillimeter"), row, 3);
        for (int direction = 0; direction < 4; ++direction) {
            QPushButton* button = JogArrow(frame, controls.jog[direction], direction);
            jogButtons_[point][direction] = button;
            grid->addWidget(button, row, 4 + direction);
            const int16_t selector = controls.codes[direction];
            connect(button, &QPushButton::clicked, this, [this, selector] { Jog(selector); });
        }
        gotoButtons_[point] = Language::Keyed<QPushButton>(frame, controls.go, "cmdGoto");
        grid->addWidget(gotoButtons_[point], row, 8);
        connect(gotoButtons_[point], &QPushButton::clicked, this, [this, point] { GoTo(point + 1); });
    }

    auto* fraStep = Language::Keyed<QGroupBox>(this, "fraStep", "fraStep");
    auto* stepLayout = new QHBoxLayout(fraStep);
    const char* stepNames[] = {"optStep1", "optStep2", "optStep3", "optStep4"};
    for (int i = 0; i < 4; ++i) {
        steps_[i] = Language::Keyed<QRadioButton>(fraStep, stepNames[i], stepNames[i]);
        stepLayout->addWidget(steps_[i]);
        connect(steps_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && session_)
                session_->stepSize = SpecialFeatures::kSteps[static_cast<std::size_t>(i)];
        });
    }
    fraPen_ = Language::Keyed<QGroupBox>(this, "fraPen", "fraPen");
    // The pen buttons say what they do beside their arrows.
    cmdPenUp_ = Language::Keyed<QPushButton>(fraPen_, "cmdPenUp", "cmdPenUp");
    cmdPenDown_ = Language::Keyed<QPushButton>(fraPen_, "cmdPenDown", "cmdPenDown");
    auto* pen = new QHBoxLayout(fraPen_);
    pen->addWidget(cmdPenUp_);
    pen->addWidget(cmdPenDown_);
    const auto penCall = [](const NVPlotLibrary::Export<int32_t()>& call) {
        LastPlotterResult = NVPlotLibrary::Result16(call());
        if (LastPlotterResult < 0)
            Messages::ShowErrPlotter();
    };
    connect(cmdPenUp_, &QPushButton::clicked, this, [penCall] { penCall(NVPlotLibrary::PenUp); });
    connect(cmdPenDown_, &QPushButton::clicked, this, [penCall] { penCall(NVPlotLibrary::PenDown); });

    auto* cmdApply = Language::Keyed<QPushButton>(this, "cmdApply", "cmdApply");
    auto* cmdReset = Language::Keyed<QPushButton>(this, "cmdReset", "cmdReset");
    auto* cmdCancel = Language::Keyed<QPushButton>(this, "cmdCancel", "cmdCancel");
    connect(cmdApply, &QPushButton::clicked, this, &frmScaleFactor::Apply);
    connect(cmdReset, &QPushButton::clicked, this, &frmScaleFactor::Reset);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        Pump::DoEvents();
        reject();
    });

    auto* options = new QHBoxLayout;
    options->addWidget(fraStep);
    options->addWidget(fraPen_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdApply);
    buttons->addWidget(cmdReset);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraFirst);
    layout->addWidget(fraLast);
    layout->addLayout(options);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

frmScaleFactor::~frmScaleFactor() {
    Unload();
}

void frmScaleFactor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        Load();
    }
}

void frmScaleFactor::Load() {
    Messages::IgnoreErrors([this] {
        Language::SetCaptions(*this);
        Fonts::InitFormFonts(*this);
        Colors::ApplyBackColors(this);
    });
    for (std::size_t i = 0; i < std::size(steps_); ++i)
        steps_[i]->setText(
            QString::fromStdString(SpecialFeatures::StepCaption(steps_[i]->text().toStdString(), i)));
    Highlighting::ShowLabelHighlight(CurrentLabel);
    ModelNeighbours::Current().RefreshView();
    Pump::DoEvents();

    const SegmentRecord& segment = CurrentSegmentRecord();
    const LabelRecord& label = segment.Labels.at(static_cast<std::size_t>(CurrentLabel));
    const WorkArea area =
        GetWorkArea(isPrinterSheet_, DeviceState.CurrentDeviceType, segment, CurrentPlotter);
    session_ = std::make_unique<Session>(isPrinterSheet_, area,
                                         isPrinterSheet_ ? OutputCoordinates::DeviceOffset{}
                                                         : OutputCoordinates::CurrentDeviceOffset());
    const int32_t tags = static_cast<int32_t>(label.TagPositions.size());
    session_->InitializeControls(tags);
    steps_[1]->setChecked(true);
    for (QPushButton* button : gotoButtons_)
        button->setVisible(!isPrinterSheet_);
    fraPen_->setVisible(!isPrinterSheet_);
    gotoButtons_[2]->setEnabled(tags > 1);
    const bool pen = CurrentPlotter.Kind < 2;
    fraPen_->setEnabled(pen);
    cmdPenUp_->setEnabled(pen);
    cmdPenDown_->setEnabled(pen);
    layout()->activate();

    const TagPosition& tag = label.TagPositions.at(static_cast<std::size_t>(CurrentTag));
    const bool found = CalibrationGeometry::InitializeLabelCoordinates(session_->state, segment, label, tag,
                                                                       area.PlateTop, isPrinterSheet_);
    ShowCoordinates();
    ShowJogButtons();
    int32_t option = 0;
    NVPlotLibrary::PreparePenOption(&option);
    CallWithOne(NVPlotLibrary::Ausgabemodus, 1);
    if (!found)
        QTimer::singleShot(0, this, &QDialog::reject);
}

void frmScaleFactor::ShowCoordinates() {
    for (int point = 0; point < 3; ++point)
        for (int axis = 0; axis < 2; ++axis)
            boxes_[point][axis]->setText(QString::fromStdString(session_->Shown(point + 1, axis == 0)));
}

void frmScaleFactor::ShowJogButtons() {
    const JogButtons& jog = session_->jog;
    for (int direction = 0; direction < 4; ++direction) {
        jogButtons_[0][direction]->setEnabled(jog.First);
        jogButtons_[1][direction]->setEnabled(jog.Second);
        jogButtons_[2][direction]->setEnabled(direction < 2 ? jog.LastX : jog.LastY);
    }
}

void frmScaleFactor::Jog(int16_t selector) {
    if (session_->Jog(selector))
        ShowCoordinates();
}

void frmScaleFactor::GoTo(int32_t point) {
    session_->GoTo(point);
    ShowCoordinates();
    ShowJogButtons();
}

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

void frmScaleFactor::Reset() {
    const SegmentRecord& segment = CurrentSegmentRecord();
    CalibrationGeometry::Reset(session_->state, segment,
                               segment.Labels.at(static_cast<std::size_t>(CurrentLabel)));
    ShowCoordinates();
}

void frmScaleFactor::done(int result) {
    Unload();
    QDialog::done(result);
}

void frmScaleFactor::Unload() {
    if (!loaded_ || unloaded_)
        return;
    unloaded_ = true;
    CallWithOne(NVPlotLibrary::Ausgabemodus, 0);
    NVPlotLibrary::Plot_Job_beenden();
    Highlighting::ShowLabelHighlightOff();
    ModelNeighbours::Current().RefreshView();
    Pump::DoEvents();
}

void ShowScaleFactor(bool isPrinterSheet, QWidget* owner) {
    frmScaleFactor dialog(isPrinterSheet, owner);
    dialog.exec();
}
