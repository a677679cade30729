#pragma once
// The three corners the pen-measuring dialogs drive the pen to (the first label's upper-left and
// lower-right corner, the last label's upper-left corner): each row's caption, coordinate boxes, jog
// buttons (left, right, up, down) with their move codes, and go-to button, as both dialogs name them.

#include <cstdint>

struct MeasureCorner {
    const char* label;
    const char* x;
    const char* y;
    const char* jog[4];
    int16_t codes[4];
    const char* go;
};

inline constexpr MeasureCorner MeasureCorners[] = {
    {"lblFirstLeftUpper",
     "txtFirstLeftUpperX",
     "txtFirstLeftUpperY",
     {"cmdFirstLeft1", "cmdFirstRight1", "cmdFirstUp1", "cmdFirstDown1"},
     {-9, 9, -17, 17},
     "cmdGotoFirstLeftUpper"},
    {"lblFirstRightLower",
     "txtFirstRightLowerX",
     "txtFirstRightLowerY",
     {"cmdFirstLeft2", "cmdFirstRight2", "cmdFirstUp2", "cmdFirstDown2"},
     {-10, 10, -18, 18},
     "cmdGotoFirstRightLower"},
    {"lblLastLeftUpper",
     "txtLastLeftUpperX",
     "txtLastLeftUpperY",
     {"cmdLastLeft", "cmdLastRight", "cmdLastUp", "cmdLastDown"},
     {-12, 12, -20, 20},
     "cmdGotoLastLeftUpper"},
};
