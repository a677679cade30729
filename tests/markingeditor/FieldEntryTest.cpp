// What a marking editor's text box takes of an edit: the part the edit put in, in the font's code page
// without the characters the code page lacks, bounded to the room the line has left at the caret; the
// text around it stays as it was, also a line longer than the bound; and whether the line was full.

#include "markingeditor/FieldEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using MarkingEditorRules::EnterFieldText;
using MarkingEditorRules::FieldEntry;

TEST(FieldEntry, ThePartPutInIsBoundedAtTheCaretAndTheRestStays) {
    const std::size_t bound = MaxMarkingTextLength;
    const std::string full(bound, 'x');
    const std::string half(bound / 2, 'x');
    const std::string longer(5000, 'L');
    const struct Case {
        const char* name;
        std::string held;   // in code page 1252
        std::string edited; // UTF-8
        std::size_t caret;  // after the edit, bytes into edited
        bool boxFull;
        std::string bytes;
        std::size_t caretAfter; // characters
        bool cut;
        std::size_t leftOut;
        bool full = false; // nothing of the part put in had room
    } cases[] = {
        {"typed into an empty box", "", "AB", 2, false, "AB", 2, false, 0},
        {"typed into the middle of a full line", full, half + "Y" + half, half.size() + 1, false, full,
         half.size(), true, 0, true},
        {"pasted at the start with room for four", std::string(bound - 4, 'x'),
         "123456" + std::string(bound - 4, 'x'), 6, false, "1234" + std::string(bound - 4, 'x'), 4, true, 0},
        {"a selection replaced", "abcdef", "aXf", 2, false, "aXf", 2, false, 0},
        {"the first of a run of equal characters deleted", full, full.substr(1), 0, false, full.substr(1), 0,
         false, 0},
        {"characters the code page lacks", "M\xFCller", "M\xC3\xBC\xF0\x9F\x98\x80\xE6\xBC\xA2ller", 10,
         false, "M\xFCller", 2, false, 2},
        {"a character of three bytes after its twin", "a\x80", "a\xE2\x82\xAC\xE2\x82\xAC", 7, false,
         "a\x80\x80", 3, false, 0},
        {"a character whose first byte the old one shares", "a\xE9", "a\xC3\xA8", 3, false, "a\xE8", 2, false,
         0},
        {"a paste the box stopped", "", std::string(MarkingEditorRules::FieldBoxRoom, 'P'),
         std::size_t(MarkingEditorRules::FieldBoxRoom), true, std::string(bound, 'P'), bound, true, 0},
        {"one more for a line of an earlier version", longer, longer + "X", 5001, false, longer, 5000, true,
         0, true},
        {"one fewer for it", longer, longer.substr(1), 0, false, longer.substr(1), 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FieldEntry entry = EnterFieldText(c.held, c.edited, c.caret, 1252, c.boxFull);
        EXPECT_EQ(entry.bytes, c.bytes);
        EXPECT_EQ(static_cast<std::size_t>(entry.caret), c.caretAfter);
        EXPECT_EQ(entry.cut, c.cut);
        EXPECT_EQ(entry.leftOut, c.leftOut);
        EXPECT_EQ(entry.full, c.full);
    }
}

} // namespace
