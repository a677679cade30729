/*
 * Shows the print options and passes the user's input to rules_, which holds the values of the
 * controls. Check boxes and radio buttons call a rules handler through Handle, and ShowControls
 * then writes rules_.controls back to the widgets, with showing_ keeping these writes from
 * counting as input. The constructor only builds and connects; Load brings in the settings. OK and
 * the printer button first have the number boxes checked, and OK and Cancel close the dialog only
 * when the rules agree.
 */
#include "printing/frmPrintProject.h"

#include "forms/NamedControl.h"
#include "forms/NumberBox.h"
#include "forms/WindowKeys.h"
#include "forms/WindowLook.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "printing/PrintingState.h"
#include "shell/ErrorBoundary.h"
#include "shellwidgets/LanguageWindow.h"
#include "shellwidgets/StatusArrow.h"
#include "shellwidgets/StatusLine.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>
#include <filesystem>
#include <initializer_list>

namespace {

using Forms::Named;

// Lays the controls out in the box one below the other.
QVBoxLayout* Column(QWidget* box, std::initializer_list<QWidget*> controls) {
    // The box owns the layout from here on; it is returned so that the caller can still add a
    // stretch below the controls.
    auto* layout = new QVBoxLayout(box);
    for (QWidget* control : controls) {
        layout->addWidget(control);
    }
    return layout;
}

} // namespace

