/*
 * Builds a two-page dialog and passes its clicks to two rule objects, calibration_ for moving the
 * pen and firmware_ for the image file. After a handler has changed one of them, ShowPosition or
 * ShowFirmware copies the new values into the controls, which hold no state of their own. Load
 * fills the pages when the dialog is shown and moves the pen to its position. The pages are told
 * apart by tab index, 0 for calibration and 1 for firmware. Closing goes through reject, which
 * also closes the calibration when its page is in front.
 */
#include "output/dialogs/frmSpecialFeatures.h"

#include "forms/NamedControl.h"
#include "forms/WindowLook.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/FileDialog.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shellwidgets/LanguageWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace SpecialFeatures;

namespace {

QLineEdit* ReadOnly(QWidget* parent, const char* name) {
    auto* box = Forms::Named(new QLineEdit(parent), name);
    box->setReadOnly(true);
    return box;
}

} // namespace

// calibration_ is built from CurrentPlotter here, so the device has to be chosen before the dialog
// is constructed. CustomizeWindowHint turns off the default window decorations, and only the title
// is asked for again.
frmSpecialFeatures::frmSpecialFeatures(QWidget* parent)
    : LoadedOnShow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      calibration_(CurrentPlotter), sstSpecialFeatures_(new QTabWidget(this)) {
    setObjectName("frmSpecialFeatures");
    setWindowTitle("frmSpecialFeatures");
    setModal(true);
    sstSpecialFeatures_->setObjectName("sstSpecialFeatures");

    auto* calibrationPage = new QWidget(sstSpecialFeatures_);
    Language::SetDesignCaption(*calibrationPage, "tabCalibration");
    // The callback stores just the index of the chosen step; calibration_ reads it when the pen is
    // moved.
    QGroupBox* fraStep =
        MakeStepFrame(calibrationPage, Qt::Vertical, [this](int step) { calibration_.step = step; });
    auto* moves = new QGridLayout;
    // One row per arrow: the direction handed to MovePen and the grid cell. The axis is in the
    // size of the number and the way in its sign, 1 and -1 for right and left, 2 and -2 for up and
    // down. The cells form a cross with an empty centre.
    const struct {
        const char* name;
        Arrow arrow;
        int16_t direction;
        int row;
        int column;
    } arrows[] = {{"cmdMoveUp", Arrow::Up, 2, 0, 1},
                  {"cmdMoveLeft", Arrow::Left, -1, 1, 0},
                  {"cmdMoveRight", Arrow::Right, 1, 1, 2},
                  {"cmdMoveDown", Arrow::Down, -2, 2, 1}};
    for (const auto& arrow : arrows) {
        // Copied so the click handler owns its value; the arrow table is local and is gone once
        // the constructor returns.
        const int16_t direction = arrow.direction;
        QPushButton* button =
            MakeJogButton(calibrationPage, arrow.name, arrow.arrow, ArrowFace::Sign, [this, direction] {
                // The move comes first, since ShowPosition reads the coordinates back from
                // calibration_.
                calibration_.MovePen(direction);
                ShowPosition();
            });
        moves->addWidget(button, arrow.row, arrow.column);
    }
    MakePenFrame(calibrationPage, Qt::Horizontal, PenOrder::UpThenDown, [this](bool down) {
        if (down)
            calibration_.PenDown();
        else
            calibration_.PenUp();
    });

    auto* fraCurrentCoordinates =
        Forms::Keyed<QGroupBox>(calibrationPage, "fraCurrentCoordinates", "fraCurrentCoordinates");
    txtX1_ = ReadOnly(fraCurrentCoordinates, "txtX1");
    txtY1_ = ReadOnly(fraCurrentCoordinates, "txtY1");
    txtX2_ = ReadOnly(fraCurrentCoordinates, "txtX2");
    txtY2_ = ReadOnly(fraCurrentCoordinates, "txtY2");
    auto* coordinates = new QGridLayout(fraCurrentCoordinates);
    coordinates->addWidget(new QLabel("X", fraCurrentCoordinates), 0, 1);
    coordinates->addWidget(new QLabel("Y", fraCurrentCoordinates), 0, 2);
    coordinates->addWidget(Forms::Keyed<QLabel>(fraCurrentCoordinates, "lblXY1", "lblXY1"), 1, 0);
    coordinates->addWidget(txtX1_, 1, 1);
    coordinates->addWidget(txtY1_, 1, 2);
    coordinates->addWidget(Forms::Keyed<QLabel>(fraCurrentCoordinates, "lblMicrometer1", "lblMicrometer"), 1,
                           3);
    coordinates->addWidget(Forms::Keyed<QLabel>(fraCurrentCoordinates, "lblXY2", "lblXY2"), 2, 0);
    coordinates->addWidget(txtX2_, 2, 1);
    coordinates->addWidget(txtY2_, 2, 2);
    coordinates->addWidget(Forms::Keyed<QLabel>(fraCurrentCoordinates, "lblMicrometer2", "lblMicrometer"), 2,
                           3);
    auto* cmdCalibrate = Forms::Keyed<QPushButton>(calibrationPage, "cmdCalibrate", "cmdCalibrate");
    auto* cmdReset = Forms::Keyed<QPushButton>(calibrationPage, "cmdReset", "cmdReset");
    connect(cmdCalibrate, &QPushButton::clicked, this, [this] { calibration_.Calibrate(); });
    // A reset can change the pen's coordinates, so they are shown again afterwards.
    connect(cmdReset, &QPushButton::clicked, this, [this] {
        calibration_.Reset();
        ShowPosition();
    });
    auto* calibrationLayout = new QGridLayout(calibrationPage);
    calibrationLayout->addWidget(fraStep, 0, 0);
    calibrationLayout->addLayout(moves, 0, 1);
    calibrationLayout->addWidget(fraPen_, 0, 2);
    calibrationLayout->addWidget(fraCurrentCoordinates, 1, 0, 1, 3);
    auto* calibrationButtons = new QHBoxLayout;
    calibrationButtons->addStretch();
    calibrationButtons->addWidget(cmdCalibrate);
    calibrationButtons->addWidget(cmdReset);
    calibrationLayout->addLayout(calibrationButtons, 2, 0, 1, 3);

    auto* firmwarePage = new QWidget(sstSpecialFeatures_);
    Language::SetDesignCaption(*firmwarePage, "tabFirmware");
    txtOldVersion_ = ReadOnly(firmwarePage, "txtOldVersion");
    txtNewVersion_ = ReadOnly(firmwarePage, "txtNewVersion");
    txtFileName_ = ReadOnly(firmwarePage, "txtFileName");
    lblFirmwareinfo1_ = Forms::Keyed<QLabel>(firmwarePage, "lblFirmwareinfo1", "lblFirmwareinfo1");
    lblFirmwareinfo2_ = Forms::Keyed<QLabel>(firmwarePage, "lblFirmwareinfo2", "lblFirmwareinfo2");
    auto* cmdSearch = Forms::Keyed<QPushButton>(firmwarePage, "cmdSearch", "cmdSearch");
    cmdUpdate_ = Forms::Keyed<QPushButton>(firmwarePage, "cmdUpdate", "cmdUpdate");
    auto* firmwareLayout = new QGridLayout(firmwarePage);
    firmwareLayout->addWidget(Forms::Keyed<QLabel>(firmwarePage, "lblFirmwareOld", "lblFirmwareOld"), 0, 0);
    firmwareLayout->addWidget(txtOldVersion_, 0, 1);
    firmwareLayout->addWidget(Forms::Keyed<QLabel>(firmwarePage, "lblFirmwareNew", "lblFirmwareNew"), 1, 0);
    firmwareLayout->addWidget(txtNewVersion_, 1, 1);
    firmwareLayout->addWidget(Forms::Keyed<QLabel>(firmwarePage, "lblFileName", "lblFileName"), 2, 0);
    firmwareLayout->addWidget(txtFileName_, 2, 1);
    firmwareLayout->addWidget(lblFirmwareinfo1_, 3, 0, 1, 2);
    firmwareLayout->addWidget(lblFirmwareinfo2_, 4, 0, 1, 2);
    auto* firmwareButtons = new QHBoxLayout;
    firmwareButtons->addStretch();
    firmwareButtons->addWidget(cmdSearch);
    firmwareButtons->addWidget(cmdUpdate_);
    firmwareLayout->addLayout(firmwareButtons, 5, 0, 1, 2);
    connect(cmdSearch, &QPushButton::clicked, this, &frmSpecialFeatures::Search);
    connect(cmdUpdate_, &QPushButton::clicked, this, &frmSpecialFeatures::Update);

    // The order of these two calls fixes the page indexes that Load, PageChanged and reject test.
    // A page put in front of them would break all three.
    sstSpecialFeatures_->addTab(calibrationPage, "tabCalibration");
    sstSpecialFeatures_->addTab(firmwarePage, "tabFirmware");
    auto* cmdClose = Forms::Keyed<QPushButton>(this, "cmdClose", "cmdClose");
    // Connected to this class's reject, so the button closes the calibration just as Esc does.
    connect(cmdClose, &QPushButton::clicked, this, &frmSpecialFeatures::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sstSpecialFeatures_);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);
    // A fixed dialog: the window manager draws no resize border under it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Connected after the tabs are added, because adding the first tab already emits
    // currentChanged and would move the pen while the dialog is still being built.
    connect(sstSpecialFeatures_, &QTabWidget::currentChanged, this, &frmSpecialFeatures::PageChanged);
}

