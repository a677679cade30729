/*
 * Builds the enlarged picture of one tag, or of one marking on a strip, and keeps its zoom, window
 * size and row in step with the marking editor. Loading copies geometry from the current label
 * into preview vectors with the shown area's corner as origin, then derives the zoom from the area
 * and the window size from the zoom. Afterwards the editor pushes formats and row texts into the
 * single selected marking, and toolbar clicks change the zoom or page through the rows. Paging
 * also moves the editor's grid, so both sides share one current row. Lengths are micrometres until
 * the zoom turns them into pixels.
 */
#include "markingeditor/LabelPreviewRules.h"

#include "markingeditor/EditorNumbers.h"
#include "markingeditor/MarkingEditor.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "platform/settings/UserSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace MarkingEditorRules {

namespace {

// Micrometres left free on each side of a strip marking; GetMargin picks one of the two values.
constexpr int32_t NormalMargin = 300;
constexpr int32_t UserElementMargin = 1000;
constexpr std::string_view SettingsSection = "Settings";
constexpr std::string_view PositionKey = "PreviewPos";

// The scale written with "0.000" and read back as a single-precision number.
float ThreeDecimals(double value) {
    char text[64];
    // Rounding puts the zoom limits on the same 0.001 grid as the zoom step: 0.0424 becomes 0.042,
    // while 0.0078 goes up to 0.008.
    std::snprintf(text, sizeof text, "%.3f", value);
    return std::strtof(text, nullptr);
}

template <class Record> void Shift(Record& r, int32_t dx, int32_t dy) {
    r.Left -= dx;
    r.Top -= dy;
    r.Right -= dx;
    r.Bottom -= dy;
}

// Component j of tag 0 for every j the label's array holds: n = entries / tags to the nearest.
template <class Record, class Copy>
void CopyComponents(const std::vector<Record>& from, size_t tags, std::vector<Record>& to, Copy copy) {
    to.clear();
    // The label stores its entries component by component, each with one entry per tag, so tag 0's
    // component j sits at j * tags. With 12 entries and 4 tags, n is 3 and the entries 0, 4 and 8
    // are copied. An empty array gives n = 0. The caller must rule out tags == 0 before this
    // division.
    const double perTag = static_cast<double>(from.size()) / static_cast<double>(tags);
    const int32_t n = Nearest(perTag - 1.0) + 1;
    for (int32_t j = 0; j < n; ++j) {
        const size_t index = static_cast<size_t>(j) * tags;
        if (index < from.size())
            to.push_back(copy(from[index], j));
    }
}

} // namespace

LabelPreviewRules::LabelPreviewRules(MarkingEditor& editor, PreviewHost& host)
    : editor_(editor), host_(host) {}

bool LabelPreviewRules::StripMode() const {
    return CurrentLabelRecord().LabelType == "Strip";
}

// The width and height setters only store their value; neither one redraws.
void LabelPreviewRules::SetMarkingWidth(int32_t width) {
    markingWidth = width;
}

void LabelPreviewRules::SetMarkingHeight(int32_t height) {
    markingHeight = height;
}

// Turns a row count into the last 0-based row, so 10 rows give 9. Load resets lastRow to 0, so the
// range has to be set after it, and the move buttons follow at the next EnableButtons.
void LabelPreviewRules::SetMarkingRange(int32_t rows) {
    lastRow = rows - 1;
}

// The index may be left over from an earlier load, because LoadTagLayout sets it only when a
// copied component matches. Both the bounds and the Selected flag are therefore checked. The
// pointer goes into the vector and is valid only until that vector is refilled.
MarkingRecord* LabelPreviewRules::EditedMarking() {
    if (currentMarking < 0 || static_cast<size_t>(currentMarking) >= previewMarkings.size())
        return nullptr;
    MarkingRecord& marking = previewMarkings[static_cast<size_t>(currentMarking)];
    return marking.Selected != FlagFalse ? &marking : nullptr;
}

