/*
 * Draws the graphics of the current base plate: joint lines and separators for strip segments,
 * shapes and separators for the others. Run goes through the segments in order and sends each down
 * one of the two paths, which turn record coordinates into device points and pass them to the
 * plotter library. Each item's result goes through Checked, which updates the shared
 * LastPlotterResult and the caller's counters. A failed item or a refused checkpoint ends the
 * whole walk, so what was drawn before it is already with the library.
 */
#include "output/plot/GraphicPass.h"

#include "data/CheckedMath.h"
#include "model/OutputFlags.h"
#include "model/OutputRows.h"
#include "model/ProjectState.h"
#include "output/plot/PassRecords.h"
#include "plotbinding/NVPlotLibrary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"

namespace GraphicPass {

using OutputCoordinates::BedHeight;
using OutputCoordinates::Point;
using OutputPass::Device;
using OutputPass::Flagged;
using OutputPass::LabelAt;
using OutputPass::SegmentAt;
using namespace CheckedMath;

namespace {

using End = OutputPass::WalkEnd;

// The first label decides for the whole segment; a segment without labels takes the tag path,
// where it draws nothing.
bool IsStripElement(const SegmentRecord& segment) {
    return !segment.Labels.empty() && segment.Labels.front().LabelType == "Strip";
}

// One pass over the plate. The object keeps the first failure and the label mapping, so each pass
// needs a new one.
class GraphicWalk {
public:
    GraphicWalk(Device device, OutputCoordinates::DeviceOffset calibration,
                const OutputPass::Options& options, const OutputPass::Hooks& hooks,
                OutputCoordinates::CalibrationSource& source)
        : device_(device), calibration_(calibration), options_(options), hooks_(hooks),
          mapping_(calibration, source) {}

    End Run() {
        for (std::size_t s = 0; s < CurrentBasePlateRecord().Segments.size(); ++s) {
            const SegmentRecord& segment = SegmentAt(s);
            if (segment.ElementName.empty() || (!options_.AllSegments && segment.Selected == FlagFalse))
                continue;
            const End end = IsStripElement(segment) ? Strips(s) : Tags(s);
            if (end != End::Done)
                return end;
        }
        return End::Done;
    }

    int32_t Failure() const { return failure_; }

private:
    // Stores the result of one item; false when it is a failure, else the item is counted sent.
    bool Checked(int32_t result) {
        // Successes are stored too, so LastPlotterResult holds the latest item's result. Every
        // caller ends the walk on false, so failure_ is never overwritten by a later item.
        LastPlotterResult = result;
        if (result < 0) {
            failure_ = result;
            return false;
        }
        // The count is optional: a caller that does not want it leaves the pointer null.
        if (hooks_.Sent != nullptr)
            ++hooks_.Sent->Graphics;
        OutputPass::NoteDelivered(hooks_);
        return true;
    }

    bool Line(Point from, Point to) {
        return Checked(NVPlotLibrary::Result16(NVPlotLibrary::Linie_plotten(&from.X, &from.Y, &to.X, &to.Y)));
    }

    // Goes over the strips twice: first the joint lines between strips that are output together,
    // then the separators inside each produced strip.
    End Strips(std::size_t s) {
        const int32_t continuing = s < OutputRowCounts.size() ? OutputRowCounts[s] : 0;
        // The plotter draws joint lines whenever strips continue, the engraver only when all texts
        // are output. A segment without an entry in OutputRowCounts counts as 0 and has none.
        if (continuing > 0 && (device_ == Device::Plotter || options_.AllTexts)) {
            // The count is of strips that follow the first, so a count of 2 makes groups of 3.
            // With 5 strips the groups start at 0 and 3: the first draws the lines of strips 0 and
            // 1, the second only that of strip 3.
            const std::size_t group = static_cast<std::size_t>(continuing) + 1;
            for (std::size_t k = 0; k < SegmentAt(s).Labels.size(); k += group) {
                // reach receives the far end of the group's joint lines. When no row is found the
                // whole group goes without them.
                int32_t reach = 0;
                if (!Common::GetNextOutputRow(static_cast<int32_t>(s), static_cast<int32_t>(k), reach))
                    continue;
                // An incomplete last group joins only the strips that exist.
                for (std::size_t j = k; j + 1 < k + group && j + 1 < SegmentAt(s).Labels.size(); ++j)
                    if (!JointLine(s, j, reach))
                        return End::Failed;
                if (!OutputPass::Checkpoint())
                    return End::Stopped;
            }
        }
        for (std::size_t k = 0; k < SegmentAt(s).Labels.size(); ++k) {
            if (!Common::StripProduced(s, k))
                continue;
            const LabelRecord& label = LabelAt(s, k);
            if (label.HasSeparators != FlagFalse)
                for (std::size_t i = 0; i < label.Separators.size(); ++i)
                    if (Flagged(s, k, &LabelOutputFlags::Separators, i) &&
                        !StripSeparator(label.Separators[i], label.Orientation))
                        return End::Failed;
            if (!OutputPass::Checkpoint())
                return End::Stopped;
        }
        return End::Done;
    }

