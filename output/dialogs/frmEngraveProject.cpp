// The engrave dialog is one file pair: its pages, its wiring and the run hooks share the controls.
#include "output/dialogs/frmEngraveProject.h"

#include "data/LookupLists.h"
#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/NeighbourState.h"
#include "model/OutputRows.h"
#include "model/ProjectState.h"
#include "output/NVPlotLibrary.h"
#include "output/OutputState.h"
#include "output/device/NVPlotCalls.h"
#include "output/device/OutputTypeFilter.h"
#include "output/engrave/EngraveListNumbers.h"
#include "output/engrave/EngraveOutlines.h"
#include "output/engrave/ToolPrompt.h"
#include "output/engrave/ToolReply.h"
#include "output/plot/GraphicPass.h"
#include "output/plot/MarkingTextPass.h"
#include "platform/pump/Pump.h"
#include "platform/registry/ProgramFolder.h"
#include "shell/ErrorBoundary.h"
#include "shell/FontsForms.h"
#include "shell/LanguageWindow.h"
#include "shell/Messages.h"
#include "shell/Texts.h"
#include "view/Win32ApiMarkings.h"
#include "view/Win32ApiPreviews.h"

#include <QApplication>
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
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace EngraveProject;

namespace {

enum Page : int {
    OptionsPageIndex = 0,
    OutlinePageIndex = 1,
    StripPageIndex = 2,
    SegmentsPageIndex = 3,
    RunPageIndex = 4
};
enum MaterialPage : int { MaterialPageIndex = 0, ToolsPageIndex = 1 };
constexpr int CircleSize = 14;

template <class Widget> Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}
QCheckBox* Check(const char* name) {
    return Named(new QCheckBox(name), name);
}
QComboBox* List(const char* name) {
    return Named(new QComboBox, name);
}
QLabel* Label(const char* name) {
    return Named(new QLabel(name), name);
}

std::string CaptionText(const std::string& key) {
    std::string text;
    Captions.Lookup(key, text);
    return text;
}

void Show(QCheckBox* widget, const Box& box) {
    const QSignalBlocker hold(widget);
    widget->setChecked(box.Checked);
    widget->setEnabled(box.Enabled);
}

void Fill(QComboBox* list, const SpeedList& speeds) {
    const QSignalBlocker hold(list);
    list->clear();
    for (const std::string& entry : speeds.Entries)
        list->addItem(QString::fromStdString(entry));
    list->setCurrentIndex(speeds.Chosen);
}

void Empty(QComboBox* list) {
    const QSignalBlocker hold(list);
    list->clear();
    list->setEnabled(false);
}

SpeedList SpeedsOf(const QComboBox* list, bool fixed) {
    SpeedList speeds;
    for (int i = 0; i < list->count(); ++i)
        speeds.Entries.push_back(list->itemText(i).toStdString());
    speeds.Chosen = list->currentIndex();
    speeds.Fixed = fixed;
    return speeds;
}

void Choose(QComboBox* list, const std::string& text) {
    const int index = list->findText(QString::fromStdString(text));
    list->setCurrentIndex(index >= 0 ? index : (list->count() > 0 ? 0 : -1));
}

} // namespace

