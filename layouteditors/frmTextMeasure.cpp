/*
 * Builds a modal dialog for reading two plotter points and passing them on as four texts. Button
 * clicks go to rules_, which holds the state, and Refresh then copies that state back into the
 * boxes and buttons, so the widgets store nothing of their own. The constructor only builds and
 * wires the controls; Open must run before the dialog is shown, as it loads the captions and the
 * request's values. Apply sends the texts through writeBox_, and both ways out end in done, which
 * closes the rules.
 */
#include "layouteditors/frmTextMeasure.h"

#include "forms/NamedControl.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "forms/WindowLook.h"
#include "shellwidgets/LanguageWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using namespace LayoutEditors;

using Arrow = PenJogControls::Arrow;

// One jog button: its object name, the picture on its face, the direction code handed to
// rules_.Jog and its cell in a 3 by 3 cross. The position in Jogs matters too: entries 0 to 3
// serve the first point and 4 to 7 the second.
struct Jog {
    const char* name;
    Arrow arrow;
    int32_t direction;
    int row, column;
};
// The two crosses of jog buttons: the first point's on the left, the second point's on the right.
constexpr Jog Jogs[] = {
    {"cmdFirstUp1", Arrow::Up, FirstUp, 0, 1},           {"cmdFirstLeft1", Arrow::Left, FirstLeft, 1, 0},
    {"cmdFirstRight1", Arrow::Right, FirstRight, 1, 2},  {"cmdFirstDown1", Arrow::Down, FirstDown, 2, 1},
    {"cmdFirstUp2", Arrow::Up, SecondUp, 0, 1},          {"cmdFirstLeft2", Arrow::Left, SecondLeft, 1, 0},
    {"cmdFirstRight2", Arrow::Right, SecondRight, 1, 2}, {"cmdFirstDown2", Arrow::Down, SecondDown, 2, 1},
};
// This order (first X, first Y, second X, second Y) is the box index used by boxes_, rules_.boxes,
// AppliedTexts and writeBox_, so it can't be changed here alone.
constexpr const char* BoxNames[] = {"txtFirstLeftUpperX", "txtFirstLeftUpperY", "txtFirstRightLowerX",
                                    "txtFirstRightLowerY"};

} // namespace

