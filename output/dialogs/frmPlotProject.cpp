/*
 * Gathers the choices for plotting a base plate, shows them in a preview and runs the output. The
 * handlers of the options change highlights_, graphicsToPlot_, pens_ and the lists that depend on
 * them, and finish with Sync, which copies all of it to settings_, the form in which Run hands the
 * choices to PlotBasePlate. OkClicked starts Run directly or by way of the message page and
 * ContinueClicked. status_ and its two saved copies keep what the status line said before a run or
 * a fixture mismatch, and done cleans up on each way out.
 */
#include "output/dialogs/frmPlotProject.h"

#include "output/dialogs/OutputDialogImages.h"

#include "data/DataState.h"
#include "data/Database.h"
#include "forms/DisplayLine.h"
#include "forms/NamedControl.h"
#include "forms/WindowKeys.h"
#include "forms/WindowLook.h"
#include "model/ContentQueries.h"
#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "output/plot/FixtureCheck.h"
#include "output/plot/PenDepots.h"
#include "output/plot/ProducedReport.h"
#include "platform/pump/Pump.h"
#include "plotbinding/NVPlotLibrary.h"
#include "plotbinding/OutputState.h"
#include "shell/Colors.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shellwidgets/LanguageWindow.h"
#include "shellwidgets/StatusArrow.h"
#include "shellwidgets/StatusLine.h"
#include "view/Win32ApiMarkings.h"
#include "view/Win32ApiPreviews.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <charconv>

