/*
 * Reads outside files up to one size limit and sorts a failed read into a message with false or a
 * thrown AppError.
 */
#include "projectfiles/FileAccessWholeFile.h"

#include "platform/error/AppError.h"
#include "shell/Messages.h"

namespace FileAccess {

OutsideFile::FileBytes ReadWholeFile(const std::string& path) {
    return OutsideFile::ReadRegularFile(path, MaxWholeFileBytes);
}

bool ReadSucceeded(const std::string& path, const OutsideFile::FileBytes& read, MissingFile missing,
                   std::string_view tellKey) {
    const OutsideFile::Outcome& outcome = read.outcome;
    if (outcome.Ok())
        return true;
    // The only way to a false result; with MissingFile::Error a missing file goes on to the throw
    // and keeps its own error number.
    if (outcome.Missing() && missing == MissingFile::Message) {
        // The message names the cause itself.
        Messages::ShowMessageWith("msg000", path);
        return false;
    }
    AppError error(outcome.Missing() ? ErrFileNotFound : ErrPathFileAccess, outcome.Describe(path));
    if (!tellKey.empty())
        error.Tell(std::string(tellKey), path);
    throw error;
}

} // namespace FileAccess