frmEngraveProject::frmEngraveProject(QWidget* parent) : QDialog(parent) {
    setObjectName("frmEngraveProject");
    setWindowTitle("frmEngraveProject");
    setModal(true);
    BuildPages();
    ConnectOptions();
}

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
    sstEngrave_->addTab(OptionsPage(), "tabEngraveOptions");
    sstEngrave_->addTab(OutlinePage(), "tabOutline");
    sstEngrave_->addTab(StripPage(), "tabStripeOptions");
    sstEngrave_->addTab(SegmentsPage(), "tabSegments");
    sstEngrave_->addTab(RunPage(), "tabEngraveMsg");

    cmdOK_ = Named(new QPushButton("cmdOK"), "cmdOK");
    cmdOK_->setDefault(true);
    auto* cmdCancel = Named(new QPushButton("cmdCancel"), "cmdCancel");
    cmdCancel->setAutoDefault(false);
    connect(cmdOK_, &QPushButton::clicked, this, &frmEngraveProject::PressOk);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEngraveProject::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();

    sbrMessage_ = Named(new QStatusBar, "sbrMessage");
    sbrMessage_->setSizeGripEnabled(false);
    statusArrow_ = new QLabel;
    statusText_ = new QLabel;
    sbrMessage_->addWidget(statusArrow_);
    sbrMessage_->addWidget(statusText_, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(fraMarkings);
    left->addWidget(sstEngrave_, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(buttons);
    right->addWidget(ToolsAndMaterials());
    body->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(sbrMessage_);
}

QWidget* frmEngraveProject::OptionsPage() {
    auto* page = new QWidget;
    auto* fraTestPlot = Named(new QGroupBox("fraTestPlot"), "fraTestPlot");
    chkTestPlot_ = Check("chkTestPlot");
    (new QVBoxLayout(fraTestPlot))->addWidget(chkTestPlot_);

    auto* fraTexts = Named(new QGroupBox("fraTextsAndSymbols"), "fraTextsAndSymbols");
    auto* texts = new QGridLayout(fraTexts);
    chkEngravingTool_ = Check("chkEngravingTool");
    texts->addWidget(chkEngravingTool_, 0, 0, 1, 3);
    const char* boxes[] = {"chkEngravingSpeed", "chkRotationSpeed", "chkImmersionSpeed"};
    const char* lists[] = {"cmbEngravingSpeed", "cmbRotationSpeed", "cmbImmersionSpeed"};
    const char* units[] = {"lblMillimeterPerSecond1", "lblUpM1", "lblMillimeterPerSecond2"};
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
    layout->addWidget(fraTestPlot);
    layout->addWidget(fraTexts);
    layout->addWidget(fraGraphicSpeeds_);
    layout->addWidget(fraEngraveOutlines_);
    layout->addStretch();
    return page;
}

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
    cmbRadius_ = List("cmbRadius");
    auto* outlines = new QGridLayout(fraOutlines);
    outlines->addWidget(chkOutlines_, 0, 0, 1, 3);
    outlines->addWidget(chkAllOutlines_, 1, 0, 1, 3);
    outlines->addWidget(chkRound_, 2, 0, 1, 3);
    outlines->addWidget(Label("lblRadius"), 3, 0);
    outlines->addWidget(cmbRadius_, 3, 1);
    outlines->addWidget(Label("lblMillimeter2"), 3, 2);
    auto* fraOutlineSpeeds = Named(new QGroupBox("fraOutlineSpeeds"), "fraOutlineSpeeds");
    auto* speeds = new QVBoxLayout(fraOutlineSpeeds);
    const char* lists[] = {"cmbOutlineEngravingSpeed", "cmbOutlineRotationSpeed", "cmbOutlineImmersionSpeed"};
    for (int i = 0; i < 3; ++i) {
        outlineSpeedLists_[i] = List(lists[i]);
        speeds->addWidget(outlineSpeedLists_[i]);
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fraOutlinesOnly);
    layout->addWidget(fraDrillings);
    layout->addWidget(fraOutlines);
    layout->addWidget(fraOutlineSpeeds);
    layout->addStretch();
    return page;
}

QWidget* frmEngraveProject::StripPage() {
    auto* page = new QWidget;
    auto* fraShow = Named(new QGroupBox("fraShowSeparators"), "fraShowSeparators");
    optAll_ = Named(new QRadioButton("optAll"), "optAll");
    optNone_ = Named(new QRadioButton("optNone"), "optNone");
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
    optAll_->setChecked(true);
    optLine_->setChecked(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fraShow);
    layout->addWidget(fraStyle);
    layout->addStretch();
    return page;
}

QWidget* frmEngraveProject::SegmentsPage() {
    auto* page = new QWidget;
    auto* fraElements = Named(new QGroupBox("fraElements"), "fraElements");
    auto* lines = new QVBoxLayout(fraElements);
    for (auto& line : txtElements_) {
        line = Named(new QLineEdit, "txtElements");
        line->setReadOnly(true);
        lines->addWidget(line);
    }
    (new QVBoxLayout(page))->addWidget(fraElements);
    return page;
}

