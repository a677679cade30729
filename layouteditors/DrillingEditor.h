#pragma once
// The drillings editor's rules: the drillings and the frame radius of one label as the editor holds
// them, over what both editors share (LayoutEditorRules: the view, the selection, the drag, the
// rubber band, zooming, scrolling and the undo steps); its own are the fit checks and the drilling
// kinds, the mouse, alignment and the coordinate boxes, the drawing and Apply. Plain code over a
// host that stands for the window: it owns the canvas, the coordinate boxes, the buttons and the
// option controls. The procedures are spread over files by topic: DrillingLoad, DrillingGeometry,
// DrillingMouse, DrillingCommands, DrillingEntry, DrillingDrawing and DrillingApply.
//
// Units: drillings in hundredths of a millimetre from the tag's top-left corner; canvas positions
// in pixels of the window's client area; window geometry in twips. The layout's view fields go by
// the names of data/LabelLayout.h.

#include "data/LabelLayout.h"
#include "layouteditors/CoordinateBoxes.h"
#include "layouteditors/DrillingArea.h"
#include "layouteditors/LayoutEditorRules.h"
#include "layouteditors/LayoutPainter.h"
#include "layouteditors/LayoutView.h"
#include "layouteditors/ScreenMetrics.h"
#include "layouteditors/WorkingLayout.h"
#include "model/DesignerUndo.h"
#include "platform/gdi/Surface.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace LayoutEditors {

// The option buttons: the kind of the next drilling drawn.
enum class DrillingChoice { Circular, CircularWithIndents, Rectangular, Oval };

// The entries of cmbIndents, by their Others keys; the index is the kind of a one-sided cut-out.
inline constexpr int IndentEntryCount = 10;
extern const std::array<const char*, IndentEntryCount> IndentEntryKeys;

// Cut-outs 2 to 5 lie on the top or bottom side of their base, 6 to 9 on the left or right side.
inline constexpr int16_t FirstSideCutout = 6;
// A cut-out of that kind (2 to 9) on the base: along its side from `from` to `to`, depth deep across
// it (inside the base for a notch, outside for an indent); selected.
LayoutComponent CutoutRectangle(int16_t kind, const LayoutComponent& base, int32_t depth, int32_t from,
                                int32_t to);

inline constexpr int DrillingBoxCount = 4;

// ShowCoordinateCaptions' four arguments.
struct DrillingCaptions {
    bool show = false;
    bool sizeAsWidthHeight = false;
    bool positionAsLeftTop = false;
    bool isCutout = false;
    bool operator==(const DrillingCaptions&) const = default;
};
// The captions over the boxes, by control name, and whether one is visible.
extern const std::array<const char*, 8> DrillingCaptionNames;
bool DrillingCaptionVisible(const DrillingCaptions& captions, std::string_view name);
bool DrillingBoxEnabled(const DrillingCaptions& captions, int box);

struct DrillingButtons {
    bool copyComponent = false;
    bool deleteComponent = false;
    bool deleteLayout = false;
    bool alignEdges = false;   // cmdAlignLeft, cmdAlignTop, cmdAlignRight, cmdAlignBottom
    bool alignCentres = false; // cmdAlignHCenter, cmdAlignVCenter
    bool operator==(const DrillingButtons&) const = default;
};

// The kind controls as UpdateDrillingOptions leaves them; chosen unset keeps the chosen button.
struct DrillingOptions {
    bool kindsEnabled = true;
    std::optional<DrillingChoice> chosen;
    bool indentsEnabled = false;
    int indentsEntry = 0;
    bool operator==(const DrillingOptions&) const = default;
};

// The window as the rules reach it, besides what both editors reach.
class DrillingHost : public LayoutEditorHost {
public:
    virtual void ShowCaptions(const DrillingCaptions& captions) = 0;
    virtual void ShowCoordinates(const std::array<std::string, DrillingBoxCount>& texts) = 0;
    virtual void SetEditButtons(const DrillingButtons& buttons) = 0;
    virtual void SetCrossCursor(bool cross) = 0;
    virtual void ShowOptions(const DrillingOptions& options) = 0;
};

// The editor's canvas: the label at most 720 pixels high, the canvas' middle at 5400 twips, the
// client area 10800 twips high and the second row of zoom and undo buttons.
inline constexpr ViewDesign DrillingDesign{720, 5400, 10800 + SecondButtonRow};

class DrillingEditor : public LayoutEditorRules {
public:
    DrillingEditor(DrillingHost& host, const ScreenMetrics& metrics)
        : LayoutEditorRules(host, metrics, DrillingDesign), host_(host) {}

    // The caller's label name; its sizes are set through LayoutEditorRules.
    void SetContainerLabelName(const std::string& name) { layout.LabelName = name; }

    // Loading: the state reset, the margin, the zoom, the drillings of the current label, the view,
    // the first drawing, the options, an empty undo history and the buttons. The window then checks
    // chkRound for a label with a radius and ends the load with EndLoad.
    void Load();
    void EndLoad() { recordUndo = true; }

    void InitLabelMargin();
    void LoadDrillingsFromLabel();
    void ClearSelection();
    void SelectComponentAt(float x, float y);
    void ResetSelection();
    // The kind of a drilling code as the selection names it; empty for an unknown code.
    static std::string KindOf(int16_t drillingType);
    // Whether a kind of KindOf is a group: a notched or an indented circle with its cut-outs.
    static bool IsGroupKind(const std::string& kind);

