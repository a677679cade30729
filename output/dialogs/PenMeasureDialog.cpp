/*
 * Turns clicks on three rows of measuring controls into the four click hooks and keeps the
 * measuring's start and end paired. The constructor builds the rows and frames but gives the
 * dialog no layout, so a derived class has to call LayOut once its own buttons exist. Load
 * translates first and then starts the measuring, while done ends it through EndOnce. The flag
 * ended_ ties the ways of ending together, and NothingToEnd sets it in advance.
 */
#include "output/dialogs/PenMeasureDialog.h"

#include "forms/NamedControl.h"
#include "forms/WindowLook.h"
#include "output/dialogs/MeasureCorners.h"
#include "shell/Messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

PenMeasureDialog::PenMeasureDialog(const char* name, QWidget* parent) : LoadedOnShow(parent) {
    setObjectName(name);
    setWindowTitle(name);
    setModal(true);
    fraFirst_ = Forms::Keyed<QGroupBox>(this, "fraFirst", "fraFirst");
    fraLast_ = Forms::Keyed<QGroupBox>(this, "fraLast", "fraLast");
    auto* first = new QGridLayout(fraFirst_);
    auto* last = new QGridLayout(fraLast_);
    for (QGridLayout* grid : {first, last}) {
        QWidget* frame = grid == first ? fraFirst_ : fraLast_;
        grid->addWidget(Forms::Keyed<QLabel>(frame, grid == first ? "lblX" : "lblX2", "lblX"), 0, 1);
        grid->addWidget(Forms::Keyed<QLabel>(frame, grid == first ? "lblY" : "lblY2", "lblY"), 0, 2);
    }
    for (int corner = 0; corner < 3; ++corner) {
        const MeasureCorner& row = MeasureCorners[corner];
        QWidget* frame = corner < 2 ? fraFirst_ : fraLast_;
        QGridLayout* grid = corner < 2 ? first : last;
        const int line = corner < 2 ? corner + 1 : 1;
        grid->addWidget(Forms::Keyed<QLabel>(frame, row.label, row.label), line, 0);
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
        grid->addWidget(Forms::Keyed<QLabel>(frame, millimetreNames[corner], "lblMillimeter"), line, 3);
        // The index picks the code and the name from the row and is also cast to Arrow, so those
        // tables must keep the order Left, Right, Up, Down.
        for (int direction = 0; direction < 4; ++direction) {
            const int16_t code = row.codes[direction];
            QPushButton* button = MakeJogButton(frame, row.jog[direction], static_cast<Arrow>(direction),
                                                ArrowFace::Sign, [this, code] { JogClicked(code); });
            button->setFixedWidth(32);
            jogButtons_[corner][direction] = button;
            grid->addWidget(button, line, 4 + direction);
        }
        gotoButtons_[corner] = Forms::Keyed<QPushButton>(frame, row.go, "cmdGoto");
        grid->addWidget(gotoButtons_[corner], line, 8);
        connect(gotoButtons_[corner], &QPushButton::clicked, this, [this, corner] { GoToClicked(corner); });
    }

    fraStep_ = MakeStepFrame(this, Qt::Horizontal, [this](int step) { StepChosen(step); });
    MakePenFrame(this, Qt::Horizontal, PenOrder::UpThenDown, [this](bool down) { PenClicked(down); });
}

// To be called once, since a widget takes a single layout. The stretch pushes the buttons to the
// right.
void PenMeasureDialog::LayOut(std::initializer_list<QPushButton*> buttons) {
    auto* options = new QHBoxLayout;
    options->addWidget(fraStep_);
    options->addWidget(fraPen_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraFirst_);
    layout->addWidget(fraLast_);
    layout->addLayout(options);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// QDialog's accept and reject both arrive here, so the measuring ends before the dialog is hidden.
void PenMeasureDialog::done(int result) {
    EndOnce();
    QDialog::done(result);
}

// A derived destructor has to make this call itself: by the time the base destructor runs,
// EndMeasuring no longer reaches the derived class.
void PenMeasureDialog::EndOnce() {
    if (!Loaded() || ended_)
        return;
    // Set before the call, so that a close triggered from within EndMeasuring does not end the
    // measuring twice.
    ended_ = true;
    EndMeasuring();
}

void PenMeasureDialog::Load() {
    Translate();
    LoadMeasuring();
}

// The captions must have their final texts and fonts before AlignCaptionColumns measures them.
void PenMeasureDialog::Translate() {
    Forms::LoadWindowLook(*this, {.backColors = true});
    AlignCaptionColumns();
    ShowStepCaptions();
}

void PenMeasureDialog::AlignCaptionColumns() {
    // The first tag's captions are longer than the last tag's: one width for both lines up the boxes.
    auto* first = static_cast<QGridLayout*>(fraFirst_->layout());
    auto* last = static_cast<QGridLayout*>(fraLast_->layout());
    // Captions 60, 85 and 70 pixels wide give both grids a first column of at least 85.
    int width = 0;
    for (QGridLayout* grid : {first, last})
        for (int line = 1; line < grid->rowCount(); ++line)
            if (QLayoutItem* caption = grid->itemAtPosition(line, 0))
                width = std::max(width, caption->sizeHint().width());
    for (QGridLayout* grid : {first, last})
        grid->setColumnMinimumWidth(0, width);
}