namespace {

// The lines of the status line: its longest messages (the plotter's errors) take them at the
// dialog's width.
constexpr int StatusLines = 3;

using PlotOptions::HighlightBox;

// The values are tab positions and have to match the order of the addTab calls in BuildControls.
enum Page { OptionsPage = 0, StripsPage = 1, SegmentsPage = 2, MessagePage = 3 };
constexpr int StateCircleSize = 22;

using Forms::Named;

// The number of a speed list's text; 0 for anything else.
int32_t Number(const QString& text) {
    const std::string digits = text.trimmed().toStdString();
    int32_t value = 0;
    // Leading digits count, so "40 mm" gives 40. Without digits, as with an emptied list, or when
    // the number overflows, value keeps its 0.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// A list emptied and disabled with its unit label, or enabled.
void EnableList(QComboBox* list, QLabel* unit, bool enabled) {
    // The entries are left alone here; the callers clear the list themselves.
    list->setEnabled(enabled);
    unit->setEnabled(enabled);
    list->setStyleSheet(enabled ? QString() : QStringLiteral("background-color: palette(button);"));
}

bool IsPenPlotter() {
    return PlotRun::ChangesPens(CurrentPlotter.TypeCode);
}

// The status line of a run: the output on the device.
std::string PlottingText() {
    // The text also serves as a mark: Run and FixtureView compare the status line with it to tell
    // whether the line still shows the running output.
    return OutputPass::MessageText("msg093") + " " + DeviceState.CurrentDeviceName;
}

} // namespace

// One preview for all dialogs, created at the first call. It is returned by reference, so its
// functions can be replaced or emptied; DrawOutputPreview therefore tests each before calling it.
frmPlotProject::Preview& frmPlotProject::OutputPreview() {
    static Preview preview{[](bool frames, bool graphics, bool dotted, int32_t mode) {
                               Win32Api::ShowBasePlateOutput(frames, graphics, dotted, mode);
                           },
                           [] { Win32Api::ShowBasePlateMarkingOutput(); }};
    return preview;
}

frmPlotProject::frmPlotProject(QWidget* parent) : QDialog(parent) {
    setObjectName("frmPlotProject");
    setWindowTitle("frmPlotProject");
    setModal(true);
    BuildControls();
    Forms::LoadWindowLook(*this);
    // After LoadWindowLook, so that the device name is added to the loaded title and not replaced
    // with it.
    setWindowTitle(windowTitle() + " " + QString::fromStdString(DeviceState.CurrentDeviceName));
    OutputRunning = false;
    highlights_ = {};
    // Set before InitControls, which decides by hasStrips_ whether the strips page is visible; the
    // preview needs both values.
    hasStrips_ = Common::HasStrips();
    graphicsToPlot_ = Common::GraphicsToProduce(true, true, true);
    InitControls();
    DrawOutputPreview();
    // SetBox runs the handler as well, so a device that changes no pens gets its places assigned
    // as a click would do it. InitControls has disabled the box there, so the check stays.
    if (IsPenPlotter())
        SetUpPens();
    else
        SetBox(chkUseCurrentPen_, true);
    if (PlotRun::ChecksFixtures())
        CheckFixtures(false);
    if (PlotOptions::StartsNewPage())
        Messages::IgnoreErrors([] { NVPlotLibrary::NewPage(); });
    ListGraphicSpeeds();
    // The choices made above by code send no clicked signal, so settings_ has to be filled here.
    Sync();
}

void frmPlotProject::BuildControls() {
    auto* fraMarkings = Forms::Keyed<QGroupBox>(this, "fraMarkings");
    chkPlotHighlightedSegments_ =
        Named(new QCheckBox("chkPlotHighlightedSegments", fraMarkings), "chkPlotHighlightedSegments");
    chkPlotHighlightedTags_ =
        Named(new QCheckBox("chkPlotHighlightedTags", fraMarkings), "chkPlotHighlightedTags");
    chkPlotHighlightedTexts_ =
        Named(new QCheckBox("chkPlotHighlightedTexts", fraMarkings), "chkPlotHighlightedTexts");
    cmdContinue_ = Named(new QPushButton("cmdContinue", this), "cmdContinue");
    auto* markings = new QHBoxLayout(fraMarkings);
    markings->addWidget(chkPlotHighlightedSegments_);
    markings->addWidget(chkPlotHighlightedTags_);
    markings->addWidget(chkPlotHighlightedTexts_);

    sstPlot_ = Named(new QTabWidget(this), "sstPlot");
    // Page 0: pens and speeds.
    auto* options = new QWidget(sstPlot_);
    auto* fraPen = Forms::Keyed<QGroupBox>(options, "fraPen");
    chkPreparePen_ = Named(new QCheckBox("chkPreparePen", fraPen), "chkPreparePen");
    chkUseCurrentPen_ = Named(new QCheckBox("chkUseCurrentPen", fraPen), "chkUseCurrentPen");
    auto* pen = new QVBoxLayout(fraPen);
    pen->addWidget(chkPreparePen_);
    pen->addWidget(chkUseCurrentPen_);
    auto* fraPlotterPen = Forms::Keyed<QGroupBox>(options, "fraPlotterPen");
    chkPlotterSpeed_ = Named(new QCheckBox("chkPlotterSpeed", fraPlotterPen), "chkPlotterSpeed");
    cmbPlotterSpeed_ = Named(new QComboBox(fraPlotterPen), "cmbPlotterSpeed");
    lblMillimeterPerSecond1_ =
        Named(new QLabel("lblMillimeterPerSecond", fraPlotterPen), "lblMillimeterPerSecond1");
    chkPlotterPen_ = Named(new QCheckBox("chkPlotterPen", fraPlotterPen), "chkPlotterPen");
    cmbPlotterPen_ = Named(new QComboBox(fraPlotterPen), "cmbPlotterPen");
    lblMillimeter1_ = Named(new QLabel("lblMillimeter", fraPlotterPen), "lblMillimeter1");
    auto* plotterPen = new QGridLayout(fraPlotterPen);
    plotterPen->addWidget(chkPlotterSpeed_, 0, 0);
    plotterPen->addWidget(cmbPlotterSpeed_, 0, 1);
    plotterPen->addWidget(lblMillimeterPerSecond1_, 0, 2);
    plotterPen->addWidget(chkPlotterPen_, 1, 0);
    plotterPen->addWidget(cmbPlotterPen_, 1, 1);
    plotterPen->addWidget(lblMillimeter1_, 1, 2);
    auto* fraGraphicPen = Forms::Keyed<QGroupBox>(options, "fraGraphicPen");
    auto* lblGraphicPen = Named(new QLabel("lblGraphicPen", fraGraphicPen), "lblGraphicPen");
    cmbGraphicPen_ = Named(new QComboBox(fraGraphicPen), "cmbGraphicPen");
    lblMillimeter2_ = Named(new QLabel("lblMillimeter", fraGraphicPen), "lblMillimeter2");
    auto* lblGraphicSpped = Named(new QLabel("lblGraphicSpeed", fraGraphicPen), "lblGraphicSpped");
    cmbGraphicSpeed_ = Named(new QComboBox(fraGraphicPen), "cmbGraphicSpeed");
    lblMillimeterPerSecond2_ =
        Named(new QLabel("lblMillimeterPerSecond", fraGraphicPen), "lblMillimeterPerSecond2");
    auto* graphicPen = new QGridLayout(fraGraphicPen);
    graphicPen->addWidget(lblGraphicPen, 0, 0);
    graphicPen->addWidget(cmbGraphicPen_, 0, 1);
    graphicPen->addWidget(lblMillimeter2_, 0, 2);
    graphicPen->addWidget(lblGraphicSpped, 1, 0);
    graphicPen->addWidget(cmbGraphicSpeed_, 1, 1);
    graphicPen->addWidget(lblMillimeterPerSecond2_, 1, 2);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(fraPen);
    optionsLayout->addWidget(fraPlotterPen);
    optionsLayout->addWidget(fraGraphicPen);
    Language::SetDesignCaption(*options, "tabPlotOptions");
    sstPlot_->addTab(options, "tabPlotOptions");
    // Page 1: separators of strips.
    auto* strips = new QWidget(sstPlot_);
    // Radio buttons exclude each other within one parent, so the style and the choice of
    // separators need a group box each.
    auto* fraSeparatorStyle = Forms::Keyed<QGroupBox>(strips, "fraSeparatorStyle");
    optPoint_ = Named(new QRadioButton("optPoint", fraSeparatorStyle), "optPoint");
    optLine_ = Named(new QRadioButton("optLine", fraSeparatorStyle), "optLine");
    optPoint_->setChecked(true);
    auto* style = new QVBoxLayout(fraSeparatorStyle);
    style->addWidget(optPoint_);
    style->addWidget(optLine_);
    auto* fraShowSeparators = Forms::Keyed<QGroupBox>(strips, "fraShowSeparators");
    optNone_ = Named(new QRadioButton("optNone", fraShowSeparators), "optNone");
    optLast_ = Named(new QRadioButton("optLast", fraShowSeparators), "optLast");
    optAll_ = Named(new QRadioButton("optAll", fraShowSeparators), "optAll");
    chkMarked_ = Named(new QCheckBox("chkMarked", fraShowSeparators), "chkMarked");
    optAll_->setChecked(true);
    auto* show = new QVBoxLayout(fraShowSeparators);
    for (QWidget* w : std::initializer_list<QWidget*>{optNone_, optLast_, optAll_, chkMarked_})
        show->addWidget(w);
    auto* stripsLayout = new QHBoxLayout(strips);
    stripsLayout->addWidget(fraSeparatorStyle);
    stripsLayout->addWidget(fraShowSeparators);
    Language::SetDesignCaption(*strips, "tabStripeOptions");
    sstPlot_->addTab(strips, "tabStripeOptions");
    // Page 2: the element lines.
    auto* segments = new QWidget(sstPlot_);
    auto* fraElements = Forms::Keyed<QGroupBox>(segments, "fraElements");
    auto* elements = new QVBoxLayout(fraElements);
    for (std::size_t i = 0; i < txtElements_.size(); ++i) {
        txtElements_[i] = new QLineEdit(fraElements);
        txtElements_[i]->setObjectName(QStringLiteral("txtElements_%1").arg(i));
        txtElements_[i]->setReadOnly(true);
        elements->addWidget(txtElements_[i]);
    }
    // The lines stand from the top, clear of a warning box shown over the dialog's middle.
    elements->addStretch();
    (new QVBoxLayout(segments))->addWidget(fraElements);
    Language::SetDesignCaption(*segments, "tabSegments");
    sstPlot_->addTab(segments, "tabSegments");
    // Page 3: the plot message.
    auto* message = new QWidget(sstPlot_);
    auto* fraPlotMessage = Forms::Keyed<QGroupBox>(message, "fraPlotMessage");
    auto* lblPlotMessage01 = Named(new QLabel("lblPlotMessage01", fraPlotMessage), "lblPlotMessage01");
    auto* lblPlotMessage02 = Named(new QLabel("lblPlotMessage02", fraPlotMessage), "lblPlotMessage02");
    lblPlotMessage01->setWordWrap(true);
    lblPlotMessage02->setWordWrap(true);
    chkPlotMessage_ = Named(new QCheckBox("chkPlotMessage", fraPlotMessage), "chkPlotMessage");
    auto* plotMessage = new QVBoxLayout(fraPlotMessage);
    plotMessage->addWidget(lblPlotMessage01);
    plotMessage->addWidget(lblPlotMessage02);
    plotMessage->addWidget(chkPlotMessage_);
    (new QVBoxLayout(message))->addWidget(fraPlotMessage);
    Language::SetDesignCaption(*message, "tabPlotMessage");
    sstPlot_->addTab(message, "tabPlotMessage");

    // The four pen places.
    auto* fraDepot = Forms::Keyed<QGroupBox>(this, "fraDepot");
    auto* depot = new QGridLayout(fraDepot);
    for (std::size_t i = 0; i < lblP_.size(); ++i) {
        // Each caption starts as the bare key for the translation; InitControls adds the number of
        // the place.
        lblP_[i] = new QLabel("lblP", fraDepot);
        lblP_[i]->setObjectName(QStringLiteral("lblP_%1").arg(i));
        shpCircle_[i] = new QLabel(fraDepot);
        shpCircle_[i]->setObjectName(QStringLiteral("shpCircle_%1").arg(i));
        shpCircle_[i]->setFixedSize(StateCircleSize, StateCircleSize);
        lblPen_[i] = new QLabel(fraDepot);
        lblPen_[i]->setObjectName(QStringLiteral("lblPen_%1").arg(i));
        const int column = static_cast<int>(i);
        depot->addWidget(lblP_[i], 0, column, Qt::AlignCenter);
        depot->addWidget(shpCircle_[i], 1, column, Qt::AlignCenter);
        depot->addWidget(lblPen_[i], 2, column, Qt::AlignCenter);
    }

    sbrMessage_ = Named(new QStatusBar(this), "sbrMessage");
    sbrMessage_->setSizeGripEnabled(false);
    statusPicture_ = new QLabel(sbrMessage_);
    statusText_ = StatusLine::NewText(sbrMessage_, StatusLines);
    sbrMessage_->addWidget(statusPicture_);
    sbrMessage_->addWidget(statusText_, 1);
    cmdOK_ = Named(new QPushButton("cmdOK", this), "cmdOK");
    cmdCancel_ = Named(new QPushButton("cmdCancel", this), "cmdCancel");
    WindowKeys::DeclareDefault(*this, cmdOK_);

    auto* top = new QHBoxLayout;
    top->addWidget(fraMarkings, 1);
    top->addWidget(cmdContinue_, 0, Qt::AlignBottom);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sstPlot_);
    layout->addWidget(fraDepot);
    layout->addLayout(buttons);
    layout->addWidget(sbrMessage_);
    // A fixed dialog: the window manager draws no resize border under the status line.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // clicked is sent for the operator's clicks and not for setChecked. A handler that changes
    // another box therefore has to do that box's work itself, as HighlightClicked and SetBox do.
    connect(chkPlotHighlightedSegments_, &QCheckBox::clicked, this,
            [this] { HighlightClicked(HighlightBox::Segments); });
    connect(chkPlotHighlightedTags_, &QCheckBox::clicked, this,
            [this] { HighlightClicked(HighlightBox::Tags); });
    connect(chkPlotHighlightedTexts_, &QCheckBox::clicked, this,
            [this] { HighlightClicked(HighlightBox::Texts); });
    connect(chkMarked_, &QCheckBox::clicked, this, [this] {
        DrawOutputPreview();
        Sync();
    });
    for (QRadioButton* option : {optAll_, optLast_})
        connect(option, &QRadioButton::clicked, this, [this] {
            // SeparatorsNoneClicked disables this box; any other choice of separators gives it
            // back.
            chkMarked_->setEnabled(true);
            DrawOutputPreview();
            Sync();
        });
    connect(optNone_, &QRadioButton::clicked, this, &frmPlotProject::SeparatorsNoneClicked);
    for (QRadioButton* option : {optLine_, optPoint_})
        connect(option, &QRadioButton::clicked, this, [this] {
            DrawOutputPreview();
            Sync();
        });
    connect(chkPlotterSpeed_, &QCheckBox::clicked, this, [this] {
        ListPlotterSpeeds();
        Sync();
    });
    connect(cmbPlotterSpeed_, &QComboBox::activated, this, [this] {
        PlotterSpeedChosen();
        Sync();
    });
    connect(cmbGraphicSpeed_, &QComboBox::activated, this, [this] { Sync(); });
    connect(chkPlotterPen_, &QCheckBox::clicked, this, [this] {
        PlotterPenClicked();
        Sync();
    });
    connect(chkUseCurrentPen_, &QCheckBox::clicked, this, [this] {
        UseCurrentPenClicked();
        Sync();
    });
    connect(cmbPlotterPen_, &QComboBox::activated, this, [this] {
        PlotterPenChosen();
        Sync();
    });
    connect(cmbGraphicPen_, &QComboBox::activated, this, [this] {
        GraphicPenChosen();
        Sync();
    });
    connect(chkPlotMessage_, &QCheckBox::clicked, this, &frmPlotProject::PlotMessageClicked);
    connect(cmdOK_, &QPushButton::clicked, this, &frmPlotProject::OkClicked);
    connect(cmdContinue_, &QPushButton::clicked, this, &frmPlotProject::ContinueClicked);
    connect(cmdCancel_, &QPushButton::clicked, this, &frmPlotProject::CancelClicked);
}

