#include "designers/element/frmTagMeasure.h"

#include "output/NVPlotLibrary.h"
#include "output/device/SpecialFeaturesRules.h"
#include "output/dialogs/MeasureCorners.h"
#include "shell/Colors.h"
#include "shell/ErrorBoundary.h"
#include "shell/FontsForms.h"
#include "shell/KeyedWidget.h"
#include "shell/LanguageWindow.h"
#include "shell/Messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

frmTagMeasure::frmTagMeasure(ElementDesigner::ElementDesignerForm& designer, QWidget* parent)
    : QDialog(parent), designer_(designer) {
    setObjectName("frmTagMeasure");
    setWindowTitle("frmTagMeasure");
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
    for (int corner = 0; corner < 3; ++corner) {
        const MeasureCorner& row = MeasureCorners[corner];
        QWidget* frame = corner < 2 ? fraFirst : fraLast;
        QGridLayout* grid = corner < 2 ? first : last;
        const int line = corner < 2 ? corner + 1 : 1;
        grid->addWidget(Language::Keyed<QLabel>(frame, row.label, row.label), line, 0);
        for (int axis = 0; axis < 2; ++axis) {
            auto* box = new QLineEdit(frame);
            box->setObjectName(axis == 0 ? row.x : row.y);
            box->setReadOnly(true);
            box->setFixedWidth(80);
            box->setAlignment(Qt::AlignRight);
            boxes_[corner][axis] = box;
            grid->addWidget(box, line, axis + 1);
        }
        const char* millimetreNames[] = {"lblMillimeter", "lblMillimeter2", "lblMillimeter3"};
        grid->addWidget(Language::Keyed<QLabel>(frame, millimetreNames[corner], "lblMillimeter"), line, 3);
        for (int direction = 0; direction < 4; ++direction) {
            QPushButton* button = JogArrow(frame, row.jog[direction], direction);
            jogButtons_[corner][direction] = button;
            grid->addWidget(button, line, 4 + direction);
            const int16_t code = row.codes[direction];
            connect(button, &QPushButton::clicked, this, [this, code] {
                session_->Jog(code);
                ShowState();
            });
        }
        gotoButtons_[corner] = Language::Keyed<QPushButton>(frame, row.go, "cmdGoto");
        grid->addWidget(gotoButtons_[corner], line, 8);
        connect(gotoButtons_[corner], &QPushButton::clicked, this, [this, corner] {
            session_->GoTo(corner);
            ShowState();
        });
    }

    auto* fraStep = Language::Keyed<QGroupBox>(this, "fraStep", "fraStep");
    auto* stepLayout = new QHBoxLayout(fraStep);
    const char* stepNames[] = {"optStep1", "optStep2", "optStep3", "optStep4"};
    for (int i = 0; i < 4; ++i) {
        steps_[i] = Language::Keyed<QRadioButton>(fraStep, stepNames[i], stepNames[i]);
        stepLayout->addWidget(steps_[i]);
        connect(steps_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on && session_)
                session_->SelectStep(i);
        });
    }
    fraPen_ = Language::Keyed<QGroupBox>(this, "fraPen", "fraPen");
    cmdPenUp_ = Language::Keyed<QPushButton>(fraPen_, "cmdPenUp", "cmdPenUp");
    cmdPenDown_ = Language::Keyed<QPushButton>(fraPen_, "cmdPenDown", "cmdPenDown");
    auto* pen = new QHBoxLayout(fraPen_);
    pen->addWidget(cmdPenUp_);
    pen->addWidget(cmdPenDown_);
    connect(cmdPenUp_, &QPushButton::clicked, this, [this] { session_->Pen(false); });
    connect(cmdPenDown_, &QPushButton::clicked, this, [this] { session_->Pen(true); });

    cmdApply_ = Language::Keyed<QPushButton>(this, "cmdApply", "cmdApply");
    auto* cmdCancel = Language::Keyed<QPushButton>(this, "cmdCancel", "cmdCancel");
    connect(cmdApply_, &QPushButton::clicked, this, [this] {
        session_->Apply();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* options = new QHBoxLayout;
    options->addWidget(fraStep);
    options->addWidget(fraPen_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdApply_);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraFirst);
    layout->addWidget(fraLast);
    layout->addLayout(options);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

frmTagMeasure::~frmTagMeasure() {
    Unload();
}

void frmTagMeasure::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        Load();
    }
}

void frmTagMeasure::Load() {
    Messages::IgnoreErrors([this] {
        Language::SetCaptions(*this);
        Fonts::InitFormFonts(*this);
        Colors::ApplyBackColors(this);
    });
    for (std::size_t i = 0; i < std::size(steps_); ++i)
        steps_[i]->setText(
            QString::fromStdString(SpecialFeatures::StepCaption(steps_[i]->text().toStdString(), i)));
    TagMeasure::Environment environment{designer_, CurrentPlotter, CurrentDesignRect, DesignerKind};
    try {
        TagMeasure::DesignOrigin(environment.originX, environment.originY);
        session_ = std::make_unique<TagMeasure::Session>(environment);
    } catch (const AppError&) {
        // The designer's boxes are checked before the dialog is shown; should one hold no number
        // all the same, the measuring ends before the device is touched.
        unloaded_ = true;
        Messages::ShowMessage("msg036");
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

void frmTagMeasure::done(int result) {
    Unload();
    QDialog::done(result);
}

void frmTagMeasure::Unload() {
    if (!loaded_ || unloaded_)
        return;
    unloaded_ = true;
    values_ = session_->values();
    const int32_t collected = 0;
    NVPlotLibrary::Ausgabemodus(&collected);
    NVPlotLibrary::Plot_Job_beenden();
}

MeasureCommands::Measurement MeasureWithPen(ElementDesigner::ElementDesignerForm& designer, QWidget* owner) {
    frmTagMeasure dialog(designer, owner);
    dialog.exec();
    if (dialog.CancelMeasure())
        return {};
    // Each page's answers read that page's boxes only.
    if (designer.CurrentPage() == ElementDesigner::TagGroupPage)
        return {false, dialog.ResetLayout(), false, false};
    return {false, false, dialog.ResetLayouts(), dialog.ResetSections()};
}
