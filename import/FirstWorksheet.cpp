/*
 * Copies the first sheet of a workbook into memory in the constructor and answers cell texts from
 * that copy. A failed opening, a workbook without sheets and a failed read all end in the same
 * kind of AppError. Formulas without a saved value are noted while their cells are asked for, in a
 * record the caller owns and later passes on to be shown.
 */
#include "import/FirstWorksheet.h"

#include "import/CellText.h"
#include "import/FileFormats.h"
#include "import/ImportFiles.h"
#include "import/ReadNotices.h"
#include "platform/error/AppError.h"
#include "platform/error/QuotedText.h"

namespace Import {

namespace {

[[noreturn]] void CannotRead(const std::string& path, Office::Failure failure,
                             const std::string& reason = {}) {
    throw AppError(ErrorNumberOf(path),
                   "The workbook " + QuotedPath(path) + " cannot be read. " + ReasonOf(failure, reason));
}

} // namespace

FirstWorksheet::FirstWorksheet(const std::string& path, UncomputedCells& uncomputed)
    : uncomputed_(uncomputed) {
    const Office::OpenedSource opened =
        FormatOf(path) == FileFormat::Xlsx ? Office::OpenXlsx(path) : Office::OpenXls(path, KeepPumping);
    if (!opened.source)
        CannotRead(path, opened.failure, opened.reason);
    // This must come before front(), which is undefined on an empty list.
    if (opened.source->Names().empty())
        CannotRead(path, Office::Failure::BadContent);
    name_ = opened.source->Names().front();
    if (const Office::Failure failure = opened.source->Read(0, cells_); failure != Office::Failure::None)
        CannotRead(path, failure);
}

std::string FirstWorksheet::Text(const CellPlace& cell) {
    const Office::Cell& value = cells_.At(cell.row, cell.column);
    // The insertion succeeds only the first time, so a cell asked for twice is noted once.
    if (value.type == Office::CellType::Uncomputed && noted_.emplace(cell.row, cell.column).second)
        uncomputed_.Note(cell.row, cell.column);
    return CellText(value, locale_);
}

void TellUncomputed(const UncomputedCells& uncomputed, const std::string& path) {
    if (uncomputed.count > 0)
        ShowNotice({UncomputedNotice(uncomputed, path)});
}

} // namespace Import
