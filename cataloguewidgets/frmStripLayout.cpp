/*
 * Edits how a strip is divided into runs of equal labels. edit_ holds the runs, the margin and the
 * label name; current_ holds the width and count that the next Add or Insert will use.
 * ShowStripLayout sets the public opening values, then calls Load, then exec, and Load depends on
 * that order. CheckInput turns the entry boxes into current_, the button handlers change
 * edit_.runs through the StripLayout functions, and ShowValues and EnableButtons bring the window
 * up to date. Row n of both lists must stay run n of edit_.runs, since list rows are used directly
 * as run indexes.
 */
#include "cataloguewidgets/frmStripLayout.h"

#include "cataloguewidgets/PictureButton.h"
#include "cataloguewidgets/SaveAsPanel.h"
#include "forms/NamedControl.h"
#include "forms/NumberBox.h"
#include "forms/WindowLook.h"
#include "model/ProjectState.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/QtText.h"
#include "shell/Texts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Makes a box for results only: besides being read-only it takes no focus, so neither Tab nor a
// click stops in it.
QLineEdit* DisplayBox(QWidget* parent, const char* name) {
    auto* box = Forms::Named(new QLineEdit(parent), name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    return box;
}

void SetToolTip(QWidget& control, const std::string& tip) {
    control.setToolTip(ToQt(tip));
}

// The row the list shows chosen, -1 for none.
int SelectedRow(const QListWidget& list) {
    // The lists keep the default single selection, so the first selected item is the only one.
    const QList<QListWidgetItem*> chosen = list.selectedItems();
    return chosen.isEmpty() ? -1 : list.row(chosen.front());
}

} // namespace