RadialMarkingRecord* LabelPreviewRules::EditedRadialMarking() {
    if (currentMarking < 0 || static_cast<size_t>(currentMarking) >= previewRadialMarkings.size())
        return nullptr;
    RadialMarkingRecord& marking = previewRadialMarkings[static_cast<size_t>(currentMarking)];
    return marking.Selected != FlagFalse ? &marking : nullptr;
}

void LabelPreviewRules::LayOut(RadialMarkingRecord& marking) {
    // The layout judges the fit on its own; the preview shows the editor's verdict on the row.
    const Flag fits = marking.Matching;
    TagMarking::CalculateTextLength(marking);
    marking.Matching = fits;
}

// A new format changes the extent of text on an arc, so a filled radial marking is laid out again,
// while a straight one just takes the format. The picture is redrawn even when no marking is being
// edited.
void LabelPreviewRules::RefreshPreviewParameter() {
    if (RadialMarkingMode != FlagFalse) {
        if (RadialMarkingRecord* marking = EditedRadialMarking()) {
            marking->Format = WorkingRadialMarkingFormat;
            if (marking->Filled != FlagFalse)
                LayOut(*marking);
        }
    } else if (MarkingRecord* marking = EditedMarking()) {
        marking->Format = WorkingMarkingFormat;
    }
    ShowPreview();
}

// Takes a 1-based grid row, whereas currentRow counts from 0. The number of lines comes from the
// marking's format, so the format must be in place before the texts are fetched.
void LabelPreviewRules::RefreshPreviewTexts(int32_t row) {
    currentRow = row - 1;
    const auto take = [&](auto& marking) {
        marking.Filled = FlagFalse;
        // The fit state is read for the grid's own current row, not for the row argument, so a
        // caller that pages must move the grid first.
        marking.Matching = ToFlag(editor_.grid.isMatching(editor_.grid.currentRow));
        const int32_t lines = std::clamp<int32_t>(marking.Format.LineCount, 0, MarkingLineCount);
        const bool rowExists = row >= 1 && row < editor_.grid.fgdPreview.Rows();
        for (int32_t i = 1; i <= MarkingLineCount; ++i) {
            std::string text;
            // Grid column i holds text line i. Lines past the format's line count, or without a
            // row or column behind them, are stored empty so that no text of the previous row
            // stays behind.
            if (i <= lines && rowExists && i < editor_.grid.gridColumns && i < GridColumns)
                text = editor_.grid.fgdPreview.Cell(row, i);
            if (!text.empty())
                marking.Filled = FlagTrue;
            marking.Lines[static_cast<size_t>(i - 1)] = std::move(text);
        }
    };
    if (RadialMarkingMode != FlagFalse) {
        if (RadialMarkingRecord* marking = EditedRadialMarking()) {
            take(*marking);
            if (marking->Filled != FlagFalse)
                LayOut(*marking);
        }
    } else if (MarkingRecord* marking = EditedMarking()) {
        take(*marking);
    }
    ShowPreview();
    EnableButtons();
}

// The order matters: the margin enters the strip's area, the area determines the zoom, and the
// zoom determines the window size and the drawing position. Texts are not fetched here; they
// arrive with RefreshPreviewTexts.
void LabelPreviewRules::Load() {
    currentRow = 0;
    lastRow = 0;
    GetMargin();
    if (StripMode())
        LoadStripMarking();
    else
        LoadTagLayout();
    if (RadialMarkingMode != FlagFalse) {
        if (RadialMarkingRecord* marking = EditedRadialMarking())
            marking->Format = WorkingRadialMarkingFormat;
    } else if (MarkingRecord* marking = EditedMarking()) {
        marking->Format = WorkingMarkingFormat;
    }
    // An area of no size (a strip without a selected marking) has no zoom: the window keeps its
    // smallest size and shows the empty area.
    if (areaWidth > 0 && areaHeight > 0)
        PrepareZoom();
    SetWindowSize();
    ShowPreview();
    EnableButtons();
    loaded = true;
}

