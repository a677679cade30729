#pragma once
// A text typed, pasted or dropped into one of the marking editor's text boxes, as the box takes it:
// in the font's code page without the characters the code page lacks, and no longer than a marking
// line the output takes (MaxMarkingTextLength). What the edit put in is bounded, at the caret: the
// text the box held around it stays as it was, and a box that already holds a longer line (a project
// of an earlier version) takes nothing more, only deletions.

#include "data/ProjectRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace MarkingEditorRules {

// The most characters a box holds while it is edited: room beyond the bound, so that an edit with
// characters the code page lacks is still bounded here and not by the box (a text that fills it was
// cut by the box).
inline constexpr int FieldBoxRoom = 4 * static_cast<int>(MaxMarkingTextLength);

struct FieldEntry {
    std::string bytes;       // the text the box takes, in the code page
    int32_t caret = 0;       // the caret after the part put in, in characters of the text shown
    bool cut = false;        // the part put in was longer than the line had room for
    std::size_t leftOut = 0; // characters of the part put in that the code page lacks
    bool full = false;       // the line was full: it took nothing of the part put in
};

// held: the box's text before the edit, in the code page; edited: its text after it (UTF-8), and the
// caret after it, a byte offset into edited, where the part put in ends; boxFull: the box stopped the
// edit at FieldBoxRoom.
FieldEntry EnterFieldText(const std::string& held, const std::string& edited, std::size_t caret,
                          int32_t codePage, bool boxFull);

} // namespace MarkingEditorRules