void frmPlotProject::InitControls() {
    Messages::IgnoreErrors([this] {
        chkPlotHighlightedTags_->setEnabled(SelectedTagCount > 0);
        // Marked segments can be picked only on a plate of two or more segments with at least one
        // selected.
        chkPlotHighlightedSegments_->setEnabled(CurrentBasePlateRecord().Segments.size() > 1 &&
                                                SelectedSegmentCount > 0);
    });
    chkUseCurrentPen_->setEnabled(IsPenPlotter());
    chkPlotterPen_->setEnabled(IsPenPlotter());
    chkPreparePen_->setVisible(IsPenPlotter());
    Messages::IgnoreErrors([this] { chkPreparePen_->setChecked(Database::OptionIsOn("Option01")); });
    for (QComboBox* list : {cmbPlotterPen_, cmbPlotterSpeed_, cmbGraphicPen_, cmbGraphicSpeed_})
        list->clear();
    EnableList(cmbPlotterPen_, lblMillimeter1_, false);
    EnableList(cmbPlotterSpeed_, lblMillimeterPerSecond1_, false);
    EnableList(cmbGraphicPen_, lblMillimeter2_, false);
    EnableList(cmbGraphicSpeed_, lblMillimeterPerSecond2_, false);
    // Adds to the text that LoadWindowLook set, so it must run after that and only once: a second
    // run would turn 1 into 11.
    for (std::size_t i = 0; i < lblP_.size(); ++i)
        lblP_[i]->setText(lblP_[i]->text() + QString::number(i + 1));
    Messages::IgnoreErrors([this] {
        const auto& segments = CurrentBasePlateRecord().Segments;
        for (std::size_t i = 0; i < txtElements_.size(); ++i) {
            txtElements_[i]->setVisible(i < segments.size());
            if (i < segments.size())
                DisplayLine::Show(*txtElements_[i], QString::fromStdString(PlotOptions::ElementLine(
                                                        static_cast<int32_t>(i), segments[i])));
        }
    });
    ShowMessagePage(false);
}