PreviewPoint LabelPreviewRules::ReadPosition() const {
    const std::string text = Settings::GetSetting(SettingsSection, PositionKey, "");
    const size_t separator = text.find(';');
    if (separator != std::string::npos) {
        const auto left = ReadTrimmedWholeNumber(std::string_view(text).substr(0, separator));
        const auto top = ReadTrimmedWholeNumber(std::string_view(text).substr(separator + 1));
        // Both halves must parse, otherwise the default applies to the whole position. At 15 twips
        // per pixel, "300;1500" becomes x 20 and y 100.
        if (left && top)
            return {Nearest(static_cast<double>(*left) / metrics.twipsPerPixelX),
                    Nearest(static_cast<double>(*top) / metrics.twipsPerPixelY)};
    }
    return DefaultPosition();
}

PreviewPoint LabelPreviewRules::DefaultPosition() const {
    return {PreviewPadding, metrics.captionHeight + PreviewPadding + metrics.menuHeight + metrics.viewTop};
}

void LabelPreviewRules::SavePosition(PreviewPoint position) const {
    // The product is formed in 64 bits, so a large pixel value cannot overflow before it is
    // written as text.
    const int64_t left = int64_t{position.x} * metrics.twipsPerPixelX;
    const int64_t top = int64_t{position.y} * metrics.twipsPerPixelY;
    Settings::SaveSetting(SettingsSection, PositionKey, std::to_string(left) + ";" + std::to_string(top));
}

void LabelPreviewRules::GetMargin() {
    margin = NormalMargin;
    const SegmentRecord& segment = CurrentSegmentRecord();
    const LabelRecord& label = CurrentLabelRecord();
    // The wide margin needs both a user-defined segment and a label that starts left of or above
    // its origin; a label at 0,0 keeps the normal one.
    if (segment.UserDefined != FlagFalse && (label.Left < 0 || label.Top < 0))
        margin = UserElementMargin;
}

// Drops the marking's place on the strip and keeps only its size, framed by the margin. With a
// margin of 300, a marking 10000 wide gives an area 10600 wide, with the marking from 300 to
// 10300. previewMarkings must already hold one entry, and index must be valid for the label.
void LabelPreviewRules::ShowStripEntry(const LabelRecord& label, int32_t index) {
    const MarkingRecord& m = label.Markings[static_cast<size_t>(index)];
    areaWidth = (m.Right - m.Left) + 2 * margin;
    areaHeight = (m.Bottom - m.Top) + 2 * margin;
    MarkingRecord& shown = previewMarkings.front();
    shown.Left = margin;
    shown.Top = margin;
    shown.Right = margin + (m.Right - m.Left);
    shown.Bottom = margin + (m.Bottom - m.Top);
    stripMarking = index;
}

void LabelPreviewRules::LoadStripMarking() {
    const LabelRecord& label = CurrentLabelRecord();
    frameType = 0;
    cornerDiameter = 0;
    if (label.HasMarkings == FlagFalse) {
        hasMarkings = false;
        previewMarkings.clear();
    } else {
        for (size_t i = 0; i < label.Markings.size(); ++i) {
            if (label.Markings[i].Selected == FlagFalse)
                continue;
            hasMarkings = true;
            MarkingRecord shown;
            shown.Selected = FlagTrue;
            // The single preview entry has to exist before ShowStripEntry, which writes its
            // rectangle into the front element. Paging later reuses this entry, so its format
            // survives.
            previewMarkings.assign(1, shown);
            currentMarking = 0;
            ShowStripEntry(label, static_cast<int32_t>(i));
            break;
        }
    }
    hasRadialMarkings = hasShapes = hasSeparators = hasDrillings = false;
    previewRadialMarkings.clear();
    previewShapes.clear();
    previewSeparators.clear();
    previewDrillings.clear();
}

