/*
 * Converts model points to device points, passes them to the plotter library's drawing calls and
 * handles the results. Cut and ContinueArc go on from where the tool stands, so a path needs an
 * earlier call that brings it there. Results can go to Accepted, which reports a failure at once,
 * or be collected in a PathResult for a path of several calls.
 */
#include "output/engrave/OutlinePaths.h"

#include "data/CheckedMath.h"
#include "plotbinding/NVPlotLibrary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"

namespace EngraveProject {

using OutputCoordinates::Point;
using namespace NVPlotLibrary;

namespace {

// Named constants rather than literals, because the library takes the address of these arguments.
constexpr int32_t Counterclockwise = 0;
constexpr int32_t ToolDown = 0;

} // namespace

int32_t OutlineCalls::Rectangle(Point first, Point second) const {
    Point a = Device(first);
    Point b = Device(second);
    return Rechteck_plotten(&a.X, &a.Y, &b.X, &b.Y);
}

int32_t OutlineCalls::Ellipse(Point first, Point second) const {
    Point a = Device(first);
    Point b = Device(second);
    return Ellipse_plotten(&a.X, &a.Y, &b.X, &b.Y);
}

// Only the corner is mapped to the device; width, height and radius go out unchanged.
int32_t OutlineCalls::Frame(Point topLeft, int32_t width, int32_t height, int32_t radius) const {
    const Point a = Device(topLeft);
    return Result16(Rahmen_plotten(&a.X, &a.Y, &width, &height, &radius));
}

int32_t OutlineCalls::Line(Point from, Point to) const {
    const Point a = Device(from);
    const Point b = Device(to);
    return Result16(Linie_plotten(&a.X, &a.Y, &b.X, &b.Y));
}

int32_t OutlineCalls::Arc(Point first, Point second, Point start, Point end) const {
    Point a = Device(first);
    Point b = Device(second);
    const Point s = Device(start);
    const Point e = Device(end);
    return Result16(
        Ellipsenbogen_plotten(&a.X, &a.Y, &b.X, &b.Y, &s.X, &s.Y, &e.X, &e.Y, &Counterclockwise, &ToolDown));
}

int32_t OutlineCalls::ContinueArc(Point first, Point second, Point end) const {
    Point a = Device(first);
    Point b = Device(second);
    const Point e = Device(end);
    return Result16(
        Ellipsenbogen_fortsetzen(&a.X, &a.Y, &b.X, &b.Y, &e.X, &e.Y, &Counterclockwise, &ToolDown));
}

int32_t OutlineCalls::Cut(Point to, bool lift) const {
    const Point a = Device(to);
    const int32_t penUp = lift ? 1 : 0;
    return Result16(Streckenabschnitt_plotten(&a.X, &a.Y, &penUp));
}

bool Accepted(const OutputPass::Hooks& hooks, int32_t result) {
    LastPlotterResult = result;
    if (result >= 0)
        return true;
    OutputPass::ReportFailure(hooks, result);
    return false;
}

// Records results but does not stop the path, so later calls still run. For 0, -3, -5 and 2,
// Value() gives -3, while LastPlotterResult holds the 2 of the last call.
PathResult& PathResult::operator<<(int32_t result) {
    LastPlotterResult = result;
    last_ = result;
    if (refused_ >= 0 && result < 0)
        refused_ = result;
    return *this;
}

} // namespace EngraveProject
