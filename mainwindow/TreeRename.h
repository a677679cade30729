#pragma once
// The end of a text edit in the project tree: a project node renames its project (the file name
// only, nothing on disk), any other node is the current base plate's caption.

#include <cstdint>
#include <string>

namespace MainWindow {

// The longest text a node takes, in characters.
inline constexpr size_t kMaxNodeTextLength = 1024;

enum class RenameOutcome {
    Refused,      // empty or too long: editing starts again, silently
    BadCharacter, // msg142, editing starts again
    AlreadyOpen,  // another open project has that file: msg141, editing starts again
    ExistingFile, // another file of that name exists: take the name only when the operator agrees
    Accepted,
};

struct RenameCheck {
    RenameOutcome outcome = RenameOutcome::Refused;
    std::string fileName; // the project's new FileName
};

// The new FileName of a project named name: the old one's folder (none for an unsaved project) and
// name with ".mpr".
std::string RenamedFileName(const std::string& oldFileName, const std::string& name);

// A new name for the project at index project.
RenameCheck CheckProjectRename(int32_t project, const std::string& name);
// A new caption for a base plate: any text of 1 to kMaxNodeTextLength characters.
bool CaptionAccepted(const std::string& caption);

} // namespace MainWindow
