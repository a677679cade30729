/*
 * Writes a label's layout into the component tables of conUser, one row per item, converting
 * lengths and angles on the way. Flagged decides whether a list counts at all, and the three
 * rectangle kinds share InsertRectangles. Lengths and angles are computed through CheckedMath, so
 * an overflow ends the operation instead of storing a wrapped number.
 */
#include "data/DatabaseLayouts.h"

#include "data/CheckedMath.h"
#include "data/ComponentTables.h"
#include "data/DataState.h"
#include "shell/ErrorBoundary.h"

#include <vector>

namespace Database {

namespace {

// Micrometres of a length in layout units.
int32_t Micrometres(int32_t layoutUnits) {
    return CheckedMath::Mul(layoutUnits, 10);
}

// Edges become a size here: from 100 to 350 gives 2500. Reversed edges give a negative size, not
// an error.
int32_t Extent(int32_t from, int32_t to) {
    return Micrometres(CheckedMath::Sub(to, from));
}

// The items of a list whose flag is set; a set flag promises at least one item.
template <class Item> const std::vector<Item>& Flagged(Flag flag, const std::vector<Item>& items) {
    // Static because a reference is returned; a local vector would be gone by the time the caller
    // loops over it. Items behind a cleared flag are ignored.
    static const std::vector<Item> none;
    if (flag == FlagFalse)
        return none;
    if (items.empty())
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range");
    return items;
}

// Inserts one row per item of a rectangle list: label, index, left, top, width, height[, frame type].
void InsertRectangles(const ComponentTable& table, bool withFrameType, const std::string& labelName,
                      const std::vector<LayoutComponent>& items) {
    const std::string sql = InsertComponent(table);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const LayoutComponent& item = items[i];
        // The position in the list is stored as the item's index, so the order of the vector is
        // kept in the table.
        Db::Params values{labelName,
                          static_cast<int32_t>(i),
                          Micrometres(item.Left),
                          Micrometres(item.Top),
                          Extent(item.Left, item.Right),
                          Extent(item.Top, item.Bottom)};
        // Must agree with the table: the statements for shapes and drillings take this seventh
        // value, the one for markings does not.
        if (withFrameType)
            values.emplace_back(int32_t{item.FrameType});
        conUser.Execute(sql, values);
    }
}

} // namespace

int32_t StoredDegrees(int32_t layoutDegrees) {
    // 90 gives 0, 89 gives 359 and 360 gives 270.
    return layoutDegrees >= 90 ? layoutDegrees - 90 : CheckedMath::Add(layoutDegrees, 270);
}

int32_t LayoutDegrees(int32_t storedDegrees) {
    // 270 gives 360 and 271 gives 1. Since 0 and 360 are both stored as 270, a layout angle of 0
    // comes back as 360.
    return storedDegrees <= 270 ? CheckedMath::Add(storedDegrees, 90) : storedDegrees - 270;
}

bool InsertLabelComponents(const LabelLayout& layout) {
    return Messages::Guard("Database.InsertLabelComponents", [&] {
        const std::string& label = layout.LabelName;
        InsertRectangles(MarkingsTable, false, label, Flagged(layout.HasMarkings, layout.Markings));
        const auto& radials = Flagged(layout.HasRadialMarkings, layout.RadialMarkings);
        for (std::size_t i = 0; i < radials.size(); ++i) {
            // Half the width times 10 in one step: a width of 25 puts the centre at 125
            // micrometres.
            const int32_t center = CheckedMath::Round(5.0 * layout.LabelWidth);
            conUser.Execute(InsertComponent(RadialMarkingsTable),
                            {label, static_cast<int32_t>(i), center, center,
                             Micrometres(radials[i].InnerRadius), Micrometres(radials[i].OuterRadius),
                             StoredDegrees(radials[i].DegreesBegin), StoredDegrees(radials[i].DegreesEnd)});
        }
        InsertRectangles(ShapesTable, true, label, Flagged(layout.HasShapes, layout.Shapes));
        // Separators are stored by their two end points, not by position and size as the
        // rectangles are.
        const auto& separators = Flagged(layout.HasSeparators, layout.Separators);
        for (std::size_t i = 0; i < separators.size(); ++i)
            conUser.Execute(InsertComponent(SeparatorsTable),
                            {label, static_cast<int32_t>(i), Micrometres(separators[i].Left),
                             Micrometres(separators[i].Top), Micrometres(separators[i].Right),
                             Micrometres(separators[i].Bottom)});
    });
}

bool InsertDrillings(const LabelLayout& layout) {
    return Messages::Guard("Database.InsertDrillings", [&] {
        InsertRectangles(DrillingsTable, true, layout.LabelName,
                         Flagged(layout.HasDrillings, layout.Drillings));
    });
}

bool InsertStripeComponents(const LabelRecord& label) {
    return Messages::Guard("Database.InsertStripeComponents", [&] {
        const auto& separators = Flagged(label.HasSeparators, label.Separators);
        // Leaves before the first tag is read, so a label without separators needs no tag
        // position.
        if (separators.empty())
            return;
        const TagPosition& tag = label.TagPositions.at(0);
        const bool vertical = label.Orientation == 1;
        for (std::size_t i = 0; i < separators.size(); ++i) {
            // The position becomes relative to the tag: a separator at 150 on a tag starting at
            // 100 gives 50. Unlike the lengths of a LabelLayout, these values are stored without
            // the factor of 10.
            const int32_t x = CheckedMath::Sub(separators[i].Left, tag.Left);
            const int32_t y = CheckedMath::Sub(separators[i].Top, tag.Top);
            // A vertical line keeps its x and runs from 0 to the tag height; a horizontal one
            // keeps its y and runs from 0 to the tag width. Only the separator's Left and Top are
            // used.
            const Db::Params line = vertical ? Db::Params{x, 0, x, CheckedMath::Sub(tag.Bottom, tag.Top)}
                                             : Db::Params{0, y, CheckedMath::Sub(tag.Right, tag.Left), y};
            conUser.Execute(InsertComponent(SeparatorsTable),
                            {label.LabelName, static_cast<int32_t>(i), line[0], line[1], line[2], line[3]});
        }
    });
}

bool DeleteLabelComponents(const std::string& labelName) {
    return Messages::Guard("Database.DeleteLabelComponents", [&] {
        // A DELETE that matches no row is no error in SQL, so a label without stored components
        // can be cleared too.
        for (const char* sql :
             {"DELETE FROM Markings WHERE LabelName = ?", "DELETE FROM RadialMarkings WHERE LabelName = ?",
              "DELETE FROM Shapes WHERE LabelName = ?", "DELETE FROM Separators WHERE LabelName = ?"})
            conUser.Execute(sql, {labelName});
    });
}

bool DeleteDrillings(const std::string& labelName) {
    return Messages::Guard("Database.DeleteDrillings", [&] {
        conUser.Execute("DELETE FROM Drillings WHERE LabelName = ?", {labelName});
    });
}

bool UpdateUserLabelType(const std::string& labelName, const std::string& labelType) {
    return Messages::Guard("Database.UpdateUserLabelType", [&] {
        conUser.Execute("UPDATE Labels SET LabelType = ? WHERE LabelName = ?", {labelType, labelName});
    });
}

bool UpdateUserLabelFrameRadius(const std::string& labelName, int32_t radius) {
    return Messages::Guard("Database.UpdateUserLabelFrameRadius", [&] {
        // A radius of 12 is stored as 120; one too large to multiply fails before the statement
        // runs.
        conUser.Execute("UPDATE Labels SET Radius = ? WHERE LabelName = ?", {Micrometres(radius), labelName});
    });
}

} // namespace Database
