/*
 * Holds the rules of the engraving dialog as functions over an EngraveDialogState; drawing and
 * refreshing are left to the hooks passed in. LoadDialogState finds out what the base plate
 * offers, and InitControlBoxes derives the boxes from that, so it has to run second. Clicks on the
 * highlight boxes change the scope and pass through ApplyScope, which brings the dependent boxes,
 * graphics and preview into line. SetOutputFlags turns the finished state into flags per segment.
 * The fixture functions compare the segments with PlotterFixtures. Segments come from the current
 * base plate, and without one the functions that read them return early.
 */
#include "output/engrave/EngraveDialog.h"

#include "data/LookupLists.h"
#include "model/ContentQueries.h"
#include "model/ModelNeighbours.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "output/engrave/EngraveListNumbers.h"
#include "output/engrave/EngraveTools.h"
#include "output/plot/FixtureCheck.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <algorithm>

namespace EngraveProject {

namespace {

// The material given to segments that have none, and the only one with which outlines can be
// engraved.
constexpr const char* FirstMaterial = "material00";
// The A3 engraver, whose two-segment plates lie in the first and third of its four slots.
constexpr int32_t A3TypeCode = 3;
// A first slot reporting code 129 also accepts a segment whose fixture is 50, besides one with the
// same number.
constexpr int32_t A3FirstSlotCode = 129;
constexpr int32_t A3FirstSlotFixture = 50;
constexpr std::size_t ToolCaptionLength = 3;

// A segment without an element name is an unused place and is out of scope even when all segments
// are wanted.
bool InScope(const SegmentRecord& segment, const EngraveDialogState& state) {
    return !segment.ElementName.empty() && (state.AllSegments || segment.Selected != FlagFalse);
}

// Gives the live records of the project, not a copy, so writing through the pointer changes the
// project. The index is tested for below zero before the cast, which would turn -1 into a huge
// number.
std::vector<SegmentRecord>* CurrentSegments() {
    if (!HasCurrentProject() || CurrentBasePlate < 0 ||
        static_cast<std::size_t>(CurrentBasePlate) >= CurrentProjectRecord().BasePlates.size())
        return nullptr;
    return &CurrentBasePlateRecord().Segments;
}

// The result of Lookup is not checked: the text starts out empty and stays so unless the lookup
// fills it.
std::string Other(const std::string& key) {
    std::string text;
    Others.Lookup(key, text);
    return text;
}

void ApplyScope(EngraveDialogState& state, HighlightKind kind, EngraveDialogHooks& hooks);

// Unticks a highlight box as its own click would.
void Untick(EngraveDialogState& state, HighlightKind kind, EngraveDialogHooks& hooks) {
    Box& box = kind == HighlightSegments ? state.HighlightedSegments
               : kind == HighlightTags   ? state.HighlightedTags
                                         : state.HighlightedTexts;
    // Only a ticked box is clicked. This ends the recursion between ApplyScope and ClickHighlight,
    // and spares an unticked box a needless refresh.
    if (box.Checked)
        ClickHighlight(state, kind, false, hooks);
}

// Brings everything that depends on the scope into line after a highlight click, and keeps to one
// highlight at a time. Example: with tags highlighted, a tick on texts leaves only AllSegments
// true, a sum of 1. The tags box is then unticked, which makes the sum 2, and that nested click
// does the rest of the work.
void ApplyScope(EngraveDialogState& state, HighlightKind kind, EngraveDialogHooks& hooks) {
    const int everything = int{state.AllSegments} + int{state.AllTags} + int{state.AllTexts};
    if (everything == 1) {
        for (const HighlightKind other : {HighlightSegments, HighlightTags, HighlightTexts}) {
            if (other != kind)
                Untick(state, other, hooks);
        }
        // The nested click has already run the part below with the final scope, so running it
        // again would only repeat the refresh.
        return;
    }
    // Outlines can be engraved only while all texts are in scope; with highlighted texts both
    // outline options are unticked, and EngraveOutlines is disabled as well.
    if (state.AllTexts) {
        state.EngraveOutlines.Enabled = state.OutlinesAvailable || state.DrillingsAvailable;
        DetermineEngravingMaterial(state);
        // The tick is checked after the material, because DetermineEngravingMaterial can still
        // disable the box that was enabled above.
        if (state.EngraveOutlines.Checked && !state.EngraveOutlines.Enabled)
            state.EngraveOutlines.Checked = false;
        if (state.OutlinesAvailable) {
            state.UniformFrames = FindCommonRadius(state, state.CommonRadius);
            // One common radius enables Round and ticks it if the radius is above 0. Differing
            // frames set CommonRadius to -1, so the other branch disables and unticks it.
            if (state.UniformFrames) {
                state.Round.Enabled = true;
                state.Round.Checked = state.CommonRadius > 0;
            } else {
                state.Round.Enabled = state.CommonRadius >= 0;
                state.Round.Checked = state.CommonRadius >= 0;
            }
        } else {
            state.Round.Enabled = false;
        }
    } else {
        state.EngraveOutlinesOnly.Checked = false;
        state.EngraveOutlines.Checked = false;
        state.EngraveOutlines.Enabled = false;
    }
    // Computed before the hooks are called, so they find the graphics of the new scope in the
    // state.
    state.GraphicsToEngrave = Common::GraphicsToProduce(state.AllSegments, state.AllTags, state.AllTexts);
    // With EngravingTool ticked the used tools are left as they are.
    if (!state.EngravingTool.Checked)
        hooks.RefreshUsedTools();
    hooks.InitGraphicSpeeds();
    hooks.DrawOutputPreview();
}

} // namespace

// The scope flags have to be set first, since FindCommonRadius looks only at segments in scope.
// Two option tabs are the minimum; strips add one and the outline page another, so a plate with
// both has four.
void LoadDialogState(EngraveDialogState& state) {
    state.DialogReady = true;
    state.AllSegments = state.AllTags = state.AllTexts = true;
    state.BasePlateHasStrips = Common::HasStrips();
    state.GraphicsToEngrave = Common::GraphicsToProduce(true, true, true);
    state.OutlinePageShown = Common::IsContourTabShown();
    if (state.OutlinePageShown) {
        state.OutlinesAvailable = Common::LabelsInsideSupportPlate();
        state.DrillingsAvailable = Common::HasDrillings();
        state.UniformFrames = FindCommonRadius(state, state.CommonRadius);
        state.OptionTabCount = state.BasePlateHasStrips ? 4 : 3;
    } else {
        state.OutlinesAvailable = state.DrillingsAvailable = state.UniformFrames = false;
        state.OptionTabCount = state.BasePlateHasStrips ? 3 : 2;
    }
}

// Sets the first state of the boxes from what LoadDialogState found. Highlighting tags needs a
// selected tag; highlighting segments needs a selected one and more than one segment, as otherwise
// it would not narrow anything.
void InitControlBoxes(EngraveDialogState& state, int32_t selectedTagCount, int32_t selectedSegmentCount,
                      std::size_t segmentCount) {
    state.HighlightedTags.Enabled = selectedTagCount > 0;
    state.HighlightedSegments.Enabled = segmentCount > 1 && selectedSegmentCount > 0;
    if (!state.OutlinesAvailable && !state.DrillingsAvailable) {
        state.EngraveOutlines.Enabled = false;
        return;
    }
    state.Outlines.Enabled = state.AllOutlines.Enabled = state.OutlinesAvailable;
    if (state.OutlinesAvailable && state.UniformFrames) {
        state.Round.Enabled = true;
        state.Round.Checked = state.CommonRadius > 0;
    } else if (state.OutlinesAvailable) {
        state.Round.Enabled = state.CommonRadius >= 0;
    } else {
        state.Round.Enabled = false;
    }
    state.Drillings.Enabled = state.AllDrillings.Enabled = state.DrillingsAvailable;
    // DialogReady is off while the boxes get their first ticks, so a click handler they set off
    // does not draw the preview for each of them.
    state.DialogReady = false;
    if (state.OutlinesAvailable)
        state.Outlines.Checked = true;
    if (state.DrillingsAvailable)
        state.Drillings.Checked = true;
    state.DialogReady = true;
}

// Returns whether all labels in scope have the same radius and puts it in commonRadius. Radii 500
// and 500 give true and 500; 500 and 0 give false and -1. A strip or a FrameType other than 0 also
// gives false. With no labels in scope the result is true with -1, so callers must test the radius
// as well.
bool FindCommonRadius(const EngraveDialogState& state, int32_t& commonRadius) {
    commonRadius = -1;
    const std::vector<SegmentRecord>* segments = CurrentSegments();
    if (segments == nullptr)
        return true;
    for (const SegmentRecord& segment : *segments) {
        if (!InScope(segment, state))
            continue;
        for (const LabelRecord& label : segment.Labels) {
            if (label.LabelType == "Strip" || label.FrameType != 0) {
                commonRadius = -1;
                return false;
            }
            // -1 stands for no radius seen yet, so the first label sets the value the others are
            // compared with.
            if (commonRadius == -1)
                commonRadius = label.Radius;
            if (label.Radius != commonRadius) {
                commonRadius = -1;
                return false;
            }
        }
    }
    return true;
}

// Looks for one material shared by the segments in scope and allows outlines only if it is
// FirstMaterial. Mixed materials clear the name, and so does a scope without segments; both end
// with the box disabled. Otherwise the frame depth is taken from the segments.
void DetermineEngravingMaterial(EngraveDialogState& state) {
    state.EngravingMaterial.clear();
    if (!state.OutlinesAvailable && !state.DrillingsAvailable) {
        state.EngraveOutlines.Enabled = false;
        return;
    }
    std::vector<SegmentRecord>* segments = CurrentSegments();
    if (segments == nullptr)
        return;
    for (SegmentRecord& segment : *segments) {
        if (!InScope(segment, state))
            continue;
        // A reference into the project: a segment without a material keeps the default from here
        // on, not just for this comparison.
        std::string& material = segment.Engraving.EngravingMaterial;
        if (material.empty())
            material = FirstMaterial;
        if (state.EngravingMaterial.empty())
            state.EngravingMaterial = material;
        if (material != state.EngravingMaterial) {
            state.EngravingMaterial.clear();
            break;
        }
    }
    if (state.EngravingMaterial != FirstMaterial) {
        state.EngraveOutlines.Enabled = false;
        return;
    }
    state.EngraveOutlines.Enabled = true;
    // A depth already present as text wins, and the segments' depths are then not looked at.
    if (!state.FrameDepthText.empty())
        return;
    state.FrameImmersionDepth = 0;
    // Depths of 0 or less count as not set. Depths 0, 300 and 300 give 300; 300 and 400 keep 300
    // in the state but disable EngraveOutlines.
    for (const SegmentRecord& segment : *segments) {
        if (!InScope(segment, state) || segment.Engraving.FrameImmersionDepth <= 0)
            continue;
        if (state.FrameImmersionDepth == 0)
            state.FrameImmersionDepth = segment.Engraving.FrameImmersionDepth;
        if (segment.Engraving.FrameImmersionDepth != state.FrameImmersionDepth) {
            state.EngraveOutlines.Enabled = false;
            break;
        }
    }
}

// A highlight box narrows the output to what is selected, so its All flag is the opposite of its
// tick. Both are set before ApplyScope, which counts the flags.
void ClickHighlight(EngraveDialogState& state, HighlightKind kind, bool checked, EngraveDialogHooks& hooks) {
    switch (kind) {
    case HighlightSegments:
        state.HighlightedSegments.Checked = checked;
        state.AllSegments = !checked;
        break;
    case HighlightTags:
        state.HighlightedTags.Checked = checked;
        state.AllTags = !checked;
        break;
    case HighlightTexts:
        state.HighlightedTexts.Checked = checked;
        state.AllTexts = !checked;
        break;
    }
    ApplyScope(state, kind, hooks);
}

std::string HighlightCaptionKey(const std::string& control, bool tagsBoxChecked) {
    return control + (tagsBoxChecked ? "1" : "0");
}

// Ticking it swaps the single outline and drilling boxes for the All ones, as far as the plate has
// any. Unticking only makes the single boxes available again; their earlier ticks do not return
// and the All ticks stay. DialogReady is off in between, so the preview is drawn once at the end.
void ClickEngraveOutlinesOnly(EngraveDialogState& state, bool checked, EngraveDialogHooks& hooks) {
    state.EngraveOutlinesOnly.Checked = checked;
    state.DialogReady = false;
    if (!checked) {
        state.Outlines.Enabled = state.OutlinesAvailable;
        state.Drillings.Enabled = state.DrillingsAvailable;
    } else {
        state.Outlines.Enabled = state.Outlines.Checked = false;
        state.Drillings.Enabled = state.Drillings.Checked = false;
        state.AllOutlines.Checked = state.OutlinesAvailable;
        state.AllDrillings.Checked = state.DrillingsAvailable;
    }
    state.DialogReady = true;
    hooks.DrawOutputPreview();
}

void ClickOutlineBox(EngraveDialogState& state, OutlineBox box, bool checked, EngraveDialogHooks& hooks) {
    // The order must match the values of OutlineBox, with the two boxes that exclude each other
    // side by side.
    Box* boxes[] = {&state.Outlines, &state.AllOutlines, &state.Drillings, &state.AllDrillings};
    const auto index = static_cast<std::size_t>(box);
    boxes[index]->Checked = checked;
    // Flipping the lowest bit gives the partner: 0 and 1 belong together, as do 2 and 3. Ticking
    // Drillings, index 2, unticks AllDrillings, index 3. Unticking a box leaves its partner alone,
    // so both may be off.
    if (checked)
        boxes[index ^ 1u]->Checked = false;
    if (state.DialogReady)
        hooks.DrawOutputPreview();
}

// Marked has a meaning only while all separators are shown, so it loses its tick along with its
// availability.
void ClickSeparatorsShown(EngraveDialogState& state, bool all, EngraveDialogHooks& hooks) {
    state.OptAll = all;
    state.Marked.Enabled = all;
    if (!all)
        state.Marked.Checked = false;
    hooks.DrawOutputPreview();
}

// A radius text is ignored while Round is unticked; the preview then gets 0, which means square
// corners.
int32_t PreviewRadius(const EngraveDialogState& state) {
    return state.Round.Checked ? ParseScaled(state.RadiusText, 1000) : 0;
}

// Goes through the segments and sets their output flags from the dialog. Unused places are skipped
// with their flags untouched, segments out of scope are cleared, and strips are handled apart from
// label segments.
void SetOutputFlags(const EngraveDialogState& state) {
    const std::vector<SegmentRecord>* segments = CurrentSegments();
    if (segments == nullptr)
        return;
    for (std::size_t i = 0; i < segments->size(); ++i) {
        const SegmentRecord& segment = (*segments)[i];
        const auto s = static_cast<int32_t>(i);
        if (segment.ElementName.empty())
            continue;
        if (!InScope(segment, state)) {
            OutputFlags::ClearOutputFlags(s);
            continue;
        }
        // The first label decides for the whole segment. In outlines-only mode a strip's component
        // flags are cleared and it gets no outline flags.
        if (!segment.Labels.empty() && segment.Labels.front().LabelType == "Strip") {
            if (!state.EngraveOutlinesOnly.Checked)
                OutputFlags::SetTagFlags(s, state.AllTags && state.AllTexts, state.OptAll,
                                         state.Marked.Checked, state.OptAll);
            else
                OutputFlags::ClearComponentFlags(s);
            continue;
        }
        // Outlines-only counts only while all texts are in scope; with highlighted texts the
        // segment is treated as in a normal run.
        if (!state.EngraveOutlinesOnly.Checked || !state.AllTexts) {
            OutputFlags::SetComponentFlags(s, state.AllTags, state.AllTexts);
            if (!state.EngraveOutlines.Checked)
                OutputFlags::ClearOutlineFlags(s);
            else
                OutputFlags::SetOutlineFlags(s, state.AllTags, state.Outlines.Checked,
                                             state.AllOutlines.Checked, state.Drillings.Checked,
                                             state.AllDrillings.Checked);
        } else {
            OutputFlags::ClearComponentFlags(s);
            // The single outline and drilling choices are passed as false, in keeping with
            // ClickEngraveOutlinesOnly, which unticks and disables those boxes.
            OutputFlags::SetOutlineFlags(s, state.AllTags, false, state.AllOutlines.Checked, false,
                                         state.AllDrillings.Checked);
        }
    }
}

// An unused place still gets a line, so the number shown is always the segment's position plus 1.
// Segments past SegmentLineCount are left out.
std::vector<std::string> SegmentLines() {
    std::vector<std::string> lines;
    const std::vector<SegmentRecord>* segments = CurrentSegments();
    if (segments == nullptr)
        return lines;
    for (std::size_t i = 0; i < segments->size() && i < SegmentLineCount; ++i) {
        const SegmentRecord& segment = (*segments)[i];
        std::string line = Other("txtSegment") + " " + std::to_string(i + 1) + "  :  ";
        line += segment.ElementName.empty() ? Other("txtNotUsed")
                                            : segment.ManufacturerName + " - " + segment.ElementName;
        lines.push_back(line);
    }
    return lines;
}

// A caption is made from the first three characters of the tool entry; a shorter entry is used
// whole. The list ends at ToolPictureSize even if there are more tools.
std::vector<std::string> ToolCaptions() {
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < EngravingToolList.size() && i < static_cast<std::size_t>(ToolPictureSize);
         ++i)
        captions.push_back(NumberText::Shown(EngravingToolList[i].substr(0, ToolCaptionLength)));
    return captions;
}