// The message page stands alone: while it shows, the other tabs are hidden and Continue takes over
// from OK, so a run starts only from the button that belongs to the page.
void frmPlotProject::ShowMessagePage(bool show) {
    sstPlot_->setTabVisible(OptionsPage, !show);
    sstPlot_->setTabVisible(StripsPage, !show && hasStrips_);
    sstPlot_->setTabVisible(SegmentsPage, !show);
    sstPlot_->setTabVisible(MessagePage, show);
    sstPlot_->setCurrentIndex(show ? MessagePage : OptionsPage);
    cmdContinue_->setEnabled(show);
    cmdOK_->setEnabled(!show);
}

void frmPlotProject::DrawOutputPreview() {
    Messages::IgnoreErrors([this] {
        // Has to come before the two drawing calls, which get neither the highlights nor the
        // choice of separators as arguments.
        PlotOptions::PrepareOutput(
            highlights_, {optLast_->isChecked(), optAll_->isChecked(), chkMarked_->isChecked()}, hasStrips_);
    });
    const Preview& preview = OutputPreview();
    if (preview.ShowBasePlateOutput)
        preview.ShowBasePlateOutput(false, graphicsToPlot_, optPoint_->isChecked(), 0);
    if (preview.ShowBasePlateMarkingOutput)
        preview.ShowBasePlateMarkingOutput();
    // Lets the picture be painted now rather than when the handler returns to the event loop.
    Pump::DoEvents(Pump::Purpose::Redraw);
}

