#pragma once
// The rules of the engrave dialog: its form values and the state of its option boxes as plain data,
// what the load decides, the highlight scope, the engraving material and frame depth, the common
// corner radius, the option handlers, the output flags and the fixture check. The dialog window
// copies its controls from this state and hands clicks to these procedures.

#include <cstdint>
#include <string>
#include <vector>

namespace EngraveProject {

struct Box {
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
};

struct EngraveDialogState {
    // form values
    bool DialogReady = true;
    bool BasePlateHasStrips = false;
    bool GraphicsToEngrave = false; // the graphic pass goes out (Common::GraphicsToProduce)
    bool OutlinesAvailable = false;
    bool DrillingsAvailable = false;
    bool UniformFrames = false;
    int32_t CommonRadius = -1; // micrometres; -1 when the labels differ
    int32_t OptionTabCount = 3;
    bool OutlinePageShown = true; // fraEngraveOutlines and page 1
    bool AllSegments = true;
    bool AllTags = true;
    bool AllTexts = true;
    std::string EngravingMaterial;
    int32_t FrameImmersionDepth = 0; // tenths of a millimetre
    // option boxes
    Box HighlightedSegments, HighlightedTags, HighlightedTexts;
    Box EngraveOutlines, EngraveOutlinesOnly;
    Box Outlines, AllOutlines, Drillings, AllDrillings, Round;
    Box EngravingTool, TestPlot, Marked;
    bool OptAll = true;         // else optNone
    bool OptLine = true;        // else optPoint
    std::string FrameDepthText; // cmbFrameImmersionDepth
    std::string RadiusText;     // cmbRadius
};

// What the rules ask of the dialog besides its state.
class EngraveDialogHooks {
public:
    virtual ~EngraveDialogHooks() = default;
    // FindUsedTools and ShowUsedTools, after a change of scope.
    virtual void RefreshUsedTools() = 0;
    virtual void InitGraphicSpeeds() = 0;
    virtual void DrawOutputPreview() = 0;
};

// The highlight boxes by kind: 0 segments, 1 tags, 2 texts.
enum HighlightKind : int32_t { HighlightSegments = 0, HighlightTags = 1, HighlightTexts = 2 };

// The load's decisions: strips, graphics, the outline page (available outlines, drillings, the
// common radius, the number of option pages), then the option boxes' initial state and the
// engraving material.
void LoadDialogState(EngraveDialogState& state);
// The check boxes of the initial control state (the highlight boxes, the outline and drilling options).
void InitControlBoxes(EngraveDialogState& state, int32_t selectedTagCount, int32_t selectedSegmentCount,
                      std::size_t segmentCount);

// True, and the radius, when every label in scope is a plain tag label (FrameType 0) of one radius;
// false with -1 for a strip or another frame type. No label in scope: true with -1.
bool FindCommonRadius(const EngraveDialogState& state, int32_t& commonRadius);
// The common material of the segments in scope (an empty key is stored as "material00" in the
// segment), the frame depth from the segments while the depth box is empty, and whether outlines can
// be offered.
void DetermineEngravingMaterial(EngraveDialogState& state);

// A click of a highlight box: its flag, then at most one box stays ticked, then the outline options
// that the scope allows.
void ClickHighlight(EngraveDialogState& state, HighlightKind kind, bool checked, EngraveDialogHooks& hooks);
// The caption key of an outline or drilling box for the tags box's value ("chkOutlines0").
std::string HighlightCaptionKey(const std::string& control, bool tagsBoxChecked);

// The option handlers of the outline and strip pages.
void ClickEngraveOutlinesOnly(EngraveDialogState& state, bool checked, EngraveDialogHooks& hooks);
enum class OutlineBox { Outlines, AllOutlines, Drillings, AllDrillings };
void ClickOutlineBox(EngraveDialogState& state, OutlineBox box, bool checked, EngraveDialogHooks& hooks);
void ClickSeparatorsShown(EngraveDialogState& state, bool all, EngraveDialogHooks& hooks);

// The corner radius of the preview in micrometres: the radius box times 1000 while chkRound is
// ticked, else 0.
int32_t PreviewRadius(const EngraveDialogState& state);
// The output flags of every segment of the current base plate from the options.
void SetOutputFlags(const EngraveDialogState& state);

// The lines of the segment page: "<txtSegment> <i + 1>  :  " and the manufacturer and element, or
// "<txtNotUsed>" for a free segment; at most twelve.
std::vector<std::string> SegmentLines();
inline constexpr std::size_t SegmentLineCount = 12;
// The tool picture's captions: the first three characters of each tool's name, at most 13.
std::vector<std::string> ToolCaptions();

// The segments that do not fit the fixture codes the device reported (PlotterFixtures).
std::vector<std::size_t> MismatchedFixtures(int32_t deviceTypeCode);

// How the dialog shows the fixture codes it has read: each reading replaces what the one before
// showed.
class FixtureDisplay {
public:
    virtual ~FixtureDisplay() = default;
    // The segment's line: red while its fixture does not match, plain again once it does.
    virtual void MarkSegment(std::size_t segment, bool mismatching) = 0;
    virtual void ShowSegmentsPage() = 0;
    virtual void ShowStatus(const std::string& text, bool redArrow) = 0;
    // Every fixture matches: the status line no longer says that they do not.
    virtual void ShowMatch() = 0;
};
// Reads the device's fixture codes and holds the segments against them, shown as the plot dialog
// shows them (FixtureCheck::ShowReading): on a mismatch the red lines, the segment page, "msg091" in
// the status line and, with ask, the warning whose OK accepts it; on a match the lines plain again.
// False when the codes cannot be read or the mismatch stands.
bool CheckFixtures(bool ask, int32_t deviceTypeCode, FixtureDisplay& display);

} // namespace EngraveProject
