#include "import/FirstWorksheet.h"

#include "import/CellText.h"
#include "import/FileFormats.h"
#include "import/ImportFiles.h"
#include "platform/error/AppError.h"

namespace Import {

namespace {

[[noreturn]] void CannotRead(const std::string& path, Office::Failure failure) {
    throw AppError(failure == Office::Failure::CannotOpen ? ErrFileNotFound : ErrPathFileAccess,
                   "The workbook " + path + " cannot be read (" + std::to_string(static_cast<int>(failure)) +
                       ")");
}

} // namespace

FirstWorksheet::FirstWorksheet(const std::string& path) {
    const Office::OpenedSource opened = FormatOf(path) == FileFormat::Xlsx ? Office::OpenXlsx(path)
                                                                            : Office::OpenXls(path, KeepPumping);
    if (!opened.source)
        CannotRead(path, opened.failure);
    if (opened.source->Names().empty())
        CannotRead(path, Office::Failure::BadContent);
    name_ = opened.source->Names().front();
    if (const Office::Failure failure = opened.source->Read(0, cells_); failure != Office::Failure::None)
        CannotRead(path, failure);
}

std::string FirstWorksheet::Text(const CellPlace& cell) const {
    return CellText(cells_.At(cell.row, cell.column), locale_);
}

} // namespace Import
