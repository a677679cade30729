/*
 * Judges a new node text by its length and characters, builds the file name a renamed project
 * would get and compares it with the open projects and the disk, changing nothing itself.
 */
#include "mainwindow/TreeRename.h"

#include "model/ProjectOpenSave.h"
#include "model/ProjectState.h"

#include <filesystem>
#include <string_view>

namespace MainWindow {

namespace {

// Characters of UTF-8 text: every byte that does not continue a sequence.
size_t CharacterCount(const std::string& text) {
    // The letter "ü" is the two bytes C3 BC: BC has the top bits 10 and is skipped, so the letter
    // counts once.
    size_t count = 0;
    for (const unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

} // namespace

std::string RenamedFileName(const std::string& oldFileName, const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(oldFileName).parent_path();
    const std::string file = name + ".mpr";
    return folder.empty() ? file : (folder / file).string();
}

bool CaptionAccepted(const std::string& caption) {
    return !caption.empty() && CharacterCount(caption) <= kMaxNodeTextLength;
}

RenameCheck CheckProjectRename(int32_t project, const std::string& name) {
    if (!CaptionAccepted(name))
        return {};
    if (name.find_first_of("/\\:*?\"<>|") != std::string::npos)
        return {RenameOutcome::BadCharacter, {}};
    const ProjectRecord& record = Projects.at(static_cast<size_t>(project));
    RenameCheck check{RenameOutcome::Accepted, RenamedFileName(record.FileName, name)};
    for (size_t p = 0; p < Projects.size(); ++p)
        if (static_cast<int32_t>(p) != project && project::SameFile(Projects[p].FileName, check.fileName))
            return {RenameOutcome::AlreadyOpen, check.fileName};
    std::error_code error;
    // A project may keep its own file's name, so an existing file needs a question only when it is
    // a different one. With the error code, a failed query counts as no file.
    if (std::filesystem::exists(check.fileName, error) && !project::SameFile(record.FileName, check.fileName))
        check.outcome = RenameOutcome::ExistingFile;
    return check;
}

} // namespace MainWindow
