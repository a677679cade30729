/*
 * Builds the command-language text of each drawing export from micrometre integers, without
 * touching device or engine state. Lines, positions and frames open with an absolute BX move,
 * while steps and arc bodies use coordinates relative to the pen. Ellipses and arcs share one
 * method: a box with unequal sides is drawn as a circle under a TR scale, which is set back to 1
 * before the program ends.
 */
#include "plotlib/exports/DrawingPrograms.h"

#include "plotlib/exports/ProgramNumbers.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace DrawingPrograms {
namespace {

using ProgramNumbers::Mm;
using ProgramNumbers::ToMm;

constexpr std::string_view PenUpTail = "P\rE\r";
constexpr std::string_view PenDownTail = "E\r";

std::string_view Tail(bool penUp) {
    return penUp ? PenUpTail : PenDownTail;
}

std::string_view ArcStatement(bool clockwise) {
    return clockwise ? "CR" : "CL";
}

std::string Xy(double x, double y) {
    return "X" + Mm(x) + "Y" + Mm(y);
}

std::string MoveTo(double x, double y) {
    return "BX" + Mm(x) + "Y" + Mm(y) + "\r";
}

// Widened before subtracting, since the sides of a box can exceed 32 bits: X1 = -2000000000 and X2
// = 2000000000 give 4000000000.
int64_t Width(const Box& box) {
    return int64_t{box.X2} - box.X1;
}

int64_t Height(const Box& box) {
    return int64_t{box.Y1} - box.Y2;
}

// The scale that turns a circle of the larger side into the box's ellipse.
struct EllipseScale {
    double X = 1.0;
    double Y = 1.0;
};

// The larger side keeps scale 1 and the smaller one gets the ratio, so 40 mm by 20 mm gives X 1
// and Y 0.5. The box must not be empty: a height of 0 would make Y 0, and Unscaled divides by it.
EllipseScale ScaleOf(const Box& box) {
    const auto w = static_cast<double>(Width(box));
    const auto h = static_cast<double>(Height(box));
    if (w > h) {
        return {1.0, h / w};
    }
    return {w / h, 1.0};
}

// Centre and end relative to the arc's start, in the unscaled circle's coordinates.
struct ArcVectors {
    Point Centre;
    Point End;
};

// Divides out what TR will multiply in again: with Y scale 0.5, an end point 5 mm above the start
// is written as 10 and drawn at 5.
ArcVectors Unscaled(ArcVectors v, EllipseScale scale) {
    v.Centre.X /= scale.X;
    v.End.X /= scale.X;
    v.Centre.Y /= scale.Y;
    v.End.Y /= scale.Y;
    return v;
}

std::string ArcBody(const Box& box, ArcVectors v, bool clockwise, bool penUp) {
    const std::string_view arc = ArcStatement(clockwise);
    if (Width(box) == Height(box)) {
        return "P3\rCC" + Xy(v.Centre.X, v.Centre.Y) + "\r" + std::string(arc) + Xy(v.End.X, v.End.Y) + "\r" +
               std::string(Tail(penUp));
    }
    const EllipseScale scale = ScaleOf(box);
    v = Unscaled(v, scale);
    // TRX1Y1 stands before the tail so that the scale does not carry over into whatever is drawn
    // next.
    return "TR" + Xy(scale.X, scale.Y) + "\rP3\rCC" + Xy(v.Centre.X, v.Centre.Y) + "\r" + std::string(arc) +
           Xy(v.End.X, v.End.Y) + "\rTRX1Y1\r" + std::string(Tail(penUp));
}

} // namespace

// With y upwards, Y1 becomes the top edge: 30000, 0, 10000, 20000 turns into 10000, 20000, 30000,
// 0.
Box SortedBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 > x2) {
        std::swap(x1, x2);
    }
    if (y1 < y2) {
        std::swap(y1, y2);
    }
    return {x1, y1, x2, y2};
}

bool IsEmpty(const Box& box) {
    return Width(box) == 0 || Height(box) == 0;
}

std::string Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return "P\r" + MoveTo(ToMm(x1), ToMm(y1)) + "P3\r" + MoveTo(ToMm(x2), ToMm(y2)) + "P\rE\r";
}

std::string Position(int32_t x, int32_t y) {
    return "P\r" + MoveTo(ToMm(x), ToMm(y)) + "E\r";
}

std::string Step(int32_t penState, int32_t dx, int32_t dy) {
    // Pen state 3 with dx 1500 and dy -250 gives P3, SX1.500Y-0.250 and E.
    return "P" + std::to_string(penState) + "\rS" + Xy(ToMm(dx), ToMm(dy)) + "\rE\r";
}

std::string Segment(int32_t x, int32_t y, bool penUp) {
    // Puts the pen down without a move of its own first, so the line starts wherever the previous
    // call left the pen.
    return "P3\r" + MoveTo(ToMm(x), ToMm(y)) + std::string(Tail(penUp));
}

