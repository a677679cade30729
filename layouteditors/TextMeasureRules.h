#pragma once
// Measuring a text area or a separator with the plotter pen: the two points relative to the current
// label's first tag, the measuring area they stay in, the go-to and jog calls of the plotter library
// in direct output, and the values handed back to the layout editor's coordinate boxes.
//
// Points are absolute base-plate micrometres (Y downwards); the device's Y runs the other way from
// the bed height. Every drawing call's result goes into LastPlotterResult; a failure shows the
// plotter error box and changes nothing.

#include <array>
#include <cstdint>
#include <string>

namespace LayoutEditors {

// Jog directions: bit 4 the X axis, 8 the Y axis, 1 the first point, 2 the second; the sign is the
// direction on the base plate (positive right or down).
enum JogDirection : int32_t {
    FirstLeft = -5,
    FirstRight = 5,
    FirstUp = -9,
    FirstDown = 9,
    SecondLeft = -6,
    SecondRight = 6,
    SecondUp = -10,
    SecondDown = 10,
};

// The jog steps of optStep1 to optStep4, micrometres.
inline constexpr std::array<int32_t, 4> JogSteps = {10000, 1000, 100, 25};
// A text area's smallest width and height that Apply takes, micrometres.
inline constexpr int32_t MinimumMeasuredSpan = 1600;

class TextMeasureRules {
public:
    // The caller's values, micrometres from the first tag's corner.
    void SetComponentType(const std::string& type) { componentType = type; }
    void SetMarkingLeft(int32_t value);
    void SetMarkingTop(int32_t value);
    void SetMarkingRight(int32_t value);
    void SetMarkingBottom(int32_t value);
    void SetLabelMargin(int32_t value);

    // PreparePenOption(0) and direct output on; results not read.
    void Open();
    // Direct output off and the job ended; results not read.
    void Close();
    // Moves the raised pen to the first (1) or second (2) point and makes it the active one.
    void GoTo(int point);
    // One jog when it keeps the point in the measuring area; else nothing at all.
    void Jog(int32_t direction);
    void PenDown();
    void PenUp();
    void SetStep(int option) { jogStep = JogSteps.at(static_cast<size_t>(option)); }

    // The texts Apply writes into the editor's boxes 0 to 3: x, y and width, height of a text area,
    // or the two ends of a separator, "0.00".
    std::array<std::string, 4> AppliedTexts() const;

    std::string componentType;
    int32_t firstCornerX = 0, firstCornerY = 0, secondCornerX = 0, secondCornerY = 0;
    int32_t limitLeft = 0, limitTop = 0, limitRight = 0, limitBottom = 0;
    int32_t jogStep = 1000;
    int activePoint = 0; // 0 none, 1 first, 2 second: whose jog buttons are enabled
    bool applyEnabled = false;
    // txtFirstLeftUpperX, txtFirstLeftUpperY, txtFirstRightLowerX, txtFirstRightLowerY.
    std::array<std::string, 4> boxes;

private:
    void MovePen(int32_t direction);
    void SetBox(int box, int32_t absolute, int decimals);
};

} // namespace LayoutEditors
