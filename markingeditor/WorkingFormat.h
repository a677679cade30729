#pragma once
// WorkingFormat: the working format as the marking editor finds it and shows it. It holds the room of
// the marking being edited (a strip's usable area, a radial marking's ring), the values that differ
// among the markings edited together, the font and line limits of that room, whether heights are
// capital heights, and the format controls: the font, height, width, line and line-gap lists, the
// code-page list, the margin box and the format toolbar's buttons, with the numbers they show, and the
// handlers of those controls. The format itself is the model's WorkingMarkingFormat, or
// WorkingRadialMarkingFormat in radial mode.
//
// Files: WorkingFormat.cpp (the format a label's markings start from), WorkingFormatLists.cpp (the
// value lists), WorkingFormatControls.cpp (the controls showing the format), WorkingFormatHandlers.cpp
// (the controls' handlers).

#include "markingeditor/EditorControls.h"
#include "markingeditor/LabelPreview.h"
#include "model/MarkingAreas.h"
#include "model/TagMarking.h"
#include "shell/ErrorBoundary.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace MarkingEditorRules {

// The values that differ among the markings selected for editing: the working format holds a
// substitute for each value set.
struct MixedValueFlags {
    bool fontNameMixed = false;
    bool fontHeightMixed = false;
    bool fontWidthMixed = false;
    bool boldMixed = false;
    bool italicMixed = false;
    bool underlineMixed = false;
    bool alignmentMixed = false;
    bool marginMixed = false;
    bool linePitchMixed = false;
    bool penMixed = false;
    bool plotterSpeedMixed = false;
    bool engravingToolMixed = false;
    bool engravingSpeedMixed = false;
    bool rotationSpeedMixed = false;
    bool immersionSpeedMixed = false;
    bool Any() const;
    bool operator==(const MixedValueFlags&) const = default;
};

// The working format's lines, 0 to TagMarking::MaxLines, and its font.
int16_t LineCount();
const std::string& WorkingFontName();
// A character of the text has an ascender or descender in the current font.
bool HasAscDesc(const std::string& text);

// Runs one step of showing the format; an error skips to the next step.
template <class Step> void FormatStep(Step step) {
    Messages::IgnoreErrors(step);
}

// What the format handlers reach of the marking editor around the working format.
class FormatNeighbours {
public:
    // False while the editor fills its own controls: the guarded handlers do nothing.
    virtual bool& EventsEnabled() = 0;
    // Every shown text checked against the format, the grid on the first row that does not fit.
    virtual void CheckTexts() = 0;
    // The format shown again in every control, with the per-line controls and the grid for its lines.
    virtual void ShowFormat() = 0;
    // The per-line controls and the grid's columns for a line count.
    virtual void ShowLineCount(int16_t lineCount) = 0;
    // A font taken: the series boxes and tab it allows, and the grid's column headers.
    virtual void FontTaken() = 0;
    // The symbol panel for the font chosen, taken or not.
    virtual void ShowSymbolPanel() = 0;
    // The device's tool for the font height.
    virtual void SelectToolForFontHeight() = 0;
    // The status bar: whether it tells of texts that do not fit, and its warning.
    virtual bool UnfitWarningShown() const = 0;
    virtual void ShowStatusWarning(const std::string& text, bool shown) = 0;
    // The label preview, where one is shown, drawn again with the format.
    virtual void RefreshPreview() = 0;

protected:
    ~FormatNeighbours() = default;
};

class WorkingFormat {
public:
    // The working format (straight or radial by RadialMarkingMode) and the marking's size: the
    // label's defaults for new markings, the one marking edited, or what the selected ones share.
    // A strip's usable size goes to the preview. False: the editor closes (msg082, or a font whose
    // properties cannot be read).
    bool GetMarkingSettings(bool editOption, LabelPreview* preview);
    bool GetCommonSettings();
    bool GetCommonSettingsRadial();

    // The lines run along the marking's width (radial markings always).
    bool IsHorizontal() const;
    // The room the lines stack in: the ring's width, else the marking's extent across the text.
    int32_t LineExtent() const;
    // The largest height the room takes across the lines (fontLimits): of capitals, and of
    // characters with ascenders and descenders.
    int32_t HeightLimit() const { return IsHorizontal() ? fontLimits.Height : fontLimits.Width; }
    int32_t AscDescLimit() const {
        return IsHorizontal() ? fontLimits.HeightAscDesc : fontLimits.WidthAscDesc;
    }
    // What the operator can do for characters with ascenders or descenders that the height refuses,
    // as the key of its message: lower the height ("msg065") while a listed height leaves them room;
    // where none does, write them in one line ("msgAscDescOneLine") where one line of them fits the
    // marking, else nothing ("msgAscDescNoRoom").
    std::string AscDescAdviceKey() const;
    // The status line's warning for a height above the room for ascenders and descenders: the
    // largest height that leaves them room ("msg066" on a plotter, else "msg067"), or where no
    // listed height does, the advice of AscDescAdviceKey.
    std::string AscDescHeightWarning() const;

