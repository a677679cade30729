// The element designer's strip page: its controls (direction, sizes, count, first position, gap and
// the five section rows), their wiring to the strip procedures, and the window as the strip page's
// and the measuring commands' StripPageForm.

#include "designers/element/frmElementDesigner.h"

#include "designers/element/ParameterBoxes.h"
#include "designers/element/StripPage.h"
#include "forms/NumberBox.h"
#include "shell/KeyedWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ElementDesigner;

namespace {

// Number of partition rows on the page. Their number boxes follow one another in txtParameter_
// from FirstSectionBox on, and the label and button arrays are indexed by the same row, so all of
// them need room for this many.
constexpr int SectionCount = 5;

// Object name and text key are separate because several labels share one text, such as the
// "lblMillimeter" captions. The converted name is a temporary that lives until the Keyed call
// returns.
QLabel* Caption(QWidget* parent, const QString& name, const char* key) {
    return Language::Keyed<QLabel>(parent, name.toUtf8().constData(), key);
}

} // namespace

// Lays out the strip page. The number boxes in txtParameter_ are only placed here, not created, so
// they have to exist before this runs.
void frmElementDesigner::BuildStripPage(QWidget* page) {
    const auto box = [this](int index) { return txtParameter_[static_cast<size_t>(index)]; };
    fraStripParameter_ = Language::Keyed<QGroupBox>(page, "fraStripParameter", "fraStripParameter");
    QWidget* frame = fraStripParameter_;
    auto* parameters = new QGridLayout(frame);
    // A captioned row of one box, or of two boxes with a slash between them; sizes carry "mm".
    const auto row = [&](int line, const char* key, int first, int second, bool millimetres) {
        // Columns are caption 0, first box 1, slash 2, second box 3 and unit 4. A negative second
        // index leaves columns 2 and 3 free, so the units still line up.
        parameters->addWidget(Caption(frame, key, key), line, 0);
        parameters->addWidget(box(first), line, 1);
        if (second >= 0) {
            auto* slash = new QLabel("/", frame);
            slash->setObjectName(QString("lblSlash%1").arg(line == 1 ? 4 : 5));
            parameters->addWidget(slash, line, 2);
            parameters->addWidget(box(second), line, 3);
        }
        if (millimetres)
            parameters->addWidget(Caption(frame, QString("lblStripMM%1").arg(line), "lblMillimeter"), line,
                                  4);
    };
    cmbDirection_ = new QComboBox(frame);
    cmbDirection_->setObjectName("cmbDirection");
    parameters->addWidget(Caption(frame, "lblStripDirection", "lblStripDirection"), 0, 0);
    parameters->addWidget(cmbDirection_, 0, 1, 1, 3);
    // The numbers are indexes into txtParameter_: 8 and 9 the dimension, 10 the count, 11 and 12
    // the first position, 13 the distance. Other methods use the same fixed indexes, such as 13 in
    // SetStripControls, so they must not be shifted here alone.
    row(1, "lblStripDimension", 8, 9, true);
    row(2, "lblNoOfStrips", 10, -1, false);
    row(3, "lblFirstStripXY", 11, 12, true);
    row(4, "lblStripDistance", 13, -1, true);

    fraStripLayout_ = Language::Keyed<QGroupBox>(page, "fraStripLayout", "fraStripLayout");
    auto* sections = new QGridLayout(fraStripLayout_);
    lblPartition_ = Caption(fraStripLayout_, "lblPartition", "lblPartition");
    sections->addWidget(lblPartition_, 0, 0, 1, 4);
    for (int i = 0; i < SectionCount; ++i) {
        const QByteArray key = QString("lblSection%1").arg(i + 1).toUtf8();
        lblSection_[static_cast<size_t>(i)] =
            Caption(fraStripLayout_, QString::fromUtf8(key), key.constData());
        // The unit labels are numbered from 6, so the five rows get lblMM6 to lblMM10.
        lblSectionMM_[static_cast<size_t>(i)] =
            Caption(fraStripLayout_, QString("lblMM%1").arg(6 + i), "lblMillimeter");
        auto* partition = Language::Keyed<QPushButton>(fraStripLayout_, "cmdPartition", "cmdPartition");
        // Keyed gives all five buttons the same name along with their shared text; this makes the
        // names distinct. They count from 0, cmdPartition0 to cmdPartition4, while the section
        // labels count from 1.
        partition->setObjectName(QString("cmdPartition%1").arg(i));
        cmdPartition_[static_cast<size_t>(i)] = partition;
        sections->addWidget(lblSection_[static_cast<size_t>(i)], i + 1, 0);
        sections->addWidget(box(FirstSectionBox + i), i + 1, 1);
        sections->addWidget(lblSectionMM_[static_cast<size_t>(i)], i + 1, 2);
        sections->addWidget(partition, i + 1, 3);
    }

    cmdApplyStrips_ = Language::Keyed<QPushButton>(page, "cmdApplyStrips", "cmdApply");
    cmdMeasureStrips_ = Language::Keyed<QPushButton>(page, "cmdMeasureStrips", "cmdMeasure");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdApplyStrips_);
    buttons->addWidget(cmdMeasureStrips_);
    buttons->addStretch(1);
    // Starts empty. PlaceUserLabels moves the shared list of labels into this column when the
    // strip page needs it.
    stripListColumn_ = new QVBoxLayout;
    auto* frames = new QHBoxLayout;
    frames->addLayout(stripListColumn_);
    frames->addWidget(fraStripParameter_);
    frames->addWidget(fraStripLayout_);
    frames->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