// Returns the 0-based positions of used segments whose fixture differs from the code read for
// them. An empty result also comes back when there are no segments or no codes to compare.
std::vector<std::size_t> MismatchedFixtures(int32_t deviceTypeCode) {
    std::vector<std::size_t> mismatched;
    const std::vector<SegmentRecord>* segments = CurrentSegments();
    if (segments == nullptr || PlotterFixtures.empty())
        return mismatched;
    // On this device the second of two segments is held against the third code, since it lies in
    // the third slot. With codes 129, 0 and 70, the first segment fits with fixture 129 or 50 and
    // the second with 70.
    const bool a3Pair = segments->size() == 2 && deviceTypeCode == A3TypeCode && PlotterFixtures.size() >= 3;
    // More segments than codes: every segment is held against the first code.
    const bool moreSegments = segments->size() > PlotterFixtures.size();
    for (std::size_t i = 0; i < segments->size(); ++i) {
        const SegmentRecord& segment = (*segments)[i];
        if (segment.ElementName.empty())
            continue;
        bool fits = false;
        if (a3Pair && i == 0)
            fits = PlotterFixtures[0] == segment.FixtureID ||
                   (PlotterFixtures[0] == A3FirstSlotCode && segment.FixtureID == A3FirstSlotFixture);
        else if (a3Pair)
            fits = PlotterFixtures[2] == segment.FixtureID;
        else
            fits = PlotterFixtures[moreSegments ? 0 : i] == segment.FixtureID;
        if (!fits)
            mismatched.push_back(i);
    }
    return mismatched;
}

// The fixtures are read before the comparison, which works on PlotterFixtures; if the reading
// fails the result is false and the display is not touched. Otherwise the answer is that of
// ShowReading, which gets the mismatches and the ask flag.
bool CheckFixtures(bool ask, int32_t deviceTypeCode, FixtureDisplay& display) {
    if (!NVPlotCalls::GetFixtures())
        return false;
    std::vector<int32_t> mismatched;
    for (const std::size_t segment : MismatchedFixtures(deviceTypeCode))
        mismatched.push_back(static_cast<int32_t>(segment));
    // The view only forwards to the display. Its callbacks hold display by reference, so they must
    // not be kept beyond this call.
    FixtureCheck::MismatchView view;
    view.MarkSegment = [&display](int32_t segment, bool mismatching) {
        display.MarkSegment(static_cast<std::size_t>(segment), mismatching);
    };
    view.ShowSegmentsPage = [&display] { display.ShowSegmentsPage(); };
    view.ShowStatus = [&display](const std::string& text, bool withArrow) {
        display.ShowStatus(text, withArrow);
    };
    view.ShowMatch = [&display] { display.ShowMatch(); };
    return FixtureCheck::ShowReading(mismatched, ask, view);
}

} // namespace EngraveProject
