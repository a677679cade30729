#pragma once
// LabelPreviewRules: the state and rules of the label preview window beside the marking editor, plain
// code that a test drives without a window. It shows one tag of the current label (one marking of a
// strip) enlarged: what it copies of the label, its zoom and window size, paging through the editor's
// grid rows, the stored window position, and the drawing of the whole picture onto a GDI surface.
//
// Files: LabelPreviewRules.cpp (loading, zoom, size, paging, buttons, the editor's members) and
// LabelPreviewDrawing.cpp (ShowPreview, ShowTexts, ShowTextsOnArc).

#include "data/ProjectRecords.h"
#include "markingeditor/LabelPreview.h"
#include "platform/gdi/Surface.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace MarkingEditorRules {

class MarkingEditor;

// The window's background, RGB(128, 128, 128).
inline constexpr Gdi::Color PreviewBackground = 128 + 256 * 128 + 65536 * 128;
// The narrowest client area, pixels.
inline constexpr int32_t PreviewMinimumWidth = 150;
// The room around the shown area, pixels, across and down.
inline constexpr int32_t PreviewPadding = 20;
// The zoom step of the enlarge and reduce buttons, pixels per micrometre.
inline constexpr float PreviewZoomStep = 0.001F;
inline constexpr float PreviewZoomMin = 0.001F;
// The smallest first zoom, unless even the full screen is smaller.
inline constexpr float PreviewZoomFloor = 0.005F;

// The screen and the window frame, pixels: what the program takes from the screen, the style and
// the window's frame, and tests give as fixed numbers.
struct PreviewMetrics {
    int32_t screenWidth = 1280;
    int32_t screenHeight = 1024;
    int32_t twipsPerPixelX = 15;
    int32_t twipsPerPixelY = 15;
    int32_t frameWidth = 4;  // SM_CXFRAME
    int32_t frameHeight = 4; // SM_CYFRAME
    int32_t captionHeight = 19;
    int32_t menuHeight = 19;
    int32_t toolbarHeight = 28;
    // The top of the main window's drawing area.
    int32_t viewTop = 0;
};

// The toolbar's buttons, by their keys.
struct PreviewButtons {
    bool btnEnlarge = false;
    bool btnReduce = false;
    bool btnMoveFirst = false;
    bool btnMovePrevious = false;
    bool btnMoveNext = false;
    bool btnMoveLast = false;
    bool operator==(const PreviewButtons&) const = default;
};

struct PreviewPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const PreviewPoint&) const = default;
};

// What the rules need of the window.
class PreviewHost {
public:
    virtual ~PreviewHost() = default;
    // The surface of the client area, which the drawing clears and fills.
    virtual Gdi::Surface& Surface() = 0;
    // Gives the client area this size; returns the size it has afterwards.
    virtual PreviewPoint ResizeClient(int32_t width, int32_t height) = 0;
    // After a drawing: the window repaints from the surface.
    virtual void SurfaceChanged() {}
    // After EnableButtons: the window shows the buttons' state.
    virtual void ButtonsChanged() {}
    // After paging moved the editor's grid and edit boxes: the editor's window shows them.
    virtual void EditorChanged() {}
};

class LabelPreviewRules : public LabelPreview {
public:
    LabelPreviewRules(MarkingEditor& editor, PreviewHost& host);

    // The state of the window, as the drawing reads it.
    int16_t frameType = 0;
    bool hasMarkings = false;
    bool hasRadialMarkings = false;
    bool hasShapes = false;
    bool hasSeparators = false;
    bool hasDrillings = false;
    int32_t areaLeft = 0;
    int32_t areaTop = 0;
    int32_t areaRight = 0;
    int32_t areaBottom = 0;
    int32_t areaWidth = 0;
    int32_t areaHeight = 0;
    int32_t cornerDiameter = 0;
    // Micrometres from the shown area's top-left corner. Only the marking being edited (Selected)
    // carries a format and texts; Matching holds the editor's fit state of the shown row.
    std::vector<MarkingRecord> previewMarkings;
    std::vector<RadialMarkingRecord> previewRadialMarkings;
    std::vector<ShapeRecord> previewShapes;
    std::vector<SeparatorRecord> previewSeparators;
    std::vector<DrillingRecord> previewDrillings;
    int32_t margin = 0;
    int16_t currentMarking = 0;
    int32_t markingWidth = 0;
    int32_t markingHeight = 0;
    int32_t currentRow = 0;
    int32_t lastRow = 0;
    int32_t stripMarking = 0;
    float zoom = 0.0F;
    float zoomMax = 0.0F;
    float zoomMin = 0.0F;
    // The largest zoom the screen holds (PrepareZoom), which GrowWithin narrows to zoomMax.
    float zoomScreenMax = 0.0F;

    PreviewMetrics metrics;
    PreviewButtons buttons;
    // The window's size in pixels, frame and caption included, as SetWindowSize last set it.
    PreviewPoint windowSize;
    // True once Load has run.
    bool loaded = false;

    // The editor's members.
    void SetMarkingWidth(int32_t width) override;
    void SetMarkingHeight(int32_t height) override;
    void SetMarkingRange(int32_t rows) override;
    void RefreshPreviewParameter() override;
    void RefreshPreviewTexts(int32_t row) override;
    // The window's load after its translation: the shown tag from the current label and the working
    // format, the zoom, the size, the picture and the buttons.
    void Load() override;

    // The stored window position "left;top" in twips as pixels: the default near the top left of the
    // main window's drawing area when none is stored or the text is not two numbers.
    PreviewPoint ReadPosition() const;
    PreviewPoint DefaultPosition() const;
    // Stores the window's left and top (pixels) as "PreviewPos".
    void SavePosition(PreviewPoint position) const;

    // A click on the toolbar button of that key.
    void ButtonClicked(std::string_view key);

    void GetMargin();
    void LoadStripMarking();
    void LoadTagLayout();
    void PrepareZoom();
    void SetWindowSize();
    void EnlargePreview();
    void ReducePreview();
    // The window grows no further than its client area fits one of the rooms (client sizes, pixels):
    // enlarging stops before the step that would outgrow them all. The zoom shown stays. Each call
    // takes the place of the one before.
    void GrowWithin(std::span<const PreviewPoint> rooms);
    // Pages to the 0-based row: the strip's marking to show, the editor's grid and edit boxes, the
    // texts.
    void SelectTag(int32_t index);
    void EnableButtons();

    // The drawing.
    void ShowPreview();
    void ShowTexts(const MarkingRecord& marking);
    void ShowTextsOnArc(const RadialMarkingRecord& marking);

private:
    bool StripMode() const;
    // Sets the strip's area and its one preview marking from entry index of the strip label.
    void ShowStripEntry(const LabelRecord& label, int32_t index);
    // The marking being edited, or nullptr when none of the kind shown is.
    MarkingRecord* EditedMarking();
    RadialMarkingRecord* EditedRadialMarking();
    // Lays a filled radial marking out again, keeping the editor's fit state.
    void LayOut(RadialMarkingRecord& marking);

    MarkingEditor& editor_;
    PreviewHost& host_;
};

} // namespace MarkingEditorRules