void LabelPreviewRules::LoadTagLayout() {
    const LabelRecord& label = CurrentLabelRecord();
    frameType = label.FrameType;
    cornerDiameter = 2 * label.Radius;
    const size_t tags = label.TagPositions.size();
    areaWidth = 0;
    areaHeight = 0;
    // The area takes its size from the current tag, while the contents below are copied from tag 0
    // and measured from that tag's corner.
    if (CurrentTag >= 0 && static_cast<size_t>(CurrentTag) < tags) {
        const TagPosition& t = label.TagPositions[static_cast<size_t>(CurrentTag)];
        areaWidth = t.Right - t.Left;
        areaHeight = t.Bottom - t.Top;
    }
    hasMarkings = hasRadialMarkings = hasShapes = hasSeparators = hasDrillings = false;
    previewMarkings.clear();
    previewRadialMarkings.clear();
    previewShapes.clear();
    previewSeparators.clear();
    previewDrillings.clear();
    // Without tags there is neither an origin nor a valid divisor for the component arithmetic
    // below.
    if (tags == 0)
        return;
    const int32_t dx = label.TagPositions.front().Left;
    const int32_t dy = label.TagPositions.front().Top;
    const bool radial = RadialMarkingMode != FlagFalse;
    // The component of the current marking; none while the current index names no marking.
    const int32_t edited = CurrentMarking >= 0 ? CurrentMarking / static_cast<int32_t>(tags) : -1;

    if ((hasMarkings = label.HasMarkings != FlagFalse))
        CopyComponents(label.Markings, tags, previewMarkings, [&](const MarkingRecord& from, int32_t j) {
            MarkingRecord copy;
            // Only the rectangle is copied. Format and texts stay at their defaults until the
            // editor's values are put into the selected marking.
            copy.Left = from.Left;
            copy.Top = from.Top;
            copy.Right = from.Right;
            copy.Bottom = from.Bottom;
            Shift(copy, dx, dy);
            if (!radial && j == edited) {
                copy.Selected = FlagTrue;
                currentMarking = static_cast<int16_t>(j);
            }
            return copy;
        });
    if ((hasRadialMarkings = label.HasRadialMarkings != FlagFalse))
        CopyComponents(label.RadialMarkings, tags, previewRadialMarkings,
                       [&](const RadialMarkingRecord& from, int32_t j) {
                           RadialMarkingRecord copy;
                           // Angles do not change when the origin moves, so only the coordinates
                           // are shifted.
                           copy.DegreesBegin = from.DegreesBegin;
                           copy.DegreesEnd = from.DegreesEnd;
                           copy.CenterX = from.CenterX - dx;
                           copy.CenterY = from.CenterY - dy;
                           copy.InnerLeft = from.InnerLeft - dx;
                           copy.InnerTop = from.InnerTop - dy;
                           copy.InnerRight = from.InnerRight - dx;
                           copy.InnerBottom = from.InnerBottom - dy;
                           copy.OuterLeft = from.OuterLeft - dx;
                           copy.OuterTop = from.OuterTop - dy;
                           copy.OuterRight = from.OuterRight - dx;
                           copy.OuterBottom = from.OuterBottom - dy;
                           copy.StartX = from.StartX - dx;
                           copy.StartY = from.StartY - dy;
                           copy.EndX = from.EndX - dx;
                           copy.EndY = from.EndY - dy;
                           if (radial && j == edited) {
                               copy.Selected = FlagTrue;
                               currentMarking = static_cast<int16_t>(j);
                           }
                           return copy;
                       });
    // Takes the record by value, so the shift changes the copy and leaves the label untouched.
    const auto shifted = [&](auto from, int32_t) {
        Shift(from, dx, dy);
        return from;
    };
    if ((hasShapes = label.HasShapes != FlagFalse))
        CopyComponents(label.Shapes, tags, previewShapes, shifted);
    if ((hasSeparators = label.HasSeparators != FlagFalse))
        CopyComponents(label.Separators, tags, previewSeparators, shifted);
    if ((hasDrillings = label.HasDrillings != FlagFalse))
        CopyComponents(label.Drillings, tags, previewDrillings, shifted);
}

