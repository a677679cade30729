/*
 * Splits bytes into rows in a single pass, with one flag telling whether the scan is inside
 * quotes. Characters gather in one field; a separator or a row end decodes that field into the
 * current row, and a row end also hands the row to the feed, whose answer can stop the read.
 * Reading from a file loads the bytes and runs the same splitter on them.
 */
#include "import/DelimitedText.h"

#include "import/ReadFile.h"

#include <utility>

namespace Import {

namespace {

bool IsSeparator(char c, const Separators& s) {
    return (s.tab && c == '\t') || (s.semicolon && c == ';') || (s.comma && c == ',') ||
           (s.space && c == ' ');
}

} // namespace

ReadResult SplitDelimitedText(std::string_view bytes, const Separators& separators,
                              const CodePages& codePages, RowSink& sink) {
    if (bytes.empty())
        return {};
    // Quotes, separators, line ends and control characters are the same bytes before decoding and
    // after: each field is decoded on its own, and what it left out is counted with its column.
    const std::string_view text = WithoutByteOrderMark(bytes);
    TextDecoder decoder(text, codePages);
    RowFeed feed(sink);
    feed.Begin();
    std::vector<std::string> row;
    RowLeftOut leftOut;
    std::string field;
    bool quoted = false;
    bool rowStarted = false;
    const auto endField = [&] {
        row.push_back(decoder.Decode(field, MaxFieldBytes));
        field.clear();
        // The field is already in the row here, so its size is the column counted from 1: 3 for
        // the third field.
        leftOut.Note(decoder.TakeLeftOut(), static_cast<int32_t>(row.size()));
    };
    const auto endRow = [&] {
        endField();
        rowStarted = false;
        // The exchange leaves an empty row and empty counts behind, so nothing of this row runs
        // into the next.
        return feed.Add(std::exchange(row, {}), std::exchange(leftOut, {}));
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // The doubled quote is tested before the single one, which would close the field:
            // "a""b" gives a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else if (static_cast<unsigned char>(c) >= 32) {
                field += c;
            }
            continue;
        }
        if (c == '\r' || c == '\n') {
            // CR LF is taken as one end; otherwise the LF would add an empty row.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            if (auto ended = endRow())
                return feed.Finish(*ended);
            continue;
        }
        rowStarted = true;
        if (IsSeparator(c, separators)) {
            endField();
            if (row.size() > static_cast<size_t>(MaxFields))
                return feed.Finish({ReadError::TooManyFields});
        } else if (c == '"' && field.empty()) {
            // A quote opens a quoted field only at its start; in a"b it is an ordinary character.
            quoted = true;
        } else if (static_cast<unsigned char>(c) >= 32) {
            field += c;
        }
    }
    // A last row without a line end still counts. After a final line end all three tests fail, so
    // no empty row follows.
    if (rowStarted || !field.empty() || !row.empty())
        if (auto ended = endRow())
            return feed.Finish(*ended);
    return feed.Finish({});
}

ReadResult ReadDelimitedText(const std::filesystem::path& file, const Separators& separators,
                             const CodePages& codePages, RowSink& sink) {
    return ReadFileWith(
        file, [&](std::string_view bytes) { return SplitDelimitedText(bytes, separators, codePages, sink); });
}

} // namespace Import