void frmPlotProject::HighlightClicked(HighlightBox box) {
    // The flags are the reverse of the boxes: an unchecked box means that all segments, tags or
    // texts are plotted.
    highlights_.AllSegments = !chkPlotHighlightedSegments_->isChecked();
    highlights_.AllTags = !chkPlotHighlightedTags_->isChecked();
    highlights_.AllTexts = !chkPlotHighlightedTexts_->isChecked();
    const std::vector<HighlightBox> uncheck = PlotOptions::BoxesToUncheck(highlights_, box);
    if (!uncheck.empty()) {
        for (const HighlightBox other : uncheck) {
            QCheckBox* checkBox = other == HighlightBox::Segments ? chkPlotHighlightedSegments_
                                  : other == HighlightBox::Tags   ? chkPlotHighlightedTags_
                                                                  : chkPlotHighlightedTexts_;
            // setChecked sends no clicked, so the handler is called by hand. Each such call has
            // unchecked one more of three boxes, so the recursion ends; refreshing is left to the
            // inner call, and this one only returns.
            if (checkBox->isChecked()) {
                checkBox->setChecked(false);
                HighlightClicked(other);
            }
        }
        return;
    }
    Messages::IgnoreErrors([this] {
        graphicsToPlot_ =
            Common::GraphicsToProduce(highlights_.AllSegments, highlights_.AllTags, highlights_.AllTexts);
    });
    // Pens are counted from the plotted parts only while neither one plotter pen nor the current
    // pen is set for everything.
    if (!chkPlotterPen_->isChecked() && !chkUseCurrentPen_->isChecked()) {
        CountUsedPens();
        if (!ListGraphicPens(false))
            AssignPenPlaces();
    }
    ListGraphicSpeeds();
    DrawOutputPreview();
    Sync();
}

void frmPlotProject::SeparatorsNoneClicked() {
    chkMarked_->setEnabled(false);
    if (chkMarked_->isChecked()) {
        // Unchecked before drawing, as PrepareOutput is given the box's state.
        chkMarked_->setChecked(false);
        DrawOutputPreview();
    } else {
        DrawOutputPreview();
    }
    Sync();
}

// Without the check the list is empty, which Sync turns into a speed of 0.
void frmPlotProject::ListPlotterSpeeds() {
    cmbPlotterSpeed_->clear();
    const bool fill = chkPlotterSpeed_->isChecked();
    if (fill) {
        for (const std::string& speed : PenSpeedRange)
            cmbPlotterSpeed_->addItem(QString::fromStdString(speed));
        // The second speed is the preset if there is one: of 10, 20 and 30 it is 20, of 10 alone
        // it is 10.
        cmbPlotterSpeed_->setCurrentIndex(cmbPlotterSpeed_->count() > 1 ? 1 : 0);
    }
    EnableList(cmbPlotterSpeed_, lblMillimeterPerSecond1_, fill);
}

// Depends on graphicsToPlot_ and not on a check box. Each call refills the list, so a graphic
// speed chosen earlier goes back to the preset.
void frmPlotProject::ListGraphicSpeeds() {
    cmbGraphicSpeed_->clear();
    if (graphicsToPlot_) {
        for (const std::string& speed : PenSpeedRange)
            cmbGraphicSpeed_->addItem(QString::fromStdString(speed));
        cmbGraphicSpeed_->setCurrentIndex(cmbGraphicSpeed_->count() > 1 ? 1 : 0);
    }
    EnableList(cmbGraphicSpeed_, lblMillimeterPerSecond2_, graphicsToPlot_);
}

// The graphic speed follows the plotter speed, matched by text since both lists come from
// PenSpeedRange. It does not work the other way: a later choice of graphic speed leaves the
// plotter speed alone.
void frmPlotProject::PlotterSpeedChosen() {
    if (cmbGraphicSpeed_->count() > 0 && graphicsToPlot_) {
        const int index = cmbGraphicSpeed_->findText(cmbPlotterSpeed_->currentText());
        if (index >= 0)
            cmbGraphicSpeed_->setCurrentIndex(index);
    }
}

// pens_ is built up in steps: the depot pens are read from the stored mask, then the used pens are
// counted, and only then is it handed on to list the graphic pens.
void frmPlotProject::SetUpPens() {
    Messages::IgnoreErrors(
        [this] { PenPlaces::GetDepotPens(pens_, PenDepots::StoredMask(), PenList.size()); });
    CountUsedPens();
    if (!ListGraphicPens(false))
        AssignPenPlaces();
}

void frmPlotProject::CountUsedPens() {
    PenPlaces::CountUsedPens(pens_, {highlights_.AllSegments, highlights_.AllTags, highlights_.AllTexts},
                             PenList.size());
}

void frmPlotProject::ListPlotterPens() {
    cmbPlotterPen_->clear();
    if (!chkPlotterPen_->isChecked()) {
        EnableList(cmbPlotterPen_, lblMillimeter1_, false);
        // Replaces the fixed count of 1 that a single plotter pen had set.
        CountUsedPens();
        return;
    }
    for (const std::string& pen : PenList)
        cmbPlotterPen_->addItem(QString::fromStdString(pen));
    // Pens are numbered from 1 and entries from 0: pen 3 selects entry 2, and pen 0 gives -1,
    // which is raised to the first entry.
    cmbPlotterPen_->setCurrentIndex(std::max(pens_.DepotPens[0] - 1, 0));
    EnableList(cmbPlotterPen_, lblMillimeter1_, true);
    // One pen stands for all, so the count is set and not taken from the plate.
    pens_.UsedPenCount = 1;
}