// Needs an area with positive width and height, which Load checks, because both are divisors here.
// The smaller scale wins, so the whole tag fits the screen in both directions.
void LabelPreviewRules::PrepareZoom() {
    const PreviewMetrics& m = metrics;
    const float scaleX = ThreeDecimals(static_cast<double>(m.screenWidth - 2 * m.frameWidth) / areaWidth);
    const float scaleY = ThreeDecimals(
        static_cast<double>(m.screenHeight - m.captionHeight - 2 * m.frameWidth - m.toolbarHeight) /
        areaHeight);
    zoomMin = PreviewZoomMin;
    zoomMax = scaleX < scaleY ? scaleX : scaleY;
    zoomScreenMax = zoomMax;
    // The first zoom is a fifth of the limit, rounded to a whole step. With the default metrics,
    // an area of 30000 by 20000 gives scales of 0.042 and 0.048, so the limit is 0.042 and the
    // first zoom is 8 / 1000 = 0.008.
    zoom = static_cast<float>(std::nearbyint(static_cast<double>(zoomMax) * 200.0) / 1000.0);
    if (0.005 > zoom)
        zoom = PreviewZoomFloor;
    // Comes after the floor on purpose: when even the limit lies below 0.005, the limit overrides
    // the floor.
    if (0.005 > zoomMax)
        zoom = zoomMax;
}

// Works outwards from the zoomed area to the window, then places the area inside the client size
// the host reports. With the default metrics, zoom 0.008 and an area of 30000 by 20000, the window
// is 268 by 235 and the client area 260 by 208.
void LabelPreviewRules::SetWindowSize() {
    const PreviewMetrics& m = metrics;
    const double z = zoom;
    const double w = z * areaWidth + PreviewPadding;
    const int32_t width =
        w >= PreviewMinimumWidth ? Nearest(w + 2 * m.frameWidth) : PreviewMinimumWidth + 2 * m.frameWidth;
    const int32_t height =
        Nearest(m.toolbarHeight + z * areaHeight + PreviewPadding + 2 * m.frameHeight + m.captionHeight);
    windowSize = {width, height};
    const PreviewPoint client =
        host_.ResizeClient(width - 2 * m.frameWidth, height - 2 * m.frameHeight - m.captionHeight);
    // Centres the area in the size actually obtained, which may differ from the one requested.
    // Adding the toolbar height centres it vertically below the toolbar: (208 - 160 + 28) / 2 =
    // 38, which is 10 pixels under a toolbar of 28.
    areaLeft = Nearest((client.x - z * areaWidth) / 2);
    areaTop = Nearest((client.y - z * areaHeight + m.toolbarHeight) / 2);
    areaRight = Nearest(z * areaWidth + areaLeft);
    areaBottom = Nearest(z * areaHeight + areaTop);
}

void LabelPreviewRules::EnlargePreview() {
    // The limit is tested before the step, so the zoom can end up past it by less than one step.
    // The buttons are refreshed by ButtonClicked, not here.
    if (zoom < zoomMax) {
        zoom += PreviewZoomStep;
        SetWindowSize();
        ShowPreview();
    }
}

