/*
 * Leads an import request to the matching importer and prepares the format imported texts are
 * written in. ImportSpreadsheet picks the workbook importer by keyword, and Krv calls back into
 * GetImportParameter before it opens the workbook. The result travels in the shared
 * WorkingMarkingFormat, so a later call replaces it for everyone. OpenProjectFromXml checks the
 * opening lines before TfpointsImport gets the path.
 */
#include "import/ProjectImports.h"

#include "data/CheckedMath.h"
#include "data/DatabaseFontProperties.h"
#include "import/CellMapImport.h"
#include "import/ImportFiles.h"
#include "import/ImportIni.h"
#include "import/RatingPlateImport.h"
#include "import/TfpointsImport.h"
#include "markingeditor/MarkingEditorImport.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "platform/registry/FoldedName.h"
#include "shell/ErrorBoundary.h"
#include "shell/Global.h"
#include "shell/Messages.h"

#include <algorithm>
#include <filesystem>

namespace Import {

namespace {

// Searches the whole line, so "<" before the declaration and an encoding after it do no harm; the
// version must stand in double quotes.
bool HoldsXmlDeclaration(const std::string& line) {
    return Registry::FindFolded(line, "?xml version=\"1.0\"") != std::string_view::npos;
}

// The first non-empty line after a declaration on the first line; empty without a declaration.
std::string RootLine(const std::vector<std::string>& lines) {
    if (lines.empty() || !HoldsXmlDeclaration(NormaliseLine(lines[0])))
        return {};
    for (size_t i = 1; i < lines.size(); ++i)
        if (std::string line = NormaliseLine(lines[i]); !line.empty())
            return line;
    return {};
}

} // namespace

bool GetImportParameter(const std::string& section) {
    MarkingFormat& format = WorkingMarkingFormat;
    TagMarking::InitMarkingFormat(format);
    // Set to true only by the last step, so an early return or an exception gives false, though
    // the shared format may then be partly filled.
    bool result = false;
    Messages::Guard("Import.GetImportParameter", [&] {
        if (!ReadMarkingParameters(ReadProgramFolderIni("Import.ini"), section, format) ||
            !Database::GetFontProperties(format.FontName))
            return;
        // Turns the gap read from the file into a pitch in micrometres: height 30 and gap 15 (1/10
        // mm) give 4500. The line overwrites its own input, so it may run only once per reading.
        format.LinePitch = CheckedMath::Mul(CheckedMath::Add(format.FontHeight, format.LinePitch), 100);
        format.CellHeight = TagMarking::CellHeightOf(format.FontHeight);
        format.CharWidth = TagMarking::CharWidthOf(format.FontHeight, format.FontWidth);
        result = true;
    });
    return result;
}

void ImportSpreadsheet(const std::string& keyword) {
    // Both workbook importers read their sections of Import.ini: without it no workbook can be read,
    // and the operator learns so before being asked for one.
    if (keyword == "KRV" || keyword == "HALDORIN") {
        const std::filesystem::path settings = std::filesystem::path(Global::ProgramFolder()) / "Import.ini";
        // With an error code the test cannot throw; no guard stands around it here.
        std::error_code error;
        if (!std::filesystem::is_regular_file(settings, error)) {
            Messages::ShowMessageWith("msgImportIniMissing", settings.string());
            return;
        }
    }
    std::optional<std::string> path;
    Messages::IgnoreErrors([&] {
        path = MarkingEditorRules::ChooseImportFile(MarkingEditorRules::OtherText("cdgImportExcel"),
                                                    MarkingEditorRules::NameBox::RememberedFile);
    });
    if (!path)
        return;
    if (keyword == "KRV")
        ImportKRV::Krv(*path);
    else if (keyword == "HALDORIN")
        ImportHALDORIN::Excel(*path);
}

bool OpenProjectFromXml(const std::string& path) {
    bool imported = false;
    const bool ran = Messages::Guard("Import.OpenProjectFromXml", [&] {
        if (RootLine(ReadForeignTextLines(path)) == "<Tfpoints>")
            imported = TfpointsImport().ImportFile(path);
    });
    // When the guard stopped an error its box has been shown already, so msg099 is kept for runs
    // that ended without an import.
    if (ran && !imported)
        Messages::ShowMessageWith("msg099", path);
    return imported;
}

} // namespace Import
