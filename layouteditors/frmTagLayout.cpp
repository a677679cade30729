/*
 * Builds the modal window of the label layout editor and carries input between its controls and
 * the rules object that holds the layout. OpenTagLayout creates the window, gives the rules the
 * caller's values and calls Load, and the dialog runs only if Load succeeds. User commands go to
 * rules_, whose answers come back through the host methods that show coordinates, buttons, cursor
 * and menu items. Apply, a successful save from the save-as panel and Cancel end the dialog, and
 * all three pass through done.
 */
#include "layouteditors/frmTagLayout.h"

#include "cataloguewidgets/SaveAsPanel.h"
#include "forms/NamedControl.h"
#include "forms/NumberBox.h"
#include "layouteditors/TagLayoutApply.h"
#include "layouteditors/frmTextMeasure.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/QtText.h"
#include "shellwidgets/LanguageWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <map>

namespace {

using LayoutEditors::ComponentChoice;
using LayoutEditors::Placement;

// Design geometry, twips, with the zoom and undo frames' second row of buttons (SecondButtonRow).
constexpr int DesignClientWidth = 7500;
constexpr int DesignClientHeight = 10500 + LayoutEditors::SecondButtonRow;

constexpr Placement Frames[] = {
    {"fraLabelSize", 105, 105, 3690, 825},
    {"fraAddComponent", 105, 1005, 3690, 2400},
    {"fraEdit", 105, 3480, 3690, 960},
    {"fraAlign", 105, 4515, 3690, 1275},
    {"fraCoordinates", 105, 5865, 3690, 1905},
    {"fraZoom", 105, 7845, 1740, 960 + LayoutEditors::SecondButtonRow},
    {"fraUndo", 2040, 7845, 1740, 960 + LayoutEditors::SecondButtonRow},
};
// The panel covers the place of the three buttons: it spans 8880 to 10380 twips and they lie
// between 9000 and 10275, with the second row added to both. ShowSaveAs therefore shows one or the
// other.
constexpr Placement SaveAsFrame = {"fraSaveAs", 105, 8880 + LayoutEditors::SecondButtonRow, 3690, 1500};
constexpr Placement Buttons[] = {{"cmdSaveAs", 945, 9000 + LayoutEditors::SecondButtonRow, 1950, 375},
                                 {"cmdApply", 945, 9450 + LayoutEditors::SecondButtonRow, 1950, 375},
                                 {"cmdCancel", 945, 9900 + LayoutEditors::SecondButtonRow, 1950, 375}};

// Entry i of OptionNames and of OptionChoices belongs to options_[i], so both lists must keep one
// order. SetupControls also relies on index 2 being the radial marking.
constexpr std::array<const char*, 6> OptionNames = {"optMarking", "optFrame",     "optRadialMarking",
                                                    "optEllipse", "optRectangle", "optSeparator"};
constexpr std::array<ComponentChoice, 6> OptionChoices = {
    ComponentChoice::Marking, ComponentChoice::FramedMarking, ComponentChoice::RadialMarking,
    ComponentChoice::Ellipse, ComponentChoice::Rectangle,     ComponentChoice::Separator};
// The box each caption stands above.
constexpr std::array<int, LayoutEditors::CoordinateCaptionCount> CaptionBox = {0, 1, 2, 3, 0, 1, 2, 3,
                                                                               0, 1, 2, 3, 4, 5, 2, 3};
// Boxes 4 and 5 have the same places as 0 and 1 and would cover them if shown together.
// ShowCoordinates sets which boxes are visible for the current row.
constexpr std::array<std::array<int, 2>, LayoutEditors::CoordinateBoxCount> BoxPlaces = {
    {{160, 630}, {2100, 630}, {160, 1395}, {2100, 1395}, {160, 630}, {2100, 630}}};

} // namespace

frmTagLayout::frmTagLayout(QWidget* owner, const LayoutEditors::ScreenMetrics& metrics)
    : LayoutEditorWindow(owner, metrics, "frmTagLayout", DesignClientWidth, DesignClientHeight),
      rules_(*this, metrics_) {
    // Without mouse tracking, move events reach the window only while a mouse button is held.
    setMouseTracking(false);
    BuildControls();
}

