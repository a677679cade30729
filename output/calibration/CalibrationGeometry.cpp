/*
 * Turns a label's definition rows and stored calibration into reference points, and measured
 * points back into rows. InitializeLabelCoordinates must succeed first: it fills the nominal
 * points, tag counts and placement key that the other functions read. From there a calibration
 * either goes to the user file as a start offset plus scale factors, with the definition
 * untouched, or UpdateDatabase writes it into the definition. Database work runs inside
 * Messages::Guard, so the storing functions return nothing to tell their caller of a failure.
 */
#include "output/calibration/CalibrationGeometry.h"

#include "data/CalibrationRows.h"
#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "platform/db/DbSavepoint.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"

#include <cstdlib>

namespace CalibrationGeometry {

using namespace CheckedMath;

namespace {

// The key of the information box when no placement of the label holds the current tag.
constexpr const char* NoPlacementKey = "msgCalibrationNoPlacement";

// Chooses where the definition lives, the user file for user-defined elements; calibration rows
// are written under savepoints on conUser regardless.
Db::Connection& SegmentConnection(const SegmentRecord& segment) {
    return segment.UserDefined != FlagFalse ? conUser : conDatabase;
}

// Stretches a nominal distance and sets it off from the calibrated start: factor 1.01 over 0 to
// 20000 with a start of 500 gives 20700.
int32_t Scaled(double factor, int32_t nominalFrom, int32_t nominalTo, int32_t from) {
    return Round(factor * static_cast<double>(Sub(nominalTo, nominalFrom)) + static_cast<double>(from));
}

// The placement of the label the state calibrates.
CalibrationRows::Placement PlacementOf(const State& state, const SegmentRecord& segment,
                                       const LabelRecord& label) {
    // The key uses the position read from the definition, not the measured one, so a stored offset
    // is found again however far the points have moved.
    return {segment.ElementName, label.LabelName, state.LabelLeft, state.LabelTop};
}

// A quotient of two integer differences.
double Ratio(int32_t measured, int32_t nominal) {
    // The casts keep this from being an integer division, which would turn 20100 / 20000 into 1.
    return static_cast<double>(measured) / static_cast<double>(nominal);
}

} // namespace

bool InitializeLabelCoordinates(State& state, const SegmentRecord& segment, const LabelRecord& label,
                                const TagPosition& tag, int32_t plateTopOffset, bool printerSheet) {
    bool found = false;
    const bool ran = Messages::Guard("ScaleFactors.InitializeLabelCoordinates", [&] {
        const Db::Rowset rows = CalibrationRows::LabelPlacements(SegmentConnection(segment),
                                                                 segment.ElementName, label.LabelName);
        // Takes the first row, in query order, whose upper-left corner is neither right of nor
        // below the tag. Row positions are relative to the element, so the segment's position is
        // added before comparing.
        for (std::size_t r = 0; r < rows.RecordCount() && !found; ++r) {
            const int32_t left = Db::ToInt32(rows.At(r, 0));
            const int32_t top = Db::ToInt32(rows.At(r, 1));
            if (tag.Left < Add(segment.Left, left) || tag.Top < Add(segment.Top, top))
                continue;
            found = true;
            state.LabelLeft = left;
            state.LabelTop = top;
            state.HCount = Db::ToInt32(rows.At(r, 4));
            state.VCount = Db::ToInt32(rows.At(r, 5));
            Points& nominal = state.Nominal;
            nominal.FirstLeft = Add(segment.Left, left);
            nominal.FirstTop = Add(segment.Top, top);
            nominal.FirstRight = Add(nominal.FirstLeft, Db::ToInt32(rows.At(r, 2)));
            nominal.FirstBottom = Add(nominal.FirstTop, Db::ToInt32(rows.At(r, 3)));
            // The last tag lies count - 1 pitches from the first: 5 columns at a pitch of 20000
            // starting at 1000 put it at 81000. With one column it coincides with the first.
            nominal.LastLeft = Add(nominal.FirstLeft, Mul(Sub(state.HCount, 1), Db::ToInt32(rows.At(r, 6))));
            nominal.LastTop = Add(nominal.FirstTop, Mul(Sub(state.VCount, 1), Db::ToInt32(rows.At(r, 7))));
        }
        if (!found)
            return;
        Points& current = state.Current;
        current = state.Nominal;
        const Db::Rowset offset = CalibrationRows::StartOffset(PlacementOf(state, segment, label));
        if (!offset.Empty()) {
            const int32_t dx = Db::ToInt32(offset.At(0, 0));
            const int32_t dy = Db::ToInt32(offset.At(0, 1));
            // The offset shifts all three points alike, so size and pitch stay nominal unless the
            // factors below change them.
            current = {Add(current.FirstLeft, dx),   Add(current.FirstTop, dy), Add(current.FirstRight, dx),
                       Add(current.FirstBottom, dy), Add(current.LastLeft, dx), Add(current.LastTop, dy)};
        }
        // Must follow the offset, since the scaled points are set off from the shifted FirstLeft
        // and FirstTop and replace the merely shifted values. Factors are stored in thousandths:
        // fields 0 and 1 scale the pitch, 2 and 3 the tag size.
        const Db::Rowset factors = CalibrationRows::ScaleFactors(label.LabelName);
        if (!factors.Empty()) {
            const auto factor = [&](std::size_t field) {
                return Db::ToDouble(factors.At(0, field)) / 1000.0;
            };
            const Points& n = state.Nominal;
            current.FirstRight = Scaled(factor(2), n.FirstLeft, n.FirstRight, current.FirstLeft);
            current.FirstBottom = Scaled(factor(3), n.FirstTop, n.FirstBottom, current.FirstTop);
            current.LastLeft = Scaled(factor(0), n.FirstLeft, n.LastLeft, current.FirstLeft);
            current.LastTop = Scaled(factor(1), n.FirstTop, n.LastTop, current.FirstTop);
        }
        // Depends on the calibrated FirstTop, so it comes last. With a plate offset of -5000, a
        // FirstTop of 4000 gives 1000 + 2 * 1000 = 3000, while 5000 gives 1000 + 2 * 300 = 1600.
        // The 64-bit cast lets the lowest int32_t be negated.
        state.MinimumSize = printerSheet ? 0
                            : plateTopOffset < 0 && state.Current.FirstTop < std::abs(int64_t{plateTopOffset})
                                ? SupportPlateMargin + 2 * SupportPlateMargin
                                : SupportPlateMargin + 2 * MinimumMargin;
    });
    // Guard has already reported a failed read, so this box appears only when the query ran and no
    // row matched.
    if (ran && !found)
        Messages::ShowMessage(NoPlacementKey);
    // Both flags are needed: found is set before the row's values are read, so a failure in
    // between leaves it true with state only partly filled.
    return ran && found;
}

bool CheckCoordinates(const State& state, const SegmentRecord& segment) {
    const Points& p = state.Current;
    // 64-bit sizes keep the sums and products below from overflowing on extreme points.
    const int64_t width = int64_t{p.FirstRight} - p.FirstLeft;
    const int64_t height = int64_t{p.FirstBottom} - p.FirstTop;
    // Adding the first tag's size to point 3 gives the lower-right corner of the last tag, the
    // farthest one from point 1.
    if (width + p.LastLeft > segment.Right || height + p.LastTop > segment.Bottom) {
        Messages::ShowMessage("msg040");
        return false;
    }
    // The tags before the last must fit between points 1 and 3: five columns of width 20000
    // starting at 0 need LastLeft to be at least 80000. Touching tags pass.
    if (p.FirstLeft + width * (state.HCount - 1) > p.LastLeft ||
        p.FirstTop + height * (state.VCount - 1) > p.LastTop) {
        Messages::ShowMessage("msg039");
        return false;
    }
    return true;
}

void SetStartShift(const State& state, const SegmentRecord& segment, const LabelRecord& label) {
    Messages::Guard("ScaleFactor.SetStartShift", [&] {
        const int32_t dx = Sub(state.Current.FirstLeft, state.Nominal.FirstLeft);
        const int32_t dy = Sub(state.Current.FirstTop, state.Nominal.FirstTop);
        Db::Savepoint unit(conUser);
        const CalibrationRows::Placement placement = PlacementOf(state, segment, label);
        // Removing the old row first avoids a second one for the same placement, and a zero shift
        // simply leaves none. Leaving the scope before Release undoes the delete too.
        CalibrationRows::DeleteStartOffset(placement);
        if (dx != 0 || dy != 0)
            CalibrationRows::InsertStartOffset(placement, dx, dy);
        unit.Release();
    });
}

void SetScaleFactors(const State& state, const LabelRecord& label) {
    Messages::Guard("ScaleFactor.SetScaleFactors", [&] {
        const Points& p = state.Current;
        const Points& n = state.Nominal;
        const int32_t nominalWidth = Sub(n.FirstRight, n.FirstLeft);
        const int32_t nominalHeight = Sub(n.FirstBottom, n.FirstTop);
        // Thrown before the savepoint opens, so the stored factors survive a label without width
        // or height.
        if (nominalWidth == 0 || nominalHeight == 0)
            throw AppError(ErrDivisionByZero, "Division by zero");
        const int32_t pitchX = Sub(n.LastLeft, n.FirstLeft);
        const int32_t pitchY = Sub(n.LastTop, n.FirstTop);
        // A single column or row has a pitch of 0 and nothing to compare, so its factor is 1.
        const double groupX = pitchX != 0 ? Ratio(Sub(p.LastLeft, p.FirstLeft), pitchX) : 1.0;
        const double groupY = pitchY != 0 ? Ratio(Sub(p.LastTop, p.FirstTop), pitchY) : 1.0;
        const double labelX = Ratio(Sub(p.FirstRight, p.FirstLeft), nominalWidth);
        const double labelY = Ratio(Sub(p.FirstBottom, p.FirstTop), nominalHeight);
        Db::Savepoint unit(conUser);
        // Factors are keyed by label name alone, unlike the start offset, so they apply to the
        // label in each of its placements.
        CalibrationRows::DeleteScaleFactors(label.LabelName);
        // Stored as whole thousandths in the field order InitializeLabelCoordinates reads: a width
        // of 20100 measured against 20000 is kept as 1005.
        if (groupX != 1.0 || groupY != 1.0 || labelX != 1.0 || labelY != 1.0)
            CalibrationRows::InsertScaleFactors(label.LabelName, Round(groupX * 1000), Round(groupY * 1000),
                                                Round(labelX * 1000), Round(labelY * 1000));
        unit.Release();
    });
}

void UpdateDatabase(const State& state, const SegmentRecord& segment, const LabelRecord& label) {
    Messages::Guard("ScaleFactor.UpdateDatabase", [&] {
        const Points& p = state.Current;
        const int32_t left = Sub(p.FirstLeft, segment.Left);
        const int32_t top = Sub(p.FirstTop, segment.Top);
        const int32_t width = Sub(p.FirstRight, p.FirstLeft);
        const int32_t height = Sub(p.FirstBottom, p.FirstTop);
        // The measured span is divided by the gaps between tags, so 80400 over 5 columns gives a
        // pitch of 20100. A single column has no gap, and its pitch is set to the tag width.
        const int32_t hDistance =
            state.HCount != 1
                ? Round(static_cast<double>(Sub(p.LastLeft, p.FirstLeft)) / Sub(state.HCount, 1))
                : width;
        const int32_t vDistance =
            state.VCount != 1 ? Round(static_cast<double>(Sub(p.LastTop, p.FirstTop)) / Sub(state.VCount, 1))
                              : height;
        Db::Connection& connection = SegmentConnection(segment);
        {
            // Position and size are committed together. A failure throws past the deletes below,
            // so the calibration stays in force along with the old definition.
            Db::Transaction transaction(connection);
            CalibrationRows::MovePlacement(connection, PlacementOf(state, segment, label), left, top);
            CalibrationRows::ResizeLabel(connection, label.LabelName, width, height, hDistance, vDistance);
            transaction.Commit();
        }
        // Still keyed by the old position, under which the offset was stored; state keeps that
        // position until it is initialized again.
        CalibrationRows::DeleteStartOffset(PlacementOf(state, segment, label));
        CalibrationRows::DeleteScaleFactors(label.LabelName);
    });
}

// The points go back to nominal only if both deletes ran; after a failure Current keeps its
// values.
void Reset(State& state, const SegmentRecord& segment, const LabelRecord& label) {
    if (Messages::Guard("ScaleFactor.Reset", [&] {
            CalibrationRows::DeleteStartOffset(PlacementOf(state, segment, label));
            CalibrationRows::DeleteScaleFactors(label.LabelName);
        }))
        state.Current = state.Nominal;
}

} // namespace CalibrationGeometry
