/*
 * Builds the modal window of the drillings editor and passes input both ways between its controls
 * and the rules object that holds the layout. The constructor creates and wires the controls, Load
 * hands over the caller's label values and fills the fields, and OpenDrillings does both before
 * exec. Clicks and typed coordinates go to rules_, which answers through the host methods that set
 * captions, texts, buttons and options. Those answers change the same controls that report user
 * input, so signals are blocked or chosen to keep an answer from being taken for a new command.
 */
#include "layouteditors/frmDrillings.h"

#include "forms/NamedControl.h"
#include "forms/NumberBox.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/QtText.h"
#include "shell/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include <map>

namespace {

using LayoutEditors::DrillingChoice;
using LayoutEditors::Placement;

// Design geometry, twips, with the zoom and undo frames' second row of buttons (SecondButtonRow).
constexpr int DesignClientWidth = 7500;
// The lowest button, cmdCancel, ends at 10350 + 375 = 10725 twips before the extra row, which
// leaves 75 twips under it.
constexpr int DesignClientHeight = 10800 + LayoutEditors::SecondButtonRow;
// The greatest height of the window's frame (twips): a lower screen is left room below it.
constexpr int GreatestOuterHeight = 11250;

// The frames stack with 75 twips between them: fraLabelSize ends at 105 + 825 = 930 and fraOutline
// starts at 1005. When a frame grows, the tops below it, Buttons and the client height have to
// follow.
constexpr Placement Frames[] = {
    {"fraLabelSize", 105, 105, 3690, 825},
    {"fraOutline", 105, 1005, 3690, 1215},
    {"fraAddDrilling", 105, 2295, 3690, 2130},
    {"fraEdit", 105, 4500, 3690, 960},
    {"fraAlign", 105, 5535, 3690, 1260},
    {"fraCoordinates", 105, 6870, 3690, 1890},
    {"fraZoom", 105, 8835, 1740, 960 + LayoutEditors::SecondButtonRow},
    {"fraUndo", 2055, 8835, 1740, 960 + LayoutEditors::SecondButtonRow},
};
constexpr Placement Buttons[] = {{"cmdApply", 945, 9900 + LayoutEditors::SecondButtonRow, 1950, 375},
                                 {"cmdCancel", 945, 10350 + LayoutEditors::SecondButtonRow, 1950, 375}};

// Index i means the same kind in OptionNames, OptionChoices and options_, so the lists must keep
// one order. BuildControls also treats index 1 as the kind with indents.
constexpr std::array<const char*, 4> OptionNames = {"optCircular", "optCircularWithIndents", "optRectangular",
                                                    "optOval"};
constexpr std::array<DrillingChoice, 4> OptionChoices = {DrillingChoice::Circular,
                                                         DrillingChoice::CircularWithIndents,
                                                         DrillingChoice::Rectangular, DrillingChoice::Oval};
// The box each caption stands above.
constexpr std::array<int, 8> CaptionBox = {0, 1, 0, 1, 2, 3, 2, 3};
// Left and top inside fraCoordinates. A caption goes 315 twips above its box, so captions 0 and 2,
// both for box 0, land on the same spot at 160, 315, and ShowCaptions decides which is seen.
constexpr std::array<std::array<int, 2>, LayoutEditors::DrillingBoxCount> BoxPlaces = {
    {{160, 630}, {2100, 630}, {160, 1395}, {2100, 1395}}};

} // namespace

// rules_ receives this window as its host before any control exists, so its constructor must not
// call host methods that use boxes_, options_ or the combos.
frmDrillings::frmDrillings(QWidget* owner, const LayoutEditors::ScreenMetrics& metrics)
    : LayoutEditorWindow(owner, metrics, "frmDrillings", DesignClientWidth, DesignClientHeight),
      rules_(*this, metrics_) {
    CapOuterHeight(GreatestOuterHeight);
    BuildControls();
}

