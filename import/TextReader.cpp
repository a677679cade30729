/*
 * Reads text files and document texts into rows. Both ways check the fixed length, cut the text
 * into lines, decode and split each line and hand it to a row feed, whose Finish closes the read
 * at the end or as soon as a row ends it. They differ in their line ends, in which control
 * characters they drop and in how the encoding is decided.
 */
#include "import/TextReader.h"

#include "import/ReadFile.h"
#include "shell/TextLines.h"

#include <algorithm>

namespace Import {

namespace {

bool IsControl(char c) {
    // The cast matters where char is signed: bytes from 0x80 on would be negative there and count
    // as control characters.
    return static_cast<unsigned char>(c) < 32;
}

std::string CleanTextLine(std::string_view line, bool keepTabs) {
    std::string clean;
    clean.reserve(line.size());
    for (const char c : line)
        if (!IsControl(c) || (keepTabs && c == '\t'))
            clean.push_back(c);
    return clean;
}

ReadResult SplitTextBytes(std::string_view bytes, const TextOptions& options, const CodePages& codePages,
                          RowSink& sink) {
    // Comes before the length check, so an empty file reads well even with a bad fixed length;
    // ReadDocumentText checks in the other order.
    if (bytes.empty())
        return {};
    const std::optional<int32_t> length = ParseFixedLength(options.lengthText);
    if (options.fixedLength && !length)
        return {ReadError::BadLength};
    // Line ends and control characters are the same bytes before decoding and after: each line is
    // decoded on its own, and what it left out is counted with its row.
    const std::string_view text = WithoutByteOrderMark(bytes);
    // Built from the whole text, because a single line of plain ASCII could not tell UTF-8 from
    // ANSI.
    TextDecoder decoder(text, codePages);
    RowFeed feed(sink);
    feed.Begin();
    const bool keepTabs = KeepsTabs(options);
    for (const std::string_view line : FileAccess::SplitLines(text)) {
        const std::string decoded = decoder.Decode(CleanTextLine(line, keepTabs));
        // The 1 is never used for cutting: SplitLine looks at the length only in fixed length,
        // where it has been checked above. The losses carry no column, since the line is decoded
        // before it is split.
        if (auto ended = feed.Add(SplitLine(decoded, options, length.value_or(1)), {decoder.TakeLeftOut()}))
            return feed.Finish(*ended);
    }
    return feed.Finish({});
}

} // namespace

bool LooksLikeNoText(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos)
        return true;
    const auto controls = std::count_if(bytes.begin(), bytes.end(), [](char c) {
        return IsControl(c) && c != '\t' && c != '\n' && c != '\r' && c != '\f';
    });
    // Exactly half is still text: of 10 bytes, 5 controls give 10 > 10, which is false, and 6 give
    // 12 > 10.
    return static_cast<size_t>(controls) * 2 > bytes.size();
}

ReadResult ReadTextFile(const std::filesystem::path& file, const TextOptions& options,
                        const CodePages& codePages, RowSink& sink) {
    return ReadFileWith(
        file, [&](std::string_view bytes) { return ReadTextBytes(bytes, options, codePages, sink); });
}

ReadResult ReadTextBytes(std::string_view bytes, const TextOptions& options, const CodePages& codePages,
                         RowSink& sink) {
    ReadResult result = SplitTextBytes(bytes, options, codePages, sink);
    // Set on the result of a failed or stopped read too, since it depends on the bytes alone.
    result.notText = LooksLikeNoText(bytes);
    return result;
}

ReadResult ReadDocumentText(std::string_view utf8, const TextOptions& options, int32_t fontCodePage,
                            RowSink& sink) {
    const std::optional<int32_t> length = ParseFixedLength(options.lengthText);
    if (options.fixedLength && !length)
        return {ReadError::BadLength};
    if (utf8.empty())
        return {};
    TextDecoder decoder(fontCodePage);
    std::string text(utf8);
    if (!KeepsTabs(options))
        std::erase(text, '\t');
    // A text of tabs alone, erased, is still one empty line.
    RowFeed feed(sink);
    feed.Begin();
    // Gives the last line its end, so "a" is one row; a text that already has one gets no second,
    // which would add an empty row.
    if (!text.ends_with("\r\n"))
        text += "\r\n";
    for (const std::string_view line : FileAccess::SplitLines(text, FileAccess::LineEnds::CrLf)) {
        const std::string decoded = decoder.Decode(line);
        if (auto ended = feed.Add(SplitLine(decoded, options, length.value_or(1)), {decoder.TakeLeftOut()}))
            return feed.Finish(*ended);
    }
    return feed.Finish({});
}

} // namespace Import
