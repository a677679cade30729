/*
 * Draws the graphic part of the current base plate, segment by segment, with lines, rectangles and
 * ellipses. GraphicWalk::Run skips free and unselected segments and sends the others to Strip or
 * Tags; both report false when a plotter call is refused or a stop is requested, which ends the
 * whole walk. The message pump runs between labels, so the records are looked up again by index
 * after each turn.
 */
#include "output/engrave/EngraveGraphic.h"

#include "data/CheckedMath.h"
#include "model/OutputFlags.h"
#include "model/OutputRows.h"
#include "model/ProjectState.h"
#include "output/NVPlotLibrary.h"
#include "output/engrave/EngraveFailure.h"
#include "output/engrave/PassRecords.h"
#include "shell/ErrorBoundary.h"

#include <algorithm>

namespace EngraveProject {

namespace {

using namespace CheckedMath;
using OutputCoordinates::BedHeight;
using OutputCoordinates::CalibrationSource;
using OutputCoordinates::DeviceOffset;
using OutputCoordinates::LabelMapping;
using OutputCoordinates::Point;

// The library takes coordinates by address; passing the points by value gives it this call's own
// copies.
int32_t Line(Point from, Point to) {
    return NVPlotLibrary::Result16(NVPlotLibrary::Linie_plotten(&from.X, &from.Y, &to.X, &to.Y));
}

class GraphicWalk {
public:
    GraphicWalk(DeviceOffset calibration, const EngraveOptions& options, EngravePassHooks& hooks,
                CalibrationSource& source)
        : calibration_(calibration), options_(options), hooks_(hooks), mapping_(calibration, source) {}

    bool Run() {
        for (std::size_t s = 0; s < CurrentBasePlateRecord().Segments.size(); ++s) {
            const SegmentRecord& segment = SegmentAt(s);
            if (segment.ElementName.empty() || (!options_.AllSegments && segment.Selected == FlagFalse))
                continue;
            if (segment.Labels.empty())
                continue;
            // The first label's type decides for the whole segment; a segment without labels has
            // been skipped above, so front() is valid.
            const bool done = segment.Labels.front().LabelType == "Strip" ? Strip(s) : Tags(s);
            if (!done)
                return false;
        }
        return true;
    }

private:
    Point Device(int32_t x, int32_t y) const { return mapping_.Device(x, y); }

    // Joint lines between strips that continue one another, then the strips' separators.
    bool Strip(std::size_t s) {
        // A segment beyond the end of the table counts as having no further strips, and so gets no
        // joint lines.
        const int32_t further = s < OutputRowCounts.size() ? OutputRowCounts[s] : 0;
        if (further > 0 && options_.AllTexts && !JointLines(s, further))
            return false;
        for (std::size_t k = 0; k < SegmentAt(s).Labels.size(); ++k) {
            // OutputRows is indexed by label first and segment second, and either index may lie
            // outside the table. Labels without a row are passed over, as are rows that are
            // neither used nor a whole strip.
            if (k >= OutputRows.size() || s >= OutputRows[k].size())
                continue;
            const OutputRow& row = OutputRows[k][s];
            if (row.Used == FlagFalse && row.WholeStrip == FlagFalse)
                continue;
            if (LabelAt(s, k).HasSeparators != FlagFalse) {
                for (std::size_t j = 0; j < LabelAt(s, k).Separators.size(); ++j) {
                    if (Flagged(s, k, &LabelOutputFlags::Separators, j) && !StripSeparator(s, k, j))
                        return false;
                }
            }
            if (StopAfterTurn())
                return false;
        }
        return true;
    }

    // Groups of further + 1 labels; a shorter last group joins only the labels it has.
    bool JointLines(std::size_t s, int32_t further) {
        // With further = 2 a group has 3 labels. Eight labels give groups starting at 0, 3 and 6;
        // the last holds only labels 6 and 7 and gets one joint line instead of two.
        const std::size_t group = static_cast<std::size_t>(further) + 1;
        for (std::size_t k = 0; k < SegmentAt(s).Labels.size(); k += group) {
            int32_t reach = 0;
            if (!Common::GetNextOutputRow(static_cast<int32_t>(s), static_cast<int32_t>(k), reach))
                continue;
            // Label 0 sets the direction for the whole segment. It also decides how reach is read:
            // as an x coordinate for horizontal strips, as a y coordinate otherwise.
            const bool horizontal = LabelAt(s, 0).Orientation == 1;
            const std::size_t end = std::min(k + group, SegmentAt(s).Labels.size());
            for (std::size_t j = k; j + 1 < end; ++j) {
                const TagPosition& tag = LabelAt(s, j).TagPositions.at(0);
                const int32_t result = horizontal
                                           ? Line(Device(tag.Left, tag.Bottom), Device(reach, tag.Bottom))
                                           : Line(Device(tag.Right, reach), Device(tag.Right, tag.Bottom));
                if (!Accepted(hooks_, result))
                    return false;
            }
            if (StopAfterTurn())
                return false;
        }
        return true;
    }