// Buttons are looked up by name with findChild, so AddCommandButtons and AddButtons have to run
// before the click handlers are connected.
void frmDrillings::BuildControls() {
    std::map<std::string, QGroupBox*> frames = AddFrames(Frames);
    auto* line = new QFrame(this);
    line->setObjectName("LineSeparator");
    line->setFrameShape(QFrame::VLine);
    Place(line, 3900, 0, 15, DesignClientHeight);

    QGroupBox* size = frames["fraLabelSize"];
    AddLabelSize(size);
    for (auto* box : size->findChildren<QLineEdit*>())
        box->setFocusPolicy(Qt::NoFocus);

    QGroupBox* outline = frames["fraOutline"];
    chkRound_ = Forms::Keyed<QCheckBox>(outline, "chkRound");
    Place(chkRound_, 200, 300, 3300, 300);
    Place(Forms::Keyed<QLabel>(outline, "lblRadius"), 200, 720, 1200, 270);
    cmbRadius_ = Forms::Named(new QComboBox(outline), "cmbRadius");
    Place(cmbRadius_, 1450, 690, 1200, 330);
    Place(Forms::Keyed<QLabel>(outline, "lblMillimeter"), 2750, 720, 600, 270);
    connect(chkRound_, &QCheckBox::toggled, this, &frmDrillings::RoundClicked);
    connect(cmbRadius_, &QComboBox::activated, this,
            [this](int index) { rules_.RadiusChosen(cmbRadius_->itemText(index).toStdString()); });
    // The box starts unchecked and toggled reports changes only, so the unchecked state is applied
    // by hand. The option buttons, cmbIndents_ and the coordinate boxes do not exist yet, so
    // RoundUnchecked must not reach host methods that use them here.
    RoundClicked(false);

    QGroupBox* add = frames["fraAddDrilling"];
    for (size_t i = 0; i < OptionNames.size(); ++i) {
        options_[i] = Forms::Keyed<QRadioButton>(add, OptionNames[i]);
        Place(options_[i], 200, 300 + 340 * static_cast<int>(i), 3300, 300);
    }
    // Index 1 is left out because that kind needs the consent of the rules first. lastOption_
    // therefore keeps the latest of the other three kinds.
    for (size_t i : {size_t{0}, size_t{2}, size_t{3}})
        connect(options_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) {
                rules_.choice = OptionChoices[i];
                lastOption_ = options_[i];
            }
        });
    // Set after the connections, so that the toggled handler gives rules_.choice and lastOption_
    // their first values.
    options_[0]->setChecked(true);
    // clicked comes from the user and not from setChecked, so ShowOptions can check this button
    // without asking the rules again.
    connect(options_[1], &QRadioButton::clicked, this, [this] {
        // After a refusal, checking the earlier button runs its toggled handler, which sets
        // rules_.choice again. If the rectangular kind was chosen before, options_[2] is checked
        // and the choice is Rectangular once more.
        if (!rules_.CircularWithIndentsChosen()) {
            // The drillings stay: a group is drawn only into an empty layout.
            (lastOption_ != nullptr ? lastOption_ : options_[0])->setChecked(true);
            return;
        }
        cmbIndents_->setEnabled(true);
    });
    cmbIndents_ = Forms::Named(new QComboBox(add), "cmbIndents");
    Place(cmbIndents_, 200, 1680, 3300, 330);
    connect(cmbIndents_, &QComboBox::activated, this, [this](int entry) {
        // A returned value is the entry to show in place of the picked one; no value lets the pick
        // stand.
        if (const std::optional<int> back = rules_.IndentsChosen(entry)) {
            const QSignalBlocker quiet(cmbIndents_);
            cmbIndents_->setCurrentIndex(*back);
        }
    });

    AddCommandButtons(frames);

    QGroupBox* coordinates = frames["fraCoordinates"];
    for (int box = 0; box < LayoutEditors::DrillingBoxCount; ++box) {
        NumberBox* numberBox = boxes_[box] = new NumberBox(coordinates);
        numberBox->setObjectName("txtCoordinates");
        numberBox->setProperty("Index", box);
        Place(numberBox, BoxPlaces[box][0], BoxPlaces[box][1], 1425, 330);
        // Leaving the box takes its value as Enter does; Enter then moves the focus on.
        numberBox->SetCheck([this, box](const std::string&) { return TakeCoordinate(box); });
        // Relies on the check having run first for the same Enter, since TakeCoordinate sets
        // enterNext_. A refused text or an empty enterNext_ leaves the focus where it is.
        connect(numberBox, &QLineEdit::returnPressed, this, [this, numberBox] {
            if (!numberBox->Refused() && enterNext_)
                boxes_[static_cast<size_t>(*enterNext_)]->setFocus(Qt::OtherFocusReason);
        });
    }
    for (size_t c = 0; c < captions_.size(); ++c) {
        captions_[c] = Forms::Keyed<QLabel>(coordinates, LayoutEditors::DrillingCaptionNames[c]);
        const auto& at = BoxPlaces[static_cast<size_t>(CaptionBox[c])];
        Place(captions_[c], at[0], at[1] - 315, 1425, 270);
    }

    AddButtons(Buttons);
    cmdCancel_ = findChild<QPushButton*>("cmdCancel");
    const auto on = [this](const char* name, auto&& action) {
        connect(findChild<QPushButton*>(name), &QPushButton::clicked, this, action);
    };
    on("cmdCancel", [this] { reject(); });
    on("cmdApply", [this] {
        if (rules_.Apply())
            accept();
    });
    // Both delete commands end with the focus on Cancel, so the keyboard no longer acts on the
    // delete button.
    const auto deleted = [this] { cmdCancel_->setFocus(Qt::OtherFocusReason); };
    on("cmdCopyComponent", [this] { rules_.CopyComponent(); });
    on("cmdDeleteComponent", [this, deleted] {
        rules_.DeleteComponent();
        deleted();
    });
    on("cmdDeleteLayout", [this, deleted] {
        rules_.DeleteLayout();
        deleted();
    });
    on("cmdAlignLeft", [this] { rules_.AlignLeft(); });
    on("cmdAlignTop", [this] { rules_.AlignTop(); });
    on("cmdAlignRight", [this] { rules_.AlignRight(); });
    on("cmdAlignBottom", [this] { rules_.AlignBottom(); });
    on("cmdAlignHCenter", [this] { rules_.AlignHCenter(); });
    on("cmdAlignVCenter", [this] { rules_.AlignVCenter(); });
    on("cmdUndo", [this] {
        rules_.Undo();
        AfterHistory();
    });
    on("cmdRedo", [this] {
        rules_.Redo();
        AfterHistory();
    });

    QAction* lock = AddZoomAndScrolling();
    scbVertical_->setSingleStep(20);
    scbVertical_->setPageStep(200);
    connect(lock, &QAction::toggled, this, [this](bool locked) { rules_.locked = locked; });
}

