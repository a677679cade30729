/*
 * Lets the user pick a file, hands it to an installed dialog that fills the grid, and then brings
 * the editor in line with the new texts. The path runs from ImportFromFileClicked through
 * ImportFromFile to ChooseImportFile, the ending check and ShowImportDialog; the callback with the
 * editor's follow-up work runs only if the dialog was not cancelled. The dialog is held in one
 * static slot filled by InstallImportDialog. The current directory is guarded around both the file
 * choice and the whole import.
 */
#include "markingeditor/MarkingEditorImport.h"

#include "markingeditor/MarkingEditor.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/registry/FoldedName.h"
#include "platform/settings/UserSettings.h"
#include "shell/ErrorBoundary.h"
#include "shell/FileAccessUserData.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

namespace MarkingEditorRules {

namespace {

namespace fs = std::filesystem;

// Each key is exactly four characters long because ImportEnding cuts four: endings of three
// letters keep their dot, endings of four letters lose it. A key of another length would not match
// a normal path.
constexpr std::array<std::pair<std::string_view, ImportFormat>, 9> KnownEndings = {{
    {".XLS", ImportFormat::Xls},
    {"XLSX", ImportFormat::Xlsx},
    {".CSV", ImportFormat::Csv},
    {".DOC", ImportFormat::Doc},
    {"DOCX", ImportFormat::Docx},
    {".MDB", ImportFormat::Mdb},
    {".NVP", ImportFormat::Nvp},
    {"WSCX", ImportFormat::Wscx},
    {".TXT", ImportFormat::Text},
}};

// The static inside the function is built on first use, so installing the dialog does not depend
// on the order in which globals are initialised. It is returned by reference so that
// InstallImportDialog can assign to it.
ImportDialog& InstalledDialog() {
    static ImportDialog dialog;
    return dialog;
}

// Puts the process's current directory back on every way out of the import.
class CurrentDirectoryGuard {
public:
    // The error_code form does not throw; if the directory can't be read, saved_ stays empty and
    // Restore does nothing.
    CurrentDirectoryGuard() {
        std::error_code error;
        saved_ = fs::current_path(error);
    }
    ~CurrentDirectoryGuard() { Restore(); }
    // A copy would put the directory back a second time, at the end of its own lifetime.
    CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
    CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

