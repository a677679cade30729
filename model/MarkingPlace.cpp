/*
 * Turns the indices of a marking into the words an operator reads, taking the element's name and
 * label layout from the current base plate.
 */
#include "model/MarkingPlace.h"

#include "model/ProjectState.h"
#include "platform/error/QuotedText.h"
#include "shell/Messages.h"

#include <algorithm>

namespace project {

namespace {

std::string Counted(const char* key, std::size_t count) {
    return Messages::TextWith(key, std::to_string(count));
}

} // namespace

std::string MarkingPlaceText(const MarkingPlace& place) {
    const SegmentRecord& segment = CurrentBasePlateRecord().Segments.at(place.Segment);
    const LabelRecord& label = segment.Labels.at(place.Label);
    // A label's markings run through its tags again and again, so with 5 tags marking 12 is on tag
    // 12 % 5 + 1 = 3. The minimum of 1 keeps the modulo defined without tags.
    const std::size_t tags = std::max<std::size_t>(label.TagPositions.size(), 1);
    std::string text = Counted("msgPlaceTag", place.Marking % tags + 1);
    if (label.LabelType == "Strip")
        text += " " + Counted("msgPlaceStrip", place.Label + 1);
    else if (segment.Labels.size() > 1)
        text += " " + Counted("msgPlaceLabel", place.Label + 1);
    return text + " " + Messages::TextWith("msgPlaceElement", Quoted(segment.ElementName)) + " " +
           Counted("msgPlaceSegment", place.Segment + 1);
}

} // namespace project
