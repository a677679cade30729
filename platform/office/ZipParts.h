#pragma once
// The parts of the zip packages the office formats are made of (.docx, .xlsx), read with libzip: a
// part is refused above MaxPartBytes before it is inflated, and again when it inflates to more.
// A part is read whole or handed over in pieces as it is inflated.

#include "platform/office/OfficeDocuments.h"

#include <sys/types.h>
#include <zip.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Office {

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

// The package of a regular file of at most maxBytes, read from its one opening (OfficeFiles.h):
// CannotOpen or TooLarge with the reason in its words, NotADocument when it is no zip.
Zip OpenZipFile(const std::filesystem::path& file, off_t maxBytes, Failure& failure, std::string& reason);
// The same over bytes in memory, which must outlive the package.
Zip OpenZipBytes(std::string_view bytes, Failure& failure);

bool HasPart(zip_t* archive, const std::string& name);
// MissingPart, TooLarge or NotADocument (a part that does not inflate).
Failure ReadPart(zip_t* archive, const std::string& name, std::string& bytes);
// The part's bytes to take in pieces of at most PartPieceBytes as they are inflated; the same
// failures, or the first that take returns, which ends the read.
inline constexpr std::size_t PartPieceBytes = 64u * 1024u;
using TakePiece = std::function<Failure(std::string_view piece)>;
Failure ReadPartPieces(zip_t* archive, const std::string& name, const TakePiece& take);

} // namespace Office