// Only builds and connects the controls. The values wait for Load, because the caller sets the
// public opening values after construction.
frmStripLayout::frmStripLayout(QWidget* parent) : QDialog(parent) {
    setObjectName("frmStripLayout");
    setWindowTitle("frmStripLayout");

    auto* fraStripeSize = new QGroupBox("fraStripeSize", this);
    fraStripeSize->setObjectName("fraStripeSize");
    txtWidth_ = DisplayBox(fraStripeSize, "txtWidth");
    txtHeight_ = DisplayBox(fraStripeSize, "txtHeight");
    txtUsed_ = DisplayBox(fraStripeSize, "txtUsed");
    txtRemaining_ = DisplayBox(fraStripeSize, "txtRemaining");
    auto* size = new QGridLayout(fraStripeSize);
    size->addWidget(txtWidth_, 0, 0, 1, 2);
    size->addWidget(Forms::Keyed<QLabel>(fraStripeSize, "lblX", "x"), 0, 2, Qt::AlignCenter);
    size->addWidget(txtHeight_, 0, 3);
    size->addWidget(Forms::Keyed<QLabel>(fraStripeSize, "lblUsed", "lblUsed"), 1, 0);
    size->addWidget(txtUsed_, 1, 1);
    size->addWidget(Forms::Keyed<QLabel>(fraStripeSize, "lblRemaining", "lblRemaining"), 1, 2);
    size->addWidget(txtRemaining_, 1, 3);

    auto* fraSplit = new QGroupBox("fraSplit", this);
    fraSplit->setObjectName("fraSplit");
    txtLabelWidth_ = new NumberBox(fraSplit);
    txtLabelWidth_->setObjectName("txtLabelWidth");
    txtLabelCount_ = new NumberBox(fraSplit);
    txtLabelCount_->setObjectName("txtLabelCount");
    lstLabelWidth_ = new QListWidget(fraSplit);
    lstLabelWidth_->setObjectName("lstLabelWidth");
    lstLabelCount_ = new QListWidget(fraSplit);
    lstLabelCount_->setObjectName("lstLabelCount");
    auto* fraEdit = new QGroupBox(fraSplit);
    fraEdit->setObjectName("fraEdit");
    cmdAdd_ = MakePictureButton(fraEdit, "cmdAdd", QStyle::SP_ArrowDown);
    cmdInsert_ = MakePictureButton(fraEdit, "cmdInsert", QStyle::SP_ArrowRight);
    cmdRemove_ = MakePictureButton(fraEdit, "cmdRemove", QStyle::SP_TrashIcon);
    auto* edit = new QVBoxLayout(fraEdit);
    edit->addWidget(cmdAdd_);
    edit->addWidget(cmdInsert_);
    edit->addWidget(cmdRemove_);
    edit->addStretch();
    auto* split = new QGridLayout(fraSplit);
    split->addWidget(Forms::Keyed<QLabel>(fraSplit, "lblLabelWidth", "lblLabelWidth"), 0, 0);
    split->addWidget(Forms::Keyed<QLabel>(fraSplit, "lblLabelCount", "lblLabelCount"), 0, 1);
    split->addWidget(txtLabelWidth_, 1, 0);
    split->addWidget(txtLabelCount_, 1, 1);
    split->addWidget(lstLabelWidth_, 2, 0);
    split->addWidget(lstLabelCount_, 2, 1);
    split->addWidget(fraEdit, 1, 2, 2, 1);

    // The three buttons share one container so that ShowButtons can swap the whole row for the
    // save panel in a single step.
    buttons_ = new QWidget(this);
    cmdSaveAs_ = Forms::Keyed<QPushButton>(buttons_, "cmdSaveAs", "cmdSaveAs");
    cmdApply_ = Forms::Keyed<QPushButton>(buttons_, "cmdApply", "cmdApply");
    cmdCancel_ = Forms::Keyed<QPushButton>(buttons_, "cmdCancel", "cmdCancel");
    // A click on Cancel takes no focus, so that it closes without checking the entry boxes.
    cmdCancel_->setFocusPolicy(Qt::TabFocus);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(cmdSaveAs_);
    row->addStretch();
    row->addWidget(cmdApply_);
    row->addWidget(cmdCancel_);
    fraSaveAs_ = new SaveAsPanel(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraStripeSize);
    layout->addWidget(fraSplit, 1);
    layout->addWidget(buttons_);
    layout->addWidget(fraSaveAs_);

    // Each call puts its second widget directly after its first, so the calls have to run along
    // the chain from front to back.
    setTabOrder(txtLabelWidth_, txtLabelCount_);
    setTabOrder(txtLabelCount_, lstLabelWidth_);
    setTabOrder(lstLabelWidth_, lstLabelCount_);
    setTabOrder(lstLabelCount_, cmdSaveAs_);
    setTabOrder(cmdSaveAs_, cmdApply_);
    setTabOrder(cmdApply_, cmdCancel_);
    setTabOrder(cmdCancel_, cmdAdd_);
    setTabOrder(cmdAdd_, cmdInsert_);
    setTabOrder(cmdInsert_, cmdRemove_);

    // Both boxes get the same check because a width and a count are judged together, as one run
    // against the space on the strip.
    for (NumberBox* box : {txtLabelWidth_, txtLabelCount_})
        box->SetCheck([this](const std::string&) { return CheckInput(); });
    // Enter leads from the width to the count and from there to the Add button; a box that refused
    // its text keeps the focus.
    connect(txtLabelWidth_, &QLineEdit::returnPressed, this, [this] {
        if (!txtLabelWidth_->Refused())
            txtLabelCount_->setFocus(Qt::OtherFocusReason);
    });
    connect(txtLabelCount_, &QLineEdit::returnPressed, this, [this] {
        if (!txtLabelCount_->Refused())
            cmdAdd_->setFocus(Qt::OtherFocusReason);
    });
    // A row chosen in one list is chosen in the other. The buttons follow the chosen row as the
    // lists show it, not the list's current row, which a list takes by itself when the focus comes
    // to it (as when a button disabled under the focus passes it on).
    for (auto [from, to] :
         {std::pair{lstLabelWidth_, lstLabelCount_}, std::pair{lstLabelCount_, lstLabelWidth_}}) {
        connect(from, &QListWidget::itemSelectionChanged, this, [this, from, to] {
            // Keeps the other list from answering with its own selection signal, which would copy
            // the selection back to this one.
            const QSignalBlocker block(to);
            const int row = SelectedRow(*from);
            if (row >= 0)
                to->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            else
                to->clearSelection();
            // Has to follow the copying: the buttons read the row from lstLabelWidth_, whichever
            // of the two lists was clicked.
            EnableButtons();
        });
    }
    // The index one past the last row appends the run.
    connect(cmdAdd_, &QPushButton::clicked, this, [this] {
        if (!Refused())
            AddLabels(lstLabelWidth_->count());
    });
    // Inserts before the chosen row: with row 1 chosen the new run becomes row 1 and the old one
    // moves to row 2.
    connect(cmdInsert_, &QPushButton::clicked, this, [this] {
        if (!Refused() && SelectedRow(*lstLabelWidth_) >= 0)
            AddLabels(SelectedRow(*lstLabelWidth_));
    });
    connect(cmdRemove_, &QPushButton::clicked, this, [this] {
        if (!Refused())
            RemoveRun();
    });
    connect(cmdApply_, &QPushButton::clicked, this, [this] {
        if (!Refused())
            Apply();
    });
    connect(cmdSaveAs_, &QPushButton::clicked, this, [this] {
        if (!Refused())
            ShowSaveAs();
    });
    // Cancel is the one button of the row that does not ask Refused(), so it closes even with an
    // unacceptable entry.
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(fraSaveAs_, &SaveAsPanel::saveClicked, this, [this] {
        if (!Refused())
            SaveLayout();
    });
    connect(fraSaveAs_, &SaveAsPanel::cancelClicked, this, [this] { ShowButtons(true); });
}