// Runs when the dialog is shown, not when it is constructed. The pen is positioned last, after the
// controls have been filled.
void frmSpecialFeatures::Load() {
    Forms::LoadWindowLook(*this, {.backColors = true});
    ShowStepCaptions();
    // Hiding the firmware tab does not renumber the pages, so the calibration page remains index
    // 0.
    sstSpecialFeatures_->setTabVisible(1, false);
    EnablePen(PenButtonsEnabled(CurrentPlotter));
    // The first coordinate row is the fixed reference and is written only here; the second row
    // follows the pen through ShowPosition.
    txtX1_->setText(QString::fromStdString(Millimetres(kReferenceX)));
    txtY1_->setText(QString::fromStdString(Millimetres(kReferenceY)));
    // Puts the radio buttons on the starting step, the same kFirstStep each time the dialog loads.
    steps_[kFirstStep]->setChecked(true);
    ShowPosition();
    ShowFirmware();
    calibration_.Position();
}

void frmSpecialFeatures::ShowPosition() {
    txtX2_->setText(QString::fromStdString(Millimetres(calibration_.X())));
    txtY2_->setText(QString::fromStdString(Millimetres(calibration_.Y())));
}

// Copies the whole firmware state into the page, so one call is enough after any change to
// firmware_. Without that call the page goes on showing the old values and the old state of
// cmdUpdate.
void frmSpecialFeatures::ShowFirmware() {
    txtOldVersion_->setText(QString::fromStdString(firmware_.oldVersion));
    txtNewVersion_->setText(QString::fromStdString(firmware_.newVersion));
    txtFileName_->setText(QString::fromStdString(firmware_.fileName));
    // With the cursor at the end a path longer than the box shows its last part, the file name,
    // instead of the leading folders.
    txtFileName_->setCursorPosition(txtFileName_->text().size());
    cmdUpdate_->setEnabled(firmware_.updateEnabled);
    lblFirmwareinfo1_->setVisible(firmware_.folderNoteVisible);
    lblFirmwareinfo2_->setVisible(firmware_.chosenNoteVisible);
}

