// The endless web of "Printer Endless" and its print preview: segment 0 of the current base plate,
// shown as a window of tags from EndlessScroll on.

#include "data/CheckedMath.h"
#include "model/OutputFlags.h"
#include "model/OutputRows.h"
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

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace Win32Api {

namespace {

// The pen of a selected pictured marking's frame.
constexpr int32_t kBorderWidth = 3;

// The tags of the window: EndlessScroll to min(EndlessScroll + LastTag, N - 1).
struct TagWindow {
    // The defaults describe a window holding tag 0, not an empty one, so an empty window has to be
    // stated as first 1 and last 0.
    size_t first = 0;
    size_t last = 0; // inclusive; first > last for an empty window
    bool Empty() const { return first > last; }
};

// With 10 tags and LastTagInUse 3, a scroll of 4 gives tags 4 to 7, and a scroll of 8 is cut to
// tags 8 and 9.
TagWindow WindowOf(const LabelRecord& label) {
    const auto n = static_cast<int64_t>(label.TagPositions.size());
    // Signed 64-bit values keep the sum below from overflowing and let a negative scroll be seen
    // before the conversion to size_t would turn it into a huge index.
    const int64_t first = EndlessScroll;
    const int64_t last = std::min<int64_t>(first + label.LastTagInUse, n - 1);
    if (first < 0 || n == 0 || first > last)
        return {1, 0};
    return {static_cast<size_t>(first), static_cast<size_t>(last)};
}

// Visits the entries of every component number of an array of `entries` entries that lie in the
// tag window: tag + N x number.
void ForEachInWindow(const LabelRecord& label, size_t entries, const std::function<void(size_t)>& visit) {
    // Entries lie number after number, each with one entry for every tag. With 10 tags, 30 entries
    // and the window 4 to 5, the visits are 4, 5, 14, 15, 24 and 25.
    const size_t n = label.TagPositions.size();
    const TagWindow window = WindowOf(label);
    // Must stay ahead of the division below, which needs at least one tag.
    if (n == 0 || window.Empty())
        return;
    // Expects entries to be a whole multiple of the tag count. As the quotient is rounded, 26
    // entries for 10 tags count as 3 numbers, and indexes past 25 may be visited; the visitors
    // here read with at(), which throws on them.
    const int32_t numbers = CheckedMath::Round(static_cast<double>(entries) / static_cast<double>(n));
    for (int32_t m = 0; m < numbers; ++m) {
        for (size_t t = window.first; t <= window.last; ++t)
            visit(t + n * static_cast<size_t>(m));
    }
}

// The backdrop ignores the offsets: it neither scrolls nor carries the margin.
void DrawBackdrop(Gdi::Surface& surface, const Visu::ViewHost& host, const SegmentRecord& segment) {
    Gdi::SelectedObject brush(surface, surface.CreateSolidBrush(FixedColors.DarkGrey));
    // Computed from the host's corner instead of through PixelX: at zoom 0.5, VisibleRight 800 and
    // ViewLeft 20 give 420.
    const int32_t right =
        CheckedMath::Round(static_cast<double>(ViewZoom) * segment.VisibleRight + host.ViewLeft());
    const int32_t bottom =
        CheckedMath::Round(static_cast<double>(ViewZoom) * segment.VisibleBottom + host.ViewTop());
    surface.Rectangle(host.ViewLeft(), host.ViewTop(), right, bottom);
}

// Fills the tags as well as outlining them, so it has to run before a label's fields, pictures and
// shapes.
void DrawWindowTags(Gdi::Surface& surface, const LabelRecord& label, int32_t width, Gdi::Color color) {
    Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, width, color));
    Gdi::SelectedObject brush(surface, surface.CreateSolidBrush(FixedColors.LightGrey));
    const TagWindow window = WindowOf(label);
    for (size_t t = window.first; !window.Empty() && t <= window.last; ++t) {
        const TagPosition& tag = label.TagPositions.at(t);
        surface.Rectangle(PixelX(tag.Left), PixelY(tag.Top), PixelX(tag.Right), PixelY(tag.Bottom));
    }
}

void DrawFields(Gdi::Surface& surface, const LabelRecord& label, bool hasPictures, Gdi::Handle background,
                Gdi::Handle white) {
    // Declared outside the condition so that the border pen stays selected until the walk is over.
    // In a project without pictures no pen is made and the surface's current one stays in effect.
    std::optional<Gdi::SelectedObject> border;
    if (hasPictures)
        border.emplace(surface, surface.CreatePen(Gdi::kSolidPen, kBorderWidth, ColorSettings.Borders));
    // Both brushes belong to the caller and serve all labels; they are only borrowed here and must
    // outlive the walk.
    ForEachInWindow(label, label.Markings.size(), [&](size_t e) {
        FillMarkingField(surface, label.Markings.at(e), white, background, white);
    });
}

// The shapes and separators of the tag window only.
const EntryWalk kInWindow = ForEachInWindow;

// A divider under each strip whose first tag ends where the next strip's first tag begins.
void DrawStripDividers(Gdi::Surface& surface, const SegmentRecord& segment) {
    Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, ZoomLevel, FixedColors.Black));
    // Written as n + 1 < size because size - 1 would wrap around for an empty list. The last strip
    // has no neighbour below and gets no divider.
    for (size_t n = 0; n + 1 < segment.Labels.size(); ++n) {
        const TagPosition& tag = segment.Labels.at(n).TagPositions.at(0);
        // Only strips that touch exactly are divided: a bottom of 500 with the next top at 500
        // gets a line, with the next top at 520 none. Each label needs at least one tag, or at(0)
        // throws.
        if (tag.Bottom != segment.Labels.at(n + 1).TagPositions.at(0).Top)
            continue;
        const std::array<Gdi::Point, 2> line{
            {{PixelX(tag.Left), PixelY(tag.Bottom)}, {PixelX(tag.Right), PixelY(tag.Bottom)}}};
        surface.Polyline(line);
    }
}

