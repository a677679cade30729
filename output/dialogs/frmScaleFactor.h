#pragma once
// The label calibration dialog: the operator moves the three reference points of the current label
// onto the real carrier (the pen driven on a plotter or engraver, the numbers only for a printer
// sheet), then Apply stores the calibration or the corrected definition. Its rules are
// CalibrationDialogRules' and CalibrationGeometry's; this class wires the controls. Closing it by
// any way ends the device job and clears the label's highlight.

#include "output/calibration/CalibrationDialogRules.h"
#include "output/dialogs/PenMeasureDialog.h"

#include <memory>

class frmScaleFactor : public PenMeasureDialog {
    Q_OBJECT

public:
    explicit frmScaleFactor(bool isPrinterSheet, QWidget* parent = nullptr);
    ~frmScaleFactor() override;

    const CalibrationDialog::Session* session() const { return session_.get(); }

private:
    void JogClicked(int16_t code) override;
    void GoToClicked(int corner) override;
    void StepChosen(int step) override;
    void PenClicked(bool down) override;
    void LoadMeasuring() override;
    void EndMeasuring() override;
    void ShowCoordinates();
    void ShowJogButtons();
    void Apply();
    void Reset();

    const bool isPrinterSheet_;
    std::unique_ptr<CalibrationDialog::Session> session_;
};

// The calibration of the current label, modal.
void ShowScaleFactor(bool isPrinterSheet, QWidget* owner = nullptr);
