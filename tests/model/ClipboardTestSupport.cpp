/*
 * Builds the state that the clipboard tests work on, directly in the current base plate and the
 * global variables of the model. SetUp puts test doubles in place of the clipboard and the pump,
 * resets the globals and adds a plate. A test then adds labels, fills and selects their entries
 * and runs a command. FirstLines, UndoSteps and NewestUndoKey read the outcome back from the same
 * globals. Labels have to exist before they can be selected, and each added label becomes the
 * current one.
 */
#include "tests/model/ClipboardTestSupport.h"

#include "data/DataState.h"
#include "model/ClipboardRecords.h"
#include "model/DeviceTypes.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <algorithm>

MarkingFormat TextFormat(int16_t lineCount, int32_t fontHeight, int32_t lineDistance) {
    MarkingFormat format;
    format.LineCount = lineCount;
    format.FontName = "ISO_3098";
    format.FontHeight = fontHeight;
    format.FontWidth = 100;
    format.LinePitch = lineDistance;
    return format;
}

void ClipboardTest::SetUp() {
    // Set before the base set-up, as nothing here installs paste itself; CommandTest sets its
    // neighbours afterwards and has to call Install.
    neighbours = paste;
    ModelTest::SetUp();
    files = std::make_unique<TemporaryDataFiles>(std::vector{ModelFixtures / "paste_catalogue.sql"},
                                                 std::vector<std::filesystem::path>{});
    // Ownership goes to Pump::Install, so the plain pointer is taken first and is usable only
    // while this pump stays installed.
    auto scripted = std::make_unique<Pump::ScriptedPump>();
    pump = scripted.get();
    Pump::Install(std::move(scripted));
    Clipboard::Install(clipboard);
    FontHeightList = {"10", "20", "30", "40", "50", "80"};
    PlotterFontList = {"ISO_3098", "Greek_3098", "Capped"};
    // Sized to three entries, as many as the fonts listed above, before the entry at 0 is set for
    // the letter g.
    AscDescFlags.Resize(3);
    AscDescFlags.Set(0, 'g', true);
    AscDescFactor = 1.5;
    LineDistanceStep = 5;
    AlternativeDeviceTypeList.clear();
    AlternativeBasePlateList.clear();
    FontProperties = FontPropertiesRecord();
    CurrentPlotterFont.clear();
    RadialMarkingMode = FlagFalse;
    WorkingMarkingFormat = TextFormat(1, 30);
    WorkingRadialMarkingFormat = RadialMarkingFormat();
    WorkingRadialMarkingFormat.LineCount = 1;
    WorkingRadialMarkingFormat.FontName = "ISO_3098";
    // The copies outlive a single test, so they are emptied to keep one test's copied data out of
    // the next one's paste.
    BasePlateCopy = {};
    SegmentCopy = {};
    StripCopy = {};
    MarkingsCopy = {};
    RadialMarkingsCopy = {};
    AllMarkingsCopy = {};
    // Each key is its own text, so a test can compare the boxes shown with keys such as msg081.
    for (const char* key : {"msg020", "msg021", "msg024", "msg025", "msg058", "msg059", "msg060", "msg077",
                            "msg080", "msg081", "msg140", "msg152"})
        MessageTexts.Add(key, key);
    Captions.Add("mnuBasePlates", "Base plate");
    // -1 means that nothing is selected yet; Select relies on it when it widens the range.
    SelectionFirst = -1;
    SelectionLast = -1;
    AddProjectWithPlate("Plotter A3", 3);
    DeviceState.WorkAreaWidth = 420000;
}

// Takes the doubles out before the base class cleans up, so that no later test meets this test's
// clipboard or pump.
void ClipboardTest::TearDown() {
    Clipboard::Install(nullptr);
    Pump::Install(nullptr);
    files.reset();
    ModelTest::TearDown();
}

