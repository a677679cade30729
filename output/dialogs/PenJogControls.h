#pragma once
// The controls every dialog that jogs the pen holds, the dialog deriving from this class: the step frame
// (fraStep with optStep1 to optStep4), the pen frame (fraPen with cmdPenUp and cmdPenDown) and the jog
// buttons, named as the translation and the windows' tests find them. The dialog places them, chooses
// how they stand, and says what they do through the calls it hands over; the steps' captions "* mm"
// read the step in the user's number format once the dialog is translated.

#include <functional>

#include <Qt>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;

class PenJogControls {
public:
    // In the order of the dialogs' jog tables.
    enum class Arrow { Left, Right, Up, Down };
    // A jog button shows its arrow as the style's picture or as an arrow sign; neither is translated.
    enum class ArrowFace { Picture, Sign };
    enum class PenOrder { UpThenDown, DownThenUp };

protected:
    // A jog button of the arrow; a click calls clicked.
    static QPushButton* MakeJogButton(QWidget* parent, const char* name, Arrow arrow, ArrowFace face,
                                      std::function<void()> clicked);
    // The step frame, its options side by side or stacked; choosing an option calls chosen(0 to 3).
    QGroupBox* MakeStepFrame(QWidget* parent, Qt::Orientation orientation,
                             std::function<void(int step)> chosen);
    // The pen frame, its buttons side by side or stacked in the order given; a click calls clicked.
    QGroupBox* MakePenFrame(QWidget* parent, Qt::Orientation orientation, PenOrder order,
                            std::function<void(bool down)> clicked);
    // Run after the translation: the steps' captions with their millimetres in the user's number format.
    void ShowStepCaptions();
    // The pen frame and both its buttons.
    void EnablePen(bool enabled);

    QRadioButton* steps_[4] = {};
    QGroupBox* fraPen_ = nullptr;
    QPushButton* cmdPenUp_ = nullptr;
    QPushButton* cmdPenDown_ = nullptr;
};
