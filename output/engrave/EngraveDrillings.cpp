/*
 * Cuts the flagged drillings of one label as closed outlines through OutlineCalls. The first
 * item's frame type picks the way: for notched or indented holes Sizes computes one set of sizes
 * from tag 0 and NotchedHoles cuts one path per tag from it; otherwise each item is cut by its own
 * type. Corners go through the label mapping, while the notch sizes are multiplied by the label's
 * scale factors. Each path yields one result, which must be accepted before CountDrilling counts
 * it; a refused one ends the label with false.
 */
#include "output/engrave/EngraveDrillings.h"

#include "data/CheckedMath.h"
#include "data/FrameTypes.h"
#include "output/plot/PassRecords.h"
#include "platform/error/AppError.h"

#include <cmath>
#include <string>

namespace EngraveProject {

using OutputPass::Flagged;
using OutputPass::LabelAt;
using OutputPass::SegmentAt;

namespace {

using namespace CheckedMath;
using OutputCoordinates::Point;

// Opposite corners after mapping: L and T come from the item's Left and Top, R and B from its
// Right and Bottom. Nothing reorders them, and the paths below count on L not exceeding R and T
// not exceeding B.
struct Box {
    int32_t L, T, R, B;
};

Box Mapped(const OutputCoordinates::LabelMapping& mapping, const DrillingRecord& item, std::size_t entry) {
    const Point first = mapping.Model(item.Left, item.Top, entry);
    const Point second = mapping.Model(item.Right, item.Bottom, entry);
    return {first.X, first.Y, second.X, second.Y};
}

[[noreturn]] void Unfit(const std::string& why) {
    throw AppError(ErrInvalidProcedureCall, "Drilling cannot be cut: " + why);
}

// The sizes of a notched or indented circle, from the components of tag 0.
struct NotchSizes {
    int32_t a, b;   // semi-axes
    int32_t hw, dv; // half width and depth of the top and bottom notches
    int32_t dh, hh; // depth and half height of the left and right notches
    int32_t ex, ey; // where the ellipse meets the notch edges, from the centre
};

// Measured on tag 0 before mapping, then scaled, or taken as they are without factors. c1 gives
// the pair hw and dv, c3 the pair dh and hh; for a single notch both are the same record, and One
// takes the pair that belongs to its side.
NotchSizes Sizes(const DrillingRecord& c0, const DrillingRecord& c1, const DrillingRecord& c3,
                 const OutputCoordinates::ScaleFactors* factors) {
    const double lX = factors != nullptr ? factors->LabelX : 1.0;
    const double lY = factors != nullptr ? factors->LabelY : 1.0;
    NotchSizes s{};
    s.a = Round(static_cast<double>(Sub(c0.Right, c0.Left)) / 2.0 * lX);
    s.b = Round(static_cast<double>(Sub(c0.Bottom, c0.Top)) / 2.0 * lY);
    s.hw = Round(static_cast<double>(Sub(c1.Right, c1.Left)) / 2.0 * lX);
    s.dv = Round(static_cast<double>(Sub(c1.Bottom, c1.Top)) * lY);
    s.dh = Round(static_cast<double>(Sub(c3.Right, c3.Left)) * lX);
    s.hh = Round(static_cast<double>(Sub(c3.Bottom, c3.Top)) / 2.0 * lY);
    // Both axes are divisors below, so zero must not get past this check.
    if (s.a <= 0 || s.b <= 0)
        Unfit("a semi-axis of " + std::to_string(std::min(s.a, s.b)));
    // Keeps the square roots below from going negative; a notch exactly as large as the hole
    // passes and gives 0. The widening comes before std::abs because the lowest int32_t has no
    // positive counterpart.
    if (std::abs(static_cast<int64_t>(s.hh)) > s.b || std::abs(static_cast<int64_t>(s.hw)) > s.a)
        Unfit("a notch larger than the hole");
    const double a = s.a;
    const double b = s.b;
    // The ellipse equation solved for x at height hh, then for y at distance hw. With a = b = 5000
    // and hh = 3000, ex is sqrt(25000000 - 9000000) = 4000.
    s.ex = Round(a / b * std::sqrt(b * b - static_cast<double>(s.hh) * s.hh));
    s.ey = Round(b / a * std::sqrt(a * a - static_cast<double>(s.hw) * s.hw));
    return s;
}

class NotchedHoles {
public:
    NotchedHoles(const OutlineCalls& calls, const NotchSizes& sizes) : calls_(calls), s_(sizes) {}

