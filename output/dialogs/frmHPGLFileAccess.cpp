/*
 * Plots one chosen file in repeated passes within a single job. Load fills and shows the frame of
 * speeds that fits CurrentPlotter, Search supplies the path and enables Run, and Run sends a pass,
 * pauses the job and waits for the operator until the wait or an error ends the loop. Run stays on
 * the stack all that time, so Restart, Stop and Close only leave requests in flags_, which
 * SendPass and WaitForOperator receive. A close asked for then is carried out by Run itself, after
 * the job has ended.
 */
#include "output/dialogs/frmHPGLFileAccess.h"

#include "data/Database.h"
#include "forms/NamedControl.h"
#include "forms/WindowLook.h"
#include "model/ProjectOpenSave.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/FileDialog.h"
#include "plotbinding/NVPlotLibrary.h"
#include "plotbinding/OutputState.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shellwidgets/StatusLine.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace HpglFile;

namespace {

// The lines of the status line: its longest text, in German, takes three.
constexpr int HpglStatusLines = 3;

// An editable box takes speeds that its list does not hold, which is why Run checks the texts
// before each pass.
QComboBox* Combo(QWidget* parent, const char* name, bool editable) {
    auto* combo = Forms::Named(new QComboBox(parent), name);
    combo->setEditable(editable);
    return combo;
}

void Fill(QComboBox& combo, const std::vector<std::string>& texts) {
    combo.clear();
    for (const std::string& text : texts)
        combo.addItem(QString::fromStdString(text));
}

std::string Text(const QComboBox& combo) {
    return combo.currentText().toStdString();
}

} // namespace

// Members are built in the order of their declaration in the header, not of this list: each group
// box has to be declared before the boxes that take it as parent.
frmHPGLFileAccess::frmHPGLFileAccess(QWidget* parent)
    : LoadedOnShow(parent), txtFileName_(new QLineEdit(this)),
      cmdSearch_(Forms::Keyed<QPushButton>(this, "cmdSearch", "cmdSearch")),
      cmdRun_(Forms::Keyed<QPushButton>(this, "cmdRun", "cmdRun")),
      cmdRestart_(Forms::Keyed<QPushButton>(this, "cmdRestart", "cmdRestart")),
      cmdStop_(Forms::Keyed<QPushButton>(this, "cmdStop", "cmdStop")),
      cmdClose_(Forms::Keyed<QPushButton>(this, "cmdClose", "cmdClose")),
      fraPlotParameter_(Forms::Keyed<QGroupBox>(this, "fraPlotParameter", "fraPlotParameter")),
      cmbPlotterSpeed_(Combo(fraPlotParameter_, "cmbPlotterSpeed", true)),
      chkPreparePen_(Forms::Keyed<QCheckBox>(fraPlotParameter_, "chkPreparePen", "chkPreparePen")),
      fraEngravingParameter_(Forms::Keyed<QGroupBox>(this, "fraEngravingParameter", "fraEngravingParameter")),
      cmbEngravingSpeed_(Combo(fraEngravingParameter_, "cmbEngravingSpeed", true)),
      cmbRotationSpeed_(Combo(fraEngravingParameter_, "cmbRotationSpeed", true)),
      cmbImmersionSpeed_(Combo(fraEngravingParameter_, "cmbImmersionSpeed", false)),
      chkDefault_(Forms::Keyed<QCheckBox>(fraEngravingParameter_, "chkDefault", "chkDefault")),
      statusText_(StatusLine::NewText(this, HpglStatusLines)) {
    setObjectName("frmHPGLFileAccess");
    setWindowTitle("frmHPGLFileAccess");
    setModal(true);
    txtFileName_->setObjectName("txtFileName");
    txtFileName_->setReadOnly(true);
    txtFileName_->setMinimumWidth(260);

    auto* plot = new QGridLayout(fraPlotParameter_);
    plot->addWidget(Forms::Keyed<QLabel>(fraPlotParameter_, "lblPlotterSpeed", "lblPlotterSpeed"), 0, 0);
    plot->addWidget(cmbPlotterSpeed_, 0, 1);
    plot->addWidget(chkPreparePen_, 1, 0, 1, 2);

    auto* engrave = new QGridLayout(fraEngravingParameter_);
    engrave->addWidget(Forms::Keyed<QLabel>(fraEngravingParameter_, "lblEngravingSpeed", "lblEngravingSpeed"),
                       0, 0);
    engrave->addWidget(cmbEngravingSpeed_, 0, 1);
    engrave->addWidget(Forms::Keyed<QLabel>(fraEngravingParameter_, "lblRotationSpeed", "lblRotationSpeed"),
                       1, 0);
    engrave->addWidget(cmbRotationSpeed_, 1, 1);
    engrave->addWidget(Forms::Keyed<QLabel>(fraEngravingParameter_, "lblImmersionSpeed", "lblImmersionSpeed"),
                       2, 0);
    engrave->addWidget(cmbImmersionSpeed_, 2, 1);
    engrave->addWidget(chkDefault_, 3, 0, 1, 2);

    auto* left = new QVBoxLayout;
    left->addWidget(Forms::Keyed<QLabel>(this, "lblFileName", "lblHPGLFileName"));
    left->addWidget(txtFileName_);
    left->addWidget(fraPlotParameter_);
    left->addWidget(fraEngravingParameter_);
    left->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdSearch_);
    buttons->addSpacing(24);
    for (QPushButton* button : {cmdRun_, cmdRestart_, cmdStop_, cmdClose_})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(statusText_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdSearch_, &QPushButton::clicked, this, &frmHPGLFileAccess::Search);
    connect(cmdRun_, &QPushButton::clicked, this, &frmHPGLFileAccess::Run);
    // Restart and Stop are enabled only while Run is in its loop, so a mark in flags_ is enough.
    connect(cmdRestart_, &QPushButton::clicked, this, [this] { flags_.RestartRequested = true; });
    connect(cmdStop_, &QPushButton::clicked, this, [this] { RequestStop(flags_); });
    connect(cmdClose_, &QPushButton::clicked, this, &frmHPGLFileAccess::reject);
    // clicked comes from the operator, not from setChecked, so code that checks this box has to
    // call DefaultClicked itself.
    connect(chkDefault_, &QCheckBox::clicked, this, &frmHPGLFileAccess::DefaultClicked);
    // activated is not sent when code sets the choice, so showing the standard speeds does not
    // clear the default check they came with.
    for (QComboBox* combo : {cmbEngravingSpeed_, cmbRotationSpeed_, cmbImmersionSpeed_})
        connect(combo, &QComboBox::activated, this, &frmHPGLFileAccess::ClearDefaultCheck);
}