// InitForm has to fill edit_.runs, and the base plate flag has to be set, before EnableButtons
// evaluates them. The margin is kept in edit_ for the minimum width test in AddLabels.
void frmStripLayout::Load() {
    Forms::LoadWindowLook(*this, {.backColors = true, .icon = true});
    isDesignerBasePlate_ = StripLayout::OnDesignerBasePlate();
    InitForm();
    edit_.margin = StripLayout::LabelMargin(CurrentSegmentRecord(), CurrentLabelRecord());
    EnableButtons();
    txtLabelWidth_->setFocus(Qt::OtherFocusReason);
}

// Fills the window from the opening values and the current label record: first the runs, then the
// list rows made from them, then the proposal for the next entry.
void frmStripLayout::InitForm() {
    Messages::IgnoreErrors([this] {
        std::string tip;
        ToolTipTexts.Lookup("cmdAdd", tip);
        SetToolTip(*cmdAdd_, tip);
        ToolTipTexts.Lookup("cmdInsert", tip);
        SetToolTip(*cmdInsert_, tip);
        ToolTipTexts.Lookup("cmdRemove", tip);
        SetToolTip(*cmdRemove_, tip);
    });
    txtWidth_->setText(ToQt(StripLayout::MillimetreText(labelWidth)));
    txtHeight_->setText(ToQt(StripLayout::MillimetreText(LabelHeight)));
    lstLabelWidth_->clear();
    lstLabelCount_->clear();
    // The name travels in edit_ from here on; SaveLayout copies it back to StripeLabelName.
    edit_.stripeLabelName = StripeLabelName;
    // If reading the separators throws, the assignment does not take place and edit_.runs keeps
    // its former value, from which the lists are then filled.
    Messages::IgnoreErrors(
        [this] { edit_.runs = StripLayout::FromSeparators(CurrentLabelRecord(), labelWidth, LabelHeight); });
    for (const StripLayout::Run& run : edit_.runs.rows) {
        lstLabelWidth_->addItem(ToQt(StripLayout::MillimetreText(run.width)));
        lstLabelCount_->addItem(QString::number(run.count));
    }
    current_ = StripLayout::Proposal(edit_.runs);
    if (DesignerOpen)
        cmdSaveAs_->hide();
    ShowValues();
}

// Shows the totals of edit_.runs and the entry in current_, so both must be up to date before the
// call.
void frmStripLayout::ShowValues() {
    txtUsed_->setText(ToQt(StripLayout::MillimetreText(edit_.runs.used)));
    txtRemaining_->setText(ToQt(StripLayout::MillimetreText(edit_.runs.remaining)));
    txtLabelWidth_->setText(ToQt(StripLayout::MillimetreText(current_.width)));
    txtLabelCount_->setText(QString::number(current_.count));
    // Only the entries flag is used here, which is why no chosen row and a fixed base plate flag
    // are passed; the buttons are left to EnableButtons.
    const bool entries = StripLayout::Controls(edit_.runs, -1, false).entries;
    txtLabelWidth_->setEnabled(entries);
    txtLabelCount_->setEnabled(entries);
}

void frmStripLayout::EnableButtons() {
    const StripLayout::ControlStates states =
        StripLayout::Controls(edit_.runs, SelectedRow(*lstLabelWidth_), isDesignerBasePlate_);
    cmdAdd_->setEnabled(states.add);
    cmdInsert_->setEnabled(states.insertRemove);
    cmdRemove_->setEnabled(states.insertRemove);
    cmdSaveAs_->setEnabled(states.saveAs);
    cmdApply_->setEnabled(true);
}

// Serves as the check of both entry boxes; false refuses the text. current_ changes only when the
// entry is accepted, so after a refusal it still holds the previous run.
bool frmStripLayout::CheckInput() {
    const StripLayout::Entry entry = StripLayout::CheckInput(
        txtLabelWidth_->text().toStdString(), txtLabelCount_->text().toStdString(), edit_.runs);
    // The rules may hand back a rewritten width text even with a refusal; an empty one leaves the
    // box as typed.
    if (!entry.widthText.empty())
        txtLabelWidth_->setText(ToQt(entry.widthText));
    // Only an entry that does not fit gets a message; other refusals are silent.
    if (entry.verdict == StripLayout::EntryVerdict::DoesNotFit)
        Messages::ShowMessage("msg056");
    if (entry.verdict != StripLayout::EntryVerdict::Accepted)
        return false;
    current_ = entry.run;
    return true;
}

