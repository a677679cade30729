#pragma once
// The drawing calls of the outline pass on model points, each mapped to the device, and a path of
// several calls that keeps its first refusal.

#include "output/plot/OutputCoordinates.h"
#include "output/plot/OutputPass.h"

#include <cstdint>

namespace EngraveProject {

// Model points (micrometres, y downward) into device calls.
class OutlineCalls {
public:
    explicit OutlineCalls(const OutputCoordinates::LabelMapping& mapping) : mapping_(mapping) {}

    int32_t Rectangle(OutputCoordinates::Point first, OutputCoordinates::Point second) const;
    int32_t Ellipse(OutputCoordinates::Point first, OutputCoordinates::Point second) const;
    int32_t Frame(OutputCoordinates::Point topLeft, int32_t width, int32_t height, int32_t radius) const;
    int32_t Line(OutputCoordinates::Point from, OutputCoordinates::Point to) const;
    // An arc counterclockwise on the device, on the ellipse in the box, from start to end.
    int32_t Arc(OutputCoordinates::Point first, OutputCoordinates::Point second,
                OutputCoordinates::Point start, OutputCoordinates::Point end) const;
    // The same, on from the tool's position.
    int32_t ContinueArc(OutputCoordinates::Point first, OutputCoordinates::Point second,
                        OutputCoordinates::Point end) const;
    // A straight cut from the tool's position; lift raises the tool after it.
    int32_t Cut(OutputCoordinates::Point to, bool lift = false) const;

private:
    OutputCoordinates::Point Device(OutputCoordinates::Point model) const {
        return mapping_.Device(model.X, model.Y);
    }
    const OutputCoordinates::LabelMapping& mapping_;
};

// The results of one path: its first negative one, else the last.
class PathResult {
public:
    PathResult& operator<<(int32_t result);
    int32_t Value() const { return refused_ < 0 ? refused_ : last_; }

private:
    int32_t last_ = 0;
    int32_t refused_ = 0;
};

// Stores the result in LastPlotterResult; false, after the failure's report (status line, error
// box, aborted job), when it is negative.
bool Accepted(const OutputPass::Hooks& hooks, int32_t result);

} // namespace EngraveProject
