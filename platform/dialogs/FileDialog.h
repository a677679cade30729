#pragma once
// The common file dialogs: choose a file to open or a path to save under.

#include <optional>
#include <string>

namespace Dialogs {

struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    std::string name;             // the dialog's control name, such as "cdgOpenProject"
    std::string title;            // empty gives the platform's title
    std::string folder;           // the folder shown first; empty gives the current directory
    std::string fileName;         // the name proposed
    std::string filter;           // "Projects (*.mpr *.nvp);;All files (*)"
    bool confirmOverwrite = true; // Save only
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // Blocks until the operator chooses; the chosen path, or nullopt when cancelled.
    virtual std::optional<std::string> Choose(const FileDialogRequest& request) = 0;
};

} // namespace Dialogs