// The caller's values must be in the rules before rules_.Load, and InitControls comes after it
// because it reads rules_.layout.
void frmDrillings::Load(const LayoutEditors::DrillingsOpening& opening) {
    rules_.SetContainerLabelName(opening.labelName);
    rules_.SetFrameType(opening.frameType);
    rules_.SetLabelWidth(opening.labelWidth);
    rules_.SetLabelHeight(opening.labelHeight);
    rules_.SetFrameRadius(opening.frameRadius);
    move(PixelsX(1000), PixelsY(1000));
    Translate();
    {
        // The position of a key is the entry number that IndentsChosen receives and ShowOptions
        // selects, so the order of IndentEntryKeys counts.
        const QSignalBlocker quiet(cmbIndents_);
        cmbIndents_->clear();
        for (const char* key : LayoutEditors::IndentEntryKeys)
            cmbIndents_->addItem(ToQt(Others.Text(key)));
    }
    rules_.Load();
    InitControls(opening.outline);
    // Checking the box runs RoundClicked, which fills the radius list and selects the entry for
    // the loaded radius. It stands before EndLoad, so this change falls inside the loading.
    if (rules_.layout.FrameRadius > 0)
        chkRound_->setChecked(true);
    rules_.EndLoad();
    FitWidth();
}

void frmDrillings::InitControls(int32_t outline) {
    const LabelLayout& l = rules_.layout;
    findChild<QLineEdit*>("txtWidth")->setText(ToQt(NumberText::FormatHalfAway(l.LabelWidth / 100.0, 2)));
    findChild<QLineEdit*>("txtHeight")->setText(ToQt(NumberText::FormatHalfAway(l.LabelHeight / 100.0, 2)));
    findChild<QLabel*>("lblX")->setVisible(true);
    // Rounding is offered for outline 0, the rectangle. A disabled frame disables its children
    // too, so the radius list stays unusable even when RoundClicked enables it.
    findChild<QGroupBox*>("fraOutline")->setEnabled(outline == 0);
    chkRound_->setEnabled(outline == 0);
    SetToolTips(boxes_, options_);
}

void frmDrillings::RoundClicked(bool checked) {
    for (const char* name : {"lblRadius", "lblMillimeter"})
        findChild<QLabel*>(name)->setEnabled(checked);
    if (!checked) {
        {
            const QSignalBlocker quiet(cmbRadius_);
            cmbRadius_->clear();
        }
        cmbRadius_->setEnabled(false);
        rules_.RoundUnchecked();
        return;
    }
    const std::vector<std::string> entries = rules_.RadiusEntries();
    const int32_t chosen = rules_.RadiusEntryOfFrame(entries);
    {
        const QSignalBlocker quiet(cmbRadius_);
        cmbRadius_->clear();
        for (const std::string& entry : entries)
            cmbRadius_->addItem(ToQt(entry));
        // The first addItem makes entry 0 current, so the index is set even when chosen is -1,
        // which leaves nothing selected.
        cmbRadius_->setCurrentIndex(chosen);
    }
    cmbRadius_->setEnabled(true);
    // setCurrentIndex does not send activated, so the radius is handed to the rules here. Without
    // a matching entry the layout is only drawn, and no list radius replaces its own.
    if (chosen >= 0)
        rules_.RadiusChosen(entries[static_cast<size_t>(chosen)]);
    else
        rules_.DrawLayout();
}

