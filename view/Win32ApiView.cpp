/*
 * Draws the current base plate of a project on the host's surface. RefreshView takes one of three
 * paths: the dragged rectangle alone, an empty surface, or a full picture chosen by device type.
 * For a full picture the shared zoom and offset globals are set first, and the layout, its marking
 * and any names are then drawn over one another in that order. Each path that reaches its end
 * tells the host that the surface changed.
 */
#include "view/Win32ApiView.h"

#include "data/CheckedMath.h"
#include "model/ProjectState.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "view/ViewHost.h"
#include "view/ViewState.h"
#include "view/Win32ApiLayouts.h"
#include "view/Win32ApiMarkings.h"
#include "view/Win32ApiRedraw.h"

#include <array>
#include <cmath>

namespace Win32Api {

namespace {

// The base-plate name on which element names are written when label names are off.
constexpr std::string_view kFormatNamesBasePlate = "TALVO KE 300 12fach";
// Pixels right of a segment's corner and below it where the names stand.
constexpr int32_t kNameOffsetX = 11;
// Shared by both name passes: AddFormatNames counts it from a segment's top, AddLabelNames from a
// tag's bottom.
constexpr int32_t kNameOffsetY = 22;

enum class Layout { BasePlate, Endless, Sheet };

// Device types are compared exactly: a type differing in letter case is a plotter's.
Layout LayoutOf(const std::string& deviceType) {
    if (deviceType == "Printer Endless") {
        return Layout::Endless;
    }
    constexpr std::array<std::string_view, 3> sheets{"Printer A3", "Printer A4", "Printer Slate Wren"};
    for (std::string_view sheet : sheets) {
        if (deviceType == sheet) {
            return Layout::Sheet;
        }
    }
    // Any other text, an empty type included, lands here, so a new sheet type must be added to the
    // list above.
    return Layout::BasePlate;
}

// The foreground colour of the annotation passes, set back to black on every path out.
class ForeColorScope {
public:
    ForeColorScope(Gdi::Surface& surface, Gdi::Color color) : surface_(surface) {
        surface_.SetForeColor(color);
    }
    // The colour set before the scope is not remembered, so an inner scope would leave black for
    // the rest of an outer one.
    ~ForeColorScope() { surface_.SetForeColor(FixedColors.Black); }
    // A copy would set black when it ended, while the first scope was still drawing.
    ForeColorScope(const ForeColorScope&) = delete;
    ForeColorScope& operator=(const ForeColorScope&) = delete;

private:
    Gdi::Surface& surface_;
};

void SetViewState(const BasePlateRecord& basePlate, const Visu::ViewHost& host) {
    ViewZoom = basePlate.Zoom;
    // Single precision, as the zoom values are: 3 x DefaultZoom is level 3.
    const float ratio = ViewZoom / DefaultZoom;
    // Rounded down: a zoom of 2.5 times the default is level 2. Half the default gives 0, which
    // the next line raises to 1.
    const int32_t level = CheckedMath::Round(std::floor(static_cast<double>(ratio)));
    ZoomLevel = level == 0 ? 1 : level;
    // The host's pixel position is divided by the zoom before it is added: at zoom 2, a ViewLeft
    // of 100 adds 50 to ViewX.
    ViewOffsetX = CheckedMath::Round(basePlate.ViewX + host.ViewLeft() / static_cast<double>(ViewZoom));
    ViewOffsetY = CheckedMath::Round(basePlate.ViewY + host.ViewTop() / static_cast<double>(ViewZoom));
}

// Adds to the offsets SetViewState has just written, so it must run after it and once per redraw;
// a second run would shift twice.
void ShiftForEndlessWeb(const BasePlateRecord& basePlate) {
    ViewOffsetX = CheckedMath::Add(ViewOffsetX, kEndlessMargin);
    ViewOffsetY = CheckedMath::Add(ViewOffsetY, kEndlessMargin);
    const SegmentRecord& segment = basePlate.Segments.at(0);
    if (segment.ElementName.empty()) {
        return;
    }
    const LabelRecord& label = segment.Labels.at(0);
    if (label.LabelType == "Strip") {
        return;
    }
    // Tested by hand because a floating-point division by zero raises no error but yields an
    // infinity or NaN.
    if (label.VCount == 0) {
        throw AppError(ErrDivisionByZero, "Division by zero");
    }
    // Divided as double and rounded once at the end: a scroll of 6 with VCount 4 and HPitch 40
    // moves the offset by 60, where a truncated quotient would give 40.
    ViewOffsetX =
        CheckedMath::Round(ViewOffsetX - static_cast<double>(EndlessScroll) / label.VCount * label.HPitch);
}

} // namespace

std::string LabelNamePart(std::string_view labelName) {
    // Without a "\" find returns npos and substr takes everything; a name that starts with one
    // gives an empty string.
    return std::string(labelName.substr(0, labelName.find('\\')));
}

bool HasDrawableBasePlate() {
    // The order matters: the project is read only once it is known to exist, and a negative index
    // is turned away before the cast would make it huge.
    return HasCurrentProject() && CurrentBasePlate >= 0 &&
           static_cast<size_t>(CurrentBasePlate) < CurrentProjectRecord().BasePlates.size();
}

void RefreshView() {
    Visu::ViewHost* host = Visu::Host();
    if (host == nullptr) {
        return;
    }
    // Tested before the project, so a drag redraw leaves the zoom and offset globals untouched.
    if (HighlightDragActive) {
        ShowHighlightRectangle();
        host->SurfaceChanged();
        return;
    }
    // Nothing to draw while no project, or a project still being read, has a current base plate.
    if (!HasDrawableBasePlate()) {
        host->Surface().Clear();
        host->SurfaceChanged();
        return;
    }
    const ProjectRecord& project = CurrentProjectRecord();
    const BasePlateRecord& basePlate = CurrentBasePlateRecord();
    SetViewState(basePlate, *host);
    switch (LayoutOf(project.DeviceType)) {
    case Layout::Endless:
        ShiftForEndlessWeb(basePlate);
        ShowEndless();
        ShowEndlessMarking();
        break;
    case Layout::Sheet:
        ShowSheet();
        ShowSheetMarking();
        if (host->ShowLabelInfoChecked()) {
            AddLabelNames();
        }
        break;
    case Layout::BasePlate:
        ShowBasePlate();
        ShowBasePlateMarking();
        // Label names take precedence, so the two name passes never run in the same redraw.
        if (host->ShowLabelInfoChecked()) {
            AddLabelNames();
        } else if (basePlate.BasePlateName == kFormatNamesBasePlate) {
            AddFormatNames();
        }
        break;
    }
    host->SurfaceChanged();
}

void ShowHighlightRectangle() {
    Visu::ViewHost* host = Visu::Host();
    if (host == nullptr) {
        return;
    }
    Gdi::Surface& surface = host->Surface();
    const int32_t x1 = PixelX(HighlightRect.X1);
    const int32_t y1 = PixelY(HighlightRect.Y1);
    const int32_t x2 = PixelX(HighlightRect.X2);
    const int32_t y2 = PixelY(HighlightRect.Y2);
    // The first corner is repeated because a polyline does not close itself.
    const std::array<Gdi::Point, 5> outline{{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}};
    surface.Clear();
    Gdi::SelectedObject pen(surface, surface.CreatePen(Gdi::kSolidPen, 1, FixedColors.Black));
    Gdi::SelectedObject brush(surface, surface.CreateSolidBrush(ColorSettings.MouseRect));
    // Inverted before the outline is drawn, which keeps the border black.
    surface.PatBltInvert(x1, y1, x2 - x1, y2 - y1);
    surface.Polyline(outline);
}

void AddFormatNames() {
    DrawOver("Win32ApiCalls.AddFormatNames", [&](Gdi::Surface& surface, Visu::ViewHost& host) {
        ForeColorScope white(surface, FixedColors.White);
        // With baseline alignment, y is the line the letters stand on, not their top edge.
        surface.SetTextAlign(Gdi::kAlignBaseline);
        for (const SegmentRecord& segment : CurrentBasePlateRecord().Segments) {
            if (segment.ElementName.empty()) {
                continue;
            }
            const int32_t x = CheckedMath::Add(PixelX(segment.Left), kNameOffsetX);
            const int32_t y =
                CheckedMath::Add(CheckedMath::Add(host.ViewTop(), kNameOffsetY), PixelY(segment.Top));
            surface.TextOut(x, y, segment.ElementName);
        }
    });
}

void AddLabelNames() {
    DrawOver("Win32ApiCalls.AddLabelNames", [&](Gdi::Surface& surface, Visu::ViewHost& host) {
        ForeColorScope white(surface, FixedColors.White);
        surface.SetTextAlign(Gdi::kAlignBaseline);
        for (const SegmentRecord& segment : CurrentBasePlateRecord().Segments) {
            if (segment.ElementName.empty() || segment.UserDefined == FlagFalse) {
                continue;
            }
            for (const LabelRecord& label : segment.Labels) {
                // Labels with no tag or several are skipped, which also makes reading the first
                // tag below valid.
                if (label.TagPositions.size() != 1) {
                    continue;
                }
                const TagPosition& tag = label.TagPositions.at(0);
                const int32_t y =
                    CheckedMath::Add(CheckedMath::Add(host.ViewTop(), kNameOffsetY), PixelY(tag.Bottom));
                surface.TextOut(PixelX(tag.Left), y, LabelNamePart(label.LabelName));
            }
        }
    });
}

} // namespace Win32Api
