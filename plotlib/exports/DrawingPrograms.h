#pragma once
// The command-language programs of the drawing exports: statements separated by CR, "E" ends the
// program; coordinates are the exports' micrometres written as millimetres with three decimals.

#include <cstdint>
#include <string>
#include <string_view>

namespace DrawingPrograms {

// An ellipse's bounding box, sorted so that X1 <= X2 and Y1 >= Y2.
struct Box {
    int32_t X1 = 0;
    int32_t Y1 = 0;
    int32_t X2 = 0;
    int32_t Y2 = 0;
};

Box SortedBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Width or height 0.
bool IsEmpty(const Box& box);

struct Point {
    double X = 0.0; // mm
    double Y = 0.0;
};

std::string Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
std::string Position(int32_t x, int32_t y);
// A relative step with the remembered pen state (0 up, 3 down).
std::string Step(int32_t penState, int32_t dx, int32_t dy);
std::string Segment(int32_t x, int32_t y, bool penUp);
// From the upper-left corner x, y clockwise; a radius rounds the corners.
std::string Frame(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radius);
// The box must not be empty.
std::string Ellipse(const Box& box);
// An arc of the box's ellipse from start to end, clockwise when clockwise is set.
std::string Arc(const Box& box, int32_t startX, int32_t startY, int32_t endX, int32_t endY, bool clockwise,
                bool penUp);
// The same arc from the pen position (mm), without the opening move.
std::string ContinuedArc(const Box& box, Point pen, int32_t endX, int32_t endY, bool clockwise, bool penUp);
// The text sequence at x, y; underlined between UL1 and UL0.
std::string Text(int32_t x, int32_t y, std::string_view sequence, bool underline);

} // namespace DrawingPrograms
