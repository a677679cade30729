// The format toolbar's edits: the working format applied to the selected markings with their fit
// test and undo steps, the reset to the label's standard format, and the format buttons.

#include "mainwindow/FormatToolbar.h"

#include "data/DataState.h"
#include "data/DatabaseSettings.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/MarkingFit.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "model/UndoRedo.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "view/Highlighting.h"
#include "view/ViewState.h"

#include <QAction>
#include <QApplication>

namespace MainWindow {

namespace {

// Blank stays true while every line up to the line count fits.
void TestFit(MarkingRecord& marking, int32_t width, int32_t height) {
    // MarkingLineCount bounds the walk so that a larger working line count cannot run past the
    // stored lines. The flag is ANDed, so callers set Matching to FlagTrue first; an earlier
    // misfit would otherwise stick.
    const int32_t lines = std::min<int32_t>(WorkingMarkingFormat.LineCount, MarkingLineCount);
    for (int32_t line = 0; line < lines; ++line)
        marking.Matching = ToFlag(marking.Matching != FlagFalse &&
                                  project::LineFits(marking.Lines[static_cast<size_t>(line)], width, height));
}

void AfterEdit() {
    auto& neighbours = ModelNeighbours::Current();
    CurrentProjectRecord().Modified = FlagTrue;
    neighbours.RefreshView();
    neighbours.EnableMenuItems();
    neighbours.ProcessEvents();
}

// Every marking index of the selection's range in the selected label of the selected segments, on
// the base plates of the selection's kind; visit answers false to end the walk, which then answers
// false. segmentDone follows each segment.
template <class Visit, class SegmentDone>
bool ForSelectionRange(bool radial, Visit visit, SegmentDone segmentDone) {
    ProjectRecord& project = CurrentProjectRecord();
    // Base plates are matched by the name of the anchor's plate. The at() also throws when there
    // is no plate, so size() - 1 below does not wrap around.
    const auto& anchorName =
        project.BasePlates.at(static_cast<size_t>(Highlighting::AnchorBasePlate)).BasePlateName;
    const size_t first = HighlightAllPlates != FlagFalse ? 0 : static_cast<size_t>(CurrentBasePlate);
    const size_t last = HighlightAllPlates != FlagFalse ? project.BasePlates.size() - 1 : first;
    for (size_t b = first; b <= last; ++b) {
        BasePlateRecord& plate = project.BasePlates[b];
        if (plate.BasePlateName != anchorName)
            continue;
        for (size_t s = 0; s < plate.Segments.size(); ++s) {
            SegmentRecord& segment = plate.Segments[s];
            if (segment.Selected == FlagFalse)
                continue;
            for (LabelRecord& label : segment.Labels) {
                if (label.LabelName != SelectedLabelName)
                    continue;
                const auto size =
                    static_cast<int32_t>(radial ? label.RadialMarkings.size() : label.Markings.size());
                // On a straight Strip label the range runs to the last marking whatever
                // SelectionLast says; elsewhere it ends at SelectionLast or the last marking,
                // whichever comes first, so labels with fewer markings are walked as far as they
                // go.
                const int32_t end =
                    !radial && label.LabelType == "Strip" ? size - 1 : std::min(SelectionLast, size - 1);
                for (int32_t m = std::max(SelectionFirst, 0); m <= end; ++m)
                    if (!visit(label, static_cast<size_t>(m)))
                        return false;
            }
            segmentDone(static_cast<int32_t>(b), static_cast<int32_t>(s));
        }
    }
    return true;
}

// The apply's walk: fits ANDs the markings' flags per segment for the tree's colours.
template <class Apply> void ApplyToSelection(bool radial, Apply apply) {
    // allFit gathers one segment at a time and starts again at true once UpdateElementNodes has
    // taken it.
    bool allFit = true;
    ForSelectionRange(
        radial,
        [&](LabelRecord& label, size_t m) {
            // apply stands first so that it still runs for the markings after a misfit; with
            // allFit first the && would skip them.
            allFit = apply(label, m) && allFit;
            return true;
        },
        [&](int32_t b, int32_t s) {
            ModelNeighbours::Current().UpdateElementNodes(CurrentProject, b, s, allFit);
            allFit = true;
        });
}

// A filled, selected marking whose lines up to the working line count hold no character that the
// font flags as reaching above the capitals or below the baseline.
template <class Marking> bool CapitalsOnly(const Marking& marking, int32_t lineCount) {
    if (marking.Filled == FlagFalse || marking.Selected == FlagFalse)
        return true;
    // The characters are passed on as unsigned values, since codes above 127 may be negative in a
    // plain char.
    for (int32_t line = 0; line < std::min<int32_t>(lineCount, MarkingLineCount); ++line)
        for (const char c : marking.Lines[static_cast<size_t>(line)])
            if (AscDescFlag(FontProperties.FontIndex, static_cast<unsigned char>(c)))
                return false;
    return true;
}

// Qt stacks override cursors, so the restore in the destructor pairs with the set and also runs
// when an apply throws.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Actions nest when one handler runs another; the outermost one alone starts the count of undo
// steps and the all-plates mark afresh.
FormatToolbar::Action::Action(FormatToolbar& toolbar) : toolbar_(toolbar) {
    if (toolbar_.actionDepth_++ == 0) {
        toolbar_.actionSteps_ = 0;
        toolbar_.actionOnAllPlates_ = false;
    }
}

// The outermost Action asks once, after the edit is done, whether a change made across the plates
// may stand. Cancelling undoes as many steps as were recorded: a font name choice that validates
// the heights, applies through the line distance and applies again at its end records three with
// several markings selected, and three Undo calls take them back.
FormatToolbar::Action::~Action() {
    if (--toolbar_.actionDepth_ > 0 || !toolbar_.actionOnAllPlates_ || toolbar_.actionSteps_ == 0)
        return;
    // An exception leaving a destructor would end the program, hence the wrapper around the
    // question and the undo.
    Messages::IgnoreErrors([this] {
        if (Messages::ShowOkCancelWith("msg144", std::to_string(SelectedTagCount)))
            return;
        for (int32_t step = 0; step < toolbar_.actionSteps_; ++step)
            UndoRedo::Undo();
    });
    toolbar_.actionSteps_ = 0;
}

void FormatToolbar::RecordStep(const std::string& captionKey) {
    UndoRedo::SaveUndoState(captionKey);
    ++actionSteps_;
}

// A single marking is changed in place with its own size as the bounds and no undo step from here;
// several go through ApplyToSelectedMarkings, which records one. The font name is adjusted first
// because the whole working format is copied.
void FormatToolbar::ApplyFormat() {
    Fonts::FixPlotterFont(WorkingMarkingFormat.FontName);
    if (SelectedTagCount == 1) {
        MarkingRecord& marking = CurrentLabelRecord().Markings.at(static_cast<size_t>(CurrentMarking));
        if (marking.Filled == FlagFalse)
            return;
        marking.Format = WorkingMarkingFormat;
        // Remembered for LoadMarkingFormat, which hands it to the next empty marking of the same
        // size and label.
        displayedFormat = WorkingMarkingFormat;
        marking.Matching = FlagTrue;
        TestFit(marking, marking.Right - marking.Left, marking.Bottom - marking.Top);
        ModelNeighbours::Current().UpdateElementNodes(CurrentProject, CurrentBasePlate, CurrentSegment,
                                                      marking.Matching != FlagFalse);
        AfterEdit();
        return;
    }
    ApplyToSelectedMarkings(false, [this](LabelRecord& label, size_t m) {
        MarkingRecord& marking = label.Markings[m];
        // The range can include markings that are not selected; true keeps them from colouring the
        // segment as a misfit.
        if (marking.Selected == FlagFalse)
            return true;
        marking.Format = WorkingMarkingFormat;
        marking.Matching = FlagTrue;
        TestFit(marking, currentMarkingWidth, currentMarkingHeight);
        return marking.Matching != FlagFalse;
    });
}

void FormatToolbar::ApplyRadialFormat() {
    Fonts::FixPlotterFont(WorkingRadialMarkingFormat.FontName);
    if (SelectedTagCount == 1) {
        RadialMarkingRecord& marking =
            CurrentLabelRecord().RadialMarkings.at(static_cast<size_t>(CurrentMarking));
        if (marking.Filled == FlagFalse)
            return;
        marking.Format = WorkingRadialMarkingFormat;
        displayedRadialFormat = WorkingRadialMarkingFormat;
        // Rings have no TestFit; Matching is read as CalculateTextLength leaves it.
        TagMarking::CalculateTextLength(marking);
        ModelNeighbours::Current().UpdateElementNodes(CurrentProject, CurrentBasePlate, CurrentSegment,
                                                      marking.Matching != FlagFalse);
        AfterEdit();
        return;
    }
    ApplyToSelectedMarkings(true, [](LabelRecord& label, size_t m) {
        RadialMarkingRecord& marking = label.RadialMarkings[m];
        if (marking.Selected == FlagFalse)
            return true;
        marking.Format = WorkingRadialMarkingFormat;
        TagMarking::CalculateTextLength(marking);
        return marking.Matching != FlagFalse;
    });
}

// Saves the undo step before the walk, so it holds the markings as they were. The all-plates mark
// is ORed in and stays set for the rest of the outermost Action, whose destructor reads it.
void FormatToolbar::ApplyToSelectedMarkings(bool radial,
                                            const std::function<bool(LabelRecord&, size_t)>& apply) {
    const Action action(*this);
    RecordStep("mnuUndoEditParameter");
    actionOnAllPlates_ = actionOnAllPlates_ || HighlightAllPlates != FlagFalse;
    {
        // The block ends the wait cursor before the view is refreshed and before the Action can
        // ask its question.
        const BusyPointer busy;
        ApplyToSelection(radial, apply);
    }
    AfterEdit();
}

// With a font found and several markings selected, the check is preceded by an undo step. Outside
// an Action that step is counted too, but the next outermost Action sets the count back to 0.
bool FormatToolbar::ValidateVersalHeights() {
    if (FontProperties.FontFound && SelectedTagCount > 1)
        RecordStep("mnuUndoEditParameter");
    return CheckVersalHeights();
}

// True means the selected text has no ascenders or descenders, so heights above the AscDesc limit
// may be used. With no font or no selection there is nothing to hold against it. A single
// selection is checked at the anchor; more are walked until the first marking that fails.
bool FormatToolbar::CheckVersalHeights() const {
    if (!FontProperties.FontFound || SelectedTagCount == 0)
        return true;
    const bool radial = RadialMarkingMode != FlagFalse;
    const int32_t lineCount = ActiveMarkingFormat().LineCount;
    if (SelectedTagCount == 1) {
        LabelRecord& label = CurrentProjectRecord()
                                 .BasePlates.at(static_cast<size_t>(Highlighting::AnchorBasePlate))
                                 .Segments.at(static_cast<size_t>(Highlighting::AnchorSegment))
                                 .Labels.at(static_cast<size_t>(Highlighting::AnchorLabel));
        const auto m = static_cast<size_t>(Highlighting::AnchorMarking);
        return radial ? CapitalsOnly(label.RadialMarkings.at(m), lineCount)
                      : CapitalsOnly(label.Markings.at(m), lineCount);
    }
    const BusyPointer busy;
    return ForSelectionRange(
        radial,
        [&](LabelRecord& label, size_t m) {
            return radial ? CapitalsOnly(label.RadialMarkings[m], lineCount)
                          : CapitalsOnly(label.Markings[m], lineCount);
        },
        [](int32_t, int32_t) {});
}

bool FormatToolbar::ResetFormat() {
    return ResetWorking(false, [this] {
        return TagMarking::GetStandardMarkingSettings(CurrentLabelRecord().LabelName,
                                                      CurrentSegmentRecord().UserDefined != FlagFalse,
                                                      currentMarkingWidth, currentMarkingHeight);
    });
}

bool FormatToolbar::ResetRadialFormat() {
    return ResetWorking(true,
                        [this] { return TagMarking::GetStandardMarkingSettingsRadial(currentRadialWidth); });
}

// When load fails or throws, nothing is recorded, shown or cleared and the answer is false. Events
// are off during the load so that no handler applies a half-loaded format.
bool FormatToolbar::ResetWorking(bool radial, const std::function<bool()>& load) {
    eventsEnabled = false;
    bool ok = false;
    Messages::IgnoreErrors([&] { ok = load(); });
    if (ok) {
        RecordStep("mnuUndoEditMarking");
        ShowWorking(radial);
        LabelRecord& label = CurrentLabelRecord();
        const auto m = static_cast<size_t>(CurrentMarking);
        MarkingLines& lines = radial ? label.RadialMarkings.at(m).Lines : label.Markings.at(m).Lines;
        // The first line keeps its text; index 1 onwards is emptied after the undo step was saved.
        for (size_t line = 1; line < lines.size(); ++line)
            lines[line].clear();
    }
    eventsEnabled = true;
    return ok;
}

void FormatToolbar::ButtonClick(std::string_view key) {
    const Action action(*this);
    Messages::IgnoreErrors([&] {
        const bool radial = RadialMarkingMode != FlagFalse;
        MarkingFormat& linear = WorkingMarkingFormat;
        RadialMarkingFormat& ring = WorkingRadialMarkingFormat;
        // QAction has already toggled when triggered arrives, so this is the state after the
        // click.
        const bool pressed = Button(key) != nullptr && Button(key)->isChecked();
        const auto apply = [&] {
            if (radial) {
                ApplyRadialFormat();
            } else {
                TagMarking::SetTextOrigin(currentMarkingWidth, currentMarkingHeight);
                ApplyFormat();
            }
        };
        // Alignment 6 is centred and has no margin, so the margin is set to 0 before
        // EnableMarginBox reads it and the box is disabled.
        const auto align = [&](int32_t alignment) {
            MarkingFormatCore& format = ActiveMarkingFormat();
            if (alignment == 6)
                format.Margin = 0;
            format.Alignment = alignment;
            EnableMarginBox(alignment != 6);
            apply();
        };
        // A half turn keeps the direction of the lines and with it the margin: from 900 to 2700,
        // (2700 + 1800) % 3600 = 900 matches the old rotation. From 0 to 900 the sum gives 2700,
        // so the margin goes to 0.
        const auto turn = [&](int32_t rotation) {
            if (linear.Rotation != (rotation + 1800) % 3600)
                linear.Margin = 0;
            linear.Rotation = rotation;
            if (linear.Alignment != 6)
                EnableMarginBox(true);
            // turn does not call apply: the selected line count runs LineClick, which goes on
            // through height and line distance to the apply.
            UpdateLineCountList();
        };
        if (key == "btnBold") {
            linear.Bold = pressed ? 700 : 400;
            ApplyFormat();
        } else if (key == "btnItalic") {
            linear.Italic = pressed ? 1 : 0;
            ApplyFormat();
        } else if (key == "btnUnderline") {
            linear.Underline = pressed ? 1 : 0;
            ApplyFormat();
        } else if (key == "btnAlignLeft") {
            align(0);
        } else if (key == "btnAlignCenter") {
            align(6);
        } else if (key == "btnAlignRight") {
            align(2);
        } else if (key == "btnAngle000") {
            turn(0);
        } else if (key == "btnAngle090") {
            turn(900);
        } else if (key == "btnAngle180") {
            turn(1800);
        } else if (key == "btnAngle270") {
            turn(2700);
        } else if (key == "btnClockwise") {
            ring.Direction = 0;
            ApplyRadialFormat();
        } else if (key == "btnAnticlockwise") {
            ring.Direction = 1;
            ApplyRadialFormat();
        } else if (key == "btnColors") {
            Dialogs::ColorDialogRequest request;
            request.initial = lastColor_;
            std::string title;
            Others.Lookup("cdgColor", title);
            request.title = title;
            const std::optional<uint32_t> chosen = Dialogs::ColorDialog().Choose(request);
            if (!chosen)
                return;
            lastColor_ = *chosen;
            linear.PlotterPen = static_cast<int32_t>(*chosen);
            ApplyFormat();
        } else if (key == "btnSaveAsDefault") {
            const std::string& label = CurrentLabelRecord().LabelName;
            if (radial)
                Database::SaveRadialMarkingDefaults(label, ring);
            else
                Database::SaveMarkingDefaults(label, linear);
        } else if (key == "btnReset") {
            if (radial)
                ResetRadialFormat();
            else
                ResetFormat();
            // The reset fills and shows the working format and empties the further lines; this
            // call brings the format into the markings.
            apply();
        }
    });
}

} // namespace MainWindow