    // Commands.
    void CopyComponent();
    void DeleteComponent();
    void DeleteLayout();
    // Apply: the drillings and the radius into the user file in one transaction, then into the design
    // element. False when a step failed (the error box has said why); nothing has changed then.
    bool Apply();
    // The design element's side: every label of the name.
    void StoreDrillingsInLabel();
    void RemoveLabelDrillings();

    // The zoom buttons' enabled state.
    bool CanEnlarge() const { return view.buttons.enlarge; }
    bool CanReduce() const { return view.buttons.reduce; }

    // Geometry, in label units.
    void BuildCutouts(int32_t depth, int32_t offset);
    // Creates a drilling from a rectangle drawn on the canvas (pixels); a refusal shows its message.
    void CreateFromRectangle(float left, float top, float right, float bottom);
    void UpdateDrillingOptions();
    // A group's cut-out measures read from item 1: length along the side, depth across it.
    struct CutoutMeasures {
        int32_t length = 0;
        int32_t depth = 0;
        int32_t offset = 0;
    };
    CutoutMeasures GroupCutouts() const;
    // Shows a check result's message.
    void ShowFitMessage(int32_t result) const;

    // The radius and kind controls.
    std::vector<std::string> RadiusEntries() const;
    // The entry chkRound selects when checked: 0 without a radius, else the entry of the radius'
    // text; -1 when none matches.
    int32_t RadiusEntryOfFrame(const std::vector<std::string>& entries) const;
    void RoundUnchecked();
    void RadiusChosen(const std::string& text);
    // The operator's choice of an entry of cmbIndents: the entry to put back when it does not fit.
    std::optional<int> IndentsChosen(int entry);
    // optCircularWithIndents chosen while visible: false when the operator kept the drillings.
    bool CircularWithIndentsChosen();

    // The mouse; button and shift as MouseButtons counts them.
    void MouseDown(int32_t button, int32_t shift, float x, float y) override;
    bool OpensPopup(int32_t button) const override { return button == 2 && !drawing; }
    void MouseMove(int32_t buttons, int32_t shift, float x, float y) override;
    void MouseUp() override;
    // The picked drilling moved by the drag when it still fits, a group's cut-outs with their base;
    // true when it moved.
    bool MoveSelectedComponent(float x, float y);
    void DrawRubberBand(float x, float y);

    // Alignment: edges as the label layout editor aligns them; centred across the label, where a
    // cut-out of a notched or indented circle keeps to its side of the circle. The centring does
    // nothing without drillings.
    void AlignLeft();
    void AlignTop();
    void AlignRight();
    void AlignBottom();
    void AlignHCenter();
    void AlignVCenter();

    // The coordinate boxes.
    void ShowSelectedCoordinates();
    // What the coordinate boxes show for the selection.
    std::array<std::string, DrillingBoxCount> SelectedCoordinates() const;
    void ShowRubberBandCoordinates();
    void ShowCoordinateCaptions(bool show, bool sizeAsWidthHeight, bool positionAsLeftTop, bool isCutout);
    void EnableEditButtons();
    // Validate of box i: the formatted texts (a group's base kept round); nullopt when not a number.
    std::optional<std::array<std::string, DrillingBoxCount>>
    ValidateCoordinate(int box, std::array<std::string, DrillingBoxCount> texts) const;
    // Enter in box i, or the focus leaving it: texts are updated as Validate formats them, and the
    // picked drilling takes the typed centre and size (a circle's cut-outs their length and depth)
    // as one undoable step; values the boxes showed already store nothing. Refused when a box holds
    // no number or the drilling does not fit (the message says why); with none picked the box is
    // only formatted.
    CoordinateEntry EnterCoordinate(int box, std::array<std::string, DrillingBoxCount>& texts);

    void DrawLayout() override;

    bool recordUndo = false;
    bool drawing = false; // the cross-hair cursor
    bool locked = false;  // popupLock
    DrillingChoice choice = DrillingChoice::Circular;
    bool circularEnabled = true; // optCircular's enabled state
    int indentsEntry = 0;        // cmbIndents' entry

private:
    // A painter on the canvas in the kept drawing state, and the state it leaves kept again.
    void RestoreState(LayoutPainter& painter) const;
    void KeepState(const LayoutPainter& painter);
    void AfterStep() override;
    void Shift(LayoutComponent& d, int32_t dx, int32_t dy);
    // The selected items, in array order.
    std::vector<LayoutComponent*> Selection();
    void AfterAlign();
    // The check of the selection's kind on a rectangle in label units; an indented circle's with its
    // cut-outs' depth around it.
    int32_t CheckSelection(double left, double top, double right, double bottom, double indentDepth) const;
    void PlaceCutouts(const LayoutComponent& base, int32_t length, int32_t depth);
    // The selected drillings aligned, a designer undo step first.
    void Align(AlignCommand command);

    DrillingHost& host_;
    // The canvas' drawing state, kept from one drawing to the next.
    struct DrawState {
        Gdi::Color outline = 0;
        Gdi::Color fill = 0;
        bool solid = true;
        int32_t width = 1;
    } drawState_;
};

} // namespace LayoutEditors