// Brings the rounding controls in line after Undo or Redo. Switching the check box runs
// RoundClicked; when it is already checked no signal would come, so the list index is set
// directly.
void frmDrillings::AfterHistory() {
    const float radius = rules_.layout.FrameRadius;
    if (radius == 0) {
        chkRound_->setChecked(false);
    } else if (!chkRound_->isChecked()) {
        chkRound_->setChecked(true);
    } else {
        const QSignalBlocker quiet(cmbRadius_);
        // A radius of 250 gives 2.5, formatted with one decimal. The text must equal a list entry,
        // since findText otherwise returns -1 and the selection is cleared.
        cmbRadius_->setCurrentIndex(
            cmbRadius_->findText(ToQt(NumberText::FormatHalfAway(radius / 100.0, 1))));
    }
    // Set last, after the check box handlers have called into the rules; further up, those calls
    // would run with recording on.
    rules_.recordUndo = true;
}

std::array<std::string, LayoutEditors::DrillingBoxCount> frmDrillings::BoxTexts() const {
    std::array<std::string, LayoutEditors::DrillingBoxCount> texts;
    for (size_t b = 0; b < texts.size(); ++b)
        texts[b] = boxes_[b]->text().toStdString();
    return texts;
}

// The rules get the texts of all the boxes, not just the entered one, and the whole array is shown
// again afterwards, even when the entry was refused.
bool frmDrillings::TakeCoordinate(int box) {
    std::array<std::string, LayoutEditors::DrillingBoxCount> texts = BoxTexts();
    const LayoutEditors::CoordinateEntry entry = rules_.EnterCoordinate(box, texts);
    ShowCoordinates(texts);
    enterNext_ = entry.next;
    return entry.taken;
}

void frmDrillings::ShowCaptions(const LayoutEditors::DrillingCaptions& c) {
    for (int box = 0; box < LayoutEditors::DrillingBoxCount; ++box)
        boxes_[static_cast<size_t>(box)]->setEnabled(LayoutEditors::DrillingBoxEnabled(c, box));
    for (size_t i = 0; i < captions_.size(); ++i)
        captions_[i]->setVisible(
            LayoutEditors::DrillingCaptionVisible(c, LayoutEditors::DrillingCaptionNames[i]));
}

void frmDrillings::ShowCoordinates(const std::array<std::string, LayoutEditors::DrillingBoxCount>& texts) {
    for (size_t b = 0; b < texts.size(); ++b)
        boxes_[b]->setText(ToQt(texts[b]));
}

void frmDrillings::SetEditButtons(const LayoutEditors::DrillingButtons& b) {
    ShowEditButtons(b);
}

void frmDrillings::SetZoomButtons(const LayoutEditors::ZoomButtons& buttons) {
    cmdEnlarge_->setEnabled(buttons.enlarge);
    cmdReduce_->setEnabled(buttons.reduce);
}

void frmDrillings::SetCrossCursor(bool cross) {
    setCursor(cross ? Qt::CrossCursor : Qt::ArrowCursor);
}

void frmDrillings::ShowOptions(const LayoutEditors::DrillingOptions& o) {
    for (QRadioButton* option : options_)
        option->setEnabled(o.kindsEnabled);
    if (o.chosen) {
        // The enum value serves as index, so DrillingChoice has to count from 0 in the order of
        // options_. With its signals blocked the toggled handler does not run, so lastOption_ is
        // kept up here by hand.
        QRadioButton* chosen = options_[static_cast<size_t>(*o.chosen)];
        const QSignalBlocker quiet(chosen);
        chosen->setChecked(true);
        if (*o.chosen != DrillingChoice::CircularWithIndents)
            lastOption_ = chosen;
    }
    const QSignalBlocker quiet(cmbIndents_);
    cmbIndents_->setEnabled(o.indentsEnabled);
    cmbIndents_->setCurrentIndex(o.indentsEntry);
}

namespace LayoutEditors {

void OpenDrillings(const DrillingsOpening& opening) {
    const EditorOwner owner = ActiveOwner();
    frmDrillings window(owner.window, owner.metrics);
    window.Load(opening);
    window.exec();
}

} // namespace LayoutEditors