// Checks the thickness box and those parameter boxes that lie on the page in front. An unaccepted
// figure on another page therefore does not hold up a command of this one.
bool frmElementDesigner::PageBoxesAccepted() {
    std::vector<NumberBox*> read{txtThickness_};
    for (NumberBox* box : txtParameter_) {
        if (sstDesigner_->currentWidget()->isAncestorOf(box))
            read.push_back(box);
    }
    return accepted_.Accepted(read);
}

// Both pages share one list widget, which is moved between their columns. If it already stands in
// the wanted column, nothing is touched and the edit triggers stay as they are.
void frmElementDesigner::PlaceUserLabels(int page) {
    QVBoxLayout* column = page == ElementDesigner::StripPage ? stripListColumn_ : tagListColumn_;
    if (column->indexOf(lstUserLabels_) >= 0)
        return;
    (page == ElementDesigner::StripPage ? tagListColumn_ : stripListColumn_)->removeWidget(lstUserLabels_);
    // Taken out of the other column first, since a widget belongs to one layout at a time. Index 0
    // puts it at the head of the column, and the stretch of 1 lets it take the spare height.
    column->insertWidget(0, lstUserLabels_, 1);
    // The sections' names follow the element's: they are not renamed here.
    lstUserLabels_->setEditTriggers(page == ElementDesigner::StripPage
                                        ? QAbstractItemView::NoEditTriggers
                                        : QAbstractItemView::EditKeyPressed |
                                              QAbstractItemView::SelectedClicked);
}

// The apply and measure commands run only once the boxes of the page are accepted, so they do not
// work from a half-typed figure. Measuring tags is wired here too because it goes through the same
// strips_ object.
void frmElementDesigner::WireStripPage() {
    connect(cmdApplyStrips_, &QPushButton::clicked, this, [this] {
        if (PageBoxesAccepted())
            strips_->cmdApplyStrips();
    });
    connect(cmdMeasureStrips_, &QPushButton::clicked, this, [this] {
        if (PageBoxesAccepted())
            strips_->cmdMeasureStrips();
    });
    connect(cmdMeasureTags_, &QPushButton::clicked, this, [this] {
        if (PageBoxesAccepted())
            strips_->cmdMeasureTags();
    });
    // This signal also comes when code changes the entry, so SetDirectionIndex leads here as well.
    // Setting the index that is already current raises nothing.
    connect(cmbDirection_, &QComboBox::currentIndexChanged, this,
            [this] { StripPage::DirectionChanged(*this); });
}

