// The sheets of "Printer A3", "Printer A4" and "Printer Slate Wren" and their print preview: every
// segment of the current base plate with its visible area and the tags of its element.

#include "data/FrameTypes.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "view/ViewHost.h"
#include "view/ViewState.h"
#include "view/Win32ApiBasePlate.h"
#include "view/Win32ApiLayouts.h"
#include "view/Win32ApiPictures.h"
#include "view/Win32ApiPreviews.h"
#include "view/Win32ApiRedraw.h"

#include <array>
#include <optional>
#include <vector>

namespace Win32Api {

namespace {

constexpr int32_t kBorderWidth = 3;

// Borrowed handles: ShowSheet creates the brushes and keeps them alive until every label is drawn,
// so nothing here may delete them.
struct FieldBrushes {
    Gdi::Handle background, white, darkRed, red;
};

// Picks two brushes per marking and leaves the choice between them to FillMarkingField. A matching
// marking is white, or the background brush when selected; one that does not match is red, or dark
// red when selected.
void DrawFields(Gdi::Surface& surface, const LabelRecord& label, bool hasPictures,
                const FieldBrushes& brushes) {
    // Declared outside the loop so that the pen stays selected for every marking: FillMarkingField
    // outlines selected pictures with whatever pen the surface holds. Without pictures in the
    // project no outline is drawn, so no pen is made.
    std::optional<Gdi::SelectedObject> border;
    if (hasPictures)
        border.emplace(surface, surface.CreatePen(Gdi::kSolidPen, kBorderWidth, ColorSettings.Borders));
    for (const MarkingRecord& marking : label.Markings) {
        const bool fits = IsSet(marking.Matching);
        FillMarkingField(surface, marking, fits ? brushes.white : brushes.red,
                         fits ? brushes.background : brushes.darkRed, brushes.white);
    }
}

// Pen and brush share one colour, so a drilling appears as a solid spot. Drillings of other frame
// types than these two are passed over.
void DrawPlainDrillings(Gdi::Surface& surface, const LabelRecord& label) {
    Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, 1, FixedColors.DarkGrey));
    Gdi::SelectedObject brush(surface, surface.CreateSolidBrush(FixedColors.DarkGrey));
    for (const DrillingRecord& d : label.Drillings) {
        if (d.FrameType == FrameTypes::DrillHole)
            surface.Ellipse(PixelX(d.Left), PixelY(d.Top), PixelX(d.Right), PixelY(d.Bottom));
        else if (d.FrameType == FrameTypes::DrillRectangle)
            surface.Rectangle(PixelX(d.Left), PixelY(d.Top), PixelX(d.Right), PixelY(d.Bottom));
    }
}

// Paints from back to front: tag shapes, marking fields, shapes and separators, then drillings.
// Each layer can cover the one before, so the order matters.
void DrawLabel(Gdi::Surface& surface, const LabelRecord& label, bool hasPictures,
               const FieldBrushes& brushes) {
    {
        Gdi::SelectedObject brush(surface, surface.CreateSolidBrush(FixedColors.LightGrey));
        const Gdi::Color outline = IsSet(label.DesignerHighlight) ? FixedColors.Red : FixedColors.Black;
        Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, ZoomLevel, outline));
        for (const TagPosition& tag : label.TagPositions)
            DrawTagShape(surface, label, tag, 0);
    }
    if (IsSet(label.HasMarkings))
        DrawFields(surface, label, hasPictures, brushes);
    DrawShapesAndSeparators(surface, label, {ZoomLevel, FixedColors.Black});
    if (IsSet(label.HasDrillings))
        DrawPlainDrillings(surface, label);
}

// The tags the print run puts anything on: its frame, or a text, picture, shape or separator of it
// (entry k of a component array belongs to tag k mod the number of tags).
std::vector<bool> TagsToPrint(const LabelRecord& label, const LabelOutputFlags& flags) {
    const size_t n = label.TagPositions.size();
    std::vector<bool> printed(n, false);
    for (size_t t = 0; t < n && t < flags.Tags.size(); ++t)
        printed[t] = IsSet(flags.Tags[t]);
    // With 4 tags, entry 6 of any of the three arrays marks tag 6 % 4 = 2. Flags are only ever set
    // here, so a tag already marked by its frame stays marked. The test for n > 0 keeps a label
    // without tags from dividing by zero.
    for (const std::vector<Flag>* items : {&flags.Markings, &flags.Shapes, &flags.Separators}) {
        for (size_t k = 0; n > 0 && k < items->size(); ++k) {
            if (IsSet((*items)[k]))
                printed[k % n] = true;
        }
    }
    return printed;
}

