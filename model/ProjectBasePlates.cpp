/*
 * Adds, removes, duplicates and renames the base plates of the current project, and works out
 * which base plate belongs to the fixtures reported by the plotter. NewBasePlate tries recognition
 * first and otherwise falls back on NewElement; recognition goes from SelectBasePlateOfFixture
 * through AddBasePlate to AddElementsFromFixtures. Two flags remember whether the plate came from
 * the fixtures and whether the first fixture alone names the element. LastBasePlate,
 * CurrentBasePlate and the plate list must stay in step, so the methods that change the list
 * update the indexes with it.
 */
#include "model/ProjectBasePlates.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/LabelRows.h"
#include "model/CatalogueLookups.h"
#include "model/DeviceTypes.h"
#include "model/FixtureSlots.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectElements.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <string_view>

namespace project {

namespace {

// The strip a device-wide base plate keeps free at the right edge of the work area.
constexpr int32_t DeviceWideVisibleInset = 1000;

// Fills all but the right edges, which a device-wide row of width 0 cannot supply; the caller sets
// those.
void SetHeights(SegmentRecord& segment, const LabelRows::PlateSegment& row) {
    segment.Left = row.Left;
    segment.Top = row.Top;
    segment.Bottom = CheckedMath::Add(segment.Top, row.Height);
    segment.VisibleLeft = row.VisibleLeft;
    segment.VisibleTop = row.VisibleTop;
    segment.VisibleBottom = CheckedMath::Add(segment.VisibleTop, row.VisibleHeight);
}

// One segment as wide as the work area of the device type.
SegmentRecord DeviceWideSegment(const LabelRows::PlateSegment& row, const std::string& deviceType) {
    const auto area = Common::WorkAreaOf(deviceType);
    if (!area)
        throw AppError(ErrInvalidProcedureCall,
                       "No work area is known for the device type \"" + deviceType + "\"");
    SegmentRecord segment;
    SetHeights(segment, row);
    segment.Right = area->Width;
    // A work area 10000 wide gives a visible right edge of 9000.
    segment.VisibleRight = CheckedMath::Sub(segment.Right, DeviceWideVisibleInset);
    return segment;
}

SegmentRecord RowSegment(const LabelRows::PlateSegment& row) {
    SegmentRecord segment;
    Common::SetSegmentArea(segment, row);
    return segment;
}

// The free segments of the rows; a single row of width 0 is a device-wide base plate.
std::vector<SegmentRecord> SegmentsOf(const std::vector<LabelRows::PlateSegment>& rows,
                                      const std::string& deviceType) {
    if (rows.size() == 1 && rows[0].Width == 0)
        return {DeviceWideSegment(rows[0], deviceType)};
    std::vector<SegmentRecord> segments(rows.size());
    for (const LabelRows::PlateSegment& row : rows) {
        // Segment numbers count from 1, so number 3 goes to index 2. Placing by number makes the
        // order of the rows irrelevant, and a number above the row count is an error.
        const int32_t number = row.Segment;
        if (number < 1 || static_cast<size_t>(number) > segments.size())
            throw AppError(ErrSubscriptOutOfRange,
                           "Segment number " + std::to_string(number) + " out of range");
        segments[static_cast<size_t>(number - 1)] = RowSegment(row);
    }
    return segments;
}

std::string PlateWord() {
    std::string word;
    Captions.Lookup("mnuBasePlates", word);
    return word;
}

std::string PlateCaption(int32_t index) {
    return PlateWord() + " " + std::to_string(index + 1);
}

// Adds the base plate all reported fixtures belong to and places their elements.
bool AddBasePlateOfFixtures() {
    std::string basePlateName;
    bool useFirstId = false;
    if (!Common::SelectBasePlateOfFixture(basePlateName, useFirstId))
        return false;
    // AddBasePlate returns nothing, so an unchanged LastBasePlate is the sign that no plate was
    // added.
    const int32_t before = CurrentProjectRecord().LastBasePlate;
    AddBasePlate(basePlateName, true);
    if (CurrentProjectRecord().LastBasePlate == before)
        return false;
    // Must be set before AddElementsFromFixtures, which reads it to choose between its two ways of
    // placing elements.
    useFirstFixtureId = useFirstId;
    AddElementsFromFixtures();
    Neighbours().RefreshEndlessCount();
    Neighbours().RefreshView();
    Neighbours().ProcessEvents();
    // Set last, so an error while placing the elements leaves it false.
    basePlateFromFixture = true;
    return true;
}

} // namespace

// Call this after the caption texts have changed, with the word used before: the new word is
// looked up here. With "Plate" becoming "Platte", "Plate 2-1" turns into "Platte 2-1", while
// "Plate 2 left" stays.
void RenameNumberedPlates(const std::string& oldWord) {
    const std::string newWord = PlateWord();
    if (oldWord.empty() || oldWord == newWord)
        return;
    const std::string prefix = oldWord + " ";
    for (ProjectRecord& project : Projects) {
        for (BasePlateRecord& plate : project.BasePlates) {
            // Without the prefix the whole caption is cut away, and the empty rest then fails the
            // test below.
            const std::string_view rest =
                std::string_view(plate.Caption)
                    .substr(plate.Caption.starts_with(prefix) ? prefix.size() : plate.Caption.size());
            // The rest must start with a digit and hold only digits and hyphens, which covers the
            // "-1" endings that DuplicateBasePlate appends.
            const bool numbered = !rest.empty() && rest.front() != '-' &&
                                  rest.find_first_not_of("0123456789-") == std::string_view::npos;
            if (numbered)
                plate.Caption = newWord + " " + std::string(rest);
        }
    }
}

void AddBasePlate(const std::string& basePlateName, bool addTreeNode) {
    Messages::Guard("Project.AddBasePlate", [&] {
        const std::vector<LabelRows::PlateSegment> rows = LabelRows::SegmentsOfBasePlate(basePlateName);
        if (rows.empty())
            return;
        BasePlateRecord plate;
        // The segments are built before the undo step and before the project is touched, so an
        // error in the rows leaves both as they were.
        plate.Segments = SegmentsOf(rows, CurrentProjectRecord().DeviceType);
        // The first plate of a project records no undo step.
        if (CurrentProjectRecord().LastBasePlate >= 0)
            UndoRedo::SaveUndoState("mnuUndoAddBasePlate");
        auto& record = CurrentProjectRecord();
        const int32_t index = CheckedMath::Add(record.LastBasePlate, 1);
        plate.BasePlateName = basePlateName;
        plate.Caption = PlateCaption(index);
        plate.ViewX = 0;
        plate.ViewY = 0;
        plate.Zoom = DefaultZoom;
        // Drops entries beyond LastBasePlate so that the new plate lands exactly at index: with
        // LastBasePlate 1, two plates stay and the new one becomes number 2, captioned with 3.
        record.BasePlates.resize(static_cast<size_t>(index));
        record.BasePlates.push_back(std::move(plate));
        record.LastBasePlate = index;
        CurrentBasePlate = index;
        Neighbours().SetVisibleArea();
        Neighbours().RefreshScrollBars();
        Neighbours().RefreshBasePlateMenu();
        if (addTreeNode)
            Neighbours().AddBasePlateNode(true);
        // The selection belonged to the plate shown before; whoever places elements next has to
        // choose a segment.
        CurrentSegment = -1;
        EndlessScroll = 0;
        SelectedTagCount = 0;
    });
}

bool SelectFixtureDevice(bool quiet) {
    const std::string& type = DeviceState.CurrentDeviceType;
    // A type ending in 3 is filtered with 3, another type with 6; the empty test protects back(),
    // which needs at least one character.
    const int32_t typeFilter = !type.empty() && type.back() == '3' ? 3 : 6;
    const int32_t kindFilter = Common::IsDeviceClass(type, Common::DeviceClass::Plotter) ? 1 : 2;
    return Neighbours().SelectPlotter(typeFilter, kindFilter, 5, quiet);
}

bool AddNamedBasePlate(const std::string& basePlateName) {
    // A plate chosen by name owes nothing to the fixtures, so traces of an earlier recognition are
    // removed first.
    basePlateFromFixture = false;
    useFirstFixtureId = false;
    const int32_t before = CurrentProjectRecord().LastBasePlate;
    AddBasePlate(basePlateName, true);
    return CurrentProjectRecord().LastBasePlate != before;
}

bool NewBasePlate() {
    basePlateFromFixture = false;
    useFirstFixtureId = false;
    // Printers, and a user setting to ignore recognition, lead straight to NewElement without
    // contacting a plotter.
    if (Common::IsDeviceClass(DeviceState.CurrentDeviceType, Common::DeviceClass::Printer) ||
        Neighbours().IgnoreRecognition())
        return NewElement("");
    bool added = false;
    // NewElement is the fallback when no device is selected or initialised. Once a plotter is
    // ready, a failed recognition returns false without that fallback.
    if (SelectFixtureDevice(true) && Neighbours().InitializePlotter())
        added = AddBasePlateOfFixtures();
    else
        added = NewElement("");
    Neighbours().ResetPlotter();
    return added;
}

void AddElementsFromFixtures() {
    bool userElement = false;
    std::string manufacturerName;
    // Normally each segment takes the element of its own slot. In the other mode the first fixture
    // alone decides, and AddElement is called once.
    if (!useFirstFixtureId) {
        const size_t segments = CurrentBasePlateRecord().Segments.size();
        for (size_t s = 0; s < segments; ++s) {
            const int32_t slot = SlotOfSegment(static_cast<int32_t>(s), segments, PlotterFixtures.size());
            // A segment without a slot gets code 0 and is skipped like an empty slot.
            const int32_t code = slot < 0 ? 0 : PlotterFixtures[static_cast<size_t>(slot)];
            if (code <= 0)
                continue;
            const std::string element =
                CatalogueLookups::ElementFromFixture(code, userElement, manufacturerName);
            if (element.empty())
                continue;
            // Set before each AddElement call so that the element goes with the segment whose slot
            // was read.
            CurrentSegment = static_cast<int32_t>(s);
            AddElement(element, code, ToFlag(userElement), manufacturerName, FlagFalse, FlagTrue);
        }
        CurrentSegment = -1;
        return;
    }
    if (PlotterFixtures.empty())
        return;
    const int32_t code = PlotterFixtures.front();
    const std::string element = CatalogueLookups::ElementFromFixture(code, userElement, manufacturerName);
    if (element.empty())
        return;
    // No single segment is meant here, hence -1 together with FlagTrue as the fifth argument,
    // where the loop above passes FlagFalse.
    CurrentSegment = -1;
    AddElement(element, code, ToFlag(userElement), manufacturerName, FlagTrue, FlagTrue);
}

bool GetBasePlateFromFixture() {
    return basePlateFromFixture;
}

bool GetUseFirstFixtureId() {
    return useFirstFixtureId;
}

void RemoveBasePlate() {
    Messages::Guard("Project.RemoveBasePlate", [] {
        // LastBasePlate 0 means one plate, and the last remaining plate is not removed.
        if (CurrentProjectRecord().LastBasePlate < 1)
            return;
        CurrentBasePlateRecord();
        UndoRedo::SaveUndoState("mnuUndoRemoveBasePlate");
        // The tree node goes first, while CurrentBasePlate still denotes the plate being removed.
        Neighbours().RemoveBasePlateNode(CurrentBasePlate, true);
        auto& record = CurrentProjectRecord();
        record.BasePlates.erase(record.BasePlates.begin() + CurrentBasePlate);
        record.LastBasePlate = static_cast<int32_t>(record.BasePlates.size()) - 1;
        // Plates behind the removed one move down by one, so old indexes no longer fit: the first
        // plate becomes current and the last output plate is forgotten.
        CurrentBasePlate = 0;
        CurrentSegment = -1;
        LastOutputBasePlate = -1;
    });
}

void DuplicateBasePlate(const BasePlateRecord& copy, int32_t number) {
    Messages::Guard("Project.DuplicateBasePlate", [&] {
        CurrentBasePlateRecord();
        // Copied before the insertion, because copy may refer to a plate in the same list and
        // insert can move the list's elements.
        BasePlateRecord plate = copy;
        // "Plate 2" duplicated with number 1 is captioned "Plate 2-1".
        plate.Caption = copy.Caption + "-" + std::to_string(number);
        auto& record = CurrentProjectRecord();
        record.BasePlates.insert(record.BasePlates.begin() + CurrentBasePlate + 1, std::move(plate));
        record.LastBasePlate = static_cast<int32_t>(record.BasePlates.size()) - 1;
        // The duplicate becomes current, so repeated calls line up behind one another in calling
        // order.
        CurrentBasePlate += 1;
    });
}

} // namespace project