    // May run more than once: ChooseImportFile calls it early and the destructor repeats it. A
    // failure is swallowed, since an exception must not leave the destructor.
    void Restore() const {
        std::error_code error;
        if (!saved_.empty())
            fs::current_path(saved_, error);
    }

private:
    fs::path saved_;
};

// Where the file dialog starts: the remembered file's folder (and the file itself while it exists),
// else the user's projects folder.
struct StartPlace {
    std::string folder;
    // Empty when nothing is remembered or the remembered file no longer exists.
    std::string preset;
};

// Falls back in steps. With "C:\Data\tags.csv" remembered and present, folder is "C:\Data" and
// preset the full path; with the file gone, the folder is still used but preset stays empty.
StartPlace ImportStart() {
    StartPlace start{(fs::path(UserDataFolder) / "Projects").string(), {}};
    try {
        const std::string remembered = Settings::GetSetting("Settings", ImportPathSetting);
        if (remembered.empty())
            return start;
        const fs::path path(remembered);
        // A missing file simply answers false; other file system errors can throw and end in the
        // fallback below.
        const bool exists = fs::is_regular_file(path);
        start.folder = path.parent_path().string();
        if (exists)
            start.preset = remembered;
    } catch (const std::exception&) {
        // Both members are set again, so nothing assigned before the exception survives.
        start = {(fs::path(UserDataFolder) / "Projects").string(), {}};
    }
    return start;
}

} // namespace

// The size test keeps the unsigned subtraction from wrapping round, which would make substr throw.
// "C:\tags.xlsx" gives "XLSX", while "a.c" is taken whole as "A.C".
std::string ImportEnding(const std::string& path) {
    return Registry::UpperAscii(path.substr(path.size() < 4 ? 0 : path.size() - 4));
}

std::optional<ImportFormat> KnownImportFormat(const std::string& path) {
    const std::string ending = ImportEnding(path);
    for (const auto& [text, format] : KnownEndings)
        if (ending == text)
            return format;
    return std::nullopt;
}

bool IsImportEnding(const std::string& path) {
    return KnownImportFormat(path).has_value();
}

void InstallImportDialog(ImportDialog dialog) {
    InstalledDialog() = std::move(dialog);
}

// The empty test comes first because calling an empty std::function throws. Without a dialog the
// answer is true, cancelled, and grid is not touched.
bool ShowImportDialog(const std::string& importFile, EditGrid& grid) {
    const ImportDialog& dialog = InstalledDialog();
    return !dialog || dialog(importFile, grid);
}

std::optional<std::string> ChooseImportFile(const std::string& filter, NameBox nameBox) {
    const CurrentDirectoryGuard directory;
    const StartPlace start = ImportStart();
    Dialogs::FileDialogRequest request;
    request.kind = Dialogs::FileDialogRequest::Kind::Open;
    request.name = "cdgAppDialog";
    request.title = OtherText("cdgImportFile");
    request.folder = start.folder;
    if (nameBox == NameBox::RememberedFile)
        request.fileName = start.preset;
    request.filter = filter;
    const std::optional<std::string> chosen = Dialogs::FileDialog().Choose(request);
    // Put back here rather than at the closing brace, so that the settings write below already
    // runs in the original directory.
    directory.Restore();
    if (!chosen || chosen->empty())
        return std::nullopt;
    // The comparison is with preset, not with the stored setting: if the remembered file is gone,
    // preset is empty and the choice is saved in any case.
    if (start.preset.empty() || !Registry::EqualsFolded(*chosen, start.preset))
        Settings::SaveSetting("Settings", ImportPathSetting, *chosen);
    return chosen;
}

void ImportFromFile(EditGrid& grid, const std::function<void()>& imported) {
    // The import window may move the current directory too; it is put back on every way out.
    const CurrentDirectoryGuard directory;
    // An error ends the import with the common error box; what the dialog or the checks did stays.
    Messages::Guard("Marking.cmdImportFromFile_Click", [&] {
        const std::optional<std::string> chosen =
            ChooseImportFile(OtherText("cdgImportFiles01") + OtherText("cdgImportFiles02"), NameBox::Empty);
        if (!chosen)
            return;
        const std::string& path = *chosen;
        // The question comes up only for an unknown ending; declining it ends the import before
        // the dialog opens.
        if (!IsImportEnding(path) && !Messages::ShowQuestionWith("msg009", path))
            return;
        // The dialog answers true for cancelled, hence the negation. The callback runs inside the
        // error guard too.
        if (!ShowImportDialog(path, grid))
            imported();
    });
}

// Follow-up after a completed import, in a fixed order: the height is settled against ascenders
// and descenders first, because the fit check should see the height that will be used. Then the
// first unfit row is selected and its texts shown. Focus goes to the apply button only if row 1
// matches and firstUnfitRow is at most 1; with a first unfit row of 3 it goes to the first edit
// box.
void MarkingEditor::ImportFromFileClicked() {
    ImportFromFile(grid.fgdPreview, [this] {
        chkBefore2.enabled = true;
        chkAfter2.enabled = true;
        if (!CheckGridAscDesc())
            LowerHeightForImport();
        // The import may have changed the number of rows, so the flags are sized anew, header row
        // included, and start as false.
        grid.matchingFlags.assign(static_cast<size_t>(grid.fgdPreview.Rows()), false);
        firstUnfitRow = RadialMarkingMode != FlagFalse ? fits.CheckImportedTextsRadial(Scope())
                                                       : fits.CheckImportedTexts(Scope());
        SelectGridRow(firstUnfitRow, true);
        RefreshEditTexts();
        focusRequest = grid.isMatching(1) && firstUnfitRow <= 1 ? "cmdApply" : "txtEdit0";
    });
}

void MarkingEditor::LowerHeightForImport() {
    const int32_t height = working.LowerHeightForAscDesc();
    // Events are off while the height is shown, so handlers that test eventsEnabled don't take it
    // for a user's choice.
    eventsEnabled = false;
    working.ShowHeight(height);
    eventsEnabled = true;
    // The texts hold ascenders or descenders: heights are no longer capital heights, and the line
    // pitch follows the lowered height with the gap shown.
    const bool roomFound = CheckGridAscDesc();
    working.RefreshLineDistances();
    working.LineDistanceChosen();
    Messages::ShowMessage(roomFound ? "msg079" : "msgImportHeightNoRoom");
}

} // namespace MarkingEditorRules
