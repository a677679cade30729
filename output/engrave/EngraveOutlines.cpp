/*
 * Walks the segments of the current base plate and sends their outlines and drillings to the plot
 * library. The type of a segment's first label sends it down the strip path or the tag path. Most
 * shapes go through the label mapping, while grid lines are computed in device coordinates, and
 * both rely on the calibration answers remembered for the label entered last. A false result from
 * any step ends the whole walk, and the entry function runs it under an error guard.
 */
#include "output/engrave/EngraveOutlines.h"

#include "data/CheckedMath.h"
#include "model/OutputRows.h"
#include "model/ProjectState.h"
#include "output/engrave/EngraveDrillings.h"
#include "output/engrave/EngraveListNumbers.h"
#include "output/engrave/OutlinePaths.h"
#include "output/plot/PassRecords.h"
#include "plotbinding/NVPlotLibrary.h"
#include "shell/ErrorBoundary.h"

#include <algorithm>

namespace EngraveProject {

using OutputPass::Flagged;
using OutputPass::LabelAt;
using OutputPass::SegmentAt;

namespace {

using namespace CheckedMath;
using OutputCoordinates::CalibrationSource;
using OutputCoordinates::DeviceOffset;
using OutputCoordinates::LabelMapping;
using OutputCoordinates::Point;
using OutputCoordinates::ScaleFactors;

// Any frame type other than these two is drawn as a rectangle, with or without rounded corners.
constexpr int16_t ArchedFrame = 1;
constexpr int16_t EllipseFrame = -1;

// The calibration source of the pass that remembers its last answers: the factors of the label
// entered last and its start offset, which the grid and the frames use beside the mapped points.
class RememberedCalibration : public CalibrationSource {
public:
    explicit RememberedCalibration(CalibrationSource& source) : source_(source) {}
    // Clears the kept factors before asking, so that a failed lookup cannot leave those of an
    // earlier label behind.
    bool ScaleFactorsOf(const std::string& labelName, ScaleFactors& found) override {
        factors = {};
        factorsFound = source_.ScaleFactorsOf(labelName, factors);
        found = factors;
        return factorsFound;
    }
    bool StartOffsetOf(const std::string& elementName, const std::string& labelName, int32_t left,
                       int32_t top, Point& found) override {
        offset = {};
        offsetFound = source_.StartOffsetOf(elementName, labelName, left, top, offset);
        found = offset;
        return offsetFound;
    }

    bool factorsFound = false;
    ScaleFactors factors;
    bool offsetFound = false;
    Point offset;

private:
    // Held by reference, so the source has to outlive the walk.
    CalibrationSource& source_;
};

class OutlineWalk {
public:
    OutlineWalk(DeviceOffset calibration, const OutlineOptions& options, const OutputPass::Hooks& hooks,
                CalibrationSource& source)
        : calibration_(calibration), options_(options), hooks_(hooks), remembered_(source),
          mapping_(calibration, remembered_), calls_(mapping_) {}