// Coming back to the calibration page positions the pen again. On the firmware page Enter has to
// run before ShowFirmware, which only displays what firmware_ holds by then.
void frmSpecialFeatures::PageChanged(int page) {
    if (page == 0) {
        calibration_.Position();
    } else {
        firmware_.Enter(CurrentPlotter);
        ShowFirmware();
    }
}

// The title, filter and folder of the file dialog depend on the current plotter. The page is
// refreshed only when a path came back and firmware_ took it; after a cancelled dialog or a
// refused file the earlier choice stays on show.
void frmSpecialFeatures::Search() {
    Messages::IgnoreErrors([this] {
        const ImageDialog design = ImageDialogOf(CurrentPlotter);
        Dialogs::FileDialogRequest request;
        request.name = "cdgAppDialog";
        request.title = Others.Text(design.titleKey);
        request.folder = design.folder;
        request.filter = Others.Text(design.filterKey);
        const std::optional<std::string> path = Dialogs::FileDialog().Choose(request);
        if (path && firmware_.Choose(*path)) {
            ShowFirmware();
        }
    });
}

// Asks first, and a refused warning leaves the dialog open with the chosen file. After the update
// it closes through QDialog::reject directly, so the calibration's Close is not part of this way
// out.
void frmSpecialFeatures::Update() {
    if (!Messages::ShowWarning("msg005")) {
        return;
    }
    firmware_.Update(CurrentPlotter);
    QDialog::reject();
}

// The common way out for cmdClose, Esc and a window-manager close. The page index is read while
// the dialog is still open, and calibration_.Close runs before the base class ends the modal loop.
// From the firmware page only the dialog is closed.
void frmSpecialFeatures::reject() {
    if (sstSpecialFeatures_->currentIndex() == 0) {
        calibration_.Close();
    }
    QDialog::reject();
}

// The close event itself is refused and turned into a reject, so the window manager cannot close
// the window past the calibration's Close.
void frmSpecialFeatures::closeEvent(QCloseEvent* event) {
    event->ignore();
    reject();
}

// CurrentPlotter must already be set, as the constructor hands it to the calibration page. The
// call returns once the dialog has closed.
void ShowSpecialFeatures(QWidget* owner) {
    frmSpecialFeatures dialog(owner);
    dialog.exec();
}