// Draws the tags in two passes, unprinted ones first, so that where neighbours touch or overlap
// the output-coloured outline ends up on top. Pictures and then shapes and separators follow over
// the filled tags.
void DrawLabelOutput(Gdi::Surface& surface, const LabelRecord& label, const LabelOutputFlags& flags,
                     bool hasPictures) {
    const std::vector<bool> printed = TagsToPrint(label, flags);
    {
        Gdi::SelectedObject brush(surface, surface.CreateSolidBrush(FixedColors.LightGrey));
        {
            Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, 1, FixedColors.DarkGrey));
            for (size_t t = 0; t < label.TagPositions.size(); ++t) {
                if (!printed[t])
                    DrawTagShape(surface, label, label.TagPositions[t], 0);
            }
        }
        // The light grey brush from the enclosing block is still selected, so printed tags get the
        // same fill and differ in their outline.
        Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, ZoomLevel, ColorSettings.Output));
        for (size_t t = 0; t < label.TagPositions.size(); ++t) {
            if (!printed[t])
                continue;
            const TagPosition& tag = label.TagPositions[t];
            // A printed tag is shown by its bounding rectangle, whereas the unprinted ones go
            // through DrawTagShape.
            surface.Rectangle(PixelX(tag.Left), PixelY(tag.Top), PixelX(tag.Right), PixelY(tag.Bottom));
        }
    }
    if (IsSet(label.HasMarkings) && hasPictures) {
        for (size_t e = 0; e < label.Markings.size(); ++e) {
            // The marking flags run parallel to the label's markings. A flag array that is too
            // short makes at() throw, which ends the whole preview instead of skipping the entry.
            if (IsSet(flags.Markings.at(e)) && IsSet(label.Markings[e].HasPicture))
                PaintPicture(surface, label.Markings[e]);
        }
    }
    DrawShapesAndSeparators(surface, label, {ZoomLevel, ColorSettings.Output, &flags});
}

} // namespace

// Creates the four field brushes once and shares them among all labels of all segments.
void ShowSheet() {
    Redraw("Win32ApiCalls.ShowSheet", [&](Gdi::Surface& surface, Visu::ViewHost&) {
        Gdi::CreatedObject background(surface, surface.CreateSolidBrush(ColorSettings.LabelBackground));
        Gdi::CreatedObject white(surface, surface.CreateSolidBrush(FixedColors.White));
        Gdi::CreatedObject darkRed(surface, surface.CreateSolidBrush(FixedColors.BrownishRed));
        Gdi::CreatedObject red(surface, surface.CreateSolidBrush(FixedColors.Red));
        const FieldBrushes brushes{background.Object(), white.Object(), darkRed.Object(), red.Object()};
        const auto& segments = CurrentBasePlateRecord().Segments;
        // LastPicture is an index, so 0 already means one picture and a negative value means none.
        const bool hasPictures = CurrentProjectRecord().LastPicture >= 0;
        for (const SegmentRecord& segment : segments) {
            // The selection is passed on only when there are several segments; a single one is
            // drawn as unselected even if its flag is set.
            DrawVisibleArea(surface, segment, segments.size() > 1 && IsSet(segment.Selected));
            // A segment without an element still shows its visible area, but no labels.
            if (segment.ElementName.empty())
                continue;
            for (const LabelRecord& label : segment.Labels)
                DrawLabel(surface, label, hasPictures, brushes);
        }
    });
}

void ShowSheetOutput() {
    RedrawAndAnnounce("Win32ApiCalls.ShowSheetOutput", [&](Gdi::Surface& surface, Visu::ViewHost&) {
        // Must come before any label is drawn, since DrawLabelOutput takes its pen width and the
        // width for shapes and separators from ZoomLevel.
        ZoomLevel = OutputLineWidth();
        const auto& segments = CurrentBasePlateRecord().Segments;
        const bool hasPictures = CurrentProjectRecord().LastPicture >= 0;
        for (size_t s = 0; s < segments.size(); ++s) {
            const SegmentRecord& segment = segments[s];
            DrawVisibleArea(surface, segment, false);
            if (segment.ElementName.empty())
                continue;
            // The flag table is addressed by the same segment and label positions as the base
            // plate, so it has to be brought up to date after segments or labels change; a missing
            // entry throws.
            for (size_t l = 0; l < segment.Labels.size(); ++l)
                DrawLabelOutput(surface, segment.Labels[l], OutputFlagTable.at(s).at(l), hasPictures);
        }
    });
}

} // namespace Win32Api