void frmTagLayout::BuildControls() {
    std::map<std::string, QGroupBox*> frames = AddFrames(Frames);
    AddLabelSize(frames["fraLabelSize"]);

    for (size_t i = 0; i < OptionNames.size(); ++i) {
        options_[i] = Forms::Keyed<QRadioButton>(frames["fraAddComponent"], OptionNames[i]);
        Place(options_[i], 200, 300 + 340 * static_cast<int>(i), 3300, 300);
        // A change of kind sends toggled for the button switched off as well as for the one
        // switched on; only the second may set the choice.
        connect(options_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                rules_.choice = OptionChoices[i];
        });
    }
    // Checked after the connections, so that the handler stores Marking as the first choice.
    options_[0]->setChecked(true);

    AddCommandButtons(frames);
    const std::pair<const char*, LayoutEditors::AlignCommand> aligns[] = {
        {"cmdAlignLeft", LayoutEditors::AlignCommand::Left},
        {"cmdAlignTop", LayoutEditors::AlignCommand::Top},
        {"cmdAlignRight", LayoutEditors::AlignCommand::Right},
        {"cmdAlignBottom", LayoutEditors::AlignCommand::Bottom},
        {"cmdAlignHCenter", LayoutEditors::AlignCommand::HCenter},
        {"cmdAlignVCenter", LayoutEditors::AlignCommand::VCenter}};
    // The command is copied into each handler, because the aligns array is gone once this method
    // returns.
    for (const auto& [name, command] : aligns)
        connect(findChild<QPushButton*>(name), &QPushButton::clicked, this,
                [this, command] { rules_.Align(command); });
    connect(findChild<QPushButton*>("cmdCopyComponent"), &QPushButton::clicked, this,
            [this] { rules_.CopyComponent(); });
    connect(findChild<QPushButton*>("cmdDeleteComponent"), &QPushButton::clicked, this,
            [this] { rules_.DeleteComponents(); });

    QGroupBox* coordinates = frames["fraCoordinates"];
    for (int box = 0; box < LayoutEditors::CoordinateBoxCount; ++box) {
        boxes_[box] = new NumberBox(coordinates);
        boxes_[box]->setObjectName("txtCoordinates");
        Place(boxes_[box], BoxPlaces[box][0], BoxPlaces[box][1], 1425, 330);
        NumberBox* numberBox = boxes_[box];
        // Leaving the box takes its value as Enter does; Enter then moves the focus on.
        numberBox->SetCheck([this, box](const std::string&) { return TakeCoordinate(box); });
        // The check must have run first for the same Enter, because it sets enterNext_. After a
        // refused text, or when there is no next box, the focus stays.
        connect(numberBox, &QLineEdit::returnPressed, this, [this, numberBox] {
            if (!numberBox->Refused() && enterNext_)
                boxes_[*enterNext_]->setFocus(Qt::OtherFocusReason);
        });
    }
    for (int c = 0; c < LayoutEditors::CoordinateCaptionCount; ++c) {
        captions_[c] = Forms::Keyed<QLabel>(coordinates, LayoutEditors::CoordinateCaptions[c]);
        const auto& at = BoxPlaces[CaptionBox[c]];
        // Caption 12, for example, belongs to box 4 and goes to 160, 630 - 315 = 315, the same
        // spot as captions 0 and 8. Which of them is seen depends on the row given to
        // ShowCoordinates.
        Place(captions_[c], at[0], at[1] - 315, 1425, 270);
    }

    AddButtons(Buttons);
    cmdSaveAs_ = findChild<QPushButton*>("cmdSaveAs");
    cmdApply_ = findChild<QPushButton*>("cmdApply");
    cmdCancel_ = findChild<QPushButton*>("cmdCancel");
    fraSaveAs_ = new SaveAsPanel(this);
    Language::SetDesignCaption(*fraSaveAs_, SaveAsFrame.name);
    Place(fraSaveAs_, SaveAsFrame.left, SaveAsFrame.top, SaveAsFrame.width, SaveAsFrame.height);
    // The panel is made by neither AddFrames nor AddButtons, so it is registered for scrolling
    // here with its design top.
    KeepScrolled(fraSaveAs_, SaveAsFrame.top);
    connect(findChild<QPushButton*>("cmdDeleteLayout"), &QPushButton::clicked, this, [this] {
        rules_.DeleteLayout();
        cmdCancel_->setFocus(Qt::OtherFocusReason);
    });
    // When ApplyLayout returns false the window stays open and the layout can still be edited.
    connect(cmdApply_, &QPushButton::clicked, this, [this] {
        if (LayoutEditors::ApplyLayout(rules_.layout))
            accept();
    });
    connect(cmdSaveAs_, &QPushButton::clicked, this, [this] {
        // The confirmation comes first, and if it fails the panel is not opened. The buttons give
        // way only after Open has succeeded too.
        if (LayoutEditors::ConfirmWithoutTextAreas(rules_.layout) &&
            fraSaveAs_->Open(CurrentSegmentRecord().ElementName, "frmTagLayout.cmdSaveAs"))
            ShowSaveAs(true);
    });
    connect(fraSaveAs_, &SaveAsPanel::saveClicked, this, [this] {
        // Any result but Saved leaves the panel standing, so another name or target can be tried.
        const LayoutEditors::SaveResult result = LayoutEditors::SaveLayout(
            rules_.layout, fraSaveAs_->Name(), fraSaveAs_->Target(CurrentSegmentRecord().ElementName));
        if (result == LayoutEditors::SaveResult::Saved)
            accept();
    });
    connect(fraSaveAs_, &SaveAsPanel::cancelClicked, this, [this] { ShowSaveAs(false); });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(findChild<QPushButton*>("cmdUndo"), &QPushButton::clicked, this, [this] { rules_.Undo(); });
    connect(findChild<QPushButton*>("cmdRedo"), &QPushButton::clicked, this, [this] { rules_.Redo(); });

    popupLock_ = AddZoomAndScrolling();
    popupSeparator_ = mnuPopup_->addSeparator();
    popupSeparator_->setObjectName("popupSeparator");
    popupMeasure_ = mnuPopup_->addAction("popupMeasure");
    popupMeasure_->setObjectName("popupMeasure");
    connect(popupLock_, &QAction::toggled, this, [this](bool on) { rules_.dragLocked = on; });
    connect(popupMeasure_, &QAction::triggered, this, [this] { rules_.Measure(); });
    // Must follow the creation of the separator and the measure action, whose pointers it uses.
    // Both stay hidden until the rules show them through the host.
    SetMeasureItemsVisible(false);
}

