#include "bench/support/BenchProjects.h"

#include "data/Connections.h"
#include "data/DatabaseFontProperties.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"

#include <filesystem>
#include <utility>

namespace Bench {

MarkingRecord FilledMarkingOver(const TagPosition& tag) {
    MarkingRecord marking;
    marking.Filled = FlagTrue;
    marking.Left = tag.Left;
    marking.Top = tag.Top;
    marking.Right = tag.Right;
    marking.Bottom = tag.Bottom;
    return marking;
}

void UseOnlyProject(ProjectRecord project) {
    Projects = {std::move(project)};
    LastProject = 0;
    CurrentProject = 0;
    CurrentBasePlate = 0;
}

bool UsePlotterFont() {
    conDatabase.Open(std::filesystem::path(NORVANE_BIN_DIR) / "Norvane.mdb", Db::OpenMode::ReadOnly);
    WorkingMarkingFormat = MarkingFormat();
    WorkingMarkingFormat.FontName = "HP_2";
    WorkingMarkingFormat.FontHeight = 25;
    WorkingMarkingFormat.FontWidth = 100;
    WorkingMarkingFormat.LineCount = 1;
    return Database::GetFontProperties(WorkingMarkingFormat.FontName);
}

} // namespace Bench
