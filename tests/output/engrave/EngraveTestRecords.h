#pragma once
// Small records for the engraver's pass tests: one tag per label, fonts measured by the scripted
// library (characters x height x width per cent, so height 1 and width 100 give 100 per character).

#include "data/ProjectRecords.h"

#include <string>
#include <vector>

inline MarkingRecord TextMarking(int32_t left, int32_t bottom, std::vector<std::string> lines,
                                 int32_t tool = 1) {
    MarkingRecord marking;
    marking.Left = left;
    marking.Bottom = bottom;
    marking.Format.FontName = "ISO_3098";
    marking.Format.FontHeight = 1;
    marking.Format.FontWidth = 100;
    marking.Format.LinePitch = 1000;
    marking.Format.EngravingTool = tool;
    marking.Format.LineCount = static_cast<int16_t>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        marking.Lines[i] = lines[i];
    return marking;
}

// One line of text around (50000, 50000); character c at offset (1000 c, 0) and angle 900 c.
inline RadialMarkingRecord RadialText(const std::string& line, int32_t tool = 1) {
    RadialMarkingRecord marking;
    marking.CenterX = 50000;
    marking.CenterY = 50000;
    marking.Format.FontName = "ISO_3098";
    marking.Format.FontHeight = 1;
    marking.Format.FontWidth = 100;
    marking.Format.EngravingTool = tool;
    marking.Format.LineCount = 1;
    marking.Lines[0] = line;
    const auto characters = static_cast<int32_t>(line.size());
    for (auto* values : {&marking.Format.ValueList1, &marking.Format.ValueList2, &marking.Format.ValueList5})
        values->Resize(1, characters);
    for (int32_t c = 0; c < characters; ++c) {
        marking.Format.ValueList1(0, c) = 1000 * c;
        marking.Format.ValueList5(0, c) = 900 * c;
    }
    return marking;
}

inline LabelRecord TagLabel(std::vector<MarkingRecord> markings,
                            std::vector<RadialMarkingRecord> radials = {}) {
    LabelRecord label;
    label.LabelName = "L";
    label.LabelType = "Tag";
    label.TagPositions = {TagPosition{FlagFalse, FlagTrue, 0, 0, 100000, 100000}};
    label.HasMarkings = ToFlag(!markings.empty());
    label.HasRadialMarkings = ToFlag(!radials.empty());
    label.Markings = std::move(markings);
    label.RadialMarkings = std::move(radials);
    return label;
}
