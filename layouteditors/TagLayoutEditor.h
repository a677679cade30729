#pragma once
// The label layout editor's rules: the layout of the current label as the editor holds it, over
// what both editors share (LayoutEditorRules: the view, the selection, the drag, the rubber band,
// zooming, scrolling and the undo steps); its own are the drawing, the geometry tests and hit
// testing, the mouse and moving components, the coordinate boxes and the commands.
// Plain code over a host that stands for the window: it owns the drawing surface, the coordinate
// boxes, the buttons and the measuring dialog. The procedures are spread over files by topic:
// TagLayoutLoad, TagLayoutView, TagLayoutGeometry, TagLayoutDrawing, TagLayoutMouse,
// TagLayoutMoving, TagLayoutEntry and TagLayoutCommands.
//
// Units: components in hundredths of a millimetre from the first tag's top-left corner; canvas
// positions in pixels of the window's client area; window geometry in twips. Angles of radial
// markings in whole degrees counter-clockwise from three o'clock.

#include "data/LabelLayout.h"
#include "layouteditors/CoordinateBoxes.h"
#include "layouteditors/LayoutEditorRules.h"
#include "layouteditors/LayoutView.h"
#include "layouteditors/ScreenMetrics.h"
#include "layouteditors/TagLayoutArea.h"
#include "layouteditors/WorkingLayout.h"
#include "model/DesignerUndo.h"
#include "platform/gdi/Surface.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace LayoutEditors {

// The option buttons: what a drawing on empty canvas adds.
enum class ComponentChoice { Marking, FramedMarking, RadialMarking, Ellipse, Rectangle, Separator };

// The mouse: idle, drawing a new component (the cross cursor) or dragging the selected one.
enum class MouseState { Idle, Drawing, Dragging };

// Which rows of captions the coordinate boxes show (one row per component kind).
struct CoordinateRow {
    bool rectValues = false;
    bool radialValues = false;
    bool centreValues = false;
    bool separatorValues = false;
};

inline constexpr int CoordinateBoxCount = 6;
inline constexpr int CoordinateCaptionCount = 16;
// The captions above the boxes, by control name.
extern const std::array<const char*, CoordinateCaptionCount> CoordinateCaptions;
bool BoxVisible(const CoordinateRow& row, int box);
bool CaptionVisible(const CoordinateRow& row, std::string_view caption);

// What the coordinate boxes show: the row, and the texts of the boxes written (others unchanged).
struct CoordinateView {
    CoordinateRow row;
    std::array<std::optional<std::string>, CoordinateBoxCount> texts;
};

// The enabled state of the editing buttons.
struct EditButtons {
    bool copyComponent = false;
    bool deleteComponent = false;
    bool deleteLayout = false;
    bool alignEdges = false;   // cmdAlignLeft, cmdAlignTop, cmdAlignRight, cmdAlignBottom
    bool alignCentres = false; // cmdAlignHCenter, cmdAlignVCenter
    bool saveAs = false;
    bool operator==(const EditButtons&) const = default;
};

// What the measuring dialog is given; lengths in micrometres from the first tag's corner.
struct MeasureRequest {
    std::string componentType;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t labelMargin = 0;
};

// The window as the rules reach it, besides what both editors reach.
class TagLayoutHost : public LayoutEditorHost {
public:
    virtual void ShowCoordinates(const CoordinateView& view) = 0;
    virtual std::string CoordinateText(int box) const = 0;
    virtual void SetEditButtons(const EditButtons& buttons) = 0;
    virtual void SetMeasureItemsVisible(bool visible) = 0;
    virtual void SetMouseState(MouseState state) = 0;
    // Shows the measuring dialog modally; true when its Apply wrote the measured values into boxes 0 to 3.
    virtual bool MeasureWithPen(const MeasureRequest& request) = 0;
};

// The editor's canvas: the label at most 680 pixels high, the canvas' middle at 5250 twips, the
// client area 10500 twips high and the second row of zoom and undo buttons.
inline constexpr ViewDesign TagLayoutDesign{680, 5250, 10500 + SecondButtonRow};