namespace Common {

void SetSegmentArea(SegmentRecord& segment, const LabelRows::PlateSegment& row) {
    segment.Left = row.Left;
    segment.Top = row.Top;
    // Rows give widths and heights, records give edges: Left 1000 and Width 500 make Right 1500.
    segment.Right = CheckedMath::Add(row.Left, row.Width);
    segment.Bottom = CheckedMath::Add(row.Top, row.Height);
    segment.VisibleLeft = row.VisibleLeft;
    segment.VisibleTop = row.VisibleTop;
    segment.VisibleRight = CheckedMath::Add(row.VisibleLeft, row.VisibleWidth);
    segment.VisibleBottom = CheckedMath::Add(row.VisibleTop, row.VisibleHeight);
}

bool SelectBasePlateOfFixture(std::string& basePlateName, bool& useFirstId) {
    useFirstId = false;
    if (!ModelNeighbours::Current().GetFixtures())
        return false;
    basePlateName.clear();
    // msg014 remains the answer when there is no fixture or every code is 0.
    std::string_view key = "msg014";
    for (const int32_t code : PlotterFixtures) {
        if (code == 0)
            continue;
        const std::string found = CatalogueLookups::BasePlateOfFixture(code);
        // One unknown fixture spoils the whole result, even if others were recognised before it.
        if (found.empty()) {
            basePlateName.clear();
            key = "msg015";
            break;
        }
        if (basePlateName.empty()) {
            basePlateName = found;
        } else if (found != basePlateName) {
            // All nonzero codes must lead to the same plate: with 0, 7, 7 the plate of 7 is taken,
            // while codes of two different plates end in msg016.
            basePlateName.clear();
            key = "msg016";
            break;
        }
    }
    if (!basePlateName.empty()) {
        useFirstId = CatalogueLookups::UseFirstId(basePlateName);
        return true;
    }
    Messages::ShowMessage(key);
    return false;
}

bool GetBasePlateOfFixture(const std::string& basePlateName, int32_t position) {
    if (!ModelNeighbours::Current().GetFixtures())
        return false;
    if (position < 0 || static_cast<size_t>(position) >= PlotterFixtures.size())
        return false;
    // A reference, so that clearing the code below changes PlotterFixtures itself.
    int32_t& code = PlotterFixtures[static_cast<size_t>(position)];
    if (code == 0)
        return false;
    const std::string found = CatalogueLookups::BasePlateOfFixture(code);
    if (found.empty()) {
        // An unknown fixture is struck from the list, and AddElementsFromFixtures would then treat
        // its slot as empty. A fixture of another base plate keeps its code.
        code = 0;
        Messages::ShowMessage("msg015");
        return false;
    }
    if (found != basePlateName) {
        Messages::ShowMessage("msg016");
        return false;
    }
    return true;
}

} // namespace Common