    bool Run() {
        for (std::size_t s = 0; s < CurrentBasePlateRecord().Segments.size(); ++s) {
            const SegmentRecord& segment = SegmentAt(s);
            // The test for empty Labels also protects the front() call below.
            if (segment.ElementName.empty() || (!options_.AllSegments && segment.Selected == FlagFalse) ||
                segment.Labels.empty())
                continue;
            const bool done = segment.Labels.front().LabelType == "Strip" ? Strips(s) : Tags(s);
            if (!done)
                return false;
        }
        return true;
    }

private:
    // One rectangle around each block of strips produced together; the last block as far as the
    // element's labels go.
    bool Strips(std::size_t s) {
        // The stored count is the strips beyond the first, so 2 gives blocks of 3; a missing or
        // negative count gives blocks of 1. Seven labels in blocks of 3 start at 0, 3 and 6, and
        // the last block holds one label.
        const int32_t further = s < OutputRowCounts.size() ? OutputRowCounts[s] : 0;
        const std::size_t block = static_cast<std::size_t>(std::max(further, 0)) + 1;
        for (std::size_t first = 0; first < SegmentAt(s).Labels.size(); first += block) {
            int32_t reach = 0;
            // A block without a reach is passed over: it is neither drawn nor counted, and the
            // walk goes on.
            if (!Common::GetNextOutputRow(static_cast<int32_t>(s), static_cast<int32_t>(first), reach))
                continue;
            const std::size_t last = std::min(first + block, SegmentAt(s).Labels.size()) - 1;
            // at() throws for a label without positions, which ends the pass as a run-time error.
            const TagPosition f = LabelAt(s, first).TagPositions.at(0);
            const TagPosition l = LabelAt(s, last).TagPositions.at(0);
            // The first label's orientation decides for the whole segment. Stacked strips take
            // reach as the right edge of the rectangle, the others as the y of its first corner.
            const bool stacked = LabelAt(s, 0).Orientation == 1;
            const int32_t result = stacked ? calls_.Rectangle({f.Left, f.Top}, {reach, l.Bottom})
                                           : calls_.Rectangle({f.Left, reach}, {l.Right, f.Bottom});
            if (!Accepted(hooks_, result))
                return false;
            // Counted before the checkpoint, so a stop there still leaves this block in the
            // totals.
            Count(1);
            if (!OutputPass::Checkpoint())
                return false;
        }
        return true;
    }

    // Sent may be null; the delivery is noted all the same.
    void Count(std::size_t outlines) const {
        if (hooks_.Sent != nullptr)
            hooks_.Sent->Outlines += static_cast<int32_t>(outlines);
        OutputPass::NoteDelivered(hooks_);
    }

    bool Tags(std::size_t s) {
        for (std::size_t k = 0; k < SegmentAt(s).Labels.size(); ++k) {
            const LabelRecord& label = LabelAt(s, k);
            // Makes this label the current one before the drillings, grid or frames use the
            // mapping or the remembered answers.
            mapping_.Enter(SegmentAt(s), label);
            // Consecutive labels of the same name share one grid decision, also across segments.
            if (label.LabelName != previousName_) {
                previousName_ = label.LabelName;
                grid_ = GridMode(label);
            }
            if ((options_.Drillings || options_.AllDrillings) && label.HasDrillings != FlagFalse) {
                // A null pointer tells the drillings that no scale factors were found for this
                // label.
                if (!EngraveDrillings(s, k, mapping_,
                                      remembered_.factorsFound ? &remembered_.factors : nullptr, hooks_) ||
                    !OutputPass::Checkpoint())
                    return false;
            }
            if (grid_) {
                if (!Grid(LabelAt(s, k)))
                    return false;
                continue;
            }
            if ((options_.Outlines || options_.AllOutlines) && !Frames(s, k))
                return false;
            if (!OutputPass::Checkpoint())
                return false;
        }
        return true;
    }

    // Grid lines run across the whole label and cannot leave out a tag, so all tags and all
    // outlines must be chosen, and the label needs square corners, frame type 0 and at least two
    // tags.
    bool GridMode(const LabelRecord& label) const {
        if (!options_.AllOutlines || !options_.AllTags || options_.Round || label.Radius != 0 ||
            label.FrameType != 0 || label.TagPositions.size() < 2)
            return false;
        const TagPosition& tag = label.TagPositions.front();
        // The gap is pitch less tag size: pitch 41000 with width 40000 gives 1000 and still
        // passes, 41001 does not. Overlapping tags give a negative gap and pass too. The 64-bit
        // arithmetic keeps the differences from overflowing.
        return int64_t{label.HPitch} - (int64_t{tag.Right} - tag.Left) <= GridGapLimit &&
               int64_t{label.VPitch} - (int64_t{tag.Bottom} - tag.Top) <= GridGapLimit;
    }