// The rules need the caller's label values before this call. On failure it returns before the
// controls are filled, and OpenTagLayout then does not run the dialog.
bool frmTagLayout::Load() {
    // The place is 1000 twips from the left and top; at 15 twips per pixel that is 66 pixels after
    // the fraction is cut off.
    move(static_cast<int>(1000 / metrics_.twipsPerPixelX), static_cast<int>(1000 / metrics_.twipsPerPixelY));
    Translate();
    if (!rules_.Load())
        return false;
    SetupControls();
    FitWidth();
    return true;
}

void frmTagLayout::SetupControls() {
    const LabelLayout& l = rules_.layout;
    // The stored sizes are hundredths of the shown unit: 5000 / 100.0 gives 50, formatted with two
    // decimals.
    findChild<QLineEdit*>("txtWidth")->setText(ToQt(NumberText::Format(l.LabelWidth / 100.0, 2)));
    findChild<QLineEdit*>("txtHeight")->setText(ToQt(NumberText::Format(l.LabelHeight / 100.0, 2)));
    findChild<QLabel*>("lblX")->setVisible(true);
    // An empty answer means the rules give no verdict, and the button keeps its present state.
    if (const std::optional<bool> radial = rules_.RadialMarkingAllowed())
        options_[2]->setEnabled(*radial);
    ShowCoordinates({});
    SetToolTips(boxes_, options_, {"cmdSaveLayout", "cmdCancelSave"});
    // With the designer open, saving as is not offered, and Apply and Cancel move up towards the
    // free place.
    if (DesignerOpen) {
        cmdSaveAs_->setVisible(false);
        const auto raise = [this](QPushButton* button, int pixels, int twips) {
            button->move(button->x(), button->y() - pixels);
            // The number in Tag is in twips and has to move along with the button: 15 pixels go
            // with 225 twips and 10 with 150, which is 15 twips per pixel.
            button->setProperty("Tag", QString::number(button->property("Tag").toString().toInt() - twips));
        };
        raise(cmdApply_, 15, 225);
        raise(cmdCancel_, 10, 150);
    }
}