// With no row selected all four texts are empty. The columns are listed in the order of the fields
// of UserElementEntry.
UserElementEntry frmElementDesigner::SelectedUserElement() const {
    return {SelectedText(NameColumn), SelectedText(BasePlateColumn), SelectedText(FixtureColumn),
            SelectedText(DeviceTypeColumn)};
}

// The entries keep the order of the list from top to bottom. LabelNameEdited relies on this when
// it uses the positions returned by Rename as row numbers.
std::vector<UserLabelEntry> frmElementDesigner::UserLabels() const {
    std::vector<UserLabelEntry> labels;
    for (int entry = 0; entry < lstUserLabels_->topLevelItemCount(); ++entry) {
        const QTreeWidgetItem* item = lstUserLabels_->topLevelItem(entry);
        labels.push_back(
            {item->text(0).toStdString(), item->text(1).toStdString(), item->text(2).toStdString()});
    }
    return labels;
}

void frmElementDesigner::SetDirectionIndex(int32_t index) {
    cmbDirection_->setCurrentIndex(index);
}

// Takes a snapshot in the form that SetStripControls accepts. A Qt widget counts as disabled while
// its parent is, so the section boxes and partition buttons read as disabled whenever the layout
// frame around them is.
StripControls frmElementDesigner::StripControlStates() const {
    StripControls controls;
    controls.distanceEnabled = txtParameter_[13]->isEnabled();
    controls.layoutEnabled = fraStripLayout_->isEnabled();
    for (size_t i = 0; i < SectionCount; ++i) {
        controls.sectionEnabled[i] = txtParameter_[FirstSectionBox + i]->isEnabled();
        controls.partitionEnabled[i] = cmdPartition_[i]->isEnabled();
    }
    // Asks for the frame's own hidden flag. isVisible would also be false while a parent of the
    // frame is not showing.
    controls.engravingMaterialVisible = !fraEngravingMaterial_->isHidden();
    return controls;
}

void frmElementDesigner::SetStripControls(const StripControls& controls) {
    txtParameter_[13]->setEnabled(controls.distanceEnabled);
    fraStripLayout_->setEnabled(controls.layoutEnabled);
    // The heading follows the frame and has no state of its own in StripControls.
    lblPartition_->setEnabled(controls.layoutEnabled);
    // The colours come from the application's palette because the Base colour of the box itself is
    // overwritten below and could not tell what the normal one was.
    const QPalette system = QApplication::palette();
    for (size_t i = 0; i < SectionCount; ++i) {
        NumberBox* section = txtParameter_[FirstSectionBox + i];
        const bool enabled = controls.sectionEnabled[i];
        section->setEnabled(enabled);
        QPalette colours = section->palette();
        // A disabled section takes the button colour as its background and an enabled one the
        // normal input colour, so both cases have to be set each time.
        colours.setColor(QPalette::Base, system.color(enabled ? QPalette::Base : QPalette::Button));
        section->setPalette(colours);
        lblSection_[i]->setEnabled(enabled);
        lblSectionMM_[i]->setEnabled(enabled);
        cmdPartition_[i]->setEnabled(controls.partitionEnabled[i]);
    }
    fraEngravingMaterial_->setVisible(controls.engravingMaterialVisible);
}

bool frmElementDesigner::AllowEngraving() const {
    return chkAllowEngraving_->isChecked();
}

// -1 when the combo box has no current entry.
int32_t frmElementDesigner::EngravingMaterialIndex() const {
    return cmbEngravingMaterial_->currentIndex();
}

std::string frmElementDesigner::ThicknessText() const {
    return txtThickness_->text().toStdString();
}

void frmElementDesigner::SetWaitCursor(bool on) {
    // Qt keeps override cursors on a stack, so each one set needs one restore. The flag makes
    // repeated calls count once: on, on, off sets one cursor and takes one away.
    if (on == waitCursor_)
        return;
    waitCursor_ = on;
    if (on)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}