    // HCount + 1 vertical lines, then VCount + 1 horizontal ones, through the middle of the gaps.
    bool Grid(const LabelRecord& label) {
        const bool scaled = remembered_.factorsFound;
        // The pitch is rounded once and then multiplied, so all lines stay evenly spaced.
        const int32_t pitchX = scaled ? Round(label.HPitch * remembered_.factors.GroupX) : label.HPitch;
        const int32_t pitchY = scaled ? Round(label.VPitch * remembered_.factors.GroupY) : label.VPitch;
        const TagPosition& tag = label.TagPositions.front();
        const int32_t gapX = Sub(label.HPitch, Sub(tag.Right, tag.Left));
        const int32_t gapY = Sub(label.VPitch, Sub(tag.Bottom, tag.Top));
        // Starts half a gap outside the first tag: Left 5000, gap 400 and no calibration give
        // 4800. The calibration is added here because the lines bypass the mapping.
        int32_t x0 = Round(static_cast<double>(tag.Left) - gapX / 2.0 + calibration_.X);
        // Device y runs opposite to the plate's, hence the subtraction from BedHeight; later rows
        // and the start offset are subtracted for the same reason.
        int32_t y0 = Round(gapY / 2.0 + static_cast<double>(Sub(OutputCoordinates::BedHeight, tag.Top)) +
                           calibration_.Y);
        // The far ends lie on the last lines of the grid: x0 4800, pitch 10000 and HCount 3 give
        // verticals at 4800, 14800, 24800 and 34800, the last being x1.
        int32_t x1 = Add(x0, Mul(pitchX, label.HCount));
        int32_t y1 = Sub(y0, Mul(pitchY, label.VCount));
        if (remembered_.offsetFound) {
            x0 = Add(x0, remembered_.offset.X);
            x1 = Add(x1, remembered_.offset.X);
            y0 = Sub(y0, remembered_.offset.Y);
            y1 = Sub(y1, remembered_.offset.Y);
        }
        for (int32_t i = 0; i <= label.HCount; ++i) {
            const int32_t x = Add(x0, Mul(i, pitchX));
            if (!Accepted(hooks_, DeviceLine({x, y0}, {x, y1})))
                return false;
        }
        for (int32_t i = 0; i <= label.VCount; ++i) {
            const int32_t y = Sub(y0, Mul(i, pitchY));
            if (!Accepted(hooks_, DeviceLine({x0, y}, {x1, y})))
                return false;
        }
        // Reached only when every line was accepted, so a grid refused halfway adds nothing to the
        // count.
        Count(label.TagPositions.size());
        return true;
    }

    // Expects finished device coordinates. The points come by value because the library wants the
    // addresses of their fields.
    static int32_t DeviceLine(Point from, Point to) {
        return NVPlotLibrary::Result16(NVPlotLibrary::Linie_plotten(&from.X, &from.Y, &to.X, &to.Y));
    }

    bool Frames(std::size_t s, std::size_t k) {
        const LabelRecord& label = LabelAt(s, k);
        // Round applies to every label; without it a label's own radius counts only when the
        // labels are not uniform.
        const bool rounded = options_.Round || (!options_.UniformFrames && label.Radius > 0);
        int32_t radius = 0;
        // The text is in millimetres, so 1.5 becomes 1500. A text that is no number throws here,
        // before any frame of this label is sent.
        if (rounded)
            radius = options_.Round ? ParseScaled(options_.RadiusText, 1000) : label.Radius;
        for (std::size_t t = 0; t < label.TagPositions.size(); ++t) {
            if (!Flagged(s, k, &LabelOutputFlags::Tags, t))
                continue;
            const Box box = FrameBox(SegmentAt(s), label.TagPositions[t]);
            if (!Accepted(hooks_, Frame(box, label.FrameType, rounded, radius)))
                return false;
            Count(1);
        }
        return true;
    }

    struct Box {
        int32_t left, top, right, bottom;
    };

