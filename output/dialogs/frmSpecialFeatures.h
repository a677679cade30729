#pragma once
// The special-features dialog of the plotter or engraver the command opened: the calibration page
// (jog the pen onto the reference mark, store or reset the calibration) and the firmware page (the
// device's version, an image to send), hidden at load. Its rules are SpecialFeaturesRules'; this
// class wires the controls. There is no close box: cmdClose is the way out, and Esc or a
// window-manager close act as it.

#include "forms/LoadedOnShow.h"
#include "output/device/SpecialFeaturesRules.h"
#include "output/dialogs/PenJogControls.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

class frmSpecialFeatures : public Forms::LoadedOnShow<QDialog>, private PenJogControls {
    Q_OBJECT

public:
    explicit frmSpecialFeatures(QWidget* parent = nullptr);

    QTabWidget* sstSpecialFeatures() const { return sstSpecialFeatures_; }
    const SpecialFeatures::CalibrationPage& calibration() const { return calibration_; }
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Load() override;
    void ShowPosition();
    void ShowFirmware();
    void PageChanged(int page);
    void Search();
    void Update();

    SpecialFeatures::CalibrationPage calibration_;
    SpecialFeatures::FirmwarePage firmware_;
    QTabWidget* sstSpecialFeatures_;
    QLineEdit* txtX1_;
    QLineEdit* txtY1_;
    QLineEdit* txtX2_;
    QLineEdit* txtY2_;
    QLineEdit* txtOldVersion_;
    QLineEdit* txtNewVersion_;
    QLineEdit* txtFileName_;
    QLabel* lblFirmwareinfo1_;
    QLabel* lblFirmwareinfo2_;
    QPushButton* cmdUpdate_;
};

// The dialog of CurrentPlotter, modal.
void ShowSpecialFeatures(QWidget* owner = nullptr);