// Appends the label and makes it current, with its first tag and marking. The returned reference
// lasts only until the segment's label list grows again. A segment index outside the plate throws.
LabelRecord& ClipboardTest::AddLabel(int32_t segmentIndex, const std::string& type, int32_t tags,
                                     int32_t fields, bool radial) {
    auto& segment = CurrentBasePlateRecord().Segments.at(static_cast<size_t>(segmentIndex));
    segment.ElementName = segment.ElementName.empty() ? "Element" : segment.ElementName;
    LabelRecord label;
    label.LabelName = "Label";
    label.LabelType = type;
    label.Orientation = 1;
    // Types beginning with "Endless" get a count of 100 whatever tags says, while the tag
    // positions still number tags.
    label.HCount = static_cast<int16_t>(type.starts_with("Endless") ? 100 : tags);
    label.VCount = 1;
    label.HPitch = 12000;
    for (int32_t t = 0; t < tags; ++t) {
        TagPosition tag;
        // With the pitch of 12000, tag 2 runs from 24000 to 34000 right of the segment's corner,
        // which leaves gaps of 2000.
        tag.Left = segment.Left + t * 12000;
        tag.Top = segment.Top;
        tag.Right = tag.Left + 10000;
        tag.Bottom = tag.Top + 10000;
        label.TagPositions.push_back(tag);
    }
    // Fields are the outer loop, so the entry of tag t in field k has the index k * tags + t.
    // Tests that address markings by index depend on this order.
    for (int32_t k = 0; k < fields; ++k) {
        for (const auto& tag : label.TagPositions) {
            if (radial) {
                RadialMarkingRecord marking;
                marking.MarkingNo = static_cast<int16_t>(k + 1);
                // The centre is the middle of the tag, so the outer edge, 5000 further right,
                // meets the tag's right edge.
                marking.CenterX = tag.Left + 5000;
                marking.CenterY = tag.Top + 5000;
                marking.InnerRight = marking.CenterX + 2000;
                marking.OuterRight = marking.CenterX + 5000;
                marking.DegreesEnd = 90;
                label.RadialMarkings.push_back(marking);
            } else {
                MarkingRecord marking;
                marking.MarkingNo = static_cast<int16_t>(k + 1);
                marking.Left = tag.Left;
                marking.Top = tag.Top;
                marking.Right = tag.Right;
                marking.Bottom = tag.Bottom;
                label.Markings.push_back(marking);
            }
        }
    }
    // Derived from the lists, so a radial label has only the radial flag set and a label without
    // fields has neither.
    label.HasMarkings = ToFlag(!label.Markings.empty());
    label.HasRadialMarkings = ToFlag(!label.RadialMarkings.empty());
    segment.Labels.push_back(label);
    CurrentSegment = segmentIndex;
    CurrentLabel = static_cast<int32_t>(segment.Labels.size()) - 1;
    CurrentTag = 0;
    CurrentMarking = 0;
    return segment.Labels.back();
}

// Adds to the selection already there instead of replacing it.
void ClipboardTest::Select(int32_t segmentIndex, int32_t labelIndex, int32_t first, int32_t last,
                           bool radial) {
    auto& segment = CurrentBasePlateRecord().Segments.at(static_cast<size_t>(segmentIndex));
    auto& label = segment.Labels.at(static_cast<size_t>(labelIndex));
    if (segment.Selected == FlagFalse) {
        segment.Selected = FlagTrue;
        ++SelectedSegmentCount;
    }
    for (int32_t m = first; m <= last; ++m) {
        auto& selected = radial ? label.RadialMarkings.at(static_cast<size_t>(m)).Selected
                                : label.Markings.at(static_cast<size_t>(m)).Selected;
        // Overlapping calls must not count an entry twice: 0 to 0 followed by 0 to 2 adds one and
        // then two, three in all.
        if (selected == FlagFalse)
            ++SelectedTagCount;
        selected = FlagTrue;
    }
    SelectedLabelName = label.LabelName;
    // The minimum with -1 would stay at -1, so the first call takes its own start. Later calls
    // span everything between: 0 to 1 and then 4 to 5 give 0 and 5, though 2 and 3 are not
    // selected.
    SelectionFirst = SelectionFirst < 0 ? first : std::min(SelectionFirst, first);
    SelectionLast = std::max(SelectionLast, last);
    RadialMarkingMode = ToFlag(radial);
}

// Returns one text per marking through all fields, with empty strings for empty entries, so
// positions can be compared.
std::vector<std::string> ClipboardTest::FirstLines(int32_t segment, int32_t label) const {
    std::vector<std::string> lines;
    for (const auto& marking : CurrentBasePlateRecord()
                                   .Segments.at(static_cast<size_t>(segment))
                                   .Labels.at(static_cast<size_t>(label))
                                   .Markings)
        lines.push_back(marking.Lines[0]);
    return lines;
}

void ClipboardTest::Fill(MarkingRecord& marking, const std::string& text, int16_t lineCount) {
    marking.Lines[0] = text;
    marking.Filled = FlagTrue;
    marking.Format = TextFormat(lineCount, 30);
}

// Counts the valid steps, because the list can also hold slots that are not valid.
int32_t ClipboardTest::UndoSteps() const {
    return static_cast<int32_t>(
        std::count_if(UndoRedo::projectUndo.begin(), UndoRedo::projectUndo.end(),
                      [](const ProjectUndoStep& step) { return step.Valid != FlagFalse; }));
}

// A negative index means there is no step and must be caught before it is used as a subscript.
std::string ClipboardTest::NewestUndoKey() const {
    return UndoRedo::projectUndoIndex < 0 ? "" : UndoRedo::projectUndo[UndoRedo::projectUndoIndex].CaptionKey;
}