    // The four notches (inward) or indents (outward), left, bottom, right, top.
    int32_t Four(const Box& box, bool notches) const {
        // The sign turns a depth inward or outward from the box edge. With a box from 0 to 10000
        // both ways, dh = 1500 puts left at 1500 for a notch and at -1500 for an indent.
        const int32_t in = notches ? 1 : -1;
        const Centres c = CentresOf(box);
        const int32_t left = Add(box.L, Mul(in, s_.dh));
        const int32_t bottom = Sub(box.B, Mul(in, s_.dv));
        const int32_t right = Sub(box.R, Mul(in, s_.dh));
        const int32_t top = Add(box.T, Mul(in, s_.dv));
        // The path starts where the left edge of the top notch meets the ellipse, and the last Cut
        // returns here. For the same box with hw = hh = 3000 and ex = ey = 4000, p0 is (2000,
        // 1000) and the first arc ends at (1000, 2000).
        const Point p0{Sub(c.xL, s_.hw), Sub(c.yT, s_.ey)};
        const Point first{box.L, box.T};
        const Point second{box.R, box.B};
        PathResult path;
        // Each arc has to begin where the Cut before it ended, so the order is part of the shape.
        // C++17 evaluates a chained << from left to right, which makes the calls go out as
        // written.
        path << calls_.Arc(first, second, p0, {Sub(c.xL, s_.ex), Sub(c.yT, s_.hh)})
             << calls_.Cut({left, Sub(c.yT, s_.hh)}) << calls_.Cut({left, Add(c.yB, s_.hh)})
             << calls_.Cut({Sub(c.xL, s_.ex), Add(c.yB, s_.hh)});
        path << calls_.ContinueArc(first, second, {Sub(c.xL, s_.hw), Add(c.yB, s_.ey)})
             << calls_.Cut({Sub(c.xL, s_.hw), bottom}) << calls_.Cut({Add(c.xR, s_.hw), bottom})
             << calls_.Cut({Add(c.xR, s_.hw), Add(c.yB, s_.ey)});
        path << calls_.ContinueArc(first, second, {Add(c.xR, s_.ex), Add(c.yB, s_.hh)})
             << calls_.Cut({right, Add(c.yB, s_.hh)}) << calls_.Cut({right, Sub(c.yT, s_.hh)})
             << calls_.Cut({Add(c.xR, s_.ex), Sub(c.yT, s_.hh)});
        path << calls_.ContinueArc(first, second, {Add(c.xR, s_.hw), Sub(c.yT, s_.ey)})
             << calls_.Cut({Add(c.xR, s_.hw), top}) << calls_.Cut({Sub(c.xL, s_.hw), top})
             << calls_.Cut(p0, true);
        return path.Value();
    }

    // One notch or indent, its place and kind by type (2 to 9); the arc runs the long way round.
    // False for another type: nothing is cut.
    bool One(const Box& box, int16_t type, int32_t& result) const {
        const Centres c = CentresOf(box);
        // Even types are notches, odd ones indents; the pairs 2-3, 4-5, 6-7 and 8-9 lie at the
        // top, bottom, left and right.
        const int32_t in = type % 2 == 0 ? 1 : -1;
        // Start and end are chosen so that the arc keeps the direction used in Four; p1 is level
        // with end and p2 with start. Type 2 in the 10000 box with dv = 1500 runs from (2000,
        // 1000) round to (8000, 1000), then to (8000, 1500), (2000, 1500) and back.
        Point start, end, p1, p2;
        switch (type) {
        case 2:
        case 3: {
            const int32_t y = Add(box.T, Mul(in, s_.dv));
            start = {Sub(c.xL, s_.hw), Sub(c.yT, s_.ey)};
            end = {Add(c.xR, s_.hw), Sub(c.yT, s_.ey)};
            p1 = {end.X, y};
            p2 = {start.X, y};
            break;
        }
        case 4:
        case 5: {
            const int32_t y = Sub(box.B, Mul(in, s_.dv));
            start = {Add(c.xR, s_.hw), Add(c.yB, s_.ey)};
            end = {Sub(c.xL, s_.hw), Add(c.yB, s_.ey)};
            p1 = {end.X, y};
            p2 = {start.X, y};
            break;
        }
        case 6:
        case 7: {
            const int32_t x = Add(box.L, Mul(in, s_.dh));
            start = {Sub(c.xL, s_.ex), Add(c.yB, s_.hh)};
            end = {Sub(c.xL, s_.ex), Sub(c.yT, s_.hh)};
            p1 = {x, end.Y};
            p2 = {x, start.Y};
            break;
        }
        case 8:
        case 9: {
            const int32_t x = Sub(box.R, Mul(in, s_.dh));
            start = {Add(c.xR, s_.ex), Sub(c.yT, s_.hh)};
            end = {Add(c.xR, s_.ex), Add(c.yB, s_.hh)};
            p1 = {x, end.Y};
            p2 = {x, start.Y};
            break;
        }
        default:
            // The result is left untouched here, so a caller must test the return value first.
            return false;
        }
        PathResult path;
        path << calls_.Arc({box.L, box.T}, {box.R, box.B}, start, end) << calls_.Cut(p1) << calls_.Cut(p2)
             << calls_.Cut(start, true);
        result = path.Value();
        return true;
    }

private:
    struct Centres {
        int32_t xL, xR, yT, yB;
    };
    // Measures a centre from each edge instead of taking one middle. A box from 0 to 10001 with a
    // = 5000 gives xL = 5000 and xR = 5001, so the odd unit falls between the halves and both arcs
    // still touch their edges.
    Centres CentresOf(const Box& box) const {
        return {Add(box.L, s_.a), Sub(box.R, s_.a), Add(box.T, s_.b), Sub(box.B, s_.b)};
    }