void frmHPGLFileAccess::Load() {
    Forms::LoadWindowLook(*this, {.backColors = true, .icon = true});
    // Both frames are hidden first; the Init method called next shows the one that fits the
    // device.
    fraPlotParameter_->setVisible(false);
    fraEngravingParameter_->setVisible(false);
    if (IsPenDevice(CurrentPlotter))
        InitPlotParameters();
    else
        InitEngraveParameters();
    flags_ = RunFlags{};
    cmdRun_->setEnabled(false);
    cmdRestart_->setEnabled(false);
    cmdStop_->setEnabled(false);
    // The file box only shows what Search chose: the operator starts on Search.
    cmdSearch_->setFocus();
    // One frame is shown: the window takes the size of what remains.
    layout()->activate();
}

void frmHPGLFileAccess::InitPlotParameters() {
    const std::vector<std::string> speeds = RangeTexts("PenSpeed");
    Fill(*cmbPlotterSpeed_, speeds);
    // Without a range the box stays empty. Otherwise the stored speed is shown even if the list
    // lacks it, as the box is editable.
    if (!speeds.empty())
        cmbPlotterSpeed_->setCurrentText(QString::number(StoredPenSpeed()));
    const bool prepares = PreparesPens(CurrentPlotter);
    chkPreparePen_->setEnabled(prepares);
    if (prepares)
        chkPreparePen_->setChecked(Database::OptionIsOn("Option01"));
    fraPlotParameter_->setVisible(true);
}

void frmHPGLFileAccess::InitEngraveParameters() {
    Fill(*cmbEngravingSpeed_, RangeTexts("EngravingSpeed"));
    Fill(*cmbRotationSpeed_, RangeTexts("RotationSpeed"));
    Fill(*cmbImmersionSpeed_, ImmersionTexts());
    const std::optional<Speeds> stored = StoredEngraveSpeeds();
    // Stored speeds count as the operator's own, so the default box is unchecked; without them it
    // is checked and the standard ones are loaded.
    if (stored) {
        ShowEngraveSpeeds(*stored);
        chkDefault_->setChecked(false);
    } else {
        chkDefault_->setChecked(true);
        DefaultClicked();
    }
    fraEngravingParameter_->setVisible(true);
}

void frmHPGLFileAccess::ShowEngraveSpeeds(const Speeds& speeds) {
    cmbEngravingSpeed_->setCurrentText(QString::fromStdString(speeds.EngravingSpeed));
    cmbRotationSpeed_->setCurrentText(QString::fromStdString(speeds.RotationSpeed));
    // An index past the list selects nothing: with 4 entries index 3 is taken and index 4 becomes
    // -1.
    cmbImmersionSpeed_->setCurrentIndex(
        speeds.ImmersionIndex < cmbImmersionSpeed_->count() ? speeds.ImmersionIndex : -1);
}

