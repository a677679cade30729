/*
 * Converts marking texts between UTF-8 and a font's code page and cuts clipboard text into pieces
 * for marking lines. SplitClipboardText separates the UTF-8 bytes first and converts each finished
 * piece, so the length bound and the counted losses apply per piece.
 */
#include "model/ClipboardText.h"

#include "data/DataState.h"
#include "data/FontRows.h"
#include "platform/codepage/CodePage.h"
#include "platform/error/AppError.h"
#include "shell/Messages.h"

namespace project {

bool RunClipboardStep(Clipboard::RetryBudget& budget, const std::function<Clipboard::Status()>& step) {
    switch (budget.Run(step)) {
    case Clipboard::Status::Ok:
        return true;
    case Clipboard::Status::Busy:
        Messages::ShowMessage("msg152");
        return false;
    case Clipboard::Status::Failed:
        // Leaves the switch for the throw, so a failure is never returned as false, which callers
        // get only for a busy clipboard.
        break;
    }
    throw AppError(ErrCannotOpenClipboard, "Can't open Clipboard");
}

int32_t CodePageOfFont(const std::string& fontName) {
    const Db::Rowset rows = FontRows::CodePage(fontName);
    return CodePage::UsableCodePage(rows.Empty() ? CodePage::DefaultCodePage : Db::ToInt32(rows.At(0, 0)));
}

std::string CodePageToUtf8(const std::string& bytes, int32_t codePage) {
    return CodePage::ToUtf8Lossy(bytes, codePage);
}

std::string Utf8ToCodePage(const std::string& text, int32_t codePage) {
    return CodePage::FromUtf8Lossy(text, codePage);
}

std::string Utf8ToCodePage(std::string_view text, int32_t codePage, CodePage::LossyTake& take) {
    return CodePage::FromUtf8Lossy(text, codePage, take);
}

// For example "a", TAB, "b", CR LF, "c" gives a at row 1 column 1, b at row 1 column 2 and c at
// row 2 column 1.
std::vector<std::string> SplitClipboardText(std::string_view text, int32_t codePage, MarkingLineCuts& cuts) {
    CodePage::Converter converter("UTF-8", CodePage::CharsetOf(codePage));
    std::vector<std::string> pieces;
    std::string piece;
    bool lineEnded = false;
    int64_t row = 1;
    int64_t column = 1;
    const auto endPiece = [&] {
        // What lies beyond a marking line's bound is cut unread.
        CodePage::LossyTake take{0, MaxMarkingTextLength};
        std::string line = converter.Lossy(piece, {}, take);
        cuts.Take(line, take.leftOut, [&] { return RowAndColumn(row, column); });
        pieces.push_back(std::move(line));
        piece.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of multi-byte UTF-8 characters are all 128 or above, so none can be mistaken for a
        // separator.
        const char c = text[i];
        if (c == '\r' || c == '\n' || c == '\t') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            // The piece is closed before row and column advance, so its cuts are reported at its
            // own place.
            endPiece();
            if (c == '\t') {
                ++column;
            } else {
                ++row;
                column = 1;
            }
            lineEnded = true;
        } else if (static_cast<unsigned char>(c) >= 32) {
            piece += c;
            // Only a kept byte opens a new piece; a dropped control byte after the last line end
            // adds none.
            lineEnded = false;
        }
    }
    if (!lineEnded)
        endPiece();
    return pieces;
}

} // namespace project
