/*
 * Enters typed characters into the current line of the current marking and deletes them again.
 * SurfaceKeyPress turns text into code-page bytes and sends them one by one through KeyPress,
 * which may first grow an endless label, to Type, which picks deletion, line change or insertion.
 * Straight and Radial supply what differs between the two kinds of marking, so the editing itself
 * is written once, as templates. The target comes from the global Current indices and the working
 * format, which the selection must have set beforehand. An edit that goes through ends in Close.
 */
#include "mainwindow/SurfaceTyping.h"

#include "data/DataState.h"
#include "mainwindow/FormatToolbarRules.h"
#include "model/ClipboardText.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/MarkingFit.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "view/Highlighting.h"
#include "view/ViewState.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace MainWindow {

namespace {

constexpr int16_t kBackspace = 8;
constexpr int16_t kLineBreak = 13;
// Type drops every code below this except the two above; a tab, 9, has no effect.
constexpr int16_t kFirstCharacter = 32;

// Measures in a marking's own format: LineFits reads the working format, which is put back after.
class MeasuringFormat {
public:
    explicit MeasuringFormat(const MarkingFormat& format)
        : saved_(std::exchange(WorkingMarkingFormat, format)) {}
    // Restoring in the destructor puts the working format back even when the measuring throws.
    ~MeasuringFormat() { WorkingMarkingFormat = std::move(saved_); }
    // A copy would restore the working format a second time, so copying is ruled out.
    MeasuringFormat(const MeasuringFormat&) = delete;
    MeasuringFormat& operator=(const MeasuringFormat&) = delete;

private:
    MarkingFormat saved_;
};

bool AlongWidth(int32_t rotation) {
    return rotation == 0 || rotation == 1800;
}

// The straight marking: its lines measured by the plotter library or the printer's text check.
struct Straight {
    static constexpr bool radial = false;
    static MarkingFormat& Working() { return WorkingMarkingFormat; }
    static MarkingRecord& Current() {
        return CurrentLabelRecord().Markings.at(static_cast<size_t>(CurrentMarking));
    }
    // Entries 1 and 3 are the limits for characters with ascenders or descenders, along the
    // marking's width and across it; the working format's rotation picks one.
    static int32_t AscDescLimit(const std::array<int32_t, 4>& limits) {
        return AlongWidth(WorkingMarkingFormat.Rotation) ? limits[1] : limits[3];
    }
    static void FitLine(MarkingRecord& m, int32_t line) {
        const MeasuringFormat measuring(m.Format);
        const bool fits =
            project::LineFits(m.Lines.at(static_cast<size_t>(line)), m.Right - m.Left, m.Bottom - m.Top);
        // Can only turn Matching off, so a line that fits never hides another that does not.
        // Whoever wants a fresh verdict must set Matching first and measure every line, as
        // Backspace does.
        m.Matching = ToFlag(m.Matching != FlagFalse && fits);
    }
    static void Reset(MarkingRecord& m) { TagMarking::InitMarkingFormat(m.Format); }
};

// The radial marking: its text laid out along the ring after the capital-height step.
struct Radial {
    static constexpr bool radial = true;
    static RadialMarkingFormat& Working() { return WorkingRadialMarkingFormat; }
    static RadialMarkingRecord& Current() {
        return CurrentLabelRecord().RadialMarkings.at(static_cast<size_t>(CurrentMarking));
    }
    static int32_t AscDescLimit(const std::array<int32_t, 4>& limits) { return limits[1]; }
    static void FitLine(RadialMarkingRecord&, int32_t) {}
    static void Reset(RadialMarkingRecord& m) { TagMarking::InitRadialMarkingFormat(m.Format); }
};

// The radial flag is part of the position because both kinds of marking use the same index;
// without it a straight line could pass for a radial one.
TypedLine CurrentTypedLine(bool radial) {
    TypedLine here;
    here.project = CurrentProject;
    here.basePlate = CurrentBasePlate;
    here.segment = CurrentSegment;
    here.label = CurrentLabel;
    here.marking = CurrentMarking;
    here.line = CurrentLine;
    here.radial = radial;
    return here;
}

// Runs last in an edit: the element's nodes take over Matching, so the measuring has to be
// finished by then.
template <class Record> void Close(SurfaceWindow& window, const Record& m) {
    auto& neighbours = ModelNeighbours::Current();
    neighbours.UpdateElementNodes(CurrentProject, CurrentBasePlate, CurrentSegment, m.Matching != FlagFalse);
    CurrentProjectRecord().Modified = FlagTrue;
    neighbours.RefreshView();
    window.EnableMenuItems();
    window.DoEvents();
}

template <class Kind> void Backspace(SurfaceWindow& window, SurfaceTypingState& state) {
    auto& m = Kind::Current();
    std::string& line = m.Lines.at(static_cast<size_t>(CurrentLine));
    // Nothing to delete: leaves before Close, so the project is not marked as modified.
    if (line.empty())
        return;
    // Undoes the typing direction: if the last character went in front of this same line, "cab"
    // loses its c, otherwise its b. The state is left as it is, so repeated Backspaces keep taking
    // from the same end.
    if (state.lastInFront && state.last == CurrentTypedLine(Kind::radial))
        line.erase(0, 1);
    else
        line.pop_back();
    // Both flags are rebuilt from the lines that remain: one line with text makes the marking
    // filled, and one that does not fit makes it not matching.
    m.Filled = FlagFalse;
    m.Matching = FlagTrue;
    // The clamp keeps the unchecked index below within MaxLines. Text in lines beyond the format's
    // count does not keep the marking filled.
    const int32_t lineCount = std::clamp<int32_t>(m.Format.LineCount, 0, TagMarking::MaxLines);
    for (int32_t i = 0; i < lineCount; ++i) {
        if (m.Lines[static_cast<size_t>(i)].empty())
            continue;
        m.Filled = FlagTrue;
        Kind::FitLine(m, i);
    }
    if (m.Filled != FlagFalse) {
        window.CheckTypedVersalHeights();
        if constexpr (Kind::radial)
            TagMarking::CalculateTextLength(m);
    } else {
        // With the last text gone the marking gives up its format, and the next character typed
        // copies the working format in again.
        Kind::Reset(m);
        Highlighting::SelectionEditable = false;
    }
    Close(window, m);
}

template <class Kind> void Character(SurfaceWindow& window, SurfaceTypingState& state, int16_t code) {
    const auto& working = Kind::Working();
    const int32_t limit = Kind::AscDescLimit(window.FontLimits());
    // Refused only if the font is too tall and the character has the flag: at height 40 and limit
    // 30 a flagged character is turned away and an unflagged one goes in. Tested before the
    // marking is touched, so a refusal changes nothing in it.
    if (working.FontHeight > limit && AscDescFlag(FontProperties.FontIndex, code)) {
        // Where no height leaves such characters room, there is no height to name.
        if (limit <= 0) {
            Messages::ShowMessage("msgAscDescNoRoom");
            return;
        }
        std::string unit;
        Captions.Lookup("lblMillimeter", unit);
        Messages::ShowMessageWith("msg066", FormatTenths(limit) + " " + unit);
        return;
    }
    auto& m = Kind::Current();
    // Only an empty marking takes the working format; a filled one keeps its own, so later
    // characters match the text already there.
    if (m.Filled == FlagFalse) {
        m.Format = working;
        m.Filled = FlagTrue;
        Highlighting::SelectionEditable = true;
    }
    std::string& line = m.Lines.at(static_cast<size_t>(CurrentLine));
    if (line.size() >= MaxMarkingTextLength) {
        Messages::ShowMessageWith("msgTypedLineFull", std::to_string(MaxMarkingTextLength));
        return;
    }
    const auto character = static_cast<char>(static_cast<unsigned char>(code));
    state.last = CurrentTypedLine(Kind::radial);
    // The marking's own font decides, not the working one. The end chosen is remembered together
    // with the line for Backspace.
    state.lastInFront = Fonts::IsHebrewChar(m.Format.FontName, code);
    if (state.lastInFront)
        line.insert(line.begin(), character);
    else
        line.push_back(character);
    window.CheckTypedVersalHeights();
    if constexpr (Kind::radial)
        TagMarking::CalculateTextLength(m);
    else
        Kind::FitLine(m, CurrentLine);
    Close(window, m);
}

template <class Kind> void Type(SurfaceWindow& window, SurfaceTypingState& state, int16_t code) {
    Fonts::FixPlotterFont(Kind::Working().FontName);
    if (code == kBackspace) {
        Backspace<Kind>(window, state);
    } else if (code == kLineBreak) {
        // Wraps round and changes no text: with three lines, 0 goes to 1, 1 to 2 and 2 back to 0.
        CurrentLine = CurrentLine >= Kind::Working().LineCount - 1 ? 0 : CurrentLine + 1;
    } else if (code >= kFirstCharacter) {
        Character<Kind>(window, state, code);
    }
}

bool TypingOn(const SurfaceWindow& window) {
    return window.DummyHasFocus() && !DesignerOpen && !ZoomMode && SelectedTagCount == 1;
}

// One more column of tags for the endless label. The growth counts its new tags into the selection
// as if they were selected; they are not, so the one tag typed into stays the whole selection.
void GrowEndlessLabel() {
    // If one tag was selected and the growth adds three, the count comes back as 4; SelectionLast
    // is then lowered by 3 and the count set back to 1, which TypingOn requires for the next byte.
    const int32_t count = SelectedTagCount;
    TagMarking::AddEndlessTags(0, 0, false);
    SelectionLast -= SelectedTagCount - count;
    SelectedTagCount = count;
}

// The entry of one code: an empty last tag of an endless label's marking line first grows the label
// by a column.
void KeyPress(SurfaceWindow& window, SurfaceTypingState& state, int16_t code) {
    // Plain Enter has already moved the selection in the key-down step, so its text must not
    // change the line too. Alt+Enter comes in through TypeIntoSelectedTag and skips this.
    if (code == kLineBreak)
        return;
    if (RadialMarkingMode != FlagFalse) {
        TypeIntoRadialMarking(window, state, code);
        return;
    }
    const LabelRecord& label = CurrentLabelRecord();
    const auto tags = static_cast<int32_t>(label.TagPositions.size());
    // Markings are stored line by line, one per tag: with 4 tags, markings 3 and 7 are last in
    // their lines, as 8 % 4 is 0. The tags > 0 test also guards the division.
    if (std::string_view(label.LabelType).starts_with("Endless") && code >= kFirstCharacter &&
        !Highlighting::SelectionEditable && tags > 0 && (CurrentMarking + 1) % tags == 0)
        GrowEndlessLabel();
    TypeIntoMarking(window, state, code);
}

} // namespace