std::string Frame(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radius) {
    const double mx = ToMm(x);
    const double my = ToMm(y);
    const double w = ToMm(width);
    const double h = ToMm(height);
    if (radius == 0) {
        return "P\r" + MoveTo(mx, my) + "P3\rSX" + Mm(w) + "\rSY" + Mm(-h) + "\rSX" + Mm(-w) + "\rSY" +
               Mm(h) + "\rP\rE\r";
    }
    const double r = ToMm(radius);
    // a is the 45° offset from a corner's centre to its arc and b the gap left to the edge: a
    // radius of 10 mm gives a = 7.071 and b = 2.929.
    const double a = r * std::numbers::sqrt2 / 2.0;
    const double b = r - a;
    const double innerW = w - 2.0 * r;
    const double innerH = h - 2.0 * r;
    // Starts in the middle of the lower-right corner and ends at that corner's bottom, so the last
    // quarter circle runs over the first half corner again. For a 100 by 50 mm frame at 0, 100
    // with radius 10, it starts at 97.071, 52.929, reaches the bottom edge at 90, 50, goes round
    // clockwise and finishes at 90, 50.
    return "P\r" + MoveTo(mx + w - b, my - h + b) + "P3\r" +                         // lower-right, 45°
           "CC" + Xy(-a, a) + "\rCR" + Xy(-a, -b) + "\r" +                           // to its bottom
           "SX" + Mm(-innerW) + "\rCCY" + Mm(r) + "\rCR" + Xy(-r, r) + "\r" +        // lower left
           "SY" + Mm(innerH) + "\rCCX" + Mm(r) + "\rCR" + Xy(r, r) + "\r" +          // upper left
           "SX" + Mm(innerW) + "\rCCY" + Mm(-r) + "\rCR" + Xy(r, -r) + "\r" +        // upper right
           "SY" + Mm(-innerH) + "\rCCX" + Mm(-r) + "\rCR" + Xy(-r, -r) + "\rP\rE\r"; // lower right
}

std::string Ellipse(const Box& box) {
    // Dividing by 2000 takes the mean and turns micrometres into millimetres in one go; the cast
    // keeps the sum out of 32-bit arithmetic.
    const double centreX = (static_cast<double>(box.X1) + box.X2) / 2000.0;
    const double bottom = ToMm(box.Y2);
    const std::string start = "P\r" + MoveTo(centreX, bottom);
    const int64_t w = Width(box);
    const int64_t h = Height(box);
    if (w == h) {
        return start + "P3\rCCY" + Mm(static_cast<double>(w) / 2000.0) + "\rCR\rP\rE\r";
    }
    const EllipseScale scale = ScaleOf(box);
    // The radius is in unscaled units. A box of 40 by 20 mm gets radius 20, which the Y scale of
    // 0.5 reduces to 10, so the centre lies halfway up from the bottom point where drawing starts.
    const double radius = static_cast<double>(w > h ? w : h) / 2000.0;
    return start + "TR" + Xy(scale.X, scale.Y) + "\rP3\rCCY" + Mm(radius) + "\rCR\rTRX1Y1\rP\rE\r";
}

std::string Arc(const Box& box, int32_t startX, int32_t startY, int32_t endX, int32_t endY, bool clockwise,
                bool penUp) {
    const ArcVectors v{
        {((static_cast<double>(box.X1) + box.X2) / 2.0 - startX) / 1000.0,
         ((static_cast<double>(box.Y1) + box.Y2) / 2.0 - startY) / 1000.0},
        {(static_cast<double>(endX) - startX) / 1000.0, (static_cast<double>(endY) - startY) / 1000.0}};
    return "P\r" + MoveTo(ToMm(startX), ToMm(startY)) + ArcBody(box, v, clockwise, penUp);
}

std::string ContinuedArc(const Box& box, Point pen, int32_t endX, int32_t endY, bool clockwise, bool penUp) {
    // The pen is already in millimetres, so centre and end are converted before it is subtracted;
    // Arc subtracts in micrometres and divides afterwards.
    const ArcVectors v{{(static_cast<double>(box.X1) + box.X2) / 2000.0 - pen.X,
                        (static_cast<double>(box.Y1) + box.Y2) / 2000.0 - pen.Y},
                       {ToMm(endX) - pen.X, ToMm(endY) - pen.Y}};
    return ArcBody(box, v, clockwise, penUp);
}

std::string Text(int32_t x, int32_t y, std::string_view sequence, bool underline) {
    const std::string start = "P\r" + MoveTo(ToMm(x), ToMm(y));
    if (underline) {
        // UL0 closes the underline within the same program, so it does not reach the next text.
        return start + "UL1\rT/" + std::string(sequence) + "\rUL0\rE\r";
    }
    return start + "T/" + std::string(sequence) + "\rE\r";
}

} // namespace DrawingPrograms
