#include "import/TextReader.h"

#include "import/ReadFile.h"
#include "shell/TextLines.h"

#include <algorithm>

namespace Import {

namespace {

bool IsControl(char c) {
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
    if (bytes.empty())
        return {};
    const std::optional<int32_t> length = ParseFixedLength(options.lengthText);
    if (options.fixedLength && !length)
        return {ReadError::BadLength};
    const std::string text = DecodeText(bytes, codePages);
    RowFeed feed(sink);
    feed.Begin();
    const bool keepTabs = KeepsTabs(options);
    for (const std::string_view line : FileAccess::SplitLines(text))
        if (auto ended = feed.Add(SplitLine(CleanTextLine(line, keepTabs), options, length.value_or(1))))
            return feed.Finish(*ended);
    return feed.Finish({});
}

} // namespace

bool LooksLikeNoText(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos)
        return true;
    const auto controls = std::count_if(bytes.begin(), bytes.end(), [](char c) {
        return IsControl(c) && c != '\t' && c != '\n' && c != '\r' && c != '\f';
    });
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
    result.notText = LooksLikeNoText(bytes);
    return result;
}

ReadResult ReadDocumentText(std::string_view utf8, const TextOptions& options, int32_t fontCodePage,
                            RowSink& sink) {
    const std::optional<int32_t> length = ParseFixedLength(options.lengthText);
    if (options.fixedLength && !length)
        return {ReadError::BadLength};
    std::string text = FromUtf8(utf8, fontCodePage);
    if (text.empty())
        return {};
    RowFeed feed(sink);
    feed.Begin();
    if (!KeepsTabs(options))
        std::erase(text, '\t');
    // A text of tabs alone, erased, is still one empty line.
    if (!text.ends_with("\r\n"))
        text += "\r\n";
    for (const std::string_view line : FileAccess::SplitLines(text, FileAccess::LineEnds::CrLf))
        if (auto ended = feed.Add(SplitLine(line, options, length.value_or(1))))
            return feed.Finish(*ended);
    return feed.Finish({});
}

} // namespace Import
