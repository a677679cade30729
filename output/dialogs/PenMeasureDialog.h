#pragma once
// The frame both pen-measuring dialogs share: the first label's two corner rows and the last label's
// row (caption, coordinate boxes, millimetre caption, jog arrows, go-to button), the step and pen
// frames side by side (PenJogControls), and their layout above the dialog's own buttons. The dialog is
// translated and loaded when it is first shown. What the controls do is the dialog's: it connects to the
// hooks below. Closing it by any way, or deleting it, ends the measuring once it has been loaded.

#include "forms/LoadedOnShow.h"
#include "output/dialogs/PenJogControls.h"

#include <QDialog>

#include <cstdint>
#include <initializer_list>

class QGroupBox;
class QLineEdit;
class QPushButton;

class PenMeasureDialog : public Forms::LoadedOnShow<QDialog, Forms::LoadAt::AfterPlacing>,
                         protected PenJogControls {
    Q_OBJECT

public:
    // Ends the measuring (EndOnce), then closes.
    void done(int result) final;

protected:
    // Names the dialog (its object name and design caption) and builds the rows, the step and the pen
    // frame; the dialog then makes its own buttons and calls LayOut.
    PenMeasureDialog(const char* name, QWidget* parent);

    // The rows, frames and the buttons given, side by side at the bottom right, at a fixed size.
    void LayOut(std::initializer_list<QPushButton*> buttons);

    // A jog arrow's move code, a row's go-to button (0 to 2), a step chosen (0 to 3), a pen button.
    virtual void JogClicked(int16_t code) = 0;
    virtual void GoToClicked(int corner) = 0;
    virtual void StepChosen(int step) = 0;
    virtual void PenClicked(bool down) = 0;
    // Runs once, when the dialog is first shown, after the captions, fonts and colours are set.
    virtual void LoadMeasuring() = 0;
    // Ends the device's direct output and its job; runs once, through EndOnce.
    virtual void EndMeasuring() = 0;
    // EndMeasuring the first time once the dialog is loaded, never again; a dialog calls it from its
    // destructor too, for one deleted without being closed.
    void EndOnce();
    // A measuring that could not start: there is nothing to end.
    void NothingToEnd() { ended_ = true; }

    QLineEdit* boxes_[3][2] = {};
    QPushButton* jogButtons_[3][4] = {};
    QPushButton* gotoButtons_[3] = {};

private:
    // Translates the dialog, then loads the measuring.
    void Load() final;
    void Translate();
    void AlignCaptionColumns();

    QGroupBox* fraFirst_ = nullptr;
    QGroupBox* fraLast_ = nullptr;
    QGroupBox* fraStep_ = nullptr;
    bool ended_ = false;
};
