/*
 * Turns the outcome of a read into sentences, each a text key with its insert. NoticeOf puts at
 * most one ending first (a bound, a failure or the not-text warning) and then adds cut fields,
 * formulas without values and left-out characters, each independent of the ending. ShowNotice
 * joins the parts into one box. ReasonOf uses the same two lookups for a single reason.
 */
#include "import/ReadNotices.h"

#include "import/TableRead.h"
#include "platform/error/AppError.h"
#include "platform/office/Tables.h"
#include "shell/Messages.h"

#include <filesystem>
#include <system_error>

namespace Import {

namespace {

std::string Mebibytes(std::uintmax_t bytes) {
    // Whole division rounds down, so 1.5 MiB is shown as "1 MiB" and anything smaller than one as
    // "0 MiB".
    return std::to_string(bytes / (1024u * 1024u)) + " MiB";
}

// Why a file that was not read was not: the opening's own words where it has them.
NoticePart WhyNotRead(const ReadResult& result) {
    if (!result.reason.empty())
        return {"msgImportReason", result.reason};
    switch (result.error) {
    case ReadError::CannotOpen:
        return {"msgImportCannotOpen", {}};
    case ReadError::TooLarge:
        return {"msgImportFileTooLarge", Mebibytes(MaxFileBytes)};
    case ReadError::ContentTooLarge:
        return {"msgImportContentTooLarge", Mebibytes(Office::MaxPartBytes)};
    case ReadError::BadLength:
        return {"msgImportBadLength", {}};
    case ReadError::NotADocument:
        return {"msgImportNotADocument", {}};
    case ReadError::Protected:
        return {"msgImportProtected", {}};
    case ReadError::NoConverter:
        return {"msgImportNoConverter", {}};
    case ReadError::TimedOut:
        return {"msgImportTimedOut", std::to_string(Office::ConverterTimeout.count())};
    // Bounds such as TooManyRows would land here too and be called a bad document, so callers ask
    // BoundReached first.
    default:
        return {"msgImportBadDocument", {}};
    }
}

// The bound that ended a read part of the way.
std::optional<NoticePart> BoundReached(ReadError error) {
    switch (error) {
    case ReadError::TooManyRows:
        return NoticePart{"msgImportTooManyRows", std::to_string(MaxRows)};
    case ReadError::TooManyFields:
        return NoticePart{"msgImportTooManyFields", std::to_string(MaxFields)};
    case ReadError::TooManyCells:
        return NoticePart{"msgImportTooManyCells", std::to_string(Office::MaxTableCells)};
    case ReadError::TooMuchText:
        return NoticePart{"msgImportTooMuchText", Mebibytes(Office::MaxTableTextBytes)};
    // An empty result means the error is not a bound, which also covers a read without an error.
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<ReadNotice> NoticeOf(const ReadResult& result, const std::string& path) {
    ReadNotice notice;
    std::vector<NoticePart>& parts = notice.parts;
    // Asked before Ok, because a read ended by a bound keeps its rows and must not be told as a
    // file that was not read.
    if (const std::optional<NoticePart> bound = BoundReached(result.error)) {
        parts = {{"msgImportReadInPart", path}, {"msgImportRowsRead", std::to_string(result.rows)}, *bound};
    } else if (!result.Ok()) {
        // Rows a reader gave before it failed stay in the grid, but the file counts as not read.
        parts = {{"msg105", path}, WhyNotRead(result)};
    } else if (result.notText) {
        parts = {{"msgImportNotText", path}};
    }
    // Stands outside the chain above: a read ended by a bound that also cut two fields gets three
    // parts for the bound and five for the cuts.
    if (result.cutFields > 0) {
        parts.insert(parts.end(), {{"msgImportTextsCut", path},
                                   {"msgImportCutLength", std::to_string(MaxFieldBytes)},
                                   {"msgImportCutCount", std::to_string(result.cutFields)},
                                   {"msgImportCutRow", std::to_string(result.firstCut.row)},
                                   {"msgImportCutColumn", std::to_string(result.firstCut.column)}});
    }
    const std::vector<NoticePart> uncomputed = UncomputedNotice(result.uncomputed, path);
    parts.insert(parts.end(), uncomputed.begin(), uncomputed.end());
    if (result.leftOut > 0) {
        parts.insert(parts.end(), {{"msgImportCharsLeftOut", path},
                                   {"msgCharsLeftOutCount", std::to_string(result.leftOut)}});
        // Column 0 means that only the row of the first loss is known, so the sentence names no
        // column.
        if (result.firstLeftOut.column > 0)
            parts.insert(parts.end(), {{"msgImportCutRow", std::to_string(result.firstLeftOut.row)},
                                       {"msgImportCutColumn", std::to_string(result.firstLeftOut.column)}});
        else
            parts.push_back({"msgCutRow", std::to_string(result.firstLeftOut.row)});
    }
    if (parts.empty())
        return std::nullopt;
    return notice;
}

std::string ReasonOf(Office::Failure failure, const std::string& reason) {
    const ReadResult result = ResultOf(failure, reason);
    // value_or builds its argument even when a bound was found; that is harmless, as WhyNotRead
    // only makes a part.
    const NoticePart part = BoundReached(result.error).value_or(WhyNotRead(result));
    return Messages::TextWith(part.key, part.insert);
}

int32_t ErrorNumberOf(const std::string& path) {
    std::error_code error;
    // The status is that of the name itself and follows no link, so a link whose target is gone
    // counts as present and gives ErrPathFileAccess. The error code keeps a failed query from
    // throwing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error)) ? ErrPathFileAccess
                                                                                 : ErrFileNotFound;
}

std::vector<NoticePart> UncomputedNotice(const UncomputedCells& cells, const std::string& path) {
    // With a count of 0 there is no first cell to name. The empty list lets NoticeOf append the
    // result without a check.
    if (cells.count == 0)
        return {};
    return {{"msgImportUncomputed", path},
            {"msgImportUncomputedCount", std::to_string(cells.count)},
            {"msgImportUncomputedFirst", Office::CellReference(cells.firstRow, cells.firstColumn)}};
}

void ShowNotice(const ReadNotice& notice) {
    std::string text;
    // The blank goes before each part once there is text, so none leads or trails.
    for (const NoticePart& part : notice.parts)
        text += (text.empty() ? "" : " ") + Messages::TextWith(part.key, part.insert);
    Messages::ShowProblem(text, {});
}

} // namespace Import
