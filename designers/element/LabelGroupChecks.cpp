/*
 * Checks a group of equal tags laid out as a grid: its own values, its distance from the origin,
 * and its overlap with the element's other groups. CheckLabelOverlap compares the bounding boxes
 * first; when they meet, the density of each group decides whether its whole box or its single
 * tags are tested. CheckGroupOverlap and CheckRectOverlap return true when the areas are clear,
 * which GroupsOverlap turns round. Positions are relative to the origin of CurrentDesignRect.
 */
#include "designers/element/LabelGroupChecks.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/DatabaseQueries.h"
#include "platform/error/AppError.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"

#include <array>
#include <string_view>

namespace TagDesigning {

namespace {

using CheckedMath::Add;
using CheckedMath::Mul;

// The support plates on which a tag must not sit just off the design area's origin.
constexpr std::array<std::string_view, 4> MinimumOffsetPlates{"48", "128", "50", "129"};
constexpr int32_t MinimumOffset = 1000;
// Limit for pitch divided by tag size: 4400 on 4000 is 1.1 and still dense, 4500 gives 1.125 and
// is not.
constexpr double DenseRatio = 1.1;

struct Span {
    int32_t From = 0;
    int32_t To = 0;
};

// Strict: spans that only touch do not meet.
bool Meet(const Span& a, const Span& b) {
    return a.From < b.To && b.From < a.To;
}

// i counts from 0: with Left 1000, HDistance 5000 and Width 4000, column 2 spans 11000 to 15000.
Span Column(const LabelGroupParameter& group, int32_t i) {
    const int32_t left = Add(group.Left, Mul(i, group.HDistance));
    return {left, Add(left, group.Width)};
}

Span Row(const LabelGroupParameter& group, int32_t j) {
    const int32_t top = Add(group.Top, Mul(j, group.VDistance));
    return {top, Add(top, group.Height)};
}

bool BoxesMeet(const LabelGroupParameter& a, const LabelGroupParameter& b) {
    return Meet({a.Left, a.Right}, {b.Left, b.Right}) && Meet({a.Top, a.Bottom}, {b.Top, b.Bottom});
}

double Ratio(int32_t pitch, int32_t size) {
    if (size == 0)
        throw AppError(ErrDivisionByZero, "Division by zero");
    // The cast keeps the fraction; integer division would turn 1.9 into 1 and make the group look
    // dense.
    return static_cast<double>(pitch) / size;
}

// True when the two groups overlap, by their density.
bool GroupsOverlap(const LabelGroupParameter& group, const LabelGroupParameter& other) {
    const bool groupDense = IsDenseLabelGroup(group);
    const bool otherDense = IsDenseLabelGroup(other);
    // Holds just for groups whose bounding boxes already meet, which CheckLabelOverlap tests
    // first: two dense groups count as filling their boxes, small gaps included.
    if (groupDense && otherDense)
        return true;
    // The sparse group goes first, to be tested tag by tag, and the dense one second, as a plain
    // box.
    if (groupDense)
        return !CheckRectOverlap(other, group);
    if (otherDense)
        return !CheckRectOverlap(group, other);
    return !CheckGroupOverlap(group, other);
}

} // namespace

bool CheckParameters(const LabelGroupParameter& group, bool checkEdges) {
    const char* failure = nullptr;
    // The first failure wins, so one message appears. Pitch matters only with more than one column
    // or row, and a pitch equal to the tag size passes. Without checkEdges the size of a single
    // tag is measured against the design area, not the far edges of the group.
    if (group.Left < 0 || group.Top < 0)
        failure = "msg037";
    else if (group.Width < 1 || group.Height < 1)
        failure = "msg038";
    else if ((group.HDistance < group.Width && group.HCount > 1) ||
             (group.VDistance < group.Height && group.VCount > 1))
        failure = "msg039";
    else if (checkEdges ? group.Right > CurrentDesignRect.Width || group.Bottom > CurrentDesignRect.Height
                        : group.Width > CurrentDesignRect.Width || group.Height > CurrentDesignRect.Height)
        failure = "msg040";
    if (failure == nullptr)
        return true;
    Messages::ShowMessage(failure);
    return false;
}

bool CheckMinimumOffset(LabelGroupParameter& group, const std::string& fixtureCode) {
    bool listed = false;
    for (const std::string_view plate : MinimumOffsetPlates)
        listed = listed || fixtureCode == plate;
    if (!listed)
        return true;
    // Both offsets must lie on the same side: 0 and 0 pass, 1000 and 1000 pass, 0 and 1000 lead to
    // the question below.
    if ((group.Left <= 0 && group.Top <= 0) || (group.Left >= MinimumOffset && group.Top >= MinimumOffset))
        return true;
    // The minimum offset in millimetres, in the user's number format.
    const std::string offset = NumberText::Format(MinimumOffset / 1000.0, 1);
    if (!Messages::ShowWarningWith(group.LabelType == "Strip" ? "msg043" : "msg118", offset))
        return false;
    group.Left = 0;
    group.Top = 0;
    return true;
}

bool IsDenseLabelGroup(const LabelGroupParameter& group) {
    // A single tag is never dense, and its pitch, which places nothing, stays out of Ratio.
    if (group.HCount == 1 && group.VCount == 1)
        return false;
    if (group.HCount == 1)
        return Ratio(group.VDistance, group.Height) <= DenseRatio;
    if (group.VCount == 1)
        return Ratio(group.HDistance, group.Width) <= DenseRatio;
    return Ratio(group.HDistance, group.Width) <= DenseRatio &&
           Ratio(group.VDistance, group.Height) <= DenseRatio;
}

bool CheckGroupOverlap(const LabelGroupParameter& a, const LabelGroupParameter& b) {
    for (int32_t ai = 0; ai < a.HCount; ++ai) {
        const Span aColumn = Column(a, ai);
        for (int32_t aj = 0; aj < a.VCount; ++aj) {
            const Span aRow = Row(a, aj);
            for (int32_t bi = 0; bi < b.HCount; ++bi) {
                // Columns that miss each other rule out the whole row loop.
                if (!Meet(aColumn, Column(b, bi)))
                    continue;
                for (int32_t bj = 0; bj < b.VCount; ++bj)
                    if (Meet(aRow, Row(b, bj)))
                        return false;
            }
        }
    }
    return true;
}

bool CheckRectOverlap(const LabelGroupParameter& a, const LabelGroupParameter& box) {
    const Span boxColumns{box.Left, box.Right};
    const Span boxRows{box.Top, box.Bottom};
    for (int32_t i = 0; i < a.HCount; ++i) {
        if (!Meet(Column(a, i), boxColumns))
            continue;
        for (int32_t j = 0; j < a.VCount; ++j)
            if (Meet(Row(a, j), boxRows))
                return false;
    }
    return true;
}

bool CheckLabelOverlap(const LabelGroupParameter& group, const GroupList& list) {
    if (list.Entries.size() == 1)
        return true;
    for (size_t i = 0; i < list.Entries.size(); ++i) {
        // The selected entry is passed over, else the group would be compared with its own entry.
        if (static_cast<int32_t>(i) == list.Selected)
            continue;
        const GroupEntry& entry = list.Entries[i];
        LabelGroupParameter other;
        if (!Database::GetReferenceParameter(entry.Text + "\\" + list.ElementName, other))
            continue;
        // Shifts the entry into the design area's coordinates, those of group. Right and Bottom
        // then follow from the new Left and Top: Left 0, three columns, pitch 5000 and width 4000
        // give Right 14000.
        other.Left = CheckedMath::Sub(entry.Left, CurrentDesignRect.LeftOffset);
        other.Top = CheckedMath::Sub(entry.Top, CurrentDesignRect.TopOffset);
        other.Right = Add(Add(other.Left, Mul(other.HDistance, other.HCount - 1)), other.Width);
        other.Bottom = Add(Add(other.Top, Mul(other.VDistance, other.VCount - 1)), other.Height);
        if (!BoxesMeet(group, other) || !GroupsOverlap(group, other))
            continue;
        Messages::ShowMessageWith("msg041", entry.Text);
        return false;
    }
    return true;
}

} // namespace TagDesigning