    // The line along strip j's lower edge (strips one above the other) or its right edge, to reach.
    bool JointLine(std::size_t s, std::size_t j, int32_t reach) {
        const SegmentRecord& segment = SegmentAt(s);
        const LabelRecord& label = segment.Labels.at(j);
        // A strip without tag positions has no edge to draw. That counts as success, so the rest
        // of the group goes on.
        if (label.TagPositions.empty())
            return true;
        const TagPosition& tag = label.TagPositions.front();
        // The segment's first label sets the direction for all its strips. For orientation 1 the
        // line runs level from the tag's left edge to reach; otherwise it runs upright at the
        // right edge, between reach and the bottom.
        if (segment.Labels.front().Orientation == 1)
            return Line(mapping_.Device(tag.Left, tag.Bottom), mapping_.Device(reach, tag.Bottom));
        return Line(mapping_.Device(tag.Right, reach), mapping_.Device(tag.Right, tag.Bottom));
    }

    // Draws a separator in one of three forms: the full line when the options ask for it, else a
    // short mark on the engraver or a pen dot on the plotter.
    bool StripSeparator(const SeparatorRecord& separator, int16_t orientation) {
        if (options_.LineSeparators)
            return Line(mapping_.Device(separator.Left, separator.Top),
                        mapping_.Device(separator.Right, separator.Bottom));
        if (device_ == Device::Engraver)
            return Mark(separator, orientation);
        // The dot sits at the separator's midpoint plus the calibration: Left 100, Right 300 and
        // an offset of 5 give 205. Vertically the midpoint is subtracted from BedHeight, because
        // record and device count in opposite directions.
        int32_t x = Round(static_cast<double>(Add(separator.Right, separator.Left)) / 2.0 + calibration_.X);
        int32_t y = Round(static_cast<double>(BedHeight) -
                          static_cast<double>(Add(separator.Bottom, separator.Top)) / 2.0 + calibration_.Y);
        // All three calls go out; the dot fails with the first failure among them.
        const int32_t moved = NVPlotLibrary::Result16(NVPlotLibrary::Plotter_positionieren(&x, &y));
        LastPlotterResult = moved;
        const int32_t down = NVPlotLibrary::Result16(NVPlotLibrary::PenDown());
        LastPlotterResult = down;
        // The pen is raised even when lowering it failed, so that it is not left down on the
        // material.
        const int32_t up = NVPlotLibrary::Result16(NVPlotLibrary::PenUp());
        // Checked runs once for the three calls, so a dot counts as one graphic. With moved 0,
        // down -2 and up 0 it reports -2, although LastPlotterResult held the result of each
        // earlier call in between.
        return Checked(moved < 0 ? moved : down < 0 ? down : up);
    }

