/*
 * Loads text files for the importers and returns their lines as UTF-8. Files in the ANSI code page
 * are split first and converted line by line, under a size limit; foreign files are read as bytes,
 * converted whole and split afterwards.
 */
#include "import/ImportFiles.h"

#include "import/ReadFile.h"
#include "import/TfpointsReader.h"
#include "platform/codepage/CodePage.h"
#include "platform/error/AppError.h"
#include "platform/pump/Pump.h"
#include "projectfiles/FileAccessProjects.h"
#include "shell/Global.h"
#include "shell/TextLines.h"

#include <filesystem>

namespace Import {

std::string ProgramFolderFile(const std::string& fileName) {
    return (std::filesystem::path(Global::ProgramFolder()) / fileName).string();
}

std::vector<std::string> ReadProgramFolderIni(const std::string& fileName) {
    return ReadAnsiTextLines(ProgramFolderFile(fileName), FileAccess::MaxSettingsFileBytes);
}

std::vector<std::string> ReadAnsiTextLines(const std::string& path, off_t maxBytes) {
    std::vector<std::string> lines = FileAccess::ReadTextLines(path, maxBytes);
    const int32_t codePage = CodePage::UsableCodePage(FileAccess::AnsiCodePage());
    for (std::string& line : lines)
        line = CodePage::ToUtf8Lossy(line, codePage);
    return lines;
}

std::vector<std::string> ReadForeignTextLines(const std::string& path) {
    std::string bytes;
    // The byte reader reports failure in its result; it becomes an exception here, so a caller
    // never mistakes an unreadable file for an empty one.
    if (const ReadResult read = ReadFileBytes(path, bytes); !read.Ok())
        throw AppError(ErrFileNotFound, "Cannot read " + path + ": " + read.reason);
    return FileAccess::LinesOf(TfpointsText(bytes, FileAccess::AnsiCodePage()));
}

bool KeepPumping() {
    Pump::DoEvents(Pump::Purpose::Redraw);
    // The answer is constant, so nothing that happens during the events can stop the read.
    return true;
}

} // namespace Import
