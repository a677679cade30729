/*
 * Cuts a text into lines in one forward pass; a file is read whole first, then cut. SplitLines
 * returns views into the caller's text, so that text must outlive them, while LinesOf copies them
 * into strings that stand alone.
 */
#include "shell/TextLines.h"

#include "platform/error/AppError.h"
#include "platform/error/QuotedText.h"
#include "platform/files/RegularFile.h"

namespace FileAccess {

std::vector<std::string_view> SplitLines(std::string_view text, LineEnds ends) {
    // For CR LF alone a search for CR is enough, since each pair starts with one.
    const std::string_view endChars = ends == LineEnds::Any ? "\r\n" : "\r";
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t from = 0, end = 0; (end = text.find_first_of(endChars, from)) != std::string_view::npos;) {
        const bool crLf = text.substr(end, 2) == "\r\n";
        from = end + (crLf ? 2 : 1);
        // Here start stays where it is, so the lone CR remains inside the line that a later pair
        // ends.
        if (ends == LineEnds::CrLf && !crLf)
            continue;
        lines.push_back(text.substr(start, end - start));
        start = from;
    }
    // "a\n\nb" gives "a", "" and this rest "b"; "a\n" gives only "a".
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> LinesOf(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    return {lines.begin(), lines.end()};
}

std::vector<std::string> ReadTextLines(const std::filesystem::path& file, off_t maxBytes) {
    const OutsideFile::FileBytes read = OutsideFile::ReadRegularFile(file, maxBytes);
    if (read.outcome.Missing())
        throw AppError(ErrFileNotFound, "File not found: " + file.string());
    if (!read.outcome.Ok())
        throw AppError(ErrPathFileAccess, read.outcome.Describe(file))
            .Tell("msgFileNotReadBecause", QuotedPath(file.string()) + ": " + read.outcome.Reason());
    return LinesOf(read.bytes);
}

} // namespace FileAccess