    bool StripSeparator(std::size_t s, std::size_t k, std::size_t j) {
        const SeparatorRecord separator = LabelAt(s, k).Separators[j];
        // Strips never call mapping_.Enter, so their points go through Device and not through
        // Calibrated, which Tags uses.
        if (options_.SeparatorLines)
            return Accepted(hooks_, Line(Device(separator.Left, separator.Top),
                                         Device(separator.Right, separator.Bottom)));
        // Without full lines a short mark is drawn at the separator's centre. Left 1000, Right
        // 1400 and a calibration of 50 give xm = 1000 + 200 + 50 = 1250. The sum is formed in
        // doubles and rounded once, so half units are not lost on the way.
        const int32_t xm = Round(static_cast<double>(separator.Left) +
                                 static_cast<double>(Sub(separator.Right, separator.Left)) / 2.0 +
                                 static_cast<double>(calibration_.X));
        // The y axis is flipped against the bed height: Top 200 and Bottom 600 give BedHeight -
        // 600 + 200, that is BedHeight - 400, plus the calibration.
        const int32_t ym = Round(static_cast<double>(Sub(BedHeight, separator.Bottom)) +
                                 static_cast<double>(Sub(separator.Bottom, separator.Top)) / 2.0 +
                                 static_cast<double>(calibration_.Y));
        // Orientation 1 is the value JointLines treats as a horizontal strip, so the mark stands
        // across the strip. Its full length is twice SeparatorMarkHalf.
        const bool vertical = LabelAt(s, k).Orientation == 1;
        const int32_t result = vertical
                                   ? Line({xm, Sub(ym, SeparatorMarkHalf)}, {xm, Add(ym, SeparatorMarkHalf)})
                                   : Line({Sub(xm, SeparatorMarkHalf), ym}, {Add(xm, SeparatorMarkHalf), ym});
        return Accepted(hooks_, result);
    }

    // Elements of tags: per label its shapes, a turn, its separators (always lines), a turn.
    bool Tags(std::size_t s) {
        for (std::size_t k = 0; k < SegmentAt(s).Labels.size(); ++k) {
            // The mapping must be set to this label before Calibrated is used for its shapes and
            // separators; otherwise the points would be computed for the label entered before.
            mapping_.Enter(SegmentAt(s), LabelAt(s, k));
            if (LabelAt(s, k).HasShapes != FlagFalse) {
                for (std::size_t j = 0; j < LabelAt(s, k).Shapes.size(); ++j) {
                    if (Flagged(s, k, &LabelOutputFlags::Shapes, j) && !Shape(LabelAt(s, k).Shapes[j], j))
                        return false;
                }
            }
            // A stop requested here leaves the shapes drawn and the separators out. It returns
            // false like a refused call, but without the error report and abort of FailOutput.
            if (StopAfterTurn())
                return false;
            if (LabelAt(s, k).HasSeparators != FlagFalse) {
                for (std::size_t j = 0; j < LabelAt(s, k).Separators.size(); ++j) {
                    if (!Flagged(s, k, &LabelOutputFlags::Separators, j))
                        continue;
                    const SeparatorRecord separator = LabelAt(s, k).Separators[j];
                    if (!Accepted(hooks_, Line(mapping_.Calibrated(separator.Left, separator.Top, j),
                                               mapping_.Calibrated(separator.Right, separator.Bottom, j))))
                        return false;
                }
            }
            if (StopAfterTurn())
                return false;
        }
        return true;
    }

    bool Shape(const ShapeRecord& shape, std::size_t entry) {
        Point first = mapping_.Calibrated(shape.Left, shape.Top, entry);
        Point second = mapping_.Calibrated(shape.Right, shape.Bottom, entry);
        // Frame type -1 is drawn as an ellipse in its bounding box, every other value as a
        // rectangle.
        const int32_t result =
            shape.FrameType == -1 ? NVPlotLibrary::Ellipse_plotten(&first.X, &first.Y, &second.X, &second.Y)
                                  : NVPlotLibrary::Rechteck_plotten(&first.X, &first.Y, &second.X, &second.Y);
        return Accepted(hooks_, result);
    }

    DeviceOffset calibration_;
    const EngraveOptions& options_;
    EngravePassHooks& hooks_;
    LabelMapping mapping_;
};

} // namespace

bool EngraveGraphic(DeviceOffset calibration, const EngraveOptions& options, EngravePassHooks& hooks,
                    CalibrationSource& source) {
    // Set only once Run has returned, so if Guard holds back an exception the pass still reports
    // false.
    bool ok = false;
    Messages::Guard("EngraveProject.EngraveGraphic", [&] {
        const BusyPointer busy(hooks);
        ok = GraphicWalk(calibration, options, hooks, source).Run();
    });
    return ok;
}

} // namespace EngraveProject
