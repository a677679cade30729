#pragma once
// The label calibration dialog: the operator moves the three reference points of the current label
// onto the real carrier (the pen driven on a plotter or engraver, the numbers only for a printer
// sheet), then Apply stores the calibration or the corrected definition. Its rules are
// CalibrationDialogRules' and CalibrationGeometry's; this class wires the controls. Closing it by
// any way ends the device job and clears the label's highlight.

#include "output/calibration/CalibrationDialogRules.h"

#include <QDialog>

#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmScaleFactor : public QDialog {
    Q_OBJECT

public:
    explicit frmScaleFactor(bool isPrinterSheet, QWidget* parent = nullptr);
    ~frmScaleFactor() override;

    const CalibrationDialog::Session* session() const { return session_.get(); }
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Load();
    void ShowCoordinates();
    void ShowJogButtons();
    void Jog(int16_t selector);
    void GoTo(int32_t point);
    void Apply();
    void Reset();
    void Unload();

    const bool isPrinterSheet_;
    std::unique_ptr<CalibrationDialog::Session> session_;
    QLineEdit* boxes_[3][2] = {};
    QPushButton* jogButtons_[3][4] = {};
    QPushButton* gotoButtons_[3] = {};
    QGroupBox* fraPen_ = nullptr;
    QPushButton* cmdPenUp_ = nullptr;
    QPushButton* cmdPenDown_ = nullptr;
    QRadioButton* steps_[4] = {};
    bool loaded_ = false;
    bool unloaded_ = false;
};

// The calibration of the current label, modal.
void ShowScaleFactor(bool isPrinterSheet, QWidget* owner = nullptr);