// Builds the widgets with their object names as first captions and connects them, but sets no
// values: those come with Load. The widgets are owned by their Qt parents, so the pointers kept in
// the class are not deleted here.
frmPrintProject::frmPrintProject(QWidget* parent)
    : LoadedOnShow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      rules_(PrintProject::CurrentPrintLayout()) {
    setObjectName("frmPrintProject");
    setWindowTitle("frmPrintProject");
    setModal(true);

    auto* fraMarkings = Named(new QGroupBox("fraMarkings", this), "fraMarkings");
    chkPrintHighlightedSegments_ =
        Named(new QCheckBox("chkPrintHighlightedSegments", fraMarkings), "chkPrintHighlightedSegments");
    chkPrintHighlightedTags_ =
        Named(new QCheckBox("chkPrintHighlightedTags", fraMarkings), "chkPrintHighlightedTags");
    chkPrintHighlightedTexts_ =
        Named(new QCheckBox("chkPrintHighlightedTexts", fraMarkings), "chkPrintHighlightedTexts");
    Column(fraMarkings, {chkPrintHighlightedSegments_, chkPrintHighlightedTags_, chkPrintHighlightedTexts_});

    sstPrint_ = Named(new QTabWidget(this), "sstPrint");
    auto* printTab = Named(new QWidget(sstPrint_), "tabPrintOptions");
    stripTab_ = Named(new QWidget(sstPrint_), "tabStripeOptions");
    Language::SetDesignCaption(*printTab, "tabPrintOptions");
    Language::SetDesignCaption(*stripTab_, "tabStripeOptions");
    // The order matters: ShowControls shows or hides the strip tab by its index, 1, so a tab put
    // before it would be switched in its place.
    sstPrint_->addTab(printTab, "tabPrintOptions");
    sstPrint_->addTab(stripTab_, "tabStripeOptions");

    fraNoOfCopies_ = Named(new QGroupBox("fraNoOfCopies", printTab), "fraNoOfCopies");
    txtNoOfCopies_ = Named(new NumberBox(fraNoOfCopies_), "txtNoOfCopies");
    auto* copies = new QHBoxLayout(fraNoOfCopies_);
    copies->addWidget(Named(new QLabel("lblNoOfCopies", fraNoOfCopies_), "lblNoOfCopies"));
    copies->addWidget(txtNoOfCopies_);
    fraLeftDistance_ = Named(new QGroupBox("fraLeftDistance", printTab), "fraLeftDistance");
    txtLeftDistance_ = Named(new NumberBox(fraLeftDistance_), "txtLeftDistance");
    auto* distance = new QHBoxLayout(fraLeftDistance_);
    distance->addWidget(Named(new QLabel("lblLeftDistance", fraLeftDistance_), "lblLeftDistance"));
    distance->addWidget(txtLeftDistance_);
    distance->addWidget(Named(new QLabel("lblMillimeter1", fraLeftDistance_), "lblMillimeter1"));
    chkDrawFrames_ = Named(new QCheckBox("chkDrawFrames", printTab), "chkDrawFrames");
    fraFrames_ = Named(new QGroupBox("fraFrames", printTab), "fraFrames");
    chkDrawWithTextsOnly_ = Named(new QCheckBox("chkDrawWithTextsOnly", fraFrames_), "chkDrawWithTextsOnly");
    chkDrawFramesOnly_ = Named(new QCheckBox("chkDrawFramesOnly", fraFrames_), "chkDrawFramesOnly");
    Column(fraFrames_, {chkDrawWithTextsOnly_, chkDrawFramesOnly_});
    Column(printTab, {fraNoOfCopies_, fraLeftDistance_, chkDrawFrames_, fraFrames_})->addStretch();

    auto* fraShowSeparators1 = Named(new QGroupBox("fraShowSeparators1", stripTab_), "fraShowSeparators1");
    optNone_ = Named(new QRadioButton("optNone", fraShowSeparators1), "optNone");
    optLast_ = Named(new QRadioButton("optLast", fraShowSeparators1), "optLast");
    optAll_ = Named(new QRadioButton("optAll", fraShowSeparators1), "optAll");
    chkMarked1_ = Named(new QCheckBox("chkMarked1", fraShowSeparators1), "chkMarked1");
    Column(fraShowSeparators1, {optNone_, optLast_, optAll_, chkMarked1_});
    auto* fraSeparatorStyle1 = Named(new QGroupBox("fraSeparatorStyle1", stripTab_), "fraSeparatorStyle1");
    optLine_ = Named(new QRadioButton("optLine", fraSeparatorStyle1), "optLine");
    optPoint_ = Named(new QRadioButton("optPoint", fraSeparatorStyle1), "optPoint");
    chkBold_ = Named(new QCheckBox("chkBold", fraSeparatorStyle1), "chkBold");
    Column(fraSeparatorStyle1, {optLine_, optPoint_, chkBold_});
    auto* frame1 = Named(new QGroupBox(stripTab_), "Frame1");
    txtScaleFactor_ = Named(new NumberBox(frame1), "txtScaleFactor");
    auto* scale = new QHBoxLayout(frame1);
    scale->addWidget(Named(new QLabel("lblScaleFactor", frame1), "lblScaleFactor"));
    scale->addWidget(txtScaleFactor_);
    Column(stripTab_, {fraShowSeparators1, fraSeparatorStyle1, frame1})->addStretch();
    // In an exclusive group, checking one button unchecks the others, and the checked one cannot
    // be unchecked directly. ShowControls relies on this when it sets the options one after the
    // other.
    auto* separatorGroup = new QButtonGroup(this);
    separatorGroup->addButton(optNone_);
    separatorGroup->addButton(optLast_);
    separatorGroup->addButton(optAll_);
    auto* styleGroup = new QButtonGroup(this);
    styleGroup->addButton(optLine_);
    styleGroup->addButton(optPoint_);

    cmdPrinter_ = Named(new QPushButton("cmdPrinter", this), "cmdPrinter");
    cmdOK_ = Named(new QPushButton("cmdOK", this), "cmdOK");
    WindowKeys::DeclareDefault(*this, cmdOK_);
    cmdCancel_ = Named(new QPushButton("cmdCancel", this), "cmdCancel");
    sbrMessage_ = Named(new QStatusBar(this), "sbrMessage");
    sbrMessage_->setSizeGripEnabled(false);
    statusIcon_ = new QLabel(sbrMessage_);
    // Room for a printer's failure, which names its file or queue.
    statusText_ = StatusLine::NewText(sbrMessage_, 3);
    sbrMessage_->addWidget(statusIcon_);
    sbrMessage_->addWidget(statusText_, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdPrinter_);
    buttons->addStretch();
    auto* body = new QGridLayout;
    body->addWidget(fraMarkings, 0, 0);
    body->addWidget(sstPrint_, 1, 0);
    body->addLayout(buttons, 0, 1, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(sbrMessage_);
    // A fixed dialog as large as its frames: the window manager draws no resize border under it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    using Rules = PrintProject::PrintDialogRules;
    // Binds a check box to a rules handler that takes the new state. The handler is a member
    // function pointer, called on rules_ inside Handle so that the controls are shown again
    // afterwards.
    const auto onToggle = [this](QAbstractButton* box, void (Rules::*handler)(bool)) {
        connect(box, &QAbstractButton::toggled, this,
                [this, handler](bool checked) { Handle([&] { (rules_.*handler)(checked); }); });
    };
    // A change of choice makes two radio buttons emit toggled: the one left with false, the one
    // chosen with true. Acting on true alone calls one handler per choice.
    const auto onSelect = [this](QAbstractButton* option, void (Rules::*handler)()) {
        connect(option, &QAbstractButton::toggled, this, [this, handler](bool checked) {
            if (checked) {
                Handle([&] { (rules_.*handler)(); });
            }
        });
    };
    // The index tells HighlightChanged which box was toggled: 0 segments, 1 tags, 2 texts. The
    // order in the array must therefore stay as it is.
    for (int32_t index = 0; index < 3; ++index) {
        QCheckBox* box = std::array{chkPrintHighlightedSegments_, chkPrintHighlightedTags_,
                                    chkPrintHighlightedTexts_}[static_cast<size_t>(index)];
        connect(box, &QCheckBox::toggled, this,
                [this, index](bool checked) { Handle([&] { rules_.HighlightChanged(index, checked); }); });
    }
    onToggle(chkDrawFrames_, &Rules::DrawFramesChanged);
    onToggle(chkDrawFramesOnly_, &Rules::DrawFramesOnlyChanged);
    onToggle(chkDrawWithTextsOnly_, &Rules::DrawWithTextsOnlyChanged);
    onToggle(chkMarked1_, &Rules::MarkedChanged);
    onToggle(chkBold_, &Rules::BoldChanged);
    onSelect(optNone_, &Rules::NoneSelected);
    onSelect(optLast_, &Rules::LastSelected);
    onSelect(optAll_, &Rules::AllSelected);
    onSelect(optLine_, &Rules::LineSelected);
    onSelect(optPoint_, &Rules::PointSelected);
    // The rules judge the typed texts. When editing finishes, ShowControls shows the whole state
    // again, including the texts that the rules now hold for all three boxes.
    txtNoOfCopies_->SetCheck([this](const std::string& text) { return rules_.LeaveNoOfCopies(text); });
    txtLeftDistance_->SetCheck([this](const std::string& text) { return rules_.LeaveLeftDistance(text); });
    txtScaleFactor_->SetCheck([this](const std::string& text) { return rules_.LeaveScaleFactor(text); });
    for (NumberBox* box : {txtNoOfCopies_, txtLeftDistance_, txtScaleFactor_}) {
        connect(box, &QLineEdit::editingFinished, this, [this] { ShowControls(); });
    }
    connect(cmdOK_, &QPushButton::clicked, this, &frmPrintProject::PressOk);
    // reject is overridden below, so this button, Esc and closeEvent all go through rules_.Cancel.
    connect(cmdCancel_, &QPushButton::clicked, this, &frmPrintProject::reject);
    connect(cmdPrinter_, &QPushButton::clicked, this, &frmPrintProject::PressPrinter);
}

// Goes back to the working directory noted by Load, in case it changed while the dialog lived.
// Nothing is restored when Load did not run or could not read the directory. The error_code form
// is used because an exception leaving a destructor would end the program.
frmPrintProject::~frmPrintProject() {
    if (!savedDirectory_.empty()) {
        std::error_code ignored;
        std::filesystem::current_path(savedDirectory_, ignored);
    }
}

// Drops the signals that ShowControls itself causes. Without this test, setting one check box
// would call a rules handler while the controls are still being copied, and would enter
// ShowControls a second time.
template <class Handler> void frmPrintProject::Handle(Handler&& handler) {
    if (showing_) {
        return;
    }
    handler();
    ShowControls();
}

void frmPrintProject::Load() {
    Forms::LoadWindowLook(*this, {.icon = true});
    OutputRunning = false;
    // Takes the printer button's caption as it stands after LoadWindowLook; PressPrinter builds
    // the title in the same way.
    setWindowTitle(QString::fromStdString(rules_.ShowPrinterName(cmdPrinter_->text().toStdString())));
    // Called here only, before the first LoadPrintSettings; PressPrinter repeats just the latter.
    rules_.ReadPrintSettings();
    rules_.LoadPrintSettings(static_cast<int32_t>(CurrentBasePlateRecord().Segments.size()),
                             SelectedSegmentCount, SelectedTagCount, DeviceState.CurrentPrinterName);
    ShowControls();
    rules_.DrawPreview();
    // A failed query gives an empty path, which the destructor takes as nothing to restore.
    std::error_code ignored;
    savedDirectory_ = std::filesystem::current_path(ignored).string();
}

void frmPrintProject::ShowControls() {
    // setChecked emits toggled at once when the state changes. The flag makes Handle ignore these
    // signals until the last line clears it, so new setters belong between the two.
    showing_ = true;
    const PrintProject::PrintControls& c = rules_.controls;
    chkPrintHighlightedSegments_->setChecked(c.chkPrintHighlightedSegments);
    chkPrintHighlightedSegments_->setEnabled(c.chkPrintHighlightedSegmentsEnabled);
    chkPrintHighlightedTags_->setChecked(c.chkPrintHighlightedTags);
    chkPrintHighlightedTags_->setEnabled(c.chkPrintHighlightedTagsEnabled);
    chkPrintHighlightedTexts_->setChecked(c.chkPrintHighlightedTexts);
    chkDrawFrames_->setChecked(c.chkDrawFrames);
    chkDrawFrames_->setEnabled(c.chkDrawFramesEnabled);
    chkDrawFrames_->setVisible(c.chkDrawFramesVisible);
    // The frame goes with chkDrawFrames: when that box is hidden, the frame is hidden too,
    // whatever fraFramesVisible says.
    fraFrames_->setVisible(c.fraFramesVisible && c.chkDrawFramesVisible);
    chkDrawWithTextsOnly_->setChecked(c.chkDrawWithTextsOnly);
    chkDrawFramesOnly_->setChecked(c.chkDrawFramesOnly);
    // A false for the option still checked has no effect in its exclusive group; the true given to
    // another one unchecks it. Going from None to All, optNone ignores its false, then optAll is
    // checked and optNone goes off. The same holds for optLine and optPoint below.
    optNone_->setChecked(c.separators == PrintProject::SeparatorChoice::None);
    optLast_->setChecked(c.separators == PrintProject::SeparatorChoice::Last);
    optAll_->setChecked(c.separators == PrintProject::SeparatorChoice::All);
    chkMarked1_->setChecked(c.chkMarked1);
    chkMarked1_->setEnabled(c.chkMarked1Enabled);
    chkBold_->setChecked(c.chkBold);
    chkBold_->setEnabled(c.chkBoldEnabled);
    optLine_->setChecked(!c.optPoint);
    optPoint_->setChecked(c.optPoint);
    sstPrint_->setTabVisible(1, c.stripTabVisible);
    fraNoOfCopies_->setVisible(c.fraNoOfCopiesVisible);
    fraLeftDistance_->setVisible(c.fraLeftDistanceVisible);
    cmdOK_->setEnabled(c.cmdOKEnabled);
    // setText does not emit editingFinished, so these writes do not lead back into ShowControls.
    txtNoOfCopies_->setText(QString::fromStdString(c.txtNoOfCopies));
    txtLeftDistance_->setText(QString::fromStdString(c.txtLeftDistance));
    txtScaleFactor_->setText(QString::fromStdString(c.txtScaleFactor));
    showing_ = false;
}

// Handed to the rules as the callback of Ok and Cancel, so that they can report without knowing
// the widgets. The text and the arrow are set inside IgnoreErrors, as a message is secondary to
// the work it reports on.
void frmPrintProject::PostStatusMessage(const std::string& text, bool isWarning) {
    Messages::IgnoreErrors([&] {
        statusText_->setText(QString::fromStdString(text));
        StatusLine::ShowRedArrow(*statusIcon_, isWarning);
    });
}

// Stops at the first box that refuses. Commit is called just for a text that differs from the one
// in the rules: with "1" there, a box reading "1" needs no Commit, while "2" is committed and
// counts as refused if Commit answers false.
bool frmPrintProject::AnyBoxRefused() {
    const PrintProject::PrintControls& c = rules_.controls;
    // Pointers rather than copies, so that each comparison reads the text the rules hold at that
    // moment, even if the Commit of an earlier box changed it.
    const std::array<std::pair<NumberBox*, const std::string*>, 3> boxes = {
        {{txtNoOfCopies_, &c.txtNoOfCopies},
         {txtLeftDistance_, &c.txtLeftDistance},
         {txtScaleFactor_, &c.txtScaleFactor}}};
    for (const auto& [box, shown] : boxes) {
        // A box left by Enter, without losing the focus, is checked here.
        if (box->Refused() || (box->text().toStdString() != *shown && !box->Commit())) {
            return true;
        }
    }
    // A Commit may have changed the rules, so the widgets are brought in line before the caller
    // goes on.
    ShowControls();
    return false;
}

void frmPrintProject::PressOk() {
    if (AnyBoxRefused()) {
        return;
    }
    setCursor(Qt::WaitCursor);
    bool close = false;
    {
        // The pointer comes back also when an error escapes the print (the program's last net shows it).
        const auto pointer = qScopeGuard([this] { unsetCursor(); });
        close = rules_.Ok(
            [this](const std::string& text, bool isWarning) { PostStatusMessage(text, isWarning); });
    }
    // Stands after the guard's block, so the normal pointer is back before the dialog closes. With
    // false the dialog stays open for another try.
    if (close) {
        accept();
    }
}

// OpenPrinterSettings can be unset, and the button then does no more than check the boxes. A
// refused text also keeps the settings closed, since loading them again afterwards would show the
// rules' texts over it.
void frmPrintProject::PressPrinter() {
    if (AnyBoxRefused() || !PrintProject::OpenPrinterSettings) {
        return;
    }
    // The settings open over the dialog: hiding a dialog inside its own exec() would end it.
    PrintProject::OpenPrinterSettings(PrintProject::PrinterSettingsTab(DeviceState.CurrentDeviceType));
    // The current printer may be another one now, so the title and the settings are loaded again,
    // with the same arguments as in Load. The preview is not redrawn here.
    setWindowTitle(QString::fromStdString(rules_.ShowPrinterName(cmdPrinter_->text().toStdString())));
    rules_.LoadPrintSettings(static_cast<int32_t>(CurrentBasePlateRecord().Segments.size()),
                             SelectedSegmentCount, SelectedTagCount, DeviceState.CurrentPrinterName);
    ShowControls();
}

// The rules decide whether the dialog may close; with false it stays open. The base class must be
// named, because a plain reject() would call this method again without end.
void frmPrintProject::reject() {
    if (rules_.Cancel(
            [this](const std::string& text, bool isWarning) { PostStatusMessage(text, isWarning); })) {
        QDialog::reject();
    }
}

// Ignoring the event keeps Qt from closing the window on its own, which would bypass
// rules_.Cancel; reject then closes it if the rules agree.
void frmPrintProject::closeEvent(QCloseEvent* event) {
    event->ignore();
    reject();
}