// Returns whether there is a graphic pen to choose. If so, the places have already been assigned
// through GraphicPenChosen; an empty list leaves them untouched, and the caller has to assign
// them.
bool frmPlotProject::ListGraphicPens(bool withPlotterPen) {
    cmbGraphicPen_->clear();
    // 0 stands for no plotter pen; otherwise the number is the entry plus 1.
    const PenPlaces::GraphicPenList list = PenPlaces::ListGraphicPens(
        pens_, graphicsToPlot_, withPlotterPen ? cmbPlotterPen_->currentIndex() + 1 : 0, PenList.size());
    if (list.Pens.empty()) {
        EnableList(cmbGraphicPen_, lblMillimeter2_, false);
        return false;
    }
    for (const int32_t pen : list.Pens) {
        const auto index = static_cast<std::size_t>(pen - 1);
        // The pen number is stored as item data, which PenMode reads back, since the position in
        // this list need not match it. A pen beyond the names shows its number: pen 9 of 8 names
        // reads "9".
        cmbGraphicPen_->addItem(
            QString::fromStdString(index < PenList.size() ? PenList[index] : std::to_string(pen)), pen);
    }
    EnableList(cmbGraphicPen_, lblMillimeter2_, true);
    cmbGraphicPen_->setCurrentIndex(std::max(cmbGraphicPen_->findData(list.Default), 0));
    // Setting the index sends no activated, so the choice is made known by hand.
    GraphicPenChosen();
    return true;
}

// Both pens are numbers from 1, with 0 for none: an empty plotter list has index -1, and -1 + 1 =
// 0.
PenPlaces::Mode frmPlotProject::PenMode() const {
    return {chkUseCurrentPen_->isChecked(), chkPlotterPen_->isChecked(), cmbPlotterPen_->currentIndex() + 1,
            cmbGraphicPen_->count() > 0 ? cmbGraphicPen_->currentData().toInt() : 0};
}

void frmPlotProject::AssignPenPlaces() {
    const PenPlaces::Status status = PenPlaces::AssignPenPlaces(pens_, PenMode(), graphicsToPlot_);
    ShowStatus(status.Text, status.WithArrow);
    ShowPenPlaces();
}

void frmPlotProject::ShowPenPlaces() {
    for (std::size_t i = 0; i < lblP_.size(); ++i) {
        const int32_t pen = pens_.PlacePens[i];
        const bool filled = pen > 0;
        const QColor colour = filled ? OutputDialogImages::PenColor(static_cast<std::size_t>(pen - 1))
                                     : Colors::ToQColor(Colors::kButtonFace);
        shpCircle_[i]->setStyleSheet(
            QStringLiteral("background-color: %1; border: 1px solid black; border-radius: %2px;")
                .arg(colour.name())
                .arg(StateCircleSize / 2));
        lblP_[i]->setVisible(filled);
        lblPen_[i]->setVisible(filled);
        // For an empty place pen - 1 wraps to a huge index, which is why filled is tested before
        // the list is read.
        const auto index = static_cast<std::size_t>(pen - 1);
        lblPen_[i]->setText(filled && index < PenList.size() ? QString::fromStdString(PenList[index])
                                                             : QString());
        lblPen_[i]->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    }
}

void frmPlotProject::PlotterPenClicked() {
    // Plotter pen and current pen exclude each other. SetBox takes the current pen back and its
    // handler lists the pens, so nothing is left to do here.
    if (chkUseCurrentPen_->isChecked()) {
        if (chkPlotterPen_->isChecked())
            SetBox(chkUseCurrentPen_, false);
        return;
    }
    ListPlotterPens();
    if (!ListGraphicPens(chkPlotterPen_->isChecked()))
        AssignPenPlaces();
}

void frmPlotProject::UseCurrentPenClicked() {
    if (chkUseCurrentPen_->isChecked()) {
        // Cleared lists and boxes make PenMode report 0 for both pens, so this has to be done
        // before the places are assigned.
        chkPlotterPen_->setChecked(false);
        cmbPlotterPen_->clear();
        cmbGraphicPen_->clear();
        EnableList(cmbPlotterPen_, lblMillimeter1_, false);
        EnableList(cmbGraphicPen_, lblMillimeter2_, false);
        AssignPenPlaces();
        return;
    }
    if (chkPlotterPen_->isChecked())
        ListPlotterPens();
    else
        CountUsedPens();
    if (!ListGraphicPens(chkPlotterPen_->isChecked()))
        AssignPenPlaces();
}

void frmPlotProject::PlotterPenChosen() {
    if (cmbGraphicPen_->count() > 0 && graphicsToPlot_) {
        // The same pen in both lists needs no new choice, only new places.
        if (cmbGraphicPen_->currentText() == cmbPlotterPen_->currentText()) {
            AssignPenPlaces();
        } else {
            cmbGraphicPen_->setCurrentIndex(
                std::max(cmbGraphicPen_->findText(cmbPlotterPen_->currentText()), 0));
            GraphicPenChosen();
            // Cleared after GraphicPenChosen, so that it overrides what ChooseGraphicPen may have
            // put into pens_; the Sync of the click handler then passes it on.
            pens_.GraphicPenOnly = false;
        }
        return;
    }
    AssignPenPlaces();
}

