/*
 * Replaces the component records of the labels in the current segment with copies built from an
 * edited layout. WriteLayoutToLabel runs the whole sequence: it clears the labels, then either
 * flags them and writes the layout's components, or resets them and adds the default markings. The
 * clearing has to come first, because writing touches only the kinds the layout has. The steps
 * share no state but the project model; each looks the labels up again by name, so labels of the
 * same name all get the same content. Positions change from 1/100 mm on the label to micrometres
 * on the base plate, offset by each tag's corner.
 */
#include "layouteditors/TagLayoutWriteBack.h"

#include "data/CheckedMath.h"
#include "data/DatabaseLayouts.h"
#include "model/LabelComponents.h"
#include "model/ProjectState.h"

#include <vector>

namespace LayoutEditors {

namespace {

using CheckedMath::Add;
using CheckedMath::Mul;
using CheckedMath::Round;
using CheckedMath::Sub;

// The labels of the current segment with the name, by index.
std::vector<size_t> LabelsNamed(const std::string& labelName) {
    // Indexes instead of pointers: the callers fetch the label anew from the segment, and
    // AddStandardMarkings takes an index.
    std::vector<size_t> found;
    const auto& labels = CurrentSegmentRecord().Labels;
    for (size_t i = 0; i < labels.size(); ++i)
        if (labels[i].LabelName == labelName)
            found.push_back(i);
    return found;
}

// Entry tagCount * i + t is item i on tag t.
template <class Entry, class Item, class Make>
std::vector<Entry> OnEveryTag(const std::vector<Item>& items, const std::vector<TagPosition>& tags,
                              Make make) {
    // The items are the outer loop, which gives the promised order: with 2 items and 3 tags, item
    // 1 on tag 2 lands at 3 * 1 + 2 = 5. A label without tags gets no entries.
    std::vector<Entry> entries;
    entries.reserve(items.size() * tags.size());
    for (size_t i = 0; i < items.size(); ++i)
        for (const TagPosition& tag : tags)
            entries.push_back(make(static_cast<int16_t>(i), items[i], tag));
    return entries;
}

// A component's rectangle (or a separator's ends) on the tag, micrometres.
template <class Record> void PlaceOn(Record& record, const LayoutComponent& c, const TagPosition& tag) {
    // One unit of 1/100 mm is 10 micrometres: a component at 250 on a tag at 5000 goes to 7500.
    record.Left = Add(tag.Left, Mul(10, c.Left));
    record.Top = Add(tag.Top, Mul(10, c.Top));
    record.Right = Add(tag.Left, Mul(10, c.Right));
    record.Bottom = Add(tag.Top, Mul(10, c.Bottom));
}

RadialMarkingRecord RadialEntry(int16_t number, const LayoutRadialMarking& r, const TagPosition& tag,
                                float labelWidth) {
    RadialMarkingRecord m;
    m.MarkingNo = number;
    m.Matching = FlagTrue;
    // Half the width in 1/100 mm times 10 is 5 times the width: 4000 gives 20000 micrometres. The
    // vertical centre uses the width too, so it lies half a width below the tag's top edge, which
    // is the middle of a circular label.
    m.CenterX = Round(tag.Left + 5.0 * labelWidth);
    m.CenterY = Round(tag.Top + 5.0 * labelWidth);
    m.DegreesBegin = Database::StoredDegrees(r.DegreesBegin);
    m.DegreesEnd = Database::StoredDegrees(r.DegreesEnd);
    project::PlaceRadialMarking(m, Mul(10, r.InnerRadius), Mul(10, r.OuterRadius));
    return m;
}

// Flags and arrays are reset together so that they agree. TagPositions must stay, since
// WriteComponents and its copies per tag are built from it.
void ClearComponents(LabelRecord& label) {
    label.HasMarkings = label.HasRadialMarkings = label.HasShapes = label.HasSeparators = FlagFalse;
    label.Markings.clear();
    label.RadialMarkings.clear();
    label.Shapes.clear();
    label.Separators.clear();
}

// A kind whose flag the layout does not set is skipped, and the label keeps what it had of that
// kind; a caller that wants a full replacement clears the label first. The flags decide, not the
// array sizes, so a set flag with an empty array yields a set flag without records.
void WriteComponents(const LabelLayout& l, LabelRecord& label) {
    // Refers into the label being changed; it stays valid because only the component arrays are
    // assigned below.
    const std::vector<TagPosition>& tags = label.TagPositions;
    if (IsSet(l.HasMarkings)) {
        label.Markings = OnEveryTag<MarkingRecord>(
            l.Markings, tags, [](int16_t number, const LayoutComponent& c, const TagPosition& tag) {
                MarkingRecord m;
                // The number is the item's index in the layout, so the copies of one text area
                // share it on every tag.
                m.MarkingNo = number;
                m.Matching = FlagTrue;
                m.HasPicture = FlagFalse;
                m.Picture.PictureIndex = -1;
                PlaceOn(m, c, tag);
                return m;
            });
        label.HasMarkings = FlagTrue;
    }
    if (IsSet(l.HasRadialMarkings)) {
        label.RadialMarkings = OnEveryTag<RadialMarkingRecord>(
            l.RadialMarkings, tags,
            [&](int16_t number, const LayoutRadialMarking& r, const TagPosition& tag) {
                return RadialEntry(number, r, tag, l.LabelWidth);
            });
        label.HasRadialMarkings = FlagTrue;
    }
    if (IsSet(l.HasShapes)) {
        // Shapes and separators carry no number of their own, so the item index is ignored for
        // both; a shape brings its frame type along.
        label.Shapes = OnEveryTag<ShapeRecord>(l.Shapes, tags,
                                               [](int16_t, const LayoutComponent& c, const TagPosition& tag) {
                                                   ShapeRecord s;
                                                   PlaceOn(s, c, tag);
                                                   s.FrameType = c.FrameType;
                                                   return s;
                                               });
        label.HasShapes = FlagTrue;
    }
    if (IsSet(l.HasSeparators)) {
        label.Separators = OnEveryTag<SeparatorRecord>(
            l.Separators, tags, [](int16_t, const LayoutComponent& c, const TagPosition& tag) {
                SeparatorRecord s;
                PlaceOn(s, c, tag);
                return s;
            });
        label.HasSeparators = FlagTrue;
    }
}

} // namespace

// Goes by the flags alone, as WriteComponents does, so that both agree on whether there is
// anything to write.
bool HasComponents(const LabelLayout& l) {
    return IsSet(l.HasMarkings) || IsSet(l.HasRadialMarkings) || IsSet(l.HasShapes) || IsSet(l.HasSeparators);
}

bool HasOnlyShapes(const LabelLayout& l) {
    return !IsSet(l.HasMarkings) && !IsSet(l.HasRadialMarkings) &&
           (IsSet(l.HasShapes) || IsSet(l.HasSeparators));
}

void ClearLabelComponents(const std::string& labelName) {
    for (const size_t index : LabelsNamed(labelName))
        ClearComponents(CurrentSegmentRecord().Labels[index]);
}

void WriteComponentsToLabel(const LabelLayout& l) {
    for (const size_t index : LabelsNamed(l.LabelName))
        WriteComponents(l, CurrentSegmentRecord().Labels[index]);
}

void WriteDefaultMarkingsToLabel(const std::string& labelName) {
    for (const size_t index : LabelsNamed(labelName)) {
        project::AddStandardMarkings(CurrentSegment, static_cast<int32_t>(index),
                                     CurrentSegmentRecord().UserDefined);
        // Set here because the clearing in WriteLayoutToLabel has switched it off.
        CurrentSegmentRecord().Labels[index].HasMarkings = FlagTrue;
    }
}

void SetLabelLayoutFlag(const std::string& labelName) {
    for (const size_t index : LabelsNamed(labelName))
        CurrentSegmentRecord().Labels[index].HasLayout = FlagTrue;
}

void ResetLabelLayoutFlag(const std::string& labelName) {
    for (const size_t index : LabelsNamed(labelName)) {
        LabelRecord& label = CurrentSegmentRecord().Labels[index];
        label.HasLayout = FlagFalse;
        // Other types are kept. The change is one way: SetLabelLayoutFlag does not turn "Tag" back
        // into "Container".
        if (label.LabelType == "Container")
            label.LabelType = "Tag";
        else if (label.LabelType == "EndlessContainer")
            label.LabelType = "Endless";
    }
}

void WriteLayoutToLabel(const LabelLayout& layout) {
    ClearLabelComponents(layout.LabelName);
    if (HasComponents(layout)) {
        SetLabelLayoutFlag(layout.LabelName);
        WriteComponentsToLabel(layout);
    } else {
        // A label without a layout still ends with HasMarkings set, since it gets the default
        // markings; HasLayout is what tells the two cases apart.
        ResetLabelLayoutFlag(layout.LabelName);
        WriteDefaultMarkingsToLabel(layout.LabelName);
    }
}

} // namespace LayoutEditors
