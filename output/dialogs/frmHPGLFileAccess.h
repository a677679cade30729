#pragma once
// The HP-GL file dialog: draws a chosen HP-GL file on the opened plotter or engraver at 1:1, as often
// as the operator asks, with the speeds of the dialog. Its rules are HpglFileRules'; this class
// wires the controls. The close box and Esc act as cmdClose.

#include "forms/LoadedOnShow.h"
#include "output/hpgl/HpglFileRules.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmHPGLFileAccess : public Forms::LoadedOnShow<QDialog> {
    Q_OBJECT

public:
    explicit frmHPGLFileAccess(QWidget* parent = nullptr);

    void reject() override;
    const HpglFile::RunFlags& flags() const { return flags_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Load() override;
    void InitPlotParameters();
    void InitEngraveParameters();
    void ShowEngraveSpeeds(const HpglFile::Speeds& speeds);
    void DefaultClicked();
    void ClearDefaultCheck();
    void Search();
    void Run();
    HpglFile::Speeds CurrentSpeeds() const;

    HpglFile::RunFlags flags_;
    QLineEdit* txtFileName_;
    QPushButton* cmdSearch_;
    QPushButton* cmdRun_;
    QPushButton* cmdRestart_;
    QPushButton* cmdStop_;
    QPushButton* cmdClose_;
    QGroupBox* fraPlotParameter_;
    QComboBox* cmbPlotterSpeed_;
    QCheckBox* chkPreparePen_;
    QGroupBox* fraEngravingParameter_;
    QComboBox* cmbEngravingSpeed_;
    QComboBox* cmbRotationSpeed_;
    QComboBox* cmbImmersionSpeed_;
    QCheckBox* chkDefault_;
    QLabel* statusText_; // how the last pass ended
};

// The dialog of CurrentPlotter, modal.
void ShowHPGLFileAccess(QWidget* owner = nullptr);
