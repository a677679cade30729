#include "shell/TextLines.h"

#include "platform/error/AppError.h"
#include "platform/files/RegularFile.h"

namespace FileAccess {

std::vector<std::string> ReadTextLines(const std::filesystem::path& file, off_t maxBytes) {
    const OutsideFile::FileBytes read = OutsideFile::ReadRegularFile(file, maxBytes);
    if (read.outcome.Missing())
        throw AppError(ErrFileNotFound, "File not found: " + file.string());
    if (!read.outcome.Ok())
        throw AppError(ErrPathFileAccess, read.outcome.Describe(file)).Tell("msgFileNotRead", file.string());
    const std::string& text = read.bytes;
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line.push_back(c);
            continue;
        }
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

} // namespace FileAccess