void SurfaceKeyPress(SurfaceWindow& window, SurfaceTypingState& state, const std::string& text) {
    if (text.empty() || !TypingOn(window))
        return;
    const std::string& font = ActiveMarkingFormat().FontName;
    CodePage::LossyTake take;
    const std::string bytes = project::Utf8ToCodePage(text, project::CodePageOfFont(font), take);
    // Reported once for the whole text, and the characters that could be converted are still
    // typed.
    if (take.leftOut > 0)
        Messages::ShowMessage("msgTypedCharsLeftOut");
    for (const char byte : bytes) {
        // The window may have changed meanwhile: a message box lets events run.
        if (!TypingOn(window))
            return;
        // Through unsigned char, so that codes above 127 stay positive: where char is signed, byte
        // 228 would otherwise arrive as -28 and be dropped as a control code.
        KeyPress(window, state, static_cast<int16_t>(static_cast<unsigned char>(byte)));
    }
}

// Goes past KeyPress and its checks, so no label grows here and the caller must make sure that
// exactly one tag is selected.
void TypeIntoSelectedTag(SurfaceWindow& window, SurfaceTypingState& state, int16_t code) {
    if (RadialMarkingMode != FlagFalse)
        TypeIntoRadialMarking(window, state, code);
    else
        TypeIntoMarking(window, state, code);
}

void TypeIntoMarking(SurfaceWindow& window, SurfaceTypingState& state, int16_t code) {
    Type<Straight>(window, state, code);
}

void TypeIntoRadialMarking(SurfaceWindow& window, SurfaceTypingState& state, int16_t code) {
    Type<Radial>(window, state, code);
}

} // namespace MainWindow