void frmPlotProject::GraphicPenChosen() {
    PenPlaces::ChooseGraphicPen(pens_, PenMode());
    AssignPenPlaces();
}

void frmPlotProject::SetBox(QCheckBox* box, bool checked) {
    if (box->isChecked() == checked)
        return;
    // setChecked alone would leave lists and places as they were, so the handler of the current
    // pen box is run with it.
    box->setChecked(checked);
    if (box == chkUseCurrentPen_)
        UseCurrentPenClicked();
    Sync();
}

void frmPlotProject::ShowStatus(const std::string& text, bool withArrow) {
    // Remembered apart from the label, since later steps compare and restore the text from here.
    // It is set first, so it holds even if showing it fails.
    status_ = {text, withArrow};
    Messages::IgnoreErrors([&] {
        statusText_->setText(QString::fromStdString(text));
        StatusLine::ShowRedArrow(*statusPicture_, withArrow);
    });
}

// The functions hold this dialog by pointer, so the view must not outlive it.
FixtureCheck::MismatchView frmPlotProject::FixtureView() {
    FixtureCheck::MismatchView view;
    view.MarkSegment = [this](int32_t segment, bool mismatching) {
        if (segment >= 0 && static_cast<std::size_t>(segment) < txtElements_.size())
            txtElements_[static_cast<std::size_t>(segment)]->setStyleSheet(
                mismatching
                    ? QStringLiteral("background-color: %1;").arg(Colors::ToQColor(FixedColors.Red).name())
                    : QString());
    };
    view.ShowSegmentsPage = [this] { sstPlot_->setCurrentIndex(SegmentsPage); };
    // The mismatch takes the place of what the line said (in a run, of what it said before the run).
    view.ShowStatus = [this](const std::string& text, bool withArrow) {
        // Two mismatches in a row must not lose the older text. With the line at A, the first
        // stores A, the second finds the mismatch text and stores nothing, and a match brings A
        // back.
        const StatusText& replaced = status_.text == PlottingText() ? statusBeforeRun_ : status_;
        if (replaced.text != FixtureCheck::MismatchText())
            statusBeforeMismatch_ = replaced;
        ShowStatus(text, withArrow);
    };
    // Neither the line nor the line a retry goes back to says any longer that they do not match.
    view.ShowMatch = [this] {
        if (status_.text == FixtureCheck::MismatchText())
            ShowStatus(statusBeforeMismatch_.text, statusBeforeMismatch_.arrow);
        if (statusBeforeRun_.text == FixtureCheck::MismatchText())
            statusBeforeRun_ = statusBeforeMismatch_;
    };
    return view;
}

bool frmPlotProject::CheckFixtures(bool ask) {
    return FixtureCheck::CheckFixtures(ask, FixtureView());
}

void frmPlotProject::ReadFixturesAgain() {
    if (PlotRun::ChecksFixtures())
        CheckFixtures(false);
    else if (CurrentPlotter.Index < 0)
        FixtureCheck::ShowReading({}, false, FixtureView());
}

void frmPlotProject::OkClicked() {
    // On the segments page OK only leads back to the options; a second press starts the output.
    if (sstPlot_->currentIndex() == SegmentsPage) {
        sstPlot_->setCurrentIndex(OptionsPage);
        return;
    }
    // Clicks are still handled during a run, so a second one has to be kept from starting.
    if (OutputRunning)
        return;
    ClearFailedRunStatus();
    // The limit matters only when the plate decides which pens are used. A count equal to
    // MaxPensInUse still passes.
    if (!chkPlotterPen_->isChecked() && !chkUseCurrentPen_->isChecked() &&
        pens_.UsedPenCount > PenPlaces::MaxPensInUse) {
        Messages::ShowMessageWith("msg089", std::to_string(PenPlaces::MaxPensInUse));
        return;
    }
    // The message comes between OK and the run, after the pen limit has been checked, since
    // ContinueClicked goes to Run without checking again. With the current pen it is left out.
    if (ModelNeighbours::Current().PlotMessage() && !chkUseCurrentPen_->isChecked()) {
        ReadFixturesAgain();
        ShowMessagePage(true);
        cmdContinue_->setFocus();
        return;
    }
    Run();
}

void frmPlotProject::ContinueClicked() {
    ShowMessagePage(false);
    cmdOK_->setFocus();
    Run();
}

void frmPlotProject::CancelClicked() {
    // Cancel has three meanings, tried in this order: leave the message page, stop a run, close
    // the dialog.
    if (sstPlot_->currentIndex() == MessagePage && sstPlot_->isTabVisible(MessagePage)) {
        ShowMessagePage(false);
        cmdOK_->setFocus();
    } else if (OutputRunning) {
        // Only a request: Run is still on the stack and ends the job itself.
        OutputStopRequested = true;
        ShowStatus("", false);
    } else {
        // The base class directly, as the dialog's own reject leads back here.
        QDialog::reject();
    }
}

void frmPlotProject::PlotMessageClicked() {
    // Turned off both in the running program, which OkClicked asks, and in the stored option.
    ModelNeighbours::Current().ClearPlotMessage();
    Database::SetOptionOn("Option02", false);
}