    // A mark of MarkLength through the separator's midpoint, vertical for a strip of orientation 1.
    bool Mark(const SeparatorRecord& separator, int16_t orientation) {
        const int32_t x =
            Round(static_cast<double>(separator.Left) +
                  static_cast<double>(Sub(separator.Right, separator.Left)) / 2.0 + calibration_.X);
        // This is BedHeight less the vertical midpoint: Top 40 and Bottom 60 give BedHeight - 60 +
        // 10, that is BedHeight - 50, before calibration.
        const int32_t y =
            Round(static_cast<double>(Sub(BedHeight, separator.Bottom)) +
                  static_cast<double>(Sub(separator.Bottom, separator.Top)) / 2.0 + calibration_.Y);
        // Whole-number halving: both ends use the same half, so an odd MarkLength would draw one
        // unit shorter.
        const int32_t half = MarkLength / 2;
        if (orientation == 1)
            return Line({x, Sub(y, half)}, {x, Add(y, half)});
        return Line({Sub(x, half), y}, {Add(x, half), y});
    }

    // Each label gets its shapes first and its separators second, with a checkpoint after each
    // group so that a stop need not wait for the whole label.
    End Tags(std::size_t s) {
        for (std::size_t k = 0; k < SegmentAt(s).Labels.size(); ++k) {
            // The mapping must be moved to this label before the Calibrated calls below, which
            // take only a position and an entry index.
            mapping_.Enter(SegmentAt(s), LabelAt(s, k));
            {
                const LabelRecord& label = LabelAt(s, k);
                if (label.HasShapes != FlagFalse)
                    for (std::size_t i = 0; i < label.Shapes.size(); ++i)
                        if (Flagged(s, k, &LabelOutputFlags::Shapes, i) && !Shape(label.Shapes[i], i))
                            return End::Failed;
            }
            // The braces end the label reference before this call and the next block looks the
            // label up again, so no reference is held across the checkpoint.
            if (!OutputPass::Checkpoint())
                return End::Stopped;
            {
                const LabelRecord& label = LabelAt(s, k);
                if (label.HasSeparators != FlagFalse)
                    for (std::size_t i = 0; i < label.Separators.size(); ++i) {
                        const SeparatorRecord& separator = label.Separators[i];
                        if (Flagged(s, k, &LabelOutputFlags::Separators, i) &&
                            !Line(mapping_.Calibrated(separator.Left, separator.Top, i),
                                  mapping_.Calibrated(separator.Right, separator.Bottom, i)))
                            return End::Failed;
                    }
            }
            if (!OutputPass::Checkpoint())
                return End::Stopped;
        }
        return End::Done;
    }

    // Both corners are mapped with the shape's own index, as the separators are with theirs. A
    // FrameType of -1 draws an ellipse within the corners; every other value draws a rectangle.
    bool Shape(const ShapeRecord& shape, std::size_t entry) {
        Point first = mapping_.Calibrated(shape.Left, shape.Top, entry);
        Point second = mapping_.Calibrated(shape.Right, shape.Bottom, entry);
        if (shape.FrameType == -1)
            return Checked(NVPlotLibrary::Ellipse_plotten(&first.X, &first.Y, &second.X, &second.Y));
        return Checked(NVPlotLibrary::Rechteck_plotten(&first.X, &first.Y, &second.X, &second.Y));
    }

    Device device_;
    OutputCoordinates::DeviceOffset calibration_;
    // Options and hooks are held by reference, so the caller's objects must outlive the walk.
    const OutputPass::Options& options_;
    const OutputPass::Hooks& hooks_;
    OutputCoordinates::LabelMapping mapping_;
    // Stays 0 unless an item fails; a stopped walk leaves it at 0 as well.
    int32_t failure_ = 0;
};

} // namespace

const char* Location(Device device) {
    return device == Device::Engraver ? "EngraveProject.EngraveGraphic" : "PlotProject.PlotGraphic";
}

bool Run(Device device, OutputCoordinates::DeviceOffset calibration, const OutputPass::Options& options,
         const OutputPass::Hooks& hooks, OutputCoordinates::CalibrationSource& source) {
    // RunWalk is given a function that makes the walk, not a finished one. The lambda captures by
    // reference, which holds because the arguments live until this call returns.
    return OutputPass::RunWalk(Location(device), device, hooks,
                               [&] { return GraphicWalk(device, calibration, options, hooks, source); });
}

} // namespace GraphicPass
