#include "import/WscxReader.h"

#include "import/ReadFile.h"
#include "platform/registry/Trimmed.h"
#include "shell/TextLines.h"

#include <algorithm>

namespace Import {

namespace {

// The file's lines one by one, without the blanks at their ends; CR LF, LF and CR end a line.
class Lines {
public:
    explicit Lines(std::string_view text) : lines_(FileAccess::SplitLines(text)) {}
    bool AtEnd() const { return next_ >= lines_.size(); }
    std::string_view Next() { return Registry::TrimmedBlanks(lines_[next_++]); }

private:
    std::vector<std::string_view> lines_;
    size_t next_ = 0;
};

constexpr std::string_view StringTag = "<String>";

} // namespace

ReadResult SplitWscx(std::string_view bytes, const CodePages& codePages, RowSink& sink) {
    if (bytes.empty())
        return {};
    // The tags and line ends are the same bytes before decoding and after: each text is decoded on
    // its own, and what it left out is counted with its row.
    const std::string_view text = WithoutByteOrderMark(bytes);
    TextDecoder decoder(text, codePages);
    RowFeed feed(sink);
    feed.Begin();
    Lines lines(text);
    int32_t emptiesPending = 0;
    const auto add = [&](std::vector<std::string> fields) { return feed.Add(std::move(fields)); };
    const auto addText = [&](std::string_view raw) {
        std::string decoded = decoder.Decode(raw, MaxFieldBytes);
        return feed.Add({std::move(decoded)}, {decoder.TakeLeftOut(), 1});
    };
    while (!lines.AtEnd()) {
        const std::string_view line = lines.Next();
        if (line.find("<TextContent>") != std::string_view::npos) {
            for (;;) {
                if (lines.AtEnd())
                    return feed.Finish({ReadError::BadDocument});
                const std::string_view inner = lines.Next();
                if (const size_t tag = inner.find(StringTag); tag != std::string_view::npos) {
                    const std::string_view rest = inner.substr(tag + StringTag.size());
                    for (; emptiesPending > 0; --emptiesPending)
                        if (auto ended = add({}))
                            return feed.Finish(*ended);
                    if (auto ended = addText(rest.substr(0, rest.find("</"))))
                        return feed.Finish(*ended);
                    break;
                }
                if (inner.find("</TextContent>") != std::string_view::npos)
                    break;
            }
        } else if (line.find("<EmptyContent>") != std::string_view::npos) {
            ++emptiesPending;
        }
    }
    // The empty row kept after the last text.
    if (auto ended = add({}))
        return feed.Finish(*ended);
    return feed.Finish({});
}

ReadResult ReadWscxFile(const std::filesystem::path& file, const CodePages& codePages, RowSink& sink) {
    return ReadFileWith(file, [&](std::string_view bytes) { return SplitWscx(bytes, codePages, sink); });
}

} // namespace Import