QWidget* frmEngraveProject::RunPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (std::size_t i = 0; i < lblEngraveMsg_.size(); ++i) {
        lblEngraveMsg_[i] = Named(new QLabel, "lblEngraveMsg");
        lblEngraveMsg_[i]->setWordWrap(true);
        layout->addWidget(lblEngraveMsg_[i]);
    }
    lblEngraveMsg_[0]->setStyleSheet("color: red; font-weight: bold");
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    cmdRun_ = Named(new QPushButton("cmdRun"), "cmdRun");
    cmdContinue_ = Named(new QPushButton("cmdContinue"), "cmdContinue");
    cmdDone_ = Named(new QPushButton("cmdDone"), "cmdDone");
    cmdRestart_ = Named(new QPushButton("cmdRestart"), "cmdRestart");
    cmdStop_ = Named(new QPushButton("cmdStop"), "cmdStop");
    for (QPushButton* button : {cmdRun_, cmdContinue_, cmdDone_, cmdRestart_, cmdStop_}) {
        button->setAutoDefault(false);
        button->setVisible(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    connect(cmdRun_, &QPushButton::clicked, [] { EngraveContinueRequested = true; });
    connect(cmdContinue_, &QPushButton::clicked, [] { EngraveContinueRequested = true; });
    connect(cmdRestart_, &QPushButton::clicked, [] { EngraveRestartRequested = true; });
    connect(cmdDone_, &QPushButton::clicked, [] { OutputStopRequested = true; });
    connect(cmdStop_, &QPushButton::clicked,
            [] { Messages::IgnoreErrors([] { NVPlotLibrary::Plot_abbrechen(); }); });
    return page;
}

QWidget* frmEngraveProject::ToolsAndMaterials() {
    sstToolsAndMaterials_ = Named(new QTabWidget, "sstToolsAndMaterials");
    auto* material = new QWidget;
    cmbFrameImmersionDepth_ = List("cmbFrameImmersionDepth");
    auto* depth = new QVBoxLayout(material);
    depth->addWidget(cmbFrameImmersionDepth_);
    depth->addStretch();
    auto* picture = new QWidget;
    auto* grid = new QGridLayout(picture);
    for (int i = 0; i < ToolPictureSize; ++i) {
        lblTool_[i] = Named(new QLabel, "lblTool");
        shpCircle_[i] = Named(new QLabel, "shpCircle");
        shpCircle_[i]->setFixedSize(CircleSize, CircleSize);
        grid->addWidget(shpCircle_[i], i, 0);
        grid->addWidget(lblTool_[i], i, 1);
    }
    sstToolsAndMaterials_->addTab(material, "tabMaterial");
    sstToolsAndMaterials_->addTab(picture, "tabTools");
    return sstToolsAndMaterials_;
}

void frmEngraveProject::ConnectOptions() {
    connect(chkEngraveHighlightedSegments_, &QCheckBox::toggled, this, [this](bool checked) {
        ClickHighlight(state_, HighlightSegments, checked, *this);
        ShowState();
    });
    connect(chkEngraveHighlightedTags_, &QCheckBox::toggled, this, [this](bool checked) {
        for (QCheckBox* box : {chkOutlines_, chkAllOutlines_, chkDrillings_, chkAllDrillings_}) {
            const std::string text =
                CaptionText(HighlightCaptionKey(box->objectName().toStdString(), checked));
            if (!text.empty())
                box->setText(QString::fromStdString(text));
        }
        ClickHighlight(state_, HighlightTags, checked, *this);
        ShowState();
    });
    connect(chkEngraveHighlightedTexts_, &QCheckBox::toggled, this, [this](bool checked) {
        ClickHighlight(state_, HighlightTexts, checked, *this);
        ShowState();
    });
    connect(chkEngraveOutlines_, &QCheckBox::toggled, this, [this](bool checked) {
        state_.EngraveOutlines.Checked = checked;
        sstEngrave_->setTabEnabled(OutlinePageIndex, checked);
        if (isVisible())
            sstEngrave_->setCurrentIndex(checked ? OutlinePageIndex : OptionsPageIndex);
        ShowUsedTools();
        DrawOutputPreview();
    });
    connect(chkEngraveOutlinesOnly_, &QCheckBox::toggled, this, [this](bool checked) {
        ClickEngraveOutlinesOnly(state_, checked, *this);
        ShowState();
    });
    const std::pair<QCheckBox*, OutlineBox> pairs[] = {{chkOutlines_, OutlineBox::Outlines},
                                                       {chkAllOutlines_, OutlineBox::AllOutlines},
                                                       {chkDrillings_, OutlineBox::Drillings},
                                                       {chkAllDrillings_, OutlineBox::AllDrillings}};
    for (const auto& [box, which] : pairs) {
        connect(box, &QCheckBox::toggled, this, [this, which = which](bool checked) {
            ClickOutlineBox(state_, which, checked, *this);
            ShowState();
        });
    }
    connect(optAll_, &QRadioButton::toggled, this, [this](bool all) {
        ClickSeparatorsShown(state_, all, *this);
        ShowState();
    });
    connect(chkMarked_, &QCheckBox::toggled, this, [this](bool checked) {
        state_.Marked.Checked = checked;
        DrawOutputPreview();
    });
    connect(optLine_, &QRadioButton::toggled, this, [this](bool line) {
        state_.OptLine = line;
        DrawOutputPreview();
    });
    for (int i = 0; i < 3; ++i)
        connect(textSpeedBoxes_[i], &QCheckBox::toggled, this,
                [this, i](bool on) { SwitchTextSpeed(i, on); });
    connect(chkEngravingTool_, &QCheckBox::toggled, this, [this](bool checked) {
        state_.EngravingTool.Checked = checked;
        if (!checked)
            RefreshUsedTools();
        ShowUsedTools();
    });
    connect(chkRound_, &QCheckBox::toggled, this, &frmEngraveProject::ClickRound);
    connect(cmbRadius_, &QComboBox::activated, this, [this] {
        if (state_.DialogReady)
            DrawOutputPreview();
    });
    connect(cmbFrameImmersionDepth_, &QComboBox::activated, this, [this] {
        Messages::IgnoreErrors([this] {
            state_.FrameDepthText = cmbFrameImmersionDepth_->currentText().toStdString();
            state_.FrameImmersionDepth = ParseScaled(state_.FrameDepthText, 10);
        });
    });
    connect(chkTestPlot_, &QCheckBox::toggled, this, &frmEngraveProject::ClickTestPlot);
    connect(sstEngrave_, &QTabWidget::currentChanged, this,
            [this](int page) { ShowMaterialPage(page == OutlinePageIndex); });
}

void frmEngraveProject::Load() {
    Messages::IgnoreErrors([this] { Language::SetCaptions(*this); });
    Messages::IgnoreErrors([this] { Fonts::InitFormFonts(*this); });
    setWindowTitle(windowTitle() + " " + QString::fromStdString(DeviceState.CurrentDeviceName));
    OutputRunning = false;
    Messages::IgnoreErrors([this] { LoadDialogState(state_); });
    if (!state_.OutlinePageShown) {
        fraEngraveOutlines_->setVisible(false);
        sstEngrave_->setTabVisible(OutlinePageIndex, false);
    }
    InitControls();
    InitGraphicSpeeds();
    RefreshUsedTools();
    Messages::IgnoreErrors([this] { DetermineEngravingMaterial(state_); });
    ShowState();
    ShowUsedTools();
    DrawOutputPreview();
    DeviceStepsAtLoad();
}

void frmEngraveProject::InitControls() {
    const std::size_t segments = HasCurrentProject() ? CurrentBasePlateRecord().Segments.size() : 0;
    InitControlBoxes(state_, SelectedTagCount, SelectedSegmentCount, segments);
    sstToolsAndMaterials_->setTabVisible(MaterialPageIndex, false);
    sstToolsAndMaterials_->setCurrentIndex(ToolsPageIndex);
    for (QComboBox* list :
         {textSpeedLists_[0], textSpeedLists_[1], textSpeedLists_[2], outlineSpeedLists_[0],
          outlineSpeedLists_[1], outlineSpeedLists_[2], cmbRadius_, cmbFrameImmersionDepth_})
        Empty(list);
    for (QLabel* unit : textSpeedUnits_)
        unit->setEnabled(false);
    if (state_.OutlinesAvailable || state_.DrillingsAvailable) {
        Messages::IgnoreErrors([this] { FillSpeedLists(outlineSpeedLists_); });
        for (QComboBox* list : outlineSpeedLists_)
            list->setEnabled(true);
    }
    const std::vector<std::string> lines = SegmentLines();
    for (std::size_t i = 0; i < txtElements_.size(); ++i) {
        txtElements_[i]->setText(i < lines.size() ? QString::fromStdString(lines[i]) : QString());
        txtElements_[i]->setVisible(i < lines.size());
    }
    for (QLabel* label : lblEngraveMsg_)
        label->setVisible(true);
    cmdDone_->setVisible(false);
    cmdStop_->setVisible(false);
    ShowOptionPages();
    sstEngrave_->setTabEnabled(OutlinePageIndex, false);
    const std::vector<std::string> captions = ToolCaptions();
    for (std::size_t i = 0; i < lblTool_.size(); ++i)
        lblTool_[i]->setText(i < captions.size() ? QString::fromStdString(captions[i]) : QString());
    {
        const QSignalBlocker hold(cmbFrameImmersionDepth_);
        for (const std::string& entry : FrameDepthEntries())
            cmbFrameImmersionDepth_->addItem(QString::fromStdString(entry));
        cmbFrameImmersionDepth_->setCurrentIndex(-1);
        cmbFrameImmersionDepth_->setEnabled(true);
    }
}

void frmEngraveProject::ShowOptionPages() {
    sstEngrave_->setTabVisible(RunPageIndex, false);
    sstEngrave_->setTabVisible(SegmentsPageIndex, true);
    sstEngrave_->setTabVisible(StripPageIndex, state_.BasePlateHasStrips);
    sstEngrave_->setTabVisible(OutlinePageIndex,
                               state_.OutlinePageShown && fraEngraveOutlines_->isVisibleTo(this));
    sstEngrave_->setTabVisible(OptionsPageIndex, true);
}

void frmEngraveProject::DeviceStepsAtLoad() {
    if (CurrentPlotter.Index < 0)
        return;
    Messages::IgnoreErrors([this] {
        std::string reply;
        if (ReadToolInfo(reply) < 0) {
            Messages::ShowErrPlotter();
            NVPlotLibrary::Plot_abbrechen();
            chkTestPlot_->setVisible(false);
        } else if (const std::string refusal = ToolReplyRefusal(reply, ToolReplyUse::Load);
                   !refusal.empty()) {
            Messages::ShowMessage(refusal);
        } else {
            chkTestPlot_->setVisible(CurrentPlotter.Kind >= 3);
        }
    });
    Messages::IgnoreErrors([this] {
        if (!ModelNeighbours::Current().IgnoreRecognition() &&
            (CurrentPlotter.TypeCode == 3 || CurrentPlotter.TypeCode == 6) &&
            (CurrentPlotter.Flags & NVPlotCalls::FixtureDeviceMask) != 0)
            CheckFixtures(false, CurrentPlotter.TypeCode, *this);
    });
    Messages::IgnoreErrors([] {
        if (LastOutputComplete || LastOutputBasePlate != CurrentBasePlate)
            NVPlotLibrary::NewPage();
    });
}

void frmEngraveProject::ShowState() {
    Show(chkEngraveHighlightedSegments_, state_.HighlightedSegments);
    Show(chkEngraveHighlightedTags_, state_.HighlightedTags);
    Show(chkEngraveHighlightedTexts_, state_.HighlightedTexts);
    Show(chkEngraveOutlines_, state_.EngraveOutlines);
    Show(chkEngraveOutlinesOnly_, state_.EngraveOutlinesOnly);
    Show(chkOutlines_, state_.Outlines);
    Show(chkAllOutlines_, state_.AllOutlines);
    Show(chkDrillings_, state_.Drillings);
    Show(chkAllDrillings_, state_.AllDrillings);
    Show(chkMarked_, state_.Marked);
    const QSignalBlocker hold(chkRound_);
    chkRound_->setEnabled(state_.Round.Enabled);
    if (chkRound_->isChecked() != state_.Round.Checked) {
        chkRound_->setChecked(state_.Round.Checked);
        ClickRound(state_.Round.Checked);
    }
    sstEngrave_->setTabEnabled(OutlinePageIndex, state_.EngraveOutlines.Checked);
}

void frmEngraveProject::ReadLists() {
    state_.RadiusText = cmbRadius_->currentText().toStdString();
    state_.FrameDepthText = cmbFrameImmersionDepth_->currentText().toStdString();
    state_.TestPlot.Checked = chkTestPlot_->isChecked();
    state_.EngravingTool.Checked = chkEngravingTool_->isChecked();
    state_.OptLine = optLine_->isChecked();
    state_.OptAll = optAll_->isChecked();
}

OutputPass::Options frmEngraveProject::PassOptions() const {
    OutputPass::Options options;
    options.AllSegments = state_.AllSegments;
    options.AllTexts = state_.AllTexts;
    options.AnyTool = chkEngravingTool_->isChecked();
    options.LineSeparators = optLine_->isChecked();
    return options;
}

OutputPass::Hooks frmEngraveProject::PassHooks() {
    return {[this](const std::string& text) { ShowStatus(text, true); },
            [this](int32_t engraving, int32_t rotation, int32_t immersion) {
                SetTextSpeeds(false, engraving, rotation, immersion);
            }};
}

OutlineOptions frmEngraveProject::OutlinePassOptions() const {
    OutlineOptions options;
    options.AllSegments = state_.AllSegments;
    options.AllTags = state_.AllTags;
    options.Outlines = chkOutlines_->isChecked();
    options.AllOutlines = chkAllOutlines_->isChecked();
    options.Drillings = chkDrillings_->isChecked();
    options.AllDrillings = chkAllDrillings_->isChecked();
    options.Round = chkRound_->isChecked();
    options.RadiusText = cmbRadius_->currentText().toStdString();
    options.UniformFrames = state_.UniformFrames;
    return options;
}

EngraveRunOptions frmEngraveProject::RunOptions() const {
    EngraveRunOptions options;
    options.OneTool = chkEngravingTool_->isChecked();
    options.EngraveOutlines = chkEngraveOutlines_->isChecked();
    options.OutlinesOnly = chkEngraveOutlinesOnly_->isChecked();
    options.OutlineChoice = chkOutlines_->isChecked() || chkAllOutlines_->isChecked() ||
                            chkDrillings_->isChecked() || chkAllDrillings_->isChecked();
    options.GraphicsToEngrave = state_.GraphicsToEngrave;
    options.AllSegments = state_.AllSegments;
    options.AllTags = state_.AllTags;
    options.FrameImmersionDepth = state_.FrameImmersionDepth;
    options.DeviceName = DeviceState.CurrentDeviceName;
    return options;
}

SpeedSet frmEngraveProject::TextSpeedLists() const {
    return {SpeedsOf(textSpeedLists_[0], textSpeedBoxes_[0]->isChecked()),
            SpeedsOf(textSpeedLists_[1], textSpeedBoxes_[1]->isChecked()),
            SpeedsOf(textSpeedLists_[2], textSpeedBoxes_[2]->isChecked())};
}

SpeedSet frmEngraveProject::ListsOf(const std::array<QComboBox*, 3>& lists) {
    return {SpeedsOf(lists[0], true), SpeedsOf(lists[1], true), SpeedsOf(lists[2], true)};
}

void frmEngraveProject::FillSpeedLists(const std::array<QComboBox*, 3>& lists) {
    Fill(lists[0], EngravingSpeedList(EngravingSpeedRange));
    Fill(lists[1], RotationSpeedList(RotationSpeedRange));
    Fill(lists[2], ImmersionSpeedList(ImmersionSpeedRange));
}

void frmEngraveProject::SwitchTextSpeed(int32_t which, bool on) {
    QComboBox* list = textSpeedLists_[static_cast<std::size_t>(which)];
    if (on) {
        Messages::IgnoreErrors([&] {
            Fill(list, which == 0   ? EngravingSpeedList(EngravingSpeedRange)
                       : which == 1 ? RotationSpeedList(RotationSpeedRange)
                                    : ImmersionSpeedList(ImmersionSpeedRange));
        });
    } else {
        Empty(list);
    }
    list->setEnabled(on);
    textSpeedUnits_[static_cast<std::size_t>(which)]->setEnabled(on);
}

void frmEngraveProject::ShowStatus(const std::string& text, bool redArrow) {
    statusText_->setText(QString::fromStdString(text));
    statusArrow_->clear();
    if (redArrow) {
        Messages::IgnoreErrors([this] {
            const QIcon arrow(
                QString::fromStdString((Registry::ExecutableFolder() / "RedArrow.ico").string()));
            if (!arrow.isNull())
                statusArrow_->setPixmap(arrow.pixmap(16, 16));
        });
    }
}

void frmEngraveProject::SetTextSpeeds(bool fromDialog, int32_t engravingSpeed, int32_t rotationSpeed,
                                      int32_t immersionSpeed) {
    textSpeeds_.Set(fromDialog, engravingSpeed, rotationSpeed, immersionSpeed, TextSpeedLists(),
                    chkTestPlot_->isChecked());
}

void frmEngraveProject::SetMessage(int32_t label, const std::string& text) {
    lblEngraveMsg_.at(static_cast<std::size_t>(label))->setText(QString::fromStdString(text));
}

void frmEngraveProject::ShowButton(RunButton button, bool visible) {
    QPushButton* buttons[] = {cmdRun_, cmdContinue_, cmdDone_, cmdRestart_, cmdStop_};
    buttons[static_cast<int>(button)]->setVisible(visible);
}

void frmEngraveProject::FocusButton(RunButton button) {
    QPushButton* buttons[] = {cmdRun_, cmdContinue_, cmdDone_, cmdRestart_, cmdStop_};
    buttons[static_cast<int>(button)]->setFocus();
}

void frmEngraveProject::EnableOk(bool enabled) {
    cmdOK_->setEnabled(enabled);
}

void frmEngraveProject::SetRunCaption(const std::string& caption) {
    sstEngrave_->setTabText(RunPageIndex, QString::fromStdString(caption));
}

void frmEngraveProject::SetTextSpeedsFromDialog() {
    SetTextSpeeds(true, 0, 0, 0);
}

void frmEngraveProject::SetGraphicSpeeds() {
    SendSpeedSet(ListsOf(graphicSpeedLists_), chkTestPlot_->isChecked());
}

void frmEngraveProject::SetOutlineSpeeds() {
    SendSpeedSet(ListsOf(outlineSpeedLists_), chkTestPlot_->isChecked());
}

void frmEngraveProject::ShowToolMarks(const std::vector<bool>& marks) {
    for (std::size_t i = 0; i < lblTool_.size(); ++i) {
        const bool marked = i < marks.size() && marks[i];
        lblTool_[i]->setEnabled(marked);
        shpCircle_[i]->setStyleSheet(QString("border: 1px solid black; border-radius: %1px; background: %2")
                                         .arg(CircleSize / 2)
                                         .arg(marked ? "rgb(0, 255, 0)" : "transparent"));
    }
}

void frmEngraveProject::ShowCurrentTool(int32_t tool) {
    ShowToolMarks(CurrentToolMarks(tools_, tool));
}

void frmEngraveProject::ShowUsedTools() {
    ShowToolMarks(UsedToolMarks(tools_, chkEngravingTool_->isChecked(),
                                chkEngraveOutlines_->isChecked() || state_.GraphicsToEngrave));
}

void frmEngraveProject::RefreshUsedTools() {
    FindUsedTools(tools_, static_cast<int32_t>(EngravingToolList.size()),
                  {state_.AllSegments, state_.AllTags, state_.AllTexts});
}

void frmEngraveProject::InstallTool(int32_t tool, bool forOutlines, int32_t outlinePassDepth) {
    outlinePassDepth_ = outlinePassDepth;
    InstallEngravingTool(tool, forOutlines, {state_.EngravingMaterial, outlinePassDepth}, *this);
}

bool frmEngraveProject::EngraveTexts(int32_t toolIndex, OutputCoordinates::DeviceOffset calibration) {
    return MarkingTextPass::Run(OutputPass::Device::Engraver, toolIndex, calibration, PassOptions(),
                                PassHooks());
}

bool frmEngraveProject::EngraveGraphic(OutputCoordinates::DeviceOffset calibration) {
    return GraphicPass::Run(OutputPass::Device::Engraver, calibration, PassOptions(), PassHooks());
}

bool frmEngraveProject::EngraveOutlines(OutputCoordinates::DeviceOffset calibration) {
    return EngraveProject::EngraveOutlines(calibration, OutlinePassOptions(), PassHooks());
}

void frmEngraveProject::InitGraphicSpeeds() {
    const bool on = state_.GraphicsToEngrave;
    const bool spindle = on && !chkTestPlot_->isChecked();
    fraGraphicSpeeds_->setEnabled(on);
    if (on) {
        Messages::IgnoreErrors([this] { FillSpeedLists(graphicSpeedLists_); });
    } else {
        for (QComboBox* list : graphicSpeedLists_)
            Empty(list);
    }
    graphicSpeedLists_[0]->setEnabled(on);
    graphicSpeedLists_[1]->setEnabled(spindle);
    graphicSpeedLists_[2]->setEnabled(spindle);
}

void frmEngraveProject::DrawOutputPreview() {
    ReadLists();
    Messages::IgnoreErrors([this] {
        const int32_t radius = PreviewRadius(state_);
        if (state_.BasePlateHasStrips)
            Common::BuildOutputRows(state_.AllSegments, state_.AllTags, !state_.Marked.Checked);
        SetOutputFlags(state_);
        Win32Api::ShowBasePlateOutput(state_.EngraveOutlines.Checked, state_.AllTexts, !state_.OptLine,
                                      radius);
        Win32Api::ShowBasePLateMarkingOutput();
    });
    Pump::DoEvents();
}

void frmEngraveProject::MarkMismatch(std::size_t segment) {
    if (segment < txtElements_.size())
        txtElements_[segment]->setStyleSheet("background: rgb(255, 0, 0)");
}

void frmEngraveProject::ShowSegmentsPage() {
    sstEngrave_->setCurrentIndex(SegmentsPageIndex);
}

void frmEngraveProject::ShowMaterialPage(bool showMaterial) {
    sstToolsAndMaterials_->setTabVisible(showMaterial ? ToolsPageIndex : MaterialPageIndex, false);
    sstToolsAndMaterials_->setTabVisible(showMaterial ? MaterialPageIndex : ToolsPageIndex, true);
    sstToolsAndMaterials_->setCurrentIndex(showMaterial ? MaterialPageIndex : ToolsPageIndex);
    if (!showMaterial)
        return;
    if (state_.FrameImmersionDepth == 0)
        cmbFrameImmersionDepth_->setFocus();
    else
        Choose(cmbFrameImmersionDepth_, FormatScaled(state_.FrameImmersionDepth, 10));
}

void frmEngraveProject::ClickRound(bool checked) {
    state_.DialogReady = false;
    state_.Round.Checked = checked;
    if (checked) {
        if (!state_.UniformFrames)
            Messages::ShowMessage("msg116");
        Messages::IgnoreErrors([this] {
            const QSignalBlocker hold(cmbRadius_);
            cmbRadius_->clear();
            for (const std::string& entry : ScaledEntries(RadiusRange, 1000))
                cmbRadius_->addItem(QString::fromStdString(entry));
            Choose(cmbRadius_,
                   state_.CommonRadius > 0 ? FormatScaled(state_.CommonRadius, 1000) : std::string());
        });
        cmbRadius_->setEnabled(true);
    } else {
        Empty(cmbRadius_);
    }
    for (const char* name : {"lblRadius", "lblMillimeter2"}) {
        if (auto* label = findChild<QLabel*>(name))
            label->setEnabled(checked);
    }
    state_.DialogReady = true;
    DrawOutputPreview();
}

bool frmEngraveProject::PrepareDevice(int32_t typeFilter, bool checkFixtures) {
    if (CurrentPlotter.Index < 0 && !NVPlotCalls::SelectPlotter(typeFilter, 2, -1, CurrentPlotter, false))
        return false;
    if (!NVPlotCalls::InitializePlotter(CurrentPlotter.Index)) {
        NVPlotCalls::ResetPlotter();
        return false;
    }
    if (checkFixtures && !ModelNeighbours::Current().IgnoreRecognition() &&
        (CurrentPlotter.TypeCode == 3 || CurrentPlotter.TypeCode == 6) &&
        (CurrentPlotter.Flags & NVPlotCalls::FixtureDeviceMask) != 0 &&
        !CheckFixtures(true, CurrentPlotter.TypeCode, *this)) {
        NVPlotCalls::ResetPlotter();
        return false;
    }
    return true;
}

void frmEngraveProject::ClickTestPlot(bool checked) {
    ShowStatus("", false);
    QCheckBox* boxes[] = {chkEngravingTool_, textSpeedBoxes_[0], textSpeedBoxes_[1], textSpeedBoxes_[2]};
    for (QCheckBox* box : boxes)
        box->setEnabled(!checked);
    chkEngravingTool_->setChecked(checked);
    textSpeedBoxes_[0]->setChecked(checked);
    const std::string caption = CaptionText(checked ? "chkPlotterPen" : "chkEngravingTool");
    if (!caption.empty())
        chkEngravingTool_->setText(QString::fromStdString(caption));
    if (state_.GraphicsToEngrave) {
        graphicSpeedLists_[1]->setEnabled(!checked);
        graphicSpeedLists_[2]->setEnabled(!checked);
    }
    if (!checked)
        return;
    const auto refuse = [this] { chkTestPlot_->setChecked(false); };
    if (!PrepareDevice(TestPlotTypeFilter(DeviceState.CurrentDeviceType), false))
        return refuse();
    std::string reply;
    if (ReadToolInfo(reply) < 0) {
        Messages::ShowErrPlotter();
        return refuse();
    }
    if (const std::string refusal = ToolReplyRefusal(reply, ToolReplyUse::TestPlot); !refusal.empty()) {
        Messages::ShowMessage(refusal);
        return refuse();
    }
    if (const std::string notice = TestPlotNotice(reply); !notice.empty()) {
        std::string text;
        MessageTexts.Lookup(notice, text);
        ShowStatus(text, true);
    }
}

void frmEngraveProject::PressOk() {
    if (sstEngrave_->currentIndex() == StripPageIndex || sstEngrave_->currentIndex() == SegmentsPageIndex) {
        sstEngrave_->setCurrentIndex(OptionsPageIndex);
        return;
    }
    ReadLists();
    if (chkTestPlot_->isChecked()) {
        if (OutputRunning)
            return;
        if (!PrepareDevice(TestPlotTypeFilter(DeviceState.CurrentDeviceType), false))
            return;
        std::string reply;
        if (ReadToolInfo(reply) < 0) {
            Messages::ShowErrPlotter();
            return;
        }
        if (const std::string refusal = ToolReplyRefusal(reply, ToolReplyUse::TestPlot); !refusal.empty()) {
            Messages::ShowMessage(refusal);
            return;
        }
        EngraveTestPlot(RunOptions(), *this);
        chkTestPlot_->setChecked(false);
        return;
    }
    if (chkEngraveOutlines_->isChecked() && cmbFrameImmersionDepth_->currentText().isEmpty()) {
        sstEngrave_->setCurrentIndex(OutlinePageIndex);
        Messages::ShowMessage("msg138");
        cmbFrameImmersionDepth_->setFocus();
        return;
    }
    if (OutputRunning)
        return;
    const std::string basePlate =
        HasCurrentProject() ? CurrentBasePlateRecord().BasePlateName : std::string();
    if (!PrepareDevice(NVPlotCalls::OutputTypeFilter(DeviceState.CurrentDeviceType, basePlate), true))
        return;
    std::string reply;
    if (ReadToolInfo(reply) < 0) {
        Messages::ShowErrPlotter();
        return;
    }
    if (const std::string refusal = ToolReplyRefusal(reply, ToolReplyUse::Run); !refusal.empty()) {
        Messages::ShowMessage(refusal);
        return;
    }
    for (int page = OptionsPageIndex; page <= SegmentsPageIndex; ++page)
        sstEngrave_->setTabVisible(page, false);
    sstEngrave_->setTabVisible(RunPageIndex, true);
    sstEngrave_->setCurrentIndex(RunPageIndex);
    ShowCurrentTool(-1);
    ShowMaterialPage(false);
    if (EngraveBasePlate(RunOptions(), tools_, *this)) {
        accept();
        return;
    }
    ShowOptionPages();
    sstEngrave_->setCurrentIndex(OptionsPageIndex);
    ShowUsedTools();
}

void frmEngraveProject::reject() {
    if (OutputRunning) {
        OutputStopRequested = true;
        return;
    }
    QDialog::reject();
}

void frmEngraveProject::closeEvent(QCloseEvent* event) {
    if (OutputRunning) {
        OutputStopRequested = true;
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