// Called with true once the panel has opened and with false by its cancel signal. The panel is
// raised because it shares its place with the buttons; on the way back the focus returns to Save
// as, where the user came from.
void frmTagLayout::ShowSaveAs(bool show) {
    // The panel stands where the three buttons are.
    for (QPushButton* button : {cmdSaveAs_, cmdApply_, cmdCancel_})
        button->setVisible(!show);
    fraSaveAs_->setVisible(show);
    if (show)
        fraSaveAs_->raise();
    else
        cmdSaveAs_->setFocus(Qt::OtherFocusReason);
}

// QDialog's accept and reject both end here, so the plotter is reset however the dialog is closed,
// unless the designer is open. If Load fails, exec is not started and this does not run.
void frmTagLayout::done(int result) {
    if (!DesignerOpen)
        NVPlotCalls::ResetPlotter();
    QDialog::done(result);
}

// The rules see the texts of all the boxes, but only the entered box is written back from the
// array. The next box is stored even for a refused entry; the Enter handler then ignores it.
bool frmTagLayout::TakeCoordinate(int box) {
    std::array<std::string, LayoutEditors::CoordinateBoxCount> texts;
    for (int b = 0; b < LayoutEditors::CoordinateBoxCount; ++b)
        texts[b] = boxes_[b]->text().toStdString();
    const LayoutEditors::CoordinateEntry entry = rules_.EnterCoordinate(box, texts);
    boxes_[box]->setText(ToQt(texts[box]));
    enterNext_ = entry.next;
    return entry.taken;
}

void frmTagLayout::ShowCoordinates(const LayoutEditors::CoordinateView& view) {
    for (int box = 0; box < LayoutEditors::CoordinateBoxCount; ++box) {
        boxes_[box]->setVisible(LayoutEditors::BoxVisible(view.row, box));
        // A box without a text in the view keeps what it shows, so a view can change the visible
        // row without wiping the texts.
        if (view.texts[box])
            boxes_[box]->setText(ToQt(*view.texts[box]));
    }
    for (int c = 0; c < LayoutEditors::CoordinateCaptionCount; ++c)
        captions_[c]->setVisible(
            LayoutEditors::CaptionVisible(view.row, LayoutEditors::CoordinateCaptions[c]));
}

std::string frmTagLayout::CoordinateText(int box) const {
    // at() throws for a box number outside the array instead of reading past its end.
    return boxes_.at(static_cast<size_t>(box))->text().toStdString();
}

void frmTagLayout::SetEditButtons(const LayoutEditors::EditButtons& b) {
    ShowEditButtons(b);
    cmdSaveAs_->setEnabled(b.saveAs);
}

void frmTagLayout::SetZoomButtons(const LayoutEditors::ZoomButtons& buttons) {
    cmdEnlarge_->setEnabled(buttons.enlarge);
    cmdReduce_->setEnabled(buttons.reduce);
}

void frmTagLayout::SetMeasureItemsVisible(bool visible) {
    popupSeparator_->setVisible(visible);
    popupMeasure_->setVisible(visible);
}

void frmTagLayout::SetMouseState(LayoutEditors::MouseState state) {
    setCursor(state == LayoutEditors::MouseState::Drawing ? Qt::CrossCursor : Qt::ArrowCursor);
}

bool frmTagLayout::MeasureWithPen(const LayoutEditors::MeasureRequest& request) {
    // The dialog writes measured texts straight into the coordinate boxes while it is open. The
    // result tells the rules whether it was accepted; texts already written are not taken back
    // here after a cancel.
    frmTextMeasure dialog(
        this, [this](int box, const std::string& text) { boxes_.at(size_t(box))->setText(ToQt(text)); });
    dialog.Open(request);
    return dialog.exec() == QDialog::Accepted;
}

namespace LayoutEditors {

// The five values must be set before Load, which reads the label through the rules. The window
// lives on the stack, so the layout held in its rules ends with this call unless it was applied or
// saved. frameType is narrowed to 16 bits and has to fit.
void OpenTagLayout(const std::string& labelName, int32_t frameType, int32_t labelWidth, int32_t labelHeight,
                   int32_t frameRadius) {
    const EditorOwner owner = ActiveOwner();
    frmTagLayout window(owner.window, owner.metrics);
    TagLayoutEditor& rules = window.Rules();
    rules.SetLabelName(labelName);
    rules.SetFrameType(static_cast<int16_t>(frameType));
    rules.SetLabelWidth(labelWidth);
    rules.SetLabelHeight(labelHeight);
    rules.SetFrameRadius(frameRadius);
    if (window.Load())
        window.exec();
}

} // namespace LayoutEditors
