/*
 * Builds the records that benchmark plates are made of and puts them into the program's global
 * project state. A rectangle from TagAt gives FilledMarkingOver its edges, and a label collects
 * both. UseOnlyPlate wraps a finished plate in a project and passes it to UseOnlyProject, which
 * replaces the open projects. UsePlotterFont sets other globals, the catalogue connection and the
 * working marking format.
 */
#include "bench/support/BenchProjects.h"

#include "data/DataState.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"

#include <filesystem>
#include <utility>

namespace Bench {

TagPosition TagAt(int32_t left, int32_t top, int32_t width, int32_t height) {
    TagPosition tag;
    tag.Left = left;
    tag.Top = top;
    tag.Right = left + width;
    tag.Bottom = top + height;
    return tag;
}

MarkingRecord FilledMarkingOver(const TagPosition& tag) {
    MarkingRecord marking;
    marking.Filled = FlagTrue;
    marking.Left = tag.Left;
    marking.Top = tag.Top;
    marking.Right = tag.Right;
    marking.Bottom = tag.Bottom;
    return marking;
}

LabelRecord MarkingLabel(std::string name, std::string type) {
    LabelRecord label;
    label.LabelName = std::move(name);
    label.LabelType = std::move(type);
    label.HasMarkings = FlagTrue;
    return label;
}

void UseOnlyProject(ProjectRecord project) {
    // The assignment drops every project opened before. The indices below all point at the first
    // entry, so the project should already hold its plate.
    Projects = {std::move(project)};
    LastProject = 0;
    CurrentProject = 0;
    CurrentBasePlate = 0;
}

void UseOnlyPlate(std::string deviceType, std::string fileName, BasePlateRecord plate) {
    ProjectRecord project;
    project.FileName = std::move(fileName);
    project.DeviceType = std::move(deviceType);
    project.BasePlates.push_back(std::move(plate));
    project.LastBasePlate = 0;
    UseOnlyProject(std::move(project));
}

bool UsePlotterFont() {
    conDatabase.Open(std::filesystem::path(NORVANE_BIN_DIR) / "Norvane.mdb", Db::OpenMode::ReadOnly);
    // Starts from a fresh format, so no setting of an earlier benchmark carries over.
    WorkingMarkingFormat = MarkingFormat();
    WorkingMarkingFormat.FontName = "HP_2";
    WorkingMarkingFormat.FontHeight = 25;
    WorkingMarkingFormat.FontWidth = 100;
    WorkingMarkingFormat.LineCount = 1;
    return Database::GetFontProperties(WorkingMarkingFormat.FontName);
}

} // namespace Bench
