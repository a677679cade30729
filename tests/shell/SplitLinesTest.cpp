/*
 * Checks how a text is cut into lines, either at every kind of line end or at CR LF alone.
 */
#include "shell/TextLines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

struct SplitCase {
    std::string_view text;
    FileAccess::LineEnds ends;
    std::vector<std::string_view> lines;
};

TEST(SplitLinesTest, EveryLineEndAndTheRestAfterTheLast) {
    using FileAccess::LineEnds;
    // A line end closes a line and opens none, so "a\r\n" gives one line and "" none. With Any, CR
    // LF counts once: "a\r\r\nb" is "a", "" and "b". With CrLf, a lone CR or LF stays in the text.
    const SplitCase cases[] = {
        {"", LineEnds::Any, {}},
        {"a", LineEnds::Any, {"a"}},
        {"a\r\nb\nc\rd", LineEnds::Any, {"a", "b", "c", "d"}},
        {"a\r\n", LineEnds::Any, {"a"}},
        {"a\n\n", LineEnds::Any, {"a", ""}},
        {"\n", LineEnds::Any, {""}},
        {"\n\r", LineEnds::Any, {"", ""}},
        {"a\r\r\nb", LineEnds::Any, {"a", "", "b"}},
        {"a\nb\rc\r\nd", LineEnds::CrLf, {"a\nb\rc", "d"}},
        {"a\r\n\r\n", LineEnds::CrLf, {"a", ""}},
        {"a\r", LineEnds::CrLf, {"a\r"}},
        {"\r\n", LineEnds::CrLf, {""}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(FileAccess::SplitLines(c.text, c.ends), c.lines) << c.text;
}

} // namespace
