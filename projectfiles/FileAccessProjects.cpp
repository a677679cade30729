/*
 * Reads a project file into a local record and moves it into the project slot only after the last
 * check has passed, so a failed read leaves the slot as it was. ReadProjectFile gets the bytes
 * from ReadProjectBytes, parses them and hands the older versions to ConvertProjectFile. Failures
 * either show their own message and give false or are thrown to the Guard of the public functions.
 * Saving runs the other way: the picture update first, then the whole record turned into bytes,
 * then the file.
 */
#include "projectfiles/FileAccessProjects.h"

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectBeingRead.h"
#include "model/ProjectState.h"
#include "platform/codepage/CodePage.h"
#include "platform/error/QuotedText.h"
#include "platform/files/RegularFile.h"
#include "platform/files/SafeSave.h"
#include "projectfiles/FileAccessWholeFile.h"
#include "projectfiles/ProjectFileFormat.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Win32Api.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace FileAccess {

namespace {

namespace fs = std::filesystem;

// The error number of a project file whose bytes are not a project ("Invalid file format").
constexpr int32_t ErrInvalidFileFormat = 321;

// A static inside the function is built at the first call, so the update can be set or asked for
// at any time during program start.
std::function<void()>& UpdatePictureFolder() {
    static std::function<void()> update;
    return update;
}

// A project file: its header is checked after the first bytes, before the rest is read.
OutsideFile::FileBytes ReadProjectBytes(const std::string& path, bool& noHeader) {
    const OutsideFile::OpenedFile opened = OutsideFile::OpenRegularFile(path, MaxWholeFileBytes);
    OutsideFile::FileBytes read{{}, opened.outcome};
    if (!read.outcome.Ok())
        return read;
    OutsideFile::ReadHead(opened, ProjectFile::HeaderSize, read);
    if (!read.outcome.Ok())
        return read;
    // Without a header the outcome stays Ok and the bytes are only the head, so the caller must
    // test noHeader before it parses them.
    if (!ProjectFile::VersionOfHeader(read.bytes))
        noHeader = true;
    else
        OutsideFile::ReadRest(opened, MaxWholeFileBytes, read);
    return read;
}

// The hourglass while an old project is converted, the default pointer again however it ends.
class BusyCursor {
public:
    BusyCursor() { ModelNeighbours::Current().SetBusyCursor(true); }
    ~BusyCursor() { ModelNeighbours::Current().SetBusyCursor(false); }
    // A copy would set the default pointer when it ends, while the conversion is still running.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Called for the versions before 5.2, so whatever is not V50 is reported as 5.1. The failure is
// shown here and not thrown, which puts it under the conversion's own location instead of that of
// OpenProjectFromFile.
bool ConvertProjectFile(ProjectFile::Version version, const ProjectRecord& old, const std::string& path) {
    const BusyCursor busy;
    const std::string location = version == ProjectFile::Version::V50 ? "FileAccess.ConvertProjectFile50"
                                                                      : "FileAccess.ConvertProjectFile51";
    ProjectRecord converted;
    if (const auto problem = ProjectFile::ConvertOldProject(version, old, path, DefaultZoom, converted)) {
        Messages::ShowErrFunction(location, ErrSubscriptOutOfRange, *problem);
        return false;
    }
    ProjectBeingRead() = std::move(converted);
    return true;
}

bool ReadProjectFile(const std::string& path) {
    bool noHeader = false;
    const OutsideFile::FileBytes read = ReadProjectBytes(path, noHeader);
    // False means msg000 has been shown; every other read failure throws. Below this line the
    // outcome is Ok, but the bytes may still be only the head.
    if (!ReadSucceeded(path, read, MissingFile::Message, "msgProjectUnreadable"))
        return false;
    if (noHeader) {
        Messages::ShowProblem(Messages::TextWith("msg064", AppTitle) + "\n\n" +
                                  Messages::TextWith("msgNoProjectFile", path),
                              path + ": " + std::to_string(read.bytes.size()) +
                                  " bytes, which do not begin with a project file header");
        return false;
    }
    // The path is put behind the current directory when it is relative: "Jobs/Line7.mpr" opened in
    // "/work" becomes "/work/Jobs/Line7.mpr". The stored name then no longer depends on the
    // directory the program runs in.
    const std::string absolute = fs::absolute(path).string();
    ProjectFile::ReadOutcome outcome = ProjectFile::Read(read.bytes, AnsiCodePage());
    if (outcome.damage)
        throw AppError(ErrInvalidFileFormat, path + ", offset " + std::to_string(outcome.damage->offset) +
                                                 ": " + outcome.damage->reason)
            .Tell("msgProjectDamaged", path);
    // A warning only, and the reading goes on. With 5000 bytes and a record ending at 4990 it
    // names offset 4990 and 10 bytes.
    if (outcome.recordEnd < read.bytes.size())
        Messages::ShowProblem(Messages::TextWith("msgProjectTrailing", path),
                              path + ", offset " + std::to_string(outcome.recordEnd) + ": " +
                                  std::to_string(read.bytes.size() - outcome.recordEnd) +
                                  " bytes after the project record");
    // Older versions leave here; the conversion gets the absolute path and DefaultZoom as
    // arguments, so the steps below are for 5.2 files alone.
    if (outcome.version != ProjectFile::Version::V52)
        return ConvertProjectFile(outcome.version, outcome.project, absolute);
    ProjectRecord& project = outcome.project;
    // The names are compared as text, so a project file moved to another folder opens as modified.
    if (project.FileName != absolute) {
        project.FileName = absolute;
        project.Modified = FlagTrue;
    }
    for (auto& plate : project.BasePlates)
        ProjectFile::StartView(plate, DefaultZoom);
    // Stays the last step: each return or throw above leaves the slot untouched.
    ProjectBeingRead() = std::move(project);
    return true;
}

// Whether a file could be made in the folder of path.
bool FolderWritable(const std::string& path) {
    // A bare name such as "Line7.mpr" has an empty parent path, which stands for the current
    // directory.
    fs::path folder = fs::path(path).parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code error;
    // The overload with an error code does not throw for a folder it cannot look at; that counts
    // as not writable, and the caller can still build its own error.
    return fs::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

bool HasFont(const std::vector<std::string>& fonts, const std::string& font) {
    return std::find(fonts.begin(), fonts.end(), font) != fonts.end();
}

// The font name is the key of an entry; the value plays no part.
bool HasFont(const KeyedList& fonts, const std::string& font) {
    return std::any_of(fonts.Entries().begin(), fonts.Entries().end(),
                       [&](const auto& entry) { return entry.first == font; });
}

} // namespace

int32_t AnsiCodePage() {
    const std::string value = Win32Api::GetProgramValue("AnsiCodePage");
    int32_t codePage = 0;
    // The whole value must be a number: "1250" is taken if it is a Windows code page, while
    // "1250x", " 1250", an empty value and a number too large for 32 bits give the default.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), codePage);
    if (error != std::errc() || end != value.data() + value.size() || !CodePage::IsWindowsCodePage(codePage))
        return CodePage::DefaultCodePage;
    return codePage;
}

bool OpenProjectFromFile(const std::string& path) {
    bool opened = false;
    // When ReadProjectFile throws, the assignment does not happen and opened stays false.
    Messages::Guard("FileAccess.OpenProjectFromFile", [&] { opened = ReadProjectFile(path); });
    return opened;
}

// Looks at the project slot just read, and stops at the first font that is missing.
bool CheckProjectFonts() {
    const ProjectRecord& project = ProjectBeingRead();
    // Engravers include "Rizavura D3", whose name the class test knows.
    const bool plotterOrEngraver = Common::IsDeviceClass(project.DeviceType, Common::DeviceClass::Plotter) ||
                                   Common::IsDeviceClass(project.DeviceType, Common::DeviceClass::Engraver);
    for (const auto& plate : project.BasePlates) {
        for (const auto& segment : plate.Segments) {
            if (segment.ElementName.empty())
                continue;
            for (const auto& label : segment.Labels) {
                if (label.HasMarkings == FlagFalse)
                    continue;
                for (const auto& marking : label.Markings) {
                    const std::string& font = marking.Format.FontName;
                    // Plotter fonts pass for every device. A font found only in TrueTypeFontList
                    // passes in a printer project and fails for a plotter or an engraver. Unfilled
                    // markings are passed over whatever their font.
                    if (marking.Filled == FlagFalse || HasFont(PlotterFontList, font) ||
                        (!plotterOrEngraver && HasFont(TrueTypeFontList, font)))
                        continue;
                    Messages::ShowMessageWith("msg153", Quoted(font));
                    return false;
                }
            }
        }
    }
    return true;
}

bool SaveProjectToFile() {
    return Messages::Guard("FileAccess.SaveProjectToFile", [] {
        const ProjectRecord& project = CurrentProjectRecord();
        // The update must run before the bytes are made, since it renumbers the pictures they
        // name. The function is tested first because calling an empty std::function throws.
        if (project.LastPicture >= 0 && UpdatePictureFolder())
            UpdatePictureFolder()();
        std::string reason;
        // The whole file is built in memory, so a text the code page cannot hold ends the save
        // before the file is touched.
        const auto bytes = ProjectFile::Write(CurrentProjectRecord(), AnsiCodePage(), reason);
        if (!bytes)
            throw AppError(ErrInvalidProcedureCall, reason);
        // The cause is looked for only after the write has failed, and the first that fits gives
        // the text; msgSaveFailed is left for a folder that is writable and a file that is neither
        // special nor protected.
        if (!SafeSave::WriteFile(project.FileName, *bytes, reason))
            throw AppError(ErrPathFileAccess, reason)
                .Tell(SafeSave::NoRegularFile(project.FileName)    ? "msgSaveNotRegular"
                      : SafeSave::WriteProtected(project.FileName) ? "msgSaveFileLocked"
                      : FolderWritable(project.FileName)           ? "msgSaveFailed"
                                                                   : "msgSaveFolderLocked",
                      project.FileName);
    });
}

// Replaces the earlier update; an empty function turns it off.
void SetUpdatePictureFolder(std::function<void()> update) {
    UpdatePictureFolder() = std::move(update);
}

} // namespace FileAccess