frmTextMeasure::frmTextMeasure(QWidget* owner, BoxWriter writeBox)
    : QDialog(owner), writeBox_(std::move(writeBox)) {
    setObjectName("frmTextMeasure");
    Language::SetDesignCaption(*this, "frmTextMeasure");
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* coordinates = Forms::Keyed<QGroupBox>(this, "fraCoordinates");
    auto* grid = new QGridLayout(coordinates);
    grid->addWidget(Forms::Keyed<QLabel>(coordinates, "lblFirstLeftUpper"), 0, 1, 1, 2);
    grid->addWidget(Forms::Keyed<QLabel>(coordinates, "lblFirstRightLower"), 0, 4, 1, 2);
    grid->addWidget(Forms::Keyed<QLabel>(coordinates, "lblX"), 1, 0);
    grid->addWidget(Forms::Keyed<QLabel>(coordinates, "lblY"), 2, 0);
    for (int box = 0; box < 4; ++box) {
        boxes_[box] = Forms::Named(new QLineEdit(coordinates), BoxNames[box]);
        boxes_[box]->setReadOnly(true);
        // Boxes 0 and 1 go to column 1, boxes 2 and 3 to column 4, with X in row 1 and Y in row 2.
        // Box 3, for example, lands in row 1 + 3 % 2 = 2, column 4.
        const int column = box < 2 ? 1 : 4;
        grid->addWidget(boxes_[box], 1 + box % 2, column);
        // One unit label per point, added with its X box and spanning both rows.
        if (box % 2 == 0)
            grid->addWidget(Forms::Keyed<QLabel>(coordinates, "lblMillimeter"), 1, column + 1, 2, 1);
    }
    for (int side = 0; side < 2; ++side) {
        auto* cross = new QGridLayout;
        for (int j = 0; j < 4; ++j) {
            const Jog& jog = Jogs[side * 4 + j];
            // The lambda copies jog, so it keeps its own direction after the loop has moved on.
            auto* button = MakeJogButton(coordinates, jog.name, jog.arrow, ArrowFace::Picture, [this, jog] {
                rules_.Jog(jog.direction);
                Refresh();
            });
            // Stays disabled until Refresh finds this button's point active.
            button->setEnabled(false);
            cross->addWidget(button, jog.row, jog.column);
            jogs_[side * 4 + j] = button;
        }
        grid->addLayout(cross, 3, side == 0 ? 1 : 4, 1, 2);
        auto* go = Forms::Keyed<QPushButton>(coordinates,
                                             side == 0 ? "cmdGotoFirstLeftUpper" : "cmdGotoFirstRightLower");
        grid->addWidget(go, 4, side == 0 ? 1 : 4, 1, 2);
        // Sides count from 0 but points from 1, so the right-hand button calls GoTo(2).
        connect(go, &QPushButton::clicked, this, [this, side] {
            rules_.GoTo(side + 1);
            Refresh();
        });
    }
    outer->addWidget(coordinates);

    auto* row = new QHBoxLayout;
    row->addWidget(MakeStepFrame(this, Qt::Vertical, [this](int option) { rules_.SetStep(option); }));
    steps_[1]->setChecked(true);
    row->addWidget(MakePenFrame(this, Qt::Vertical, PenOrder::DownThenUp, [this](bool down) {
        if (down)
            rules_.PenDown();
        else
            rules_.PenUp();
    }));
    outer->addLayout(row);

    auto* buttons = new QHBoxLayout;
    cmdApply_ = Forms::Keyed<QPushButton>(this, "cmdApply");
    auto* cancel = Forms::Keyed<QPushButton>(this, "cmdCancel");
    buttons->addWidget(cmdApply_);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    // The texts are fetched once and written out before accept closes the dialog and with it the
    // rules.
    connect(cmdApply_, &QPushButton::clicked, this, [this] {
        const std::array<std::string, 4> texts = rules_.AppliedTexts();
        for (int box = 0; box < 4; ++box)
            writeBox_(box, texts[box]);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmTextMeasure::Open(const LayoutEditors::MeasureRequest& request) {
    Forms::LoadWindowLook(*this);
    ShowStepCaptions();
    // The same entry as the option checked in the constructor, so the shown step and the used one
    // agree at the start.
    rules_.jogStep = LayoutEditors::JogSteps[1];
    if (DesignerKind == DesignerEngraverElement)
        fraPen_->setEnabled(false);
    // The rules are opened first, and the request's values are set on the opened rules.
    rules_.Open();
    rules_.SetComponentType(request.componentType);
    rules_.SetMarkingLeft(request.left);
    rules_.SetMarkingTop(request.top);
    rules_.SetMarkingRight(request.right);
    rules_.SetMarkingBottom(request.bottom);
    rules_.SetLabelMargin(request.labelMargin);
    Refresh();
    // Comes last because the size hint depends on the captions loaded above.
    setFixedSize(sizeHint());
}

void frmTextMeasure::Refresh() {
    for (int box = 0; box < 4; ++box)
        boxes_[box]->setText(QString::fromStdString(rules_.boxes[box]));
    // Only the active point's cross can be used: with activePoint 2, buttons 4 to 7 are enabled
    // and 0 to 3 disabled. Any other value disables all eight.
    for (int j = 0; j < 8; ++j)
        jogs_[j]->setEnabled(rules_.activePoint == (j < 4 ? 1 : 2));
    cmdApply_->setEnabled(rules_.applyEnabled);
}

// QDialog leads accept, reject, Escape and the title bar's close button here, so this one place
// covers every way of closing. The flag keeps rules_.Close from running twice if done is called
// again.
void frmTextMeasure::done(int result) {
    if (!closed_) {
        closed_ = true;
        rules_.Close();
    }
    QDialog::done(result);
}
