#pragma once
// Marking texts through the system clipboard: the retry rule's outcome as the program reports it,
// the conversion between the clipboard's Unicode and a font's code page, and cutting a clipboard
// text into the pieces that fill marking lines.

#include "model/MarkingLineCuts.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/codepage/CodePage.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace project {

// The error number of a clipboard that cannot be used.
inline constexpr int32_t ErrCannotOpenClipboard = 521;

// Runs the clipboard step by the retry rule, on the budget of the call it belongs to. True when it
// succeeded; false after the information message msg152 when the clipboard stayed busy. A failure
// throws AppError(ErrCannotOpenClipboard).
bool RunClipboardStep(Clipboard::RetryBudget& budget, const std::function<Clipboard::Status()>& step);

// The Windows code page of the font's characters (1252 for a font without one).
int32_t CodePageOfFont(const std::string& fontName);
// Code-page bytes to UTF-8 and back. A character the target cannot hold is left out; nothing is
// transliterated.
std::string CodePageToUtf8(const std::string& bytes, int32_t codePage);
std::string Utf8ToCodePage(const std::string& text, int32_t codePage);
// The same into the code page, counting the characters left out in take (CodePage::LossyTake).
std::string Utf8ToCodePage(std::string_view text, int32_t codePage, CodePage::LossyTake& take);

// The pieces of a clipboard text (UTF-8) in the code page: a line ends at CR LF, LF, CR or TAB, the
// last one needs no line end, and two ends in a row give an empty piece (an empty text is one empty
// piece). Bytes below 32 left inside a piece are dropped: a marking line holds none. Characters the
// code page lacks are left out, and a piece longer than a marking line is cut to it; both are counted
// in cuts with the piece's row (its line of the text) and column (its cell between TABs).
std::vector<std::string> SplitClipboardText(std::string_view text, int32_t codePage, MarkingLineCuts& cuts);

} // namespace project
