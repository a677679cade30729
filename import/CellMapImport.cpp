/*
 * Carries workbook texts and fixed texts into the markings of one element's first label. Record n
 * of the element's Import.ini section goes to marking n: the record writes WorkingMarkingFormat,
 * the font is loaded from it, and only then is the text converted with that font's code page and
 * fitted. This runs inside one guard, while the notes on cut characters and uncomputed cells live
 * outside it and are told at the end.
 */
#include "import/CellMapImport.h"

#include "data/DataState.h"
#include "import/CellMapSection.h"
#include "import/FirstWorksheet.h"
#include "import/ImportFiles.h"
#include "import/ImportedMarking.h"
#include "import/TextDecoding.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/MarkingLineCuts.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "platform/registry/Trimmed.h"
#include "shell/ErrorBoundary.h"

namespace ImportHALDORIN {

namespace {

// Loads the record's font; false when it is unknown (the font lookup has shown its box).
bool LoadRecordFont(MarkingFormat& format) {
    Fonts::FixPlotterFont(format.FontName);
    if (!Database::GetFontProperties(format.FontName))
        return false;
    // The reader leaves the display sizes as they are, so without these two lines they would still
    // be those of an earlier record.
    format.CellHeight = TagMarking::CellHeightOf(format.FontHeight);
    format.CharWidth = TagMarking::CharWidthOf(format.FontHeight, format.FontWidth);
    return true;
}

// Rotations are tenths of a degree here, so a record's 180 arrives as 1800; the match is exact,
// and 900 gives Height.
Import::FitRoom RoomOf(int32_t rotation) {
    return rotation == 0 || rotation == 1800 ? Import::FitRoom::Width : Import::FitRoom::Height;
}

} // namespace

void Excel(const std::string& path) {
    // The texts of the workbook's cells, and the fixed texts of Import.ini's records; told however the
    // import ends.
    project::MarkingLineCuts cellCuts;
    project::MarkingLineCuts fixedCuts;
    Import::UncomputedCells uncomputed;
    Messages::Guard("Import.Excel", [&] {
        Import::FirstWorksheet sheet(path, uncomputed);
        const std::vector<std::string> lines = Import::ReadProgramFolderIni("Import.ini");
        const int32_t element = CurrentSegment < 0 ? 0 : CurrentSegment;
        const std::string& elementName = CurrentBasePlateRecord().Segments.at(element).ElementName;
        bool allFit = true;
        Import::CellMapReader reader(lines, elementName);
        std::vector<MarkingRecord>& markings = project::LabelAt(element, 0).Markings;
        // Without the section's header AtEnd is true at once, so no marking changes and only the
        // node update below runs.
        for (size_t n = 0; n < markings.size() && !reader.AtEnd(); ++n) {
            const Import::CellMapRecord record = reader.Next(WorkingMarkingFormat);
            if (record.kind == Import::CellMapRecord::Kind::SectionEnd)
                break;
            if (record.kind == Import::CellMapRecord::Kind::Empty)
                continue;
            // Leaves the guarded body only: the node update is skipped, but the notes after the
            // guard are still told.
            if (!LoadRecordFont(WorkingMarkingFormat))
                return;
            // With a fixed text the cell field is not parsed as a reference, so it need not name a
            // cell.
            const std::string text = !record.fixedText.empty()
                                         ? record.fixedText
                                         : std::string(Registry::TrimmedSpaces(
                                               sheet.Text(Import::ParseCellReference(record.cell))));
            MarkingRecord& marking = markings[n];
            CodePage::LossyTake take;
            marking.Lines[0] = Import::FromUtf8(text, FontProperties.CodePage, take);
            if (!record.fixedText.empty())
                fixedCuts.Take(marking.Lines[0], take.leftOut, [&] {
                    return project::CutPlace{{"msgCutSection", elementName},
                                             {"msgCutRecord", std::to_string(n + 1)}};
                });
            else
                cellCuts.Take(marking.Lines[0], take.leftOut, [&] {
                    const Import::CellPlace cell = Import::ParseCellReference(record.cell);
                    return project::RowAndColumn(cell.row, cell.column);
                });
            // An empty text has already cleared the line and is not fitted. The call stands left
            // of && so that it still runs after an earlier marking did not fit.
            if (!marking.Lines[0].empty())
                allFit =
                    Import::FillImportedMarking(marking, RoomOf(WorkingMarkingFormat.Rotation)) && allFit;
        }
        project::Neighbours().UpdateElementNodes(CurrentProject, CurrentBasePlate, element, allFit);
    });
    Import::TellUncomputed(uncomputed, path);
    cellCuts.Tell(project::FileSource(path));
    fixedCuts.Tell(project::FileSource(Import::ProgramFolderFile("Import.ini")));
}

} // namespace ImportHALDORIN
