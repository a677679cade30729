/*
 * Walks an old project file value by value and hands the five texts of each marking to the feed as
 * one row. The first value picks the layout, which decides how many values are skipped around the
 * counts; the counts then drive nested loops over plates, segments and markings. All steps share
 * one reader, so a value skipped too many or too few shifts everything after it. A sink that ends
 * early passes its result up through the loops, while a bad value leaves them as an exception.
 */
#include "import/OldProjectReader.h"

#include "import/ReadFile.h"
#include "projectfiles/ExchangeFailure.h"
#include "projectfiles/ExchangeValueReader.h"

#include <array>

namespace Import {

namespace {

enum class Layout { Oldest, V20, V30, V31, V40, V42 };

Layout LayoutOf(std::string_view header) {
    constexpr std::array<std::pair<std::string_view, Layout>, 5> headers = {
        {{"Projektdatei Version 4.2", Layout::V42},
         {"Projektdatei Version 4.0", Layout::V40},
         {"Projektdatei Version 3.1", Layout::V31},
         {"Projektdatei Version 3.0", Layout::V30},
         {"Projektdatei Version 2.0", Layout::V20}}};
    for (const auto& [text, layout] : headers)
        if (header == text)
            return layout;
    return Layout::Oldest;
}

class Walk {
public:
    Walk(std::string_view bytes, const CodePages& codePages, RowFeed& feed)
        : reader_(bytes, codePages.file), decoder_(codePages), feed_(feed) {}

    // The rows of the file into the feed; a result when the sink ended the read early.
    std::optional<ReadResult> Run() {
        const Layout layout = LayoutOf(reader_.Bytes());
        const bool oldest = layout == Layout::Oldest;
        // In the oldest layout LayoutOf has already consumed the first of two leading data values,
        // so one more is left to skip.
        Skip(layout == Layout::V20 || oldest ? 1 : 2);
        const int32_t plates = reader_.Int32();
        for (int32_t p = 0; p < plates; ++p) {
            Skip(oldest ? 5 : 4);
            const int32_t segments = reader_.Int32();
            const int32_t linesAfter = reader_.Int32();
            for (int32_t s = 0; s < segments; ++s)
                if (auto ended = Segment(layout))
                    return ended;
            for (int32_t t = 0; t < linesAfter; ++t)
                SkipLine();
        }
        return std::nullopt;
    }

private:
    std::optional<ReadResult> Segment(Layout layout) {
        int32_t markings = 0;
        if (layout == Layout::Oldest) {
            Skip(1);
            markings = reader_.Int32();
            Skip(4);
        } else {
            Skip(layout == Layout::V40 || layout == Layout::V42 ? 2 : 1);
            markings = reader_.Int32();
        }
        int32_t group = reader_.Int32();
        // Without a group there is neither a line to skip nor a marking to read, whatever the
        // markings count says.
        if (group <= 0)
            return std::nullopt;
        SkipLine();
        int32_t k = 1;
        for (int32_t m = 0; m < markings; ++m) {
            Skip(layout == Layout::Oldest ? 3 : 1);
            std::vector<std::string> lines;
            RowLeftOut leftOut;
            for (int i = 0; i < 5; ++i) {
                lines.push_back(decoder_.Decode(reader_.Bytes(), MaxFieldBytes));
                // Taken after each text, so that what the decoder left out is noted against the
                // right column.
                leftOut.Note(decoder_.TakeLeftOut(), i + 1);
            }
            if (auto ended = feed_.Add(std::move(lines), leftOut))
                return ended;
            // With a group of 2, k is 3 after the second marking and the next size is read there,
            // even when no marking follows. A size of 0 leaves k as it is, so another size is read
            // after the very next marking.
            if (++k > group) {
                group = reader_.Int32();
                if (group > 0) {
                    k = 1;
                    SkipLine();
                }
            }
        }
        return std::nullopt;
    }

    void Skip(int fields) {
        for (int i = 0; i < fields; ++i)
            reader_.Any();
    }

    // A line read and dropped; the end of the file is no line.
    void SkipLine() {
        if (reader_.AtEnd())
            reader_.Fail(ExchangeFile::ErrInputPastEnd, "the file ends where a line is expected");
        reader_.SkipLine();
    }

    ExchangeFile::ValueReader reader_;
    TextDecoder decoder_;
    RowFeed& feed_;
};

} // namespace

ReadResult WalkOldProject(std::string_view bytes, const CodePages& codePages, RowSink& sink) {
    RowFeed feed(sink);
    feed.Begin();
    feed.Reserve(0, 5);
    try {
        if (auto ended = Walk(bytes, codePages, feed).Run())
            return feed.Finish(*ended);
    } catch (const ExchangeFile::ValueError& error) {
        // Rows are fed as soon as their five texts are read, so those before the bad value have
        // already gone to the feed.
        ReadResult failed{ReadError::BadDocument};
        failed.reason = ExchangeFile::FailureOf({}, error).Describe();
        return feed.Finish(failed);
    }
    return feed.Finish({});
}

ReadResult ReadOldProjectFile(const std::filesystem::path& file, const CodePages& codePages, RowSink& sink) {
    return ReadFileWith(file, [&](std::string_view bytes) { return WalkOldProject(bytes, codePages, sink); });
}

} // namespace Import
