/*
 * Opens the designer window registered for DesignerKind and manages the temporary project it works
 * in. The design project is the last entry of Projects while it exists, and AddDesignProject and
 * RemoveDesignProject rely on that when they grow and cut the list. OpenDesigner passes the
 * previous project's index to the window, which hands it back on removal. GetDesignRect sets the
 * shared CurrentDesignRect from the catalogue or from the segment of that project.
 */
#include "designers/element/TagDesigning.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/DesignerState.h"
#include "data/SupportPlateQueries.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "platform/error/AppError.h"
#include "platform/registry/Trimmed.h"
#include "shell/ErrorBoundary.h"

#include <charconv>
#include <map>

namespace TagDesigning {

namespace {

std::map<int32_t, DesignerWindow>& Windows() {
    // A function-local static is built on first use, so a window can be installed at any point of
    // start-up.
    static std::map<int32_t, DesignerWindow> windows;
    return windows;
}

// Leaves the main window out of its designer state however the window ended: a window that never
// loaded (or failed in its load) has not cleared DesignerOpen itself.
class DesignerOpenScope {
public:
    DesignerOpenScope() { DesignerOpen = true; }
    ~DesignerOpenScope() {
        // A window that unloaded normally has cleared the flag already, and nothing is left to do.
        // The destructor also runs when an exception leaves OpenDesigner.
        if (!DesignerOpen)
            return;
        DesignerOpen = false;
        ModelNeighbours::Current().EnableMenuItems();
    }
    DesignerOpenScope(const DesignerOpenScope&) = delete;
    DesignerOpenScope& operator=(const DesignerOpenScope&) = delete;
};

// The fixture code as a whole number; blanks around it are allowed.
int32_t FixtureCode(const std::string& text) {
    const std::string_view digits = Registry::TrimmedSpaces(text);
    int32_t code = 0;
    if (!digits.empty()) {
        const char* end = digits.data() + digits.size();
        const auto [at, error] = std::from_chars(digits.data(), end, code);
        // The whole text must be used up: "12" gives 12, while "12a" stops before the end and
        // becomes a type mismatch, as does a blank text. A number such as 3000000000 does not fit
        // 32 bits and is reported as an overflow.
        if (error == std::errc() && at == end)
            return code;
        if (error == std::errc::result_out_of_range)
            CheckedMath::Overflow();
    }
    throw AppError(ErrTypeMismatch, "Type mismatch");
}

// Needs a base plate with a segment in the current project, as at() throws otherwise. Edges at
// 10000 and 60000 give a width of 50000.
void WholeSegmentArea() {
    const SegmentRecord& segment = CurrentProjectRecord().BasePlates.at(0).Segments.at(0);
    CurrentDesignRect.LeftOffset = 0;
    CurrentDesignRect.TopOffset = 0;
    CurrentDesignRect.Width = CheckedMath::Sub(segment.Right, segment.Left);
    CurrentDesignRect.Height = CheckedMath::Sub(segment.Bottom, segment.Top);
    CurrentDesignRect.VScale = 0;
    CurrentDesignRect.VCount = 0;
}

} // namespace

void SetDesignerWindow(int32_t kind, DesignerWindow window) {
    if (window)
        Windows()[kind] = std::move(window);
    else
        Windows().erase(kind);
}

void OpenDesigner(const std::string& userElementName) {
    const auto found = Windows().find(DesignerKind);
    if (found == Windows().end())
        throw AppError(ErrInvalidProcedureCall,
                       "No designer window for kind " + std::to_string(DesignerKind));
    // The function is copied so that the running call does not depend on the map entry, which
    // SetDesignerWindow may replace or erase meanwhile.
    const DesignerWindow window = found->second;
    // The scope must start before EnableMenuItems, so that the menu is set with DesignerOpen
    // already true.
    DesignerOpenScope open;
    ModelNeighbours::Services& services = ModelNeighbours::Current();
    services.RefreshScrollBars();
    services.ClearHighlighting(true);
    services.EnableMenuItems();
    // CurrentProject is still the previous project here, because the design project is added only
    // inside the window.
    window(CurrentProject, userElementName);
}

void AddDesignProject() {
    ModelNeighbours::Services& services = ModelNeighbours::Current();
    if (CurrentProject >= 0)
        services.RemovePictures();
    LastProject = CheckedMath::To16(LastProject + 1);
    CurrentProject = LastProject;
    // The size is one more than the last index: LastProject 2 needs three entries. The reference
    // to the new entry is taken after the resize, which may move the records.
    Projects.resize(static_cast<size_t>(LastProject) + 1);
    ProjectRecord& design = Projects.back();
    design = ProjectRecord();
    design.LastBasePlate = 0;
    design.LastPicture = 0;
    services.SetCaption(AppTitle);
    services.ShowExplorer(false);
    UndoRedo::InitUndo();
}

void RemoveDesignProject(int32_t previousProject) {
    ModelNeighbours::Services& services = ModelNeighbours::Current();
    // Index 0 means that the design project is the only one, so there is no project to return to
    // and previousProject is not used.
    if (CurrentProject == 0) {
        Projects.clear();
        LastProject = -1;
        CurrentProject = -1;
        services.ResetView();
        return;
    }
    Projects.at(static_cast<size_t>(CurrentProject)).BasePlates.clear();
    // With CurrentProject 2, entries 0 and 1 remain and LastProject becomes 1. This has to happen
    // before CurrentProject is overwritten with the previous index.
    Projects.resize(static_cast<size_t>(CurrentProject));
    LastProject = CheckedMath::To16(static_cast<int64_t>(Projects.size()) - 1);
    CurrentProject = previousProject;
    services.ShowExplorer(true);
    project::LoadProjectDevice(0);
    services.SelectProjectNode(-1);
}

void GetDesignRect(const std::string& fixtureId) {
    Messages::Guard("Designer.GetDesignRect", [&] {
        const int32_t code = FixtureCode(fixtureId);
        // Code 0 skips the catalogue query.
        if (code == 0) {
            WholeSegmentArea();
            return;
        }
        const Db::Rowset rows =
            SupportPlates::UniversalPlateArea(code, DesignerKind == DesignerPlotterElement);
        if (rows.Empty()) {
            WholeSegmentArea();
            return;
        }
        CurrentDesignRect.LeftOffset = Db::ToInt32(rows.At(0, 0));
        CurrentDesignRect.TopOffset = Db::ToInt32(rows.At(0, 1));
        CurrentDesignRect.Width = Db::ToInt32(rows.At(0, 2));
        CurrentDesignRect.Height = Db::ToInt32(rows.At(0, 3));
        CurrentDesignRect.VScale = Db::ToInt32(rows.At(0, 4));
        CurrentDesignRect.VCount = Db::ToInt32(rows.At(0, 5));
    });
}

} // namespace TagDesigning