void frmHPGLFileAccess::DefaultClicked() {
    if (!chkDefault_->isChecked())
        return;
    ShowEngraveSpeeds(StandardEngraveSpeeds());
    // The box is locked while the standard speeds stand: it cannot be unchecked by hand, and its
    // disabled state tells ClearDefaultCheck that there is a check to take back.
    chkDefault_->setEnabled(false);
}

void frmHPGLFileAccess::ClearDefaultCheck() {
    if (!isVisible() || chkDefault_->isEnabled())
        return;
    chkDefault_->setEnabled(true);
    chkDefault_->setChecked(false);
}

void frmHPGLFileAccess::Search() {
    Dialogs::FileDialogRequest request;
    request.name = "cdgAppDialog";
    request.title = Others.Text("cdgOpenFile");
    request.folder = project::ProjectFolder();
    request.filter = Others.Text("cdgFiles03") + ";;" + Others.Text("cdgAllFiles");
    const std::optional<std::string> path = Dialogs::FileDialog().Choose(request);
    // From here on reject closes at once instead of leaving the close to Run.
    flags_.IsIdle = true;
    // What the line said was of the last pass.
    statusText_->clear();
    if (path && !path->empty()) {
        txtFileName_->setText(QString::fromStdString(*path));
        cmdRun_->setEnabled(true);
        cmdRun_->setFocus();
    } else {
        // A cancelled choice drops the earlier file too, so Run is not left enabled for a path
        // that the box no longer shows.
        txtFileName_->clear();
        cmdRun_->setEnabled(false);
    }
    cmdRestart_->setEnabled(false);
    cmdStop_->setEnabled(false);
}

Speeds frmHPGLFileAccess::CurrentSpeeds() const {
    Speeds speeds;
    speeds.PlotterSpeed = Text(*cmbPlotterSpeed_);
    speeds.PreparePen = chkPreparePen_->isChecked();
    speeds.EngravingSpeed = Text(*cmbEngravingSpeed_);
    speeds.RotationSpeed = Text(*cmbRotationSpeed_);
    speeds.ImmersionIndex = cmbImmersionSpeed_->currentIndex();
    return speeds;
}

void frmHPGLFileAccess::Run() {
    // Taken once: repeated passes send the same file.
    const std::string path = txtFileName_->text().toStdString();
    cmdRun_->setEnabled(false);
    cmdRestart_->setEnabled(true);
    cmdStop_->setEnabled(true);
    flags_.RestartRequested = false;
    flags_.IsIdle = false;
    do {
        // Read anew for each pass, so speeds changed while the operator was asked take effect at
        // the next one.
        const Speeds speeds = CurrentSpeeds();
        const std::string invalid = InvalidSpeedBox(CurrentPlotter, speeds);
        // Stays NotStarted when a speed box is invalid; such a pass still goes through PauseJob
        // and the wait, so the operator can correct the box and restart.
        PassEnd end = PassEnd::NotStarted;
        statusText_->clear();
        // TakenBytes is read as a running total: 1200 before and 1700 after make 500 for this
        // pass. The second reading comes after PauseJob, so what goes out there is counted too.
        const int64_t takenBefore = TakenBytes();
        if (invalid.empty()) {
            // A search while the file is sent would end the job under the pass.
            cmdSearch_->setEnabled(false);
            end = SendPass(CurrentPlotter, speeds, path, flags_);
            cmdSearch_->setEnabled(true);
        } else {
            std::string caption;
            Captions.Lookup(invalid, caption);
            Messages::ShowMessageWith("msgHPGLSpeedNotNumber", caption.empty() ? invalid : caption);
        }
        end = PauseJob(end);
        statusText_->setText(QString::fromStdString(PassEndText(end, TakenBytes() - takenBefore)));
    } while (WaitForOperator(flags_) && LastPlotterResult == 0);
    // Once for all passes, which are only paused in between.
    NVPlotLibrary::Plot_Job_beenden();
    if (flags_.CloseRequested) {
        // Speeds are stored on this way out only. The base class is called directly, as the
        // dialog's own reject could just file the request again.
        StoreSpeeds(CurrentPlotter, CurrentSpeeds());
        QDialog::reject();
        return;
    }
    cmdRun_->setEnabled(true);
    cmdRestart_->setEnabled(false);
    cmdStop_->setEnabled(false);
}

void frmHPGLFileAccess::reject() {
    if (flags_.IsIdle) {
        QDialog::reject();
        return;
    }
    flags_.CloseRequested = true;
}

void frmHPGLFileAccess::closeEvent(QCloseEvent* event) {
    // Ignored in every case: reject alone decides, and QDialog::reject hides the window itself.
    event->ignore();
    reject();
}

void ShowHPGLFileAccess(QWidget* owner) {
    frmHPGLFileAccess dialog(owner);
    dialog.exec();
}