void frmPlotProject::ClearFailedRunStatus() {
    // Only a line left by a failed or stopped run is taken back; other messages stay.
    if (!failedRunStatus_)
        return;
    failedRunStatus_ = false;
    ShowStatus(statusBeforeRun_.text, statusBeforeRun_.arrow);
}

OutputPass::JobEnd frmPlotProject::EndJob() {
    const OutputPass::JobEnd end =
        OutputPass::EndJob({[this](const std::string& text) { ShowStatus(text, true); }, {}});
    // If the job's end was not taken, jobEnded_ is false and done tries once more to end the job.
    jobEnded_ = end == OutputPass::JobEnd::Taken;
    if (!jobEnded_)
        LastOutputComplete = false;
    return end;
}

void frmPlotProject::ShowRunFailure(const std::string& text) {
    // Kept before the line is overwritten, so that the box can show the error of the pass along
    // with what went out.
    const std::string failure = status_.text;
    ShowStatus(text, true);
    Messages::ShowProblem(status_.text, failure);
}

void frmPlotProject::Run() {
    // Some boxes, such as chkPreparePen_, have no handler of their own; their state is read here.
    Sync();
    // Before the line is saved, or an old failure would become the text to go back to.
    ClearFailedRunStatus();
    statusBeforeRun_ = status_;
    jobEnded_ = false;
    // The dialog says it plots before the device is opened, which takes a while without a turn of the
    // event loop: painted now, not at the run's first checkpoint.
    const std::string plotting = PlottingText();
    ShowStatus(plotting, true);
    repaint();
    OutputPass::RunReport report;
    const bool plotted = PlotRun::PlotBasePlate(settings_, *this, report);
    // A stopped run ends its job as a finished one does, so that what went out before the stop reaches
    // the device now and the pen is put away; the line then says what that was. A pass or the job's
    // end that failed has shown its error: the line and a box say that the plate did not go out whole
    // and what did, so that the operator can produce the rest by its tags, or that all of it went out
    // but the job's end.
    if (plotted || report.Stopped) {
        const OutputPass::JobEnd end = EndJob();
        // The only end of a run that closes the dialog; otherwise it stays open for another try.
        if (end == OutputPass::JobEnd::Taken && plotted) {
            ProducedReport::ShowEnd(report);
            accept();
            return;
        }
        if (end == OutputPass::JobEnd::Taken) {
            ShowStatus(ProducedReport::StoppedStatus(report), true);
        } else if (end == OutputPass::JobEnd::EndNotTaken) {
            ShowRunFailure(ProducedReport::EndNotTakenStatus(report));
        } else {
            // Sent is set to Delivered before the text is made, so the message counts just what
            // was delivered.
            report.Sent = report.Delivered;
            ShowRunFailure(ProducedReport::FailedStatus(report));
        }
    } else if (report.Failed) {
        ShowRunFailure(ProducedReport::FailedStatus(report));
    }
    // A run that ended before it plotted (its box told why) leaves the line as it was; a failure or a
    // stop it wrote stands until the next try.
    if (status_.text == plotting)
        ShowStatus(statusBeforeRun_.text, statusBeforeRun_.arrow);
    else
        failedRunStatus_ = true;
}

// Copies one way, from the controls and the pen state into settings_. Whatever changes one of them
// has to be followed by a Sync before the run; an empty speed list arrives as 0.
void frmPlotProject::Sync() {
    settings_.Pass.AllSegments = highlights_.AllSegments;
    settings_.Pass.AllTexts = highlights_.AllTexts;
    settings_.Pass.LineSeparators = optLine_->isChecked();
    settings_.Pass.UseCurrentPen = chkUseCurrentPen_->isChecked();
    settings_.Pass.AnyPen = chkPlotterPen_->isChecked();
    settings_.Pass.FixedSpeed = chkPlotterSpeed_->isChecked();
    settings_.Pass.PlacePens = pens_.PlacePens;
    settings_.PreparePen = chkPreparePen_->isChecked();
    settings_.PlotterSpeed = Number(cmbPlotterSpeed_->currentText());
    settings_.GraphicSpeed = Number(cmbGraphicSpeed_->currentText());
    settings_.GraphicsToPlot = graphicsToPlot_;
    settings_.GraphicPlace = pens_.GraphicPlace;
    settings_.GraphicPenOnly = pens_.GraphicPenOnly;
    settings_.AllTags = highlights_.AllTags;
}

void frmPlotProject::reject() {
    // Esc and the close box act as Cancel: during a run they ask it to stop and keep the dialog.
    CancelClicked();
}

void frmPlotProject::closeEvent(QCloseEvent* event) {
    if (OutputRunning) {
        event->ignore();
        CancelClicked();
        return;
    }
    // QDialog::closeEvent calls reject and ignores the event if the dialog is still visible, so on
    // the message page the close box only leads back to the options.
    QDialog::closeEvent(event);
}

void frmPlotProject::done(int result) {
    // accept and reject both end here; the flag makes the clean-up run once even if done is called
    // again.
    if (!unloaded_) {
        unloaded_ = true;
        // Ends a job that no run has ended, for example after Cancel without plotting.
        if (!jobEnded_)
            Messages::IgnoreErrors([] { NVPlotLibrary::Plot_Job_beenden(); });
        // Stored on Cancel as well as after a run, but only for devices on which the box is shown.
        if (IsPenPlotter())
            Database::SetOptionOn("Option01", chkPreparePen_->isChecked());
    }
    QDialog::done(result);
}