class TagLayoutEditor : public LayoutEditorRules {
public:
    TagLayoutEditor(TagLayoutHost& host, const ScreenMetrics& metrics)
        : LayoutEditorRules(host, metrics, TagLayoutDesign), host_(host) {}

    // The caller's label name; its sizes are set through LayoutEditorRules.
    void SetLabelName(const std::string& name) { layout.LabelName = name; }

    // Loading: the state reset, the base plate's designer flag, the margin, the scale, the layout of
    // the current label, the geometry and the first drawing. False when the label has no size (the
    // error box under "TagLayout.InitScale" has said so); the window then does not open.
    bool Load();

    // Part of loading and of the commands.
    void SetMargin();
    // The view's zoom limits for the label; false after the error box for a label without a size.
    bool InitScale();
    void LoadLayout();
    void ClearSelection();
    EditButtons UpdateButtons();
    void DrawLayout() override;
    void ShowSelectedCoordinates();
    // What the coordinate boxes show for the selection.
    CoordinateView SelectedCoordinates() const;
    void ShowRubberBandCoordinates();
    void ShowMeasureItems();
    void ResetSelectionView();

    // The opening state of the zoom buttons (strict comparisons).
    ZoomButtons OpeningZoom() const;
    // optRadialMarking's enabled state; nullopt leaves it as it is.
    std::optional<bool> RadialMarkingAllowed() const;

    // Geometry (canvas coordinates).
    int32_t ToLayoutX(double x) const;
    int32_t ToLayoutY(double y) const;
    int32_t ToLayoutLength(double length) const;
    int32_t AngleOf(double x, double y) const;
    void SelectComponentAt(float x, float y);
    void DrawRubberBand(float x, float y);

    // The mouse; button and shift as MouseButtons counts them.
    void MouseDown(int32_t button, int32_t shift, float x, float y) override;
    bool OpensPopup(int32_t button) const override { return button == 2 && mouse == MouseState::Idle; }
    void MouseMove(int32_t buttons, int32_t shift, float x, float y) override;
    void MouseUp() override;
    void Measure();

    // Enter in coordinate box i, or the focus leaving it: texts are the six boxes' texts, box i's
    // replaced by its formatted number. The values of the selected component's boxes are tested
    // against the label and stored as one undoable step; values the boxes showed already store
    // nothing. Refused when a box of the kind holds no number or the label refuses the values (the
    // messages say why); with no single component selected the box is only formatted.
    CoordinateEntry EnterCoordinate(int box, std::array<std::string, CoordinateBoxCount>& texts);

    // The align buttons, cmdCopyComponent, cmdDeleteComponent and cmdDeleteLayout; each records a
    // designer undo step first. Aligned components are not tested against the label; a copy that
    // fits nowhere 1 mm away stays on top of its original.
    void Align(AlignCommand command);
    void CopyComponent();
    void DeleteComponents();
    void DeleteLayout();

    // Moving: a straight component by the drag when it still fits, true when it moved; a radial
    // marking turned and moved radially.
    bool MoveComponent(LayoutComponent& comp, float x, float y);
    void DragRadialMarking(LayoutRadialMarking& r, float x, float y);

    // A radial marking being drawn: its ring segment from the press radius.
    float PressRadius = 0;
    int32_t PendingDegreesBegin = 0, PendingDegreesEnd = 0;
    float PendingInnerRadius = 0, PendingOuterRadius = 0;

    ComponentChoice choice = ComponentChoice::Marking;
    bool dragLocked = false; // popupLock
    MouseState mouse = MouseState::Idle;

private:
    void SetMouse(MouseState state);
    void AddPendingComponent();
    void AfterStep() override;
    void CopyRadialMarking();

    TagLayoutHost& host_;
};

// Bearings in the coordinate boxes: clockwise from twelve o'clock, 1 to 360.
int32_t Bearing(int32_t degrees);
// A typed bearing (rounded to whole degrees) as an editor angle; above 360 it is not reduced.
int32_t EditorAngleOfBearing(double bearing);
// The text of a coordinate box as its number formatted for the box ("0.00" for 0 to 3, "0" for 4
// and 5); nullopt when it is not a number.
std::optional<std::string> FormatCoordinate(int box, const std::string& text);

} // namespace LayoutEditors