// Marks the output rows of segment 0 with lines in the Output colour. The caller must make sure
// that there is a label, since the first one's orientation decides the direction for all of them.
void DrawOutputRows(Gdi::Surface& surface, const SegmentRecord& segment) {
    const int32_t rows = OutputRowCounts.at(0);
    if (rows < 1)
        return;
    Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, ZoomLevel, ColorSettings.Output));
    const auto last = static_cast<int32_t>(segment.Labels.size()) - 1;
    const bool alongX = segment.Labels.at(0).Orientation == 1;
    // Each pass handles a group of up to `rows` labels and moves on by rows + 1. With rows 2 and
    // last 6, the groups are 0 to 1, 3 to 4, and 6 alone, where std::min stops at the last label.
    for (int32_t n = 0; n <= last; n += rows + 1) {
        int32_t position = 0;
        // Supplies the position at which the group's lines start or end; when it returns false the
        // group gets no lines and the next one is tried.
        if (!Common::GetNextOutputRow(0, n, position))
            continue;
        for (int32_t k = n; k <= std::min(n + rows - 1, last); ++k) {
            const TagPosition& tag = segment.Labels.at(static_cast<size_t>(k)).TagPositions.at(0);
            std::array<Gdi::Point, 2> line{};
            // Along X the line follows the tag's bottom edge from its left side to the position;
            // otherwise it follows the right edge from the position down to the bottom.
            if (alongX)
                line = {{{PixelX(tag.Left), PixelY(tag.Bottom)}, {PixelX(position), PixelY(tag.Bottom)}}};
            else
                line = {{{PixelX(tag.Right), PixelY(position)}, {PixelX(tag.Right), PixelY(tag.Bottom)}}};
            surface.Polyline(line);
        }
    }
}

} // namespace

void ShowEndless() {
    Redraw("Win32ApiCalls.ShowEndless", [&](Gdi::Surface& surface, Visu::ViewHost& host) {
        // Both brushes are made once for the whole redraw, not per label, and live until the
        // drawing step ends.
        Gdi::CreatedObject background(surface, surface.CreateSolidBrush(ColorSettings.LabelBackground));
        Gdi::CreatedObject white(surface, surface.CreateSolidBrush(FixedColors.White));
        const SegmentRecord& segment = CurrentBasePlateRecord().Segments.at(0);
        // Drawn before the element check, so a web without an element still shows its dark area.
        DrawBackdrop(surface, host, segment);
        if (segment.ElementName.empty())
            return;
        const bool hasPictures = CurrentProjectRecord().LastPicture >= 0;
        for (const LabelRecord& label : segment.Labels) {
            DrawWindowTags(surface, label, ZoomLevel, FixedColors.Black);
            if (IsSet(label.HasMarkings))
                DrawFields(surface, label, hasPictures, background.Object(), white.Object());
            // No output flags, all texts, not as points, and only the entries of the tag window:
            // the same argument places that ShowEndlessOutput fills with its flags and parameters.
            DrawShapesAndSeparators(surface, label,
                                    {ZoomLevel, FixedColors.Black, nullptr, true, false, &kInWindow});
        }
        // The first label's type stands for the whole segment; the check for an empty list has to
        // come first because at(0) throws on one.
        if (!segment.Labels.empty() && segment.Labels.at(0).LabelType == "Strip")
            DrawStripDividers(surface, segment);
    });
}

void ShowEndlessOutput(bool allTexts, bool asPoints) {
    RedrawAndAnnounce("Win32ApiCalls.ShowEndlessOutput", [&](Gdi::Surface& surface, Visu::ViewHost& host) {
        // Set before any drawing, since the shapes and the output rows take their pen width from
        // ZoomLevel. The new value remains after the call.
        ZoomLevel = OutputLineWidth();
        const SegmentRecord& segment = CurrentBasePlateRecord().Segments.at(0);
        DrawBackdrop(surface, host, segment);
        if (segment.ElementName.empty())
            return;
        const bool hasPictures = CurrentProjectRecord().LastPicture >= 0;
        for (size_t l = 0; l < segment.Labels.size(); ++l) {
            const LabelRecord& label = segment.Labels[l];
            // The flags run parallel to the labels, hence the loop by index. The table must
            // already hold an entry for each label of segment 0, otherwise at() throws.
            const LabelOutputFlags& flags = OutputFlagTable.at(0).at(l);
            // Thin grey outlines keep the tags in the background, so that what is put out stands
            // apart in the Output colour.
            DrawWindowTags(surface, label, 1, FixedColors.DarkGrey);
            if (IsSet(label.HasMarkings) && hasPictures) {
                ForEachInWindow(label, label.Markings.size(), [&](size_t e) {
                    const MarkingRecord& marking = label.Markings.at(e);
                    // Flag and marking share the index e, so the flags need an entry for each
                    // marking visited. A picture is painted only when its marking is flagged for
                    // output and has one.
                    if (IsSet(flags.Markings.at(e)) && IsSet(marking.HasPicture))
                        PaintPicture(surface, marking);
                });
            }
            DrawShapesAndSeparators(
                surface, label, {ZoomLevel, ColorSettings.Output, &flags, allTexts, asPoints, &kInWindow});
        }
        // The row lines come last, over all labels, and only for strips when all texts are asked
        // for.
        if (!segment.Labels.empty() && segment.Labels.at(0).LabelType == "Strip" && allTexts)
            DrawOutputRows(surface, segment);
    });
}

} // namespace Win32Api
