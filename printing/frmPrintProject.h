#pragma once
// The print dialog of the printer device types: restricts the output to highlighted segments, tags
// or texts, chooses frames (sheets) or separators (strips), copies, left distance and scale factor,
// previews on the main window and prints the current base plate with the routine of its layout. Its
// rules are PrintDialogRules'; this class wires the controls. There is no close box: Esc and a
// window-manager close act as Cancel.

#include "forms/LoadedOnShow.h"
#include "printing/PrintDialogRules.h"

#include <QDialog>

class NumberBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;

class frmPrintProject : public Forms::LoadedOnShow<QDialog> {
    Q_OBJECT

public:
    explicit frmPrintProject(QWidget* parent = nullptr);
    ~frmPrintProject() override;

    PrintProject::PrintDialogRules& rules() { return rules_; }
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Load() override;
    void ShowControls();
    void PostStatusMessage(const std::string& text, bool isWarning);
    // The rules' handler, then the controls as the rules left them.
    template <class Handler> void Handle(Handler&& handler);
    // Checks the boxes whose text was not checked yet; true when one refuses its text.
    bool AnyBoxRefused();
    void PressOk();
    void PressPrinter();

    PrintProject::PrintDialogRules rules_;
    QCheckBox* chkPrintHighlightedSegments_;
    QCheckBox* chkPrintHighlightedTags_;
    QCheckBox* chkPrintHighlightedTexts_;
    QTabWidget* sstPrint_;
    QWidget* stripTab_;
    QGroupBox* fraNoOfCopies_;
    QGroupBox* fraLeftDistance_;
    QCheckBox* chkDrawFrames_;
    QGroupBox* fraFrames_;
    QCheckBox* chkDrawWithTextsOnly_;
    QCheckBox* chkDrawFramesOnly_;
    QRadioButton* optNone_;
    QRadioButton* optLast_;
    QRadioButton* optAll_;
    QCheckBox* chkMarked1_;
    QRadioButton* optLine_;
    QRadioButton* optPoint_;
    QCheckBox* chkBold_;
    NumberBox* txtNoOfCopies_;
    NumberBox* txtLeftDistance_;
    NumberBox* txtScaleFactor_;
    QPushButton* cmdPrinter_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
    QStatusBar* sbrMessage_;
    QLabel* statusIcon_;
    QLabel* statusText_;
    std::string savedDirectory_;
    bool showing_ = false; // the controls are being set from the rules
};
