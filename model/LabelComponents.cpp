/*
 * Turns a label's catalogue rows, or the rectangles of its tags, into component records placed at
 * each tag's position. The catalogue builders share BuildFromRows, which reads the rows, asks a
 * row function for a tag function and stores the finished array in the label. The standard and
 * strip builders compute their markings from TagPositions without the database. TagPositions must
 * therefore be filled before any builder runs, and Separators before the strip builder. Arrays are
 * built locally and moved into the label last, so an error on the way leaves the previous array in
 * place.
 */
#include "model/LabelComponents.h"

#include "data/CheckedMath.h"
#include "data/LabelRows.h"
#include "model/ProjectPlacement.h"
#include "model/RowFields.h"
#include "shell/ErrorBoundary.h"

#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

namespace project {

namespace {

using CheckedMath::Add;
using CheckedMath::Round;
using CheckedMath::Sub;
using Row = Db::Rowset::Row;

using RowFields::Int;
using RowFields::Short;

// A marking without a picture that counts as matching. MarkingNo stays 0 unless the caller sets it
// afterwards, as AddMarkings does.
MarkingRecord EmptyMarking(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    MarkingRecord marking;
    marking.MarkingNo = 0;
    marking.Matching = FlagTrue;
    marking.HasPicture = FlagFalse;
    marking.Picture.PictureIndex = -1;
    marking.Left = left;
    marking.Top = top;
    marking.Right = right;
    marking.Bottom = bottom;
    return marking;
}

// Repeats every component row of the label on every tag: entry r * n + t is row r on tag t. The array
// is replaced only when all rows were built; rows * n above MaxLabelEntries is an overflow.
// entryMaker(row) gives the function that builds that row's entry on one tag.
template <class Entry, class EntryMaker>
bool BuildFromRows(std::string_view location, const Db::Connection& connection,
                   Db::Rowset (*reader)(const Db::Connection&, const std::string&), int32_t segmentIndex,
                   int32_t labelIndex, std::vector<Entry> LabelRecord::*target, EntryMaker&& entryMaker) {
    // Set only after the array has been stored, so both an empty result and an error inside the
    // guard give false.
    bool built = false;
    Messages::Guard(location, [&] {
        auto& label = LabelAt(segmentIndex, labelIndex);
        const Db::Rowset rows = reader(connection, label.LabelName);
        if (rows.Empty())
            return;
        const auto& tags = label.TagPositions;
        // Checked before reserve, so an excessive count is refused before memory is taken for it.
        // With 3 rows on 4 tags there are 12 entries, and row 2 on tag 1 stands at 2 * 4 + 1 = 9.
        if (rows.RecordCount() * tags.size() > static_cast<size_t>(MaxLabelEntries))
            CheckedMath::Overflow();
        std::vector<Entry> entries;
        entries.reserve(rows.RecordCount() * tags.size());
        for (size_t r = 0; r < rows.RecordCount(); ++r) {
            // The columns of a row are read once here; the function returned then only shifts the
            // values onto each tag.
            const auto onTag = entryMaker(rows[r]);
            for (const auto& tag : tags)
                entries.push_back(onTag(tag));
        }
        label.*target = std::move(entries);
        built = true;
    });
    return built;
}

// A rectangle at (left, top) with (width, height) from a row, shifted onto the tag.
struct RowRectangle {
    int32_t left, top, width, height;
    // Right and Bottom build on the Left and Top already shifted, so those must be set first. A
    // row (200, 100, 3000, 800) on a tag at (1000, 500) gives Left 1200, Top 600, Right 4200,
    // Bottom 1400.
    template <class Record> void PlaceOn(Record& record, const TagPosition& tag) const {
        record.Left = Add(tag.Left, left);
        record.Top = Add(tag.Top, top);
        record.Right = Add(record.Left, width);
        record.Bottom = Add(record.Top, height);
    }
};

RowRectangle RectangleOf(const Row& row, size_t first) {
    return {Int(row, first), Int(row, first + 1), Int(row, first + 2), Int(row, first + 3)};
}

// A rectangle or hole with its frame type: columns Left, Top, Width, Height, FrameType.
template <class Record> auto FramedEntry() {
    // Two nested functions: the outer reads the row, the inner makes one record per tag. The inner
    // one captures by value because the outer call has ended, and its locals with it, when
    // BuildFromRows applies it to the tags.
    return [](const Row& row) {
        const RowRectangle rectangle = RectangleOf(row, 0);
        const int16_t frameType = Short(row, 4);
        return [=](const TagPosition& tag) {
            Record record;
            rectangle.PlaceOn(record, tag);
            record.FrameType = frameType;
            return record;
        };
    };
}

// Distances inward from the tag's edges, not coordinates.
struct Margins {
    int32_t left, top, right, bottom;
};

// The margins of a standard marking on tags of W x H.
Margins StandardMargins(const LabelRecord& label, int32_t W, int32_t H, Flag userElement) {
    // About 0.586. A quarter of it, taken off both ends of each side, leaves 1/sqrt(2) of that
    // side, which is the largest rectangle inside the ellipse that touches the tag's edges. A tag
    // of 10000 x 10000 gets margins of 1464 and keeps 7072 x 7072.
    const double k = 2 - std::numbers::sqrt2;
    if (label.FrameType == -1) {
        const int32_t side = Round(k * W / 4);
        const int32_t topBottom = Round(k * H / 4);
        return {side, topBottom, side, topBottom};
    }
    if (label.FrameType == 1) {
        // On a low tag the rectangle's upper corners lie on the half ellipse that stands on the
        // tag's lower edge. W 10000 and H 5000 give 6600 > 5000, so the sides and the top lose
        // 1464 each and the bottom 300.
        if (W / 2.0 + 1600 > H) {
            const int32_t side = Round(k * W / 4);
            return {side, Round(k * H / 2), side, 300};
        }
        // Here the top margin is half the width, or the full width on a tall tag: W 10000 gives
        // 5000 at H 8000 and 10000 at H 12000. The 1600 in both conditions leaves about 1300 or
        // more between the top and bottom margins. The sum is taken in 64 bits so that a large W
        // cannot overflow it.
        if (H < int64_t{W} + 1600)
            return {300, Round(W / 2.0), 300, 300};
        return {300, W, 300, 300};
    }
    // For a user element past the corner the margin is half the radius but at least 1000: radius
    // 3000 gives 1500, radius 2000 gives 1000. Otherwise a positive radius alone decides, so
    // radius 400 gives 200, and without a radius the margin is 300.
    const bool userOutside = userElement != FlagFalse && (label.Left < 0 || label.Top < 0);
    int32_t margin = 300;
    if (userOutside)
        margin = label.Radius > 2000 ? Round(label.Radius / 2.0) : 1000;
    else if (label.Radius > 0)
        margin = Round(label.Radius / 2.0);
    return {margin, margin, margin, margin};
}

} // namespace

// At 90 and 270 degrees the result is a huge number without meaning; RadialRayPoint answers those
// angles before it uses the tangent.
double Tangent(int32_t angleDegrees) {
    return std::tan(angleDegrees * CheckedMath::Pi / 180);
}

RayPoint RadialRayPoint(int32_t cx, int32_t cy, int32_t outerRadius, int32_t a, double tangent) {
    const double R = outerRadius;
    const auto at = [](double x, double y) { return RayPoint{Round(x), Round(y)}; };
    if (a < 0 || a > 360)
        return {};
    // The four axis directions are answered exactly. This also keeps the divisions by the tangent
    // below away from 0 and 180 degrees, where it is zero or nearly so.
    if (a == 0 || a == 360)
        return at(cx, cy - R);
    if (a == 90)
        return at(cx - R, cy);
    if (a == 180)
        return at(cx, cy + R);
    if (a == 270)
        return at(cx + R, cy);
    // The remaining angles are sorted by the edge of the square that the ray meets: top, left,
    // bottom, then right for 226 to 315. On the top edge y is fixed and the tangent gives x: 30
    // degrees with R 1000 around (0, 0) gives (-577, -1000).
    if (a <= 45 || a >= 316)
        return at(cx - R * tangent, cy - R);
    // On the left and right edges x is fixed and the tangent divides. Its sign picks the half: at
    // 120 degrees it is -1.732, so y becomes cy + 577 for R 1000, below the centre.
    if (a <= 135)
        return at(cx - R, cy - R / tangent);
    if (a <= 225)
        return at(cx + R * tangent, cy + R);
    return at(cx + R, cy + R / tangent);
}

// The centre and both angles must already be set in the marking, because everything else is
// derived from them.
void PlaceRadialMarking(RadialMarkingRecord& marking, int32_t inner, int32_t outer) {
    marking.InnerLeft = Sub(marking.CenterX, inner);
    marking.InnerTop = Sub(marking.CenterY, inner);
    marking.InnerRight = Add(marking.CenterX, inner);
    marking.InnerBottom = Add(marking.CenterY, inner);
    marking.OuterLeft = Sub(marking.CenterX, outer);
    marking.OuterTop = Sub(marking.CenterY, outer);
    marking.OuterRight = Add(marking.CenterX, outer);
    marking.OuterBottom = Add(marking.CenterY, outer);
    // The rays end on the square around the outer circle, not on the circle itself; a ray at 45
    // degrees ends in the square's upper left corner.
    const RayPoint start = RadialRayPoint(marking.CenterX, marking.CenterY, outer, marking.DegreesBegin,
                                          Tangent(marking.DegreesBegin));
    const RayPoint finish = RadialRayPoint(marking.CenterX, marking.CenterY, outer, marking.DegreesEnd,
                                           Tangent(marking.DegreesEnd));
    marking.StartX = start.X;
    marking.StartY = start.Y;
    marking.EndX = finish.X;
    marking.EndY = finish.Y;
}

// Column 0 holds the marking number, so the rectangle starts at column 1.
bool AddMarkings(const Db::Connection& connection, int32_t segmentIndex, int32_t labelIndex) {
    return BuildFromRows("Project.AddMarkings", connection, LabelRows::Markings, segmentIndex, labelIndex,
                         &LabelRecord::Markings, [](const Row& row) {
                             const int16_t markingNo = Short(row, 0);
                             const RowRectangle rectangle = RectangleOf(row, 1);
                             return [=](const TagPosition& tag) {
                                 // The zero edges are placeholders that PlaceOn overwrites.
                                 MarkingRecord marking = EmptyMarking(0, 0, 0, 0);
                                 marking.MarkingNo = markingNo;
                                 rectangle.PlaceOn(marking, tag);
                                 return marking;
                             };
                         });
}

// The row gives the centre relative to the tag, then the inner and outer radius, then the two
// angles.
bool AddRadialMarkings(const Db::Connection& connection, int32_t segmentIndex, int32_t labelIndex) {
    return BuildFromRows("Project.AddRadialMarkings", connection, LabelRows::RadialMarkings, segmentIndex,
                         labelIndex, &LabelRecord::RadialMarkings, [](const Row& row) {
                             const int16_t markingNo = Short(row, 0);
                             const int32_t centerX = Int(row, 1);
                             const int32_t centerY = Int(row, 2);
                             const int32_t inner = Int(row, 3);
                             const int32_t outer = Int(row, 4);
                             const int32_t begin = Int(row, 5);
                             const int32_t end = Int(row, 6);
                             return [=](const TagPosition& tag) {
                                 RadialMarkingRecord marking;
                                 marking.MarkingNo = markingNo;
                                 marking.Matching = FlagTrue;
                                 marking.CenterX = Add(tag.Left, centerX);
                                 marking.CenterY = Add(tag.Top, centerY);
                                 marking.DegreesBegin = begin;
                                 marking.DegreesEnd = end;
                                 // Must come after the centre and the angles are assigned; called
                                 // earlier it would compute the boxes and ray ends from unset
                                 // values.
                                 PlaceRadialMarking(marking, inner, outer);
                                 return marking;
                             };
                         });
}

bool AddShapes(const Db::Connection& connection, int32_t segmentIndex, int32_t labelIndex) {
    return BuildFromRows("Project.AddShapes", connection, LabelRows::Shapes, segmentIndex, labelIndex,
                         &LabelRecord::Shapes, FramedEntry<ShapeRecord>());
}

// A separator row holds four edges, not a width and height, so each column is shifted on its own:
// Left 500 and Right 600 on a tag at 1000 give 1500 and 1600.
bool AddSeparators(const Db::Connection& connection, int32_t segmentIndex, int32_t labelIndex) {
    return BuildFromRows("Project.AddSeparators", connection, LabelRows::Separators, segmentIndex, labelIndex,
                         &LabelRecord::Separators, [](const Row& row) {
                             const int32_t left = Int(row, 0);
                             const int32_t top = Int(row, 1);
                             const int32_t right = Int(row, 2);
                             const int32_t bottom = Int(row, 3);
                             return [=](const TagPosition& tag) {
                                 return SeparatorRecord{Add(tag.Left, left), Add(tag.Top, top),
                                                        Add(tag.Left, right), Add(tag.Top, bottom)};
                             };
                         });
}

bool AddDrillings(const Db::Connection& connection, int32_t segmentIndex, int32_t labelIndex) {
    return BuildFromRows("Project.AddDrillings", connection, LabelRows::Drillings, segmentIndex, labelIndex,
                         &LabelRecord::Drillings, FramedEntry<DrillingRecord>());
}

bool AddStandardMarkings(int32_t segmentIndex, int32_t labelIndex, Flag userElement) {
    auto& label = LabelAt(segmentIndex, labelIndex);
    const auto& tags = label.TagPositions;
    // The margins come from the first tag, and front() on an empty vector is undefined.
    if (tags.empty())
        throw AppError(ErrSubscriptOutOfRange, "The label has no tags");
    // The first tag's size sets the margins for all tags of the label; each tag then applies them
    // to its own edges.
    const TagPosition& first = tags.front();
    const Margins m =
        StandardMargins(label, Sub(first.Right, first.Left), Sub(first.Bottom, first.Top), userElement);
    std::vector<MarkingRecord> markings;
    markings.reserve(tags.size());
    for (const auto& tag : tags) {
        markings.push_back(EmptyMarking(Add(tag.Left, m.left), Add(tag.Top, m.top), Sub(tag.Right, m.right),
                                        Sub(tag.Bottom, m.bottom)));
    }
    label.Markings = std::move(markings);
    return true;
}

bool AddStripMarkings(int32_t segmentIndex, int32_t labelIndex, Flag userElement) {
    auto& label = LabelAt(segmentIndex, labelIndex);
    if (label.TagPositions.empty())
        throw AppError(ErrSubscriptOutOfRange, "The strip has no tag");
    const TagPosition& tag = label.TagPositions.front();
    const auto& separators = label.Separators;
    // Margin and smallest field belong together: 3000 less twice 1000 and 1600 less twice 300 both
    // leave 1000, so a change to one needs a look at the other.
    const int32_t m = userElement != FlagFalse && (label.Left < 0 || label.Top < 0) ? 1000 : 300;
    const int32_t smallestField = m == 1000 ? 3000 : 1600;
    std::vector<MarkingRecord> markings;
    markings.reserve(separators.size());
    for (size_t i = 0; i < separators.size(); ++i) {
        const SeparatorRecord& separator = separators[i];
        if (label.Orientation == 1) {
            // Each separator closes the field that began at the previous one, so the separators
            // must be ordered from left to right. With the tag at 0, margin 300 and separators at
            // 5000, 6000 and 9000, the markings span 300 to 4700 and 6300 to 8700; the middle
            // field of 1000 is too narrow.
            const int32_t fieldLeft = i == 0 ? tag.Left : separators[i - 1].Left;
            if (Sub(separator.Left, fieldLeft) >= smallestField) {
                markings.push_back(EmptyMarking(Add(fieldLeft, m), Add(tag.Top, m), Sub(separator.Left, m),
                                                Sub(tag.Bottom, m)));
            }
        } else {
            // Other strips run from the bottom up, so the separators must be ordered by falling
            // position. With the tag's Bottom at 10000, margin 300 and a separator whose Top and
            // Bottom are both 7000, the marking spans 7300 to 9700.
            const int32_t fieldBottom = i == 0 ? tag.Bottom : separators[i - 1].Bottom;
            const int32_t fieldLow = i == 0 ? Sub(tag.Bottom, m) : Sub(separators[i - 1].Top, m);
            if (Sub(fieldBottom, separator.Bottom) >= smallestField) {
                markings.push_back(
                    EmptyMarking(Add(tag.Left, m), Add(separator.Top, m), Sub(tag.Right, 300), fieldLow));
            }
        }
    }
    // The markings are replaced even when no field was wide enough; the label then has none and
    // the result is false.
    label.Markings = std::move(markings);
    return !label.Markings.empty();
}

} // namespace project