// Adds current_ as a new run at index, which may be anything from 0 to the number of rows; the
// rows from there on move down by one.
void frmStripLayout::AddLabels(int index) {
    if (current_.width == 0 || current_.count == 0)
        return;
    // A run narrower than the margin allows is only warned about. If the operator declines, the
    // focus returns to the width and nothing has changed.
    const int32_t minimum = StripLayout::MinimumWidth(edit_.margin);
    if (current_.width < minimum &&
        !Messages::ShowWarningWith("msg057", StripLayout::MillimetreText(minimum))) {
        txtLabelWidth_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The runs are changed first; if they refuse the addition, the lists are still untouched and
    // match them.
    if (!StripLayout::AddRun(edit_.runs, static_cast<std::size_t>(index), current_))
        return;
    {
        // Both lists stay silent until each has its new row; otherwise the selection handler could
        // run while they differ in length.
        const QSignalBlocker blockWidths(lstLabelWidth_);
        const QSignalBlocker blockCounts(lstLabelCount_);
        lstLabelWidth_->insertItem(index, ToQt(StripLayout::MillimetreText(current_.width)));
        lstLabelCount_->insertItem(index, QString::number(current_.count));
        // The chosen row moves down with its run in both lists alike.
        const int chosen = SelectedRow(*lstLabelWidth_);
        if (chosen >= 0)
            lstLabelCount_->setCurrentRow(chosen, QItemSelectionModel::ClearAndSelect);
    }
    // The proposal depends on the runs just changed and replaces the entry that was added.
    current_ = StripLayout::Proposal(edit_.runs);
    ShowValues();
    EnableButtons();
    // While space remains the next entry can follow at once; on a full strip the focus goes to
    // Apply.
    if (edit_.runs.remaining != 0)
        txtLabelWidth_->setFocus(Qt::OtherFocusReason);
    else
        cmdApply_->setFocus(Qt::OtherFocusReason);
}

// Removes the whole run at the chosen row, whatever its count, and then proposes a new entry from
// the runs that are left.
void frmStripLayout::RemoveRun() {
    const int row = SelectedRow(*lstLabelWidth_);
    if (row < 0)
        return;
    StripLayout::RemoveRun(edit_.runs, static_cast<std::size_t>(row));
    current_ = StripLayout::Proposal(edit_.runs);
    for (QListWidget* list : {lstLabelWidth_, lstLabelCount_}) {
        const QSignalBlocker block(list);
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete list->takeItem(row);
        // A list moves to a neighbouring row when its current one is removed. Clearing both lists
        // keeps a second click on Remove from taking that neighbour, as EnableButtons then finds
        // no chosen row.
        list->setCurrentRow(-1);
        list->clearSelection();
    }
    ShowValues();
    EnableButtons();
    txtLabelWidth_->setFocus(Qt::OtherFocusReason);
}

bool frmStripLayout::Refused() const {
    return txtLabelWidth_->Refused() || txtLabelCount_->Refused();
}

// If the rules do not apply the runs, the window stays open with the edits intact.
void frmStripLayout::Apply() {
    if (StripLayout::Apply(edit_))
        accept();
}

// The button row gives way to the panel only if the panel reports that it opened.
void frmStripLayout::ShowSaveAs() {
    if (fraSaveAs_->Open(CurrentSegmentRecord().ElementName, "StripLayout.SaveAs"))
        ShowButtons(false);
}

void frmStripLayout::SaveLayout() {
    const std::string element = CurrentSegmentRecord().ElementName;
    const StripLayout::SaveResult result =
        StripLayout::SaveLayout(edit_, fraSaveAs_->Name(), fraSaveAs_->Target(element));
    // The name is copied back whatever the result; only a completed save closes the window,
    // otherwise the panel stays open for another try.
    StripeLabelName = edit_.stripeLabelName;
    if (result == StripLayout::SaveResult::Saved)
        accept();
}

// The button row and the save panel are shown in turn, one hidden whenever the other is visible.
void frmStripLayout::ShowButtons(bool show) {
    buttons_->setVisible(show);
    fraSaveAs_->setVisible(!show);
}

// Returns no result: changes reach the strip through Apply or SaveLayout while exec runs, and
// whatever else was edited goes away with the dialog.
void ShowStripLayout(const std::string& stripeLabelName, int32_t labelWidth, int32_t labelHeight,
                     QWidget* parent) {
    frmStripLayout dialog(parent);
    dialog.StripeLabelName = stripeLabelName;
    dialog.labelWidth = labelWidth;
    dialog.LabelHeight = labelHeight;
    dialog.Load();
    dialog.exec();
}
