/*
 * Cuts line segments to a rectangular window. ClipSegment sorts out segments wholly inside or
 * beyond one side by their outcodes, then ClipPoint moves each outer end along the line, first to
 * a vertical edge and then, if still needed, to a horizontal one. The shared activeWindow serves
 * IsInside; ClipSegment uses the window it is given.
 */
#include "plotlib/engine/Clipping.h"

#include "plotlib/engine/EngineMath.h"

namespace Clipping {

ClipWindow activeWindow = DefaultWindow;

namespace {

struct Point {
    double x;
    double y;
};

// Moves p along the line towards q onto x = edge.
void ToVerticalEdge(Point& p, const Point& q, double edge) {
    // The divisor is not zero, since p lies beyond the edge and q does not. From (0, 0) towards
    // (10, 20) with the edge at 5, y becomes -20 * 0.5 + 20 = 10.
    p.y = (p.y - q.y) * ((edge - q.x) / (p.x - q.x)) + q.y;
    p.x = edge;
}

// Moves p along the line towards q onto y = edge.
void ToHorizontalEdge(Point& p, const Point& q, double edge) {
    p.x = (p.x - q.x) * ((edge - q.y) / (p.y - q.y)) + q.x;
    p.y = edge;
}

// Clips one point of the segment against the other; codes use the end point's bits. False when the
// segment turns out to lie outside.
bool ClipPoint(Point& p, const Point& other, uint16_t& code, const ClipWindow& w) {
    const double left = w.Left;
    const double right = w.Right;
    const double bottom = w.Bottom;
    const double top = w.Top;
    if (code & ClipCodes::Left) {
        if (other.x < left) {
            return false;
        }
        ToVerticalEdge(p, other, left);
    } else if (code & ClipCodes::Right) {
        if (other.x > right) {
            return false;
        }
        ToVerticalEdge(p, other, right);
    }
    if (p.y >= bottom) {
        code &= ~ClipCodes::Below;
    }
    if (p.y <= top) {
        code &= ~ClipCodes::Above;
    }
    if (code & ClipCodes::Below) {
        if (other.y < bottom) {
            return false;
        }
        ToHorizontalEdge(p, other, bottom);
    } else if (code & ClipCodes::Above) {
        if (other.y > top) {
            return false;
        }
        ToHorizontalEdge(p, other, top);
    }
    return true;
}

uint16_t Outcode(const ClipWindow& w, IntVector p) {
    uint16_t code = 0;
    if (p.x < w.Left) {
        code |= ClipCodes::Left;
    } else if (p.x > w.Right) {
        code |= ClipCodes::Right;
    }
    if (p.y < w.Bottom) {
        code |= ClipCodes::Below;
    } else if (p.y > w.Top) {
        code |= ClipCodes::Above;
    }
    return code;
}

} // namespace

void SetClipWindow(const ClipWindow* w) {
    activeWindow = w ? *w : DefaultWindow;
}

bool IsInside(IntVector p) {
    return Outcode(activeWindow, p) == 0;
}

uint16_t ClipSegment(const ClipWindow& w, Segment& s) {
    uint16_t endCode = Outcode(w, s.End);
    uint16_t startCode = Outcode(w, s.Start);
    const uint16_t code = endCode | (startCode << 4);
    if (code == 0) {
        return 0;
    }
    if (endCode & startCode) {
        return code | ClipCodes::Rejected;
    }
    Point start{double(s.Start.x), double(s.Start.y)};
    Point end{double(s.End.x), double(s.End.y)};
    // The second call sees the end already moved, which catches lines passing a corner. In a
    // window from 0 to 10, start (-4, 2) and end (2, -4) share no outcode; the end moves to (-2,
    // 0), still left of the window, so the start is refused.
    if (!ClipPoint(end, start, endCode, w) || !ClipPoint(start, end, startCode, w)) {
        return code | ClipCodes::Rejected;
    }
    // Only here is s written, so a rejected segment keeps its coordinates.
    s.Start = {EngineMath::TruncToInt32(start.x), EngineMath::TruncToInt32(start.y)};
    s.End = {EngineMath::TruncToInt32(end.x), EngineMath::TruncToInt32(end.y)};
    return endCode | (startCode << 4) | Outcode(w, s.End) | (Outcode(w, s.Start) << 4);
}

} // namespace Clipping