void LabelPreviewRules::GrowWithin(std::span<const PreviewPoint> rooms) {
    if (areaWidth <= 0 || areaHeight <= 0)
        return;
    // Within a room the tighter direction counts, and among the rooms the roomiest one. For an
    // area of 30000 by 20000 and a room of 520 by 348, the scales are 0.0167 and 0.015, so fits is
    // 0.015 and the limit becomes 0.014. With no rooms fits stays 0, and the limit falls back to
    // the zoom shown, still capped by the screen limit.
    double fits = 0;
    for (const PreviewPoint& room : rooms)
        fits = std::max(fits, std::min(static_cast<double>(room.x - PreviewPadding) / areaWidth,
                                       static_cast<double>(room.y - metrics.toolbarHeight - PreviewPadding) /
                                           areaHeight));
    // The last step may pass the limit by less than one step.
    zoomMax = std::min(zoomScreenMax, std::max(static_cast<float>(fits - PreviewZoomStep), zoom));
    EnableButtons();
}

void LabelPreviewRules::ReducePreview() {
    if (zoom > zoomMin) {
        zoom -= PreviewZoomStep;
        SetWindowSize();
        ShowPreview();
    }
}

void LabelPreviewRules::SelectTag(int32_t index) {
    if (StripMode() && !previewMarkings.empty()) {
        const LabelRecord& label = CurrentLabelRecord();
        const auto count = static_cast<int32_t>(label.Markings.size());
        const auto selected = [&](int32_t i) {
            return label.Markings[static_cast<size_t>(i)].Selected != FlagFalse;
        };
        // Rows correspond to the strip's selected markings, so paging skips unselected entries. If
        // entries 0, 2 and 5 are selected and 2 is shown, the next row leads to 5 and the previous
        // one to 0. The direction comes from comparing index with the old currentRow, which is why
        // that is updated only further down.
        int32_t found = -1;
        if (index == 0) {
            for (int32_t i = 0; i < count && found < 0; ++i)
                found = selected(i) ? i : -1;
        } else if (index == lastRow) {
            for (int32_t i = count - 1; i >= 0 && found < 0; --i)
                found = selected(i) ? i : -1;
        } else if (index > currentRow) {
            for (int32_t i = stripMarking + 1; i < count && found < 0; ++i)
                found = selected(i) ? i : -1;
        } else {
            // The start is capped at the last entry in case the label now holds fewer markings
            // than stripMarking points to.
            for (int32_t i = std::min(stripMarking - 1, count - 1); i >= 0 && found < 0; --i)
                found = selected(i) ? i : -1;
        }
        // When the search finds nothing, the marking already shown stays.
        if (found >= 0)
            ShowStripEntry(label, found);
        SetWindowSize();
    }
    currentRow = index;
    // The grid counts rows from 1. It has to move before the texts are refreshed, because
    // RefreshPreviewTexts reads the fit state of the grid's current row.
    editor_.grid.currentRow = index + 1;
    editor_.grid.SelectWholeRow();
    editor_.RefreshEditTexts();
    RefreshPreviewTexts(index + 1);
    host_.EditorChanged();
}

void LabelPreviewRules::EnableButtons() {
    buttons.btnEnlarge = zoom < zoomMax;
    buttons.btnReduce = zoom > zoomMin;
    // Rows count from 0, so with a single row, where lastRow is 0, all four move buttons are off.
    buttons.btnMoveFirst = buttons.btnMovePrevious = currentRow >= 1;
    buttons.btnMoveNext = buttons.btnMoveLast = currentRow < lastRow;
    host_.ButtonsChanged();
}

// The row passed on for previous and next is not clamped here; the button flags mark the ends of
// the range. An unknown key only refreshes the buttons.
void LabelPreviewRules::ButtonClicked(std::string_view key) {
    if (key == "btnEnlarge")
        EnlargePreview();
    else if (key == "btnReduce")
        ReducePreview();
    else if (key == "btnMoveFirst")
        SelectTag(0);
    else if (key == "btnMovePrevious")
        SelectTag(currentRow - 1);
    else if (key == "btnMoveNext")
        SelectTag(currentRow + 1);
    else if (key == "btnMoveLast")
        SelectTag(lastRow);
    // Needed for the zoom keys, whose methods leave the button state alone; paging has already
    // refreshed it through RefreshPreviewTexts.
    EnableButtons();
}

} // namespace MarkingEditorRules