    // Held by reference, so the OutlineCalls object must outlive this one; the sizes are copied.
    const OutlineCalls& calls_;
    NotchSizes s_;
};

// Two half circles joined by straight lines, the box's short side being the diameter. A horizontal
// box from (0, 0) to (10000, 4000) has r = 2000: arc from (2000, 0) to (2000, 4000), line to
// (8000, 4000), arc to (8000, 0), line back.
int32_t Slot(const OutlineCalls& calls, const Box& box, bool horizontal) {
    PathResult path;
    if (horizontal) {
        const int32_t h = Sub(box.B, box.T);
        const int32_t r = Round(h / 2.0);
        path << calls.Arc({box.L, box.T}, {Add(box.L, h), box.B}, {Add(box.L, r), box.T},
                          {Add(box.L, r), box.B})
             << calls.Cut({Sub(box.R, r), box.B})
             << calls.ContinueArc({Sub(box.R, h), box.T}, {box.R, box.B}, {Sub(box.R, r), box.T})
             << calls.Cut({Add(box.L, r), box.T}, true);
    } else {
        const int32_t w = Sub(box.R, box.L);
        const int32_t r = Round(w / 2.0);
        path << calls.Arc({box.L, box.T}, {box.R, Add(box.T, w)}, {box.R, Add(box.T, r)},
                          {box.L, Add(box.T, r)})
             << calls.Cut({box.L, Sub(box.B, r)})
             << calls.ContinueArc({box.L, Sub(box.B, w)}, {box.R, box.B}, {box.R, Sub(box.B, r)})
             << calls.Cut({box.R, Add(box.T, r)}, true);
    }
    return path.Value();
}

// Sent may be null; the count is then skipped, but the delivery is still noted.
void CountDrilling(const OutputPass::Hooks& hooks) {
    if (hooks.Sent != nullptr)
        ++hooks.Sent->Drillings;
    OutputPass::NoteDelivered(hooks);
}

} // namespace

bool EngraveDrillings(std::size_t s, std::size_t l, const OutputCoordinates::LabelMapping& mapping,
                      const OutputCoordinates::ScaleFactors* factors, const OutputPass::Hooks& hooks) {
    const LabelRecord& label = LabelAt(s, l);
    const std::vector<DrillingRecord>& items = label.Drillings;
    const std::size_t n = label.TagPositions.size();
    if (items.empty())
        return true;
    const OutlineCalls calls(mapping);
    const int16_t first = items.front().FrameType;
    if (first == FrameTypes::DrillNotched || first == FrameTypes::DrillIndented) {
        // Items are stored part by part with one entry per tag: 0 to n - 1 are the holes, n starts
        // the first notch part and 3 * n the one read for the side notches. The check also keeps n
        // from being a zero divisor below.
        if (n == 0 || items.size() < 2 * n)
            Unfit("a notched drilling without its notch");
        // Divided as doubles so that an incomplete set does not match: 11 items for 2 tags give
        // 5.5, where integer division would give 5.
        const bool five =
            static_cast<double>(items.size()) / static_cast<double>(n) == FrameTypes::FourPartEntries;
        const DrillingRecord& c1 = items[n];
        const DrillingRecord& c3 = five ? items[3 * n] : c1;
        // The sizes are computed before a flag is looked at, so unusable ones throw even when no
        // tag is flagged.
        const NotchedHoles holes(calls, Sizes(items[0], c1, c3, factors));
        for (std::size_t t = 0; t < n; ++t) {
            if (!Flagged(s, l, &LabelOutputFlags::Drillings, t))
                continue;
            const Box box = Mapped(mapping, items[t], t);
            int32_t result = 0;
            // The type of a single notch comes from c1 for all tags, so an unknown one ends the
            // label at the first flagged tag, with true because no call was refused.
            if (five)
                result = holes.Four(box, first == FrameTypes::DrillNotched);
            else if (!holes.One(box, c1.FrameType, result))
                return true;
            if (!Accepted(hooks, result))
                return false;
            CountDrilling(hooks);
        }
        return true;
    }
    // Here flags and mapping entries are indexed by item, and one label may mix shapes.
    for (std::size_t j = 0; j < items.size(); ++j) {
        if (!Flagged(s, l, &LabelOutputFlags::Drillings, j))
            continue;
        const Box box = Mapped(mapping, items[j], j);
        int32_t result = 0;
        switch (items[j].FrameType) {
        case FrameTypes::DrillRectangle:
            result = calls.Rectangle({box.L, box.T}, {box.R, box.B});
            break;
        case FrameTypes::DrillHole:
            result = calls.Ellipse({box.L, box.T}, {box.R, box.B});
            break;
        case FrameTypes::DrillSlotHorizontal:
        case FrameTypes::DrillSlotVertical:
            result = Slot(calls, box, items[j].FrameType == FrameTypes::DrillSlotHorizontal);
            break;
        default:
            continue;
        }
        if (!Accepted(hooks, result))
            return false;
        CountDrilling(hooks);
    }
    return true;
}

} // namespace EngraveProject