    // The tag's box with the label calibration: right and bottom build on the rounded left and top.
    Box FrameBox(const SegmentRecord& segment, const TagPosition& tag) const {
        // Group factors stretch the distance from the segment's corner, label factors the tag's
        // own size. With segment left 1000, tag 11000 to 31000, GroupX 1.01 and LabelX 1.02, left
        // becomes 11100 and right 11100 + 20400 = 31500.
        Box box{tag.Left, tag.Top, tag.Right, tag.Bottom};
        if (remembered_.factorsFound) {
            const ScaleFactors& f = remembered_.factors;
            box.left = Round(segment.Left + static_cast<double>(Sub(tag.Left, segment.Left)) * f.GroupX);
            box.right = Round(box.left + static_cast<double>(Sub(tag.Right, tag.Left)) * f.LabelX);
            box.top = Round(segment.Top + static_cast<double>(Sub(tag.Top, segment.Top)) * f.GroupY);
            box.bottom = Round(box.top + static_cast<double>(Sub(tag.Bottom, tag.Top)) * f.LabelY);
        }
        // The box is still in plate coordinates, so the y offset is added here, whereas the grid
        // subtracts it.
        if (remembered_.offsetFound) {
            box.left = Add(box.left, remembered_.offset.X);
            box.right = Add(box.right, remembered_.offset.X);
            box.top = Add(box.top, remembered_.offset.Y);
            box.bottom = Add(box.bottom, remembered_.offset.Y);
        }
        return box;
    }

    int32_t Frame(const Box& box, int16_t frameType, bool rounded, int32_t radius) const {
        const int32_t w = Sub(box.right, box.left);
        const int32_t h = Sub(box.bottom, box.top);
        const Point topLeft{box.left, box.top};
        const Point bottomRight{box.right, box.bottom};
        if (frameType == ArchedFrame) {
            PathResult path;
            // A tag at least twice as wide as high has no straight sides: the arc is the upper
            // half of an ellipse 2h high, and one cut closes the base. The chained << runs left to
            // right, so the pieces go out in path order.
            if (int64_t{w} >= 2 * int64_t{h}) {
                path << calls_.Arc(topLeft, {box.right, Add(box.top, Mul(2, h))}, bottomRight,
                                   {box.left, box.bottom})
                     << calls_.Cut(bottomRight, true);
            } else {
                // A narrower tag gets a half circle on straight sides: w 30000 and h 40000 put the
                // shoulders 15000 below the top. The arc ends at the left shoulder, from where the
                // cuts go down, across the base and up to the right shoulder.
                const int32_t half = Round(w / 2.0);
                const int32_t shoulder = Add(box.top, half);
                path << calls_.Arc(topLeft, {box.right, Add(box.top, Mul(2, half))}, {box.right, shoulder},
                                   {box.left, shoulder})
                     << calls_.Cut({box.left, box.bottom}) << calls_.Cut(bottomRight)
                     << calls_.Cut({box.right, shoulder}, true);
            }
            return path.Value();
        }
        // The frame type comes before the radius, so arched and elliptical tags ignore the
        // rounding.
        if (frameType == EllipseFrame)
            return calls_.Ellipse(topLeft, bottomRight);
        if (rounded)
            return calls_.Frame(topLeft, w, h, radius);
        return calls_.Rectangle(topLeft, bottomRight);
    }

    DeviceOffset calibration_;
    // Options and hooks are references and must outlive the walk.
    const OutlineOptions& options_;
    const OutputPass::Hooks& hooks_;
    // The mapping is built on remembered_ and the calls on the mapping, so these three must stay
    // declared in this order.
    RememberedCalibration remembered_;
    LabelMapping mapping_;
    OutlineCalls calls_;
    std::string previousName_;
    bool grid_ = false;
};

} // namespace

bool EngraveOutlines(DeviceOffset calibration, const OutlineOptions& options, const OutputPass::Hooks& hooks,
                     CalibrationSource& source) {
    // Stays false when the walk throws, so an error reads as a failed pass.
    bool ok = false;
    Messages::Guard("EngraveProject.EngraveOutlines", [&] {
        // Lives inside the guarded body, so it is gone before the guard handles an exception.
        const OutputPass::BusyPointer busy(true);
        ok = OutlineWalk(calibration, options, hooks, source).Run();
    });
    return ok;
}

} // namespace EngraveProject
