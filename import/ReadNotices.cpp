#include "import/ReadNotices.h"

#include "platform/office/Tables.h"

namespace Import {

namespace {

std::string Mebibytes(std::uintmax_t bytes) {
    return std::to_string(bytes / (1024u * 1024u)) + " MiB";
}

} // namespace

std::optional<ReadNotice> NoticeOf(const ReadResult& result, const std::string& path) {
    switch (result.error) {
    case ReadError::None:
        if (result.notText)
            return ReadNotice{"msgImportNotText", path};
        return std::nullopt;
    case ReadError::TooLarge:
        return ReadNotice{"msgImportFileTooLarge", Mebibytes(MaxFileBytes)};
    case ReadError::ContentTooLarge:
        return ReadNotice{"msgImportContentTooLarge", Mebibytes(Office::MaxPartBytes)};
    case ReadError::TooManyRows:
        return ReadNotice{"msgImportTooManyRows", std::to_string(MaxRows)};
    case ReadError::TooManyFields:
        return ReadNotice{"msgImportTooManyFields", std::to_string(MaxFields)};
    case ReadError::TooManyCells:
        return ReadNotice{"msgImportTooManyCells", std::to_string(Office::MaxTableCells)};
    case ReadError::TooMuchText:
        return ReadNotice{"msgImportTooMuchText", Mebibytes(Office::MaxTableTextBytes)};
    case ReadError::CannotOpen:
    case ReadError::BadLength:
    case ReadError::NotADocument:
    case ReadError::BadDocument:
    case ReadError::NoConverter:
    case ReadError::TimedOut:
        break;
    }
    return ReadNotice{"msg105", path};
}

} // namespace Import