    // Format value lists.
    void LoadFontNames();
    void LoadFontWidths();
    void LoadFontHeights();
    void LoadLines();
    // The index RefreshLineDistances shows when no gap is chosen yet.
    int32_t LoadLineDistances();
    void RefreshFontHeights();
    void RefreshLineDistances();
    void RefreshLines();

    // The format controls: the font lists, the toolbar buttons the marking's kind and the device
    // allow, and the working format shown in every control (values no list offers brought back).
    void SetupFormatControls();
    void LoadFormat();
    void LoadRadialFormat();
    // The code-page variants of the group shown in cmbFontName, fontName's selected.
    void LoadCodePages(const std::string& fontName);
    // The height for texts with ascenders and descenders: the largest listed height up to the room
    // it leaves them and up to the height in use, which the working format in use takes; where no
    // listed height leaves them room, the height in use stays. Lowering never raises the height.
    int32_t LowerHeightForAscDesc();
    // The height list shows the height, taking it in where the list lacks it.
    void ShowHeight(int32_t height);
    // The controls whose values differ among the edited markings: lists and the margin box on
    // "DefaultsBackground", toolbar buttons with their mixed-value images.
    void MarkMixedValues();
    // The margin box: the working format's margin, or empty and disabled.
    void ShowMarginBox(bool enabled);
    // The margin box's text: False when it is no margin of at least 0; else the box shows it and the
    // working format takes it.
    bool TakeMargin(const std::string& text);
    // The line-gap list for a line count: disabled for one line or where it offers a single gap,
    // else enabled and marked where the gaps differ among the edited markings.
    void EnableLineDistance(int16_t lineCount);

    // The handlers of the format controls, which reach the rest of the editor through the neighbours
    // it wires in. The five lists do nothing while the editor's events are off, and a list's handler
    // reads the entry it shows; the window sets a toolbar button's new state before ToolbarClicked,
    // which presses a group's button and releases the others of its group.
    void Wire(FormatNeighbours& neighbours);
    void FontNameChosen();
    void FontHeightChosen();
    void FontWidthChosen();
    void LineCountChosen();
    void LineDistanceChosen();
    void ToolbarClicked(int32_t button);
    // The margin box's validation: False keeps the focus in the box.
    bool MarginValidated(const std::string& text);
    // After a change of the straight working format: its origin, then the preview.
    void FormatChanged();

    // The marking being edited, micrometres (a strip's usable area), and the ring width of a radial one.
    int32_t markingWidth = 0;
    int32_t markingHeight = 0;
    int32_t ringWidth = 0;
    int32_t outerRadius = 0;
    // The own rooms of the selected straight markings in the grid's row order, where they differ
    // from one another (a strip of fields of two lengths); empty where every row has the room above.
    std::vector<TagMarking::MarkingArea> ownAreas;
    TagMarking::FontLimits fontLimits;
    TagMarking::HeightRatios lineLimits;
    MixedValueFlags mixedValueFlags;
    // Heights are capital heights: no text the editor holds has ascenders or descenders.
    bool versalHeightsOption = false;

    ListControl cmbFontName;
    ListControl cmbFontWidth;
    ListControl cmbFontHeight;
    ListControl cmbLine;
    ListControl cmbLineDistance;
    ListControl cmbCodePage;
    TextControl txtMargin;
    // Index 0 unused; 1 to 27 by FormatButton.
    std::array<ToolButton, FormatButton::Count + 1> tlbFormToolbar;
    bool chkSymbolFontsOnly = false;
    NumberFormat numbers;

private:
    // The editor's side. A working format assigned to this one leaves it as it is, so that an editor
    // assigned a fresh one keeps its own wiring; a copy starts unwired.
    struct NeighboursLink {
        NeighboursLink() = default;
        NeighboursLink(const NeighboursLink&) {}
        NeighboursLink& operator=(const NeighboursLink&) { return *this; }
        FormatNeighbours* to = nullptr;
    };

    FormatNeighbours& Neighbours() const { return *neighbours_.to; }
    // The margin box shown (ShowMarginBox), then, for a radial format or where refreshOrigin asks,
    // what follows a change of the format.
    void SetMarginBox(bool enabled, bool refreshOrigin);
    // The buttons of a group (alignment, rotation, direction): the one of the value pressed, the
    // others released; a value the group has no button for presses none.
    void PressAlignment(int32_t alignment);
    void PressRotation(int32_t rotation);
    void PressDirection(int32_t direction);
    void ShowLimitedHeight(int32_t& fontHeight, int32_t& linePitch, bool straight);
    void ShowLimitedLinePitch(int32_t fontHeight, int32_t& linePitch, bool straight);

    NeighboursLink neighbours_;
};

} // namespace MarkingEditorRules
