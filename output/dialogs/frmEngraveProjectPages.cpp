// The engrave dialog's controls: the option, outline, strip, segment and run pages, the buttons,
// the status line and the material and tool tabs.
#include "output/dialogs/frmEngraveProject.h"

#include "forms/WindowKeys.h"
#include "model/ProjectState.h"
#include "output/dialogs/frmEngraveProjectWidgets.h"
#include "plotbinding/NVPlotLibrary.h"
#include "plotbinding/OutputState.h"
#include "shell/Messages.h"
#include "shell/StatusLine.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace EngraveProject;
using namespace EngraveDialogWidgets;

namespace {

// The lines of the status line: its longest messages (the plotter's errors) take them at the
// dialog's width.
constexpr int StatusLines = 3;

} // namespace

// Builds the controls once and stores those that other methods read or change in member pointers,
// so it has to run before anything fills, reads or enables them. Each page method returns a widget
// without a parent, and the tab widget it is added to takes ownership. Most controls start with
// their own name as their text. The markings and the pages stand on the left, the buttons with the
// material and tool tabs on the right, and the status line runs below both.
void frmEngraveProject::BuildPages() {
    auto* fraMarkings = Named(new QGroupBox("fraMarkings"), "fraMarkings");
    chkEngraveHighlightedSegments_ = Check("chkEngraveHighlightedSegments");
    chkEngraveHighlightedTags_ = Check("chkEngraveHighlightedTags");
    chkEngraveHighlightedTexts_ = Check("chkEngraveHighlightedTexts");
    auto* markings = new QHBoxLayout(fraMarkings);
    markings->addWidget(chkEngraveHighlightedSegments_);
    markings->addWidget(chkEngraveHighlightedTags_);
    markings->addWidget(chkEngraveHighlightedTexts_);

    sstEngrave_ = Named(new QTabWidget, "sstEngrave");
    sstEngrave_->setUsesScrollButtons(false);
    sstEngrave_->tabBar()->setElideMode(Qt::ElideNone);
    // The order of these calls fixes the page numbers that OptionsPageIndex and the other index
    // constants stand for. PressOk hides the range from the options to the segments page in one
    // loop, so the run page has to stay outside that range.
    sstEngrave_->addTab(OptionsPage(), "tabEngraveOptions");
    sstEngrave_->addTab(OutlinePage(), "tabOutline");
    sstEngrave_->addTab(StripPage(), "tabStripeOptions");
    sstEngrave_->addTab(SegmentsPage(), "tabSegments");
    sstEngrave_->addTab(RunPage(), "tabEngraveMsg");

    cmdOK_ = Named(new QPushButton("cmdOK"), "cmdOK");
    // The Enter key's button is declared through WindowKeys rather than set on the button here.
    WindowKeys::DeclareDefault(*this, cmdOK_);
    auto* cmdCancel = Named(new QPushButton("cmdCancel"), "cmdCancel");
    // OK does not close the dialog by itself: PressOk calls accept only after a run that went
    // through, while Cancel goes straight to reject.
    connect(cmdOK_, &QPushButton::clicked, this, &frmEngraveProject::PressOk);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEngraveProject::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();

    sbrMessage_ = Named(new QStatusBar, "sbrMessage");
    // The grip would offer a resizing that the fixed layout below does not allow.
    sbrMessage_->setSizeGripEnabled(false);
    statusArrow_ = new QLabel;
    statusText_ = StatusLine::NewText(nullptr, StatusLines);
    sbrMessage_->addWidget(statusArrow_);
    // The stretch of 1 gives the text all the width that the arrow leaves, which its wrapped lines
    // need.
    sbrMessage_->addWidget(statusText_, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(fraMarkings);
    left->addWidget(sstEngrave_, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(buttons);
    // These tabs stand outside sstEngrave_, so they stay in view whichever page is open, the run
    // page included.
    right->addWidget(ToolsAndMaterials());
    body->addLayout(right);
    // The layouts and widgets made so far without a parent pass to the dialog when body and the
    // status bar are added here, and the dialog then deletes them with itself.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(sbrMessage_);
    // A fixed dialog: the window manager draws no resize border under the status line.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Builds the page for the test plot, the text speeds, the graphic speeds and the outline switch.
// The frames kept as members are those shown, hidden or enabled as a whole elsewhere, while
// fraTexts is needed only here.
QWidget* frmEngraveProject::OptionsPage() {
    auto* page = new QWidget;
    fraTestPlot_ = Named(new QGroupBox("fraTestPlot"), "fraTestPlot");
    chkTestPlot_ = Check("chkTestPlot");
    (new QVBoxLayout(fraTestPlot_))->addWidget(chkTestPlot_);

    auto* fraTexts = Named(new QGroupBox("fraTextsAndSymbols"), "fraTextsAndSymbols");
    auto* texts = new QGridLayout(fraTexts);
    chkEngravingTool_ = Check("chkEngravingTool");
    // The tool box takes row 0 across all three columns, which is why the speed rows below start
    // at i + 1.
    texts->addWidget(chkEngravingTool_, 0, 0, 1, 3);
    const char* boxes[] = {"chkEngravingSpeed", "chkRotationSpeed", "chkImmersionSpeed"};
    const char* lists[] = {"cmbEngravingSpeed", "cmbRotationSpeed", "cmbImmersionSpeed"};
    const char* units[] = {"lblMillimeterPerSecond1", "lblUpM1", "lblMillimeterPerSecond2"};
    // Index 0 is engraving, 1 rotation and 2 immersion in the boxes, lists and units alike, and
    // SwitchTextSpeed relies on it. With i = 1 the rotation box, its list and its unit land
    // together in row 2.
    for (int i = 0; i < 3; ++i) {
        textSpeedBoxes_[i] = Check(boxes[i]);
        textSpeedLists_[i] = List(lists[i]);
        textSpeedUnits_[i] = Label(units[i]);
        texts->addWidget(textSpeedBoxes_[i], i + 1, 0);
        texts->addWidget(textSpeedLists_[i], i + 1, 1);
        texts->addWidget(textSpeedUnits_[i], i + 1, 2);
    }

    fraGraphicSpeeds_ = Named(new QGroupBox("fraGraphicSpeeds"), "fraGraphicSpeeds");
    auto* graphics = new QGridLayout(fraGraphicSpeeds_);
    const char* graphicLists[] = {"cmbGraphicEngravingSpeed", "cmbGraphicRotationSpeed",
                                  "cmbGraphicImmersionSpeed"};
    const char* graphicLabels[] = {"lblEngravingSpeeds1", "lblRotationSpeeds1", "lblImmersionSpeeds1"};
    const char* graphicUnits[] = {"lblMillimeterPerSecond3", "lblUpM2", "lblMillimeterPerSecond4"};
    // The graphic speeds have plain labels instead of check boxes, so nothing switches one speed
    // off alone and ListsOf passes true for each. The order is again engraving, rotation,
    // immersion.
    for (int i = 0; i < 3; ++i) {
        graphicSpeedLists_[i] = List(graphicLists[i]);
        graphics->addWidget(Label(graphicLabels[i]), i, 0);
        graphics->addWidget(graphicSpeedLists_[i], i, 1);
        graphics->addWidget(Label(graphicUnits[i]), i, 2);
    }

    fraEngraveOutlines_ = Named(new QGroupBox("fraEngraveOutlines"), "fraEngraveOutlines");
    chkEngraveOutlines_ = Check("chkEngraveOutlines");
    (new QVBoxLayout(fraEngraveOutlines_))->addWidget(chkEngraveOutlines_);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fraTestPlot_);
    layout->addWidget(fraTexts);
    layout->addWidget(fraGraphicSpeeds_);
    layout->addWidget(fraEngraveOutlines_);
    layout->addStretch();
    return page;
}

// Builds the page for drillings, outlines, the corner radius and the outline speeds. Its check
// boxes do not exclude each other here; RunOptions joins the two drilling and the two outline
// boxes into one OutlineChoice, and OutlinePassOptions hands them on one by one.
QWidget* frmEngraveProject::OutlinePage() {
    auto* page = new QWidget;
    auto* fraOutlinesOnly = Named(new QGroupBox("fraOutlinesOnly"), "fraOutlinesOnly");
    chkEngraveOutlinesOnly_ = Check("chkEngraveOutlinesOnly");
    (new QVBoxLayout(fraOutlinesOnly))->addWidget(chkEngraveOutlinesOnly_);
    auto* fraDrillings = Named(new QGroupBox("fraDrillings"), "fraDrillings");
    chkDrillings_ = Check("chkDrillings");
    chkAllDrillings_ = Check("chkAllDrillings");
    auto* drillings = new QVBoxLayout(fraDrillings);
    drillings->addWidget(chkDrillings_);
    drillings->addWidget(chkAllDrillings_);
    auto* fraOutlines = Named(new QGroupBox("fraOutlines"), "fraOutlines");
    chkOutlines_ = Check("chkOutlines");
    chkAllOutlines_ = Check("chkAllOutlines");
    chkRound_ = Check("chkRound");
    // The radius is passed on as the text of this list, not as a number.
    cmbRadius_ = List("cmbRadius");
    auto* outlines = new QGridLayout(fraOutlines);
    outlines->addWidget(chkOutlines_, 0, 0, 1, 3);
    outlines->addWidget(chkAllOutlines_, 1, 0, 1, 3);
    outlines->addWidget(chkRound_, 2, 0, 1, 3);
    outlines->addWidget(Label("lblRadius"), 3, 0);
    outlines->addWidget(cmbRadius_, 3, 1);
    outlines->addWidget(Label("lblMillimeter2"), 3, 2);
    auto* fraOutlineSpeeds = Named(new QGroupBox("fraOutlineSpeeds"), "fraOutlineSpeeds");
    auto* speeds = new QGridLayout(fraOutlineSpeeds);
    const char* lists[] = {"cmbOutlineEngravingSpeed", "cmbOutlineRotationSpeed", "cmbOutlineImmersionSpeed"};
    const char* labels[] = {"lblEngravingSpeeds2", "lblRotationSpeeds2", "lblImmersionSpeeds2"};
    const char* units[] = {"lblMillimeterPerSecond5", "lblUpM3", "lblMillimeterPerSecond6"};
    // Same index order as the text and graphic speeds, since FillSpeedLists fills the three lists
    // by position.
    for (int i = 0; i < 3; ++i) {
        outlineSpeedLists_[i] = List(lists[i]);
        speeds->addWidget(Label(labels[i]), i, 0);
        speeds->addWidget(outlineSpeedLists_[i], i, 1);
        speeds->addWidget(Label(units[i]), i, 2);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fraOutlinesOnly);
    layout->addWidget(fraDrillings);
    layout->addWidget(fraOutlines);
    layout->addWidget(fraOutlineSpeeds);
    layout->addStretch();
    return page;
}

// Builds the page that chooses which separators are shown and in which style. Radio buttons
// exclude each other within one parent widget, so the two frames give two independent choices;
// putting all four buttons into one frame would leave only one of them checked.
QWidget* frmEngraveProject::StripPage() {
    auto* page = new QWidget;
    auto* fraShow = Named(new QGroupBox("fraShowSeparators"), "fraShowSeparators");
    optAll_ = Named(new QRadioButton("optAll"), "optAll");
    optNone_ = Named(new QRadioButton("optNone"), "optNone");
    // A check box between two radio buttons: it keeps its own state and does not take part in
    // their choice.
    chkMarked_ = Check("chkMarked");
    auto* show = new QVBoxLayout(fraShow);
    show->addWidget(optAll_);
    show->addWidget(chkMarked_);
    show->addWidget(optNone_);
    auto* fraStyle = Named(new QGroupBox("fraSeparatorStyle"), "fraSeparatorStyle");
    optLine_ = Named(new QRadioButton("optLine"), "optLine");
    optPoint_ = Named(new QRadioButton("optPoint"), "optPoint");
    auto* style = new QVBoxLayout(fraStyle);
    style->addWidget(optLine_);
    style->addWidget(optPoint_);
    // One button in each group is checked from the start, so there is a choice to read even if the
    // operator never opens this page.
    optAll_->setChecked(true);
    optLine_->setChecked(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fraShow);
    layout->addWidget(fraStyle);
    layout->addStretch();
    return page;
}

// Builds the read-only lines of the segments. All of them carry the same object name, so a line is
// told apart only by its place in txtElements_, which is the segment number MarkSegment takes.
QWidget* frmEngraveProject::SegmentsPage() {
    auto* page = new QWidget;
    auto* fraElements = Named(new QGroupBox("fraElements"), "fraElements");
    auto* lines = new QVBoxLayout(fraElements);
    // The loop runs by reference, since the new line edit has to be stored in the array itself.
    for (auto& line : txtElements_) {
        line = Named(new QLineEdit, "txtElements");
        line->setReadOnly(true);
        lines->addWidget(line);
    }
    // The lines stand from the top, clear of a warning box shown over the dialog's middle.
    lines->addStretch();
    (new QVBoxLayout(page))->addWidget(fraElements);
    return page;
}

// Builds the page shown during a run. The run goes on inside PressOk, so a click here can only
// arrive while the run lets events be handled. Except for Stop, the handlers do no more than set a
// global flag.
QWidget* frmEngraveProject::RunPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (std::size_t i = 0; i < lblEngraveMsg_.size(); ++i) {
        lblEngraveMsg_[i] = Named(new QLabel, "lblEngraveMsg");
        lblEngraveMsg_[i]->setWordWrap(true);
        layout->addWidget(lblEngraveMsg_[i]);
    }
    // Label 0 is the one for warnings by its look; SetMessage reaches it with label 0.
    lblEngraveMsg_[0]->setStyleSheet("color: red; font-weight: bold");
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    cmdRun_ = Named(new QPushButton("cmdRun"), "cmdRun");
    cmdContinue_ = Named(new QPushButton("cmdContinue"), "cmdContinue");
    cmdDone_ = Named(new QPushButton("cmdDone"), "cmdDone");
    cmdRestart_ = Named(new QPushButton("cmdRestart"), "cmdRestart");
    cmdStop_ = Named(new QPushButton("cmdStop"), "cmdStop");
    for (QPushButton* button : {cmdRun_, cmdContinue_, cmdDone_, cmdRestart_, cmdStop_}) {
        // A widget hidden explicitly stays hidden when its page is shown, so each button appears
        // only through ShowButton.
        button->setVisible(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(cmdRun_, &QPushButton::clicked, [] { EngraveContinueRequested = true; });
    // Run and Continue raise the same flag, so the two differ in caption and in when they are
    // shown, not in what they ask for.
    connect(cmdContinue_, &QPushButton::clicked, [] { EngraveContinueRequested = true; });
    connect(cmdRestart_, &QPushButton::clicked, [] { EngraveRestartRequested = true; });
    // Done asks for the stop through a flag, whereas Stop below calls the plotter library at once.
    connect(cmdDone_, &QPushButton::clicked, [] { OutputStopRequested = true; });
    // The call is wrapped because an exception must not leave a slot and pass through Qt's event
    // loop.
    connect(cmdStop_, &QPushButton::clicked,
            [] { Messages::IgnoreErrors([] { NVPlotLibrary::Plot_abbrechen(); }); });
    return page;
}

QWidget* frmEngraveProject::ToolsAndMaterials() {
    sstToolsAndMaterials_ = Named(new QTabWidget, "sstToolsAndMaterials");
    // Every tab shows its whole caption: the dialog grows rather than scrolling its tabs.
    sstToolsAndMaterials_->setUsesScrollButtons(false);
    sstToolsAndMaterials_->tabBar()->setElideMode(Qt::ElideNone);
    auto* material = new QWidget;
    cmbFrameImmersionDepth_ = List("cmbFrameImmersionDepth");
    auto* depth = new QGridLayout(material);
    depth->addWidget(Label("lblFrameImmersionDepth"), 0, 0, 1, 2);
    depth->addWidget(cmbFrameImmersionDepth_, 1, 0);
    depth->addWidget(Label("lblMillimeter3"), 1, 1);
    // Row 2 is empty and takes the spare height, which keeps the label and the list at the top.
    depth->setRowStretch(2, 1);
    auto* picture = new QWidget;
    auto* grid = new QGridLayout(picture);
    // Circle and label with the same index share a row, so picture entry i has to be written to
    // both arrays at i.
    for (int i = 0; i < ToolPictureSize; ++i) {
        lblTool_[i] = Named(new QLabel, "lblTool");
        shpCircle_[i] = Named(new QLabel, "shpCircle");
        // A label without text would shrink to almost nothing, so the circle gets its size here.
        shpCircle_[i]->setFixedSize(CircleSize, CircleSize);
        grid->addWidget(shpCircle_[i], i, 0);
        grid->addWidget(lblTool_[i], i, 1);
    }
    sstToolsAndMaterials_->addTab(material, "tabMaterial");
    sstToolsAndMaterials_->addTab(picture, "tabTools");
    return sstToolsAndMaterials_;
}
