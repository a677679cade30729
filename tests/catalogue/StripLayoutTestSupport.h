#pragma once
// Strips and the element that holds them, for the strip layout editor's tests: the element placed
// alone on a designer base plate of a new current project.

#include "catalogue/StripLayoutApply.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/ProgramGlobals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A strip label of one tag, undivided.
inline LabelRecord StripLabel(const std::string& name, int16_t orientation, const TagPosition& tag) {
    LabelRecord label;
    label.LabelName = name;
    label.LabelType = "Strip";
    label.Orientation = orientation;
    label.HCount = label.VCount = 1;
    label.TagPositions = {tag};
    return label;
}

// The strip with separators at the distances from its start edge.
inline LabelRecord StripWithSeparators(LabelRecord label, const std::vector<int32_t>& at) {
    const TagPosition& tag = label.TagPositions[0];
    label.HasSeparators = ToFlag(!at.empty());
    for (const int32_t d : at) {
        if (label.Orientation == 1)
            label.Separators.push_back({tag.Left + d, tag.Top, tag.Left + d, tag.Bottom});
        else
            label.Separators.push_back({tag.Left, tag.Bottom - d, tag.Right, tag.Bottom - d});
    }
    return label;
}

// The element on the one segment of a new current "Plotter A3" project, its first label current,
// the undo ring empty.
inline void PlaceElement(const std::string& element, bool userElement,
                         const std::vector<LabelRecord>& labels) {
    ResetProjectState();
    SegmentRecord segment;
    segment.ElementName = element;
    segment.UserDefined = ToFlag(userElement);
    segment.ManufacturerName = userElement ? "My elements" : "Kestrel Terminals";
    segment.Left = 1000;
    segment.Top = 1000;
    segment.Right = 400000;
    segment.Bottom = 270000;
    segment.Labels = labels;
    BasePlateRecord plate;
    plate.BasePlateName = "Designer A3 1-slot";
    plate.Segments = {segment};
    ProjectRecord project;
    project.FileName = "Project 1";
    project.DeviceType = "Plotter A3";
    project.BasePlates = {plate};
    Projects = {project};
    LastProject = CurrentProject = 0;
    CurrentBasePlate = CurrentSegment = CurrentLabel = 0;
    UndoRedo::InitUndo();
}

// The editor's work on the strip of the name: the runs in order, margin 300.
inline StripLayout::StripEdit Edit(const std::string& name, const std::vector<StripLayout::Run>& runs) {
    StripLayout::StripEdit edit;
    edit.stripeLabelName = name;
    edit.margin = 300;
    edit.runs.remaining = 200000;
    for (const StripLayout::Run& run : runs)
        EXPECT_TRUE(StripLayout::AddRun(edit.runs, edit.runs.rows.size(), run));
    return edit;
}
