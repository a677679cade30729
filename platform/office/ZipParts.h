#pragma once
// The parts of the zip packages the office formats are made of (.docx, .xlsx), read with libzip: a
// part is refused above MaxPartBytes before it is inflated, and again when it inflates to more.

#include "platform/office/OfficeDocuments.h"

#include <zip.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Office {

struct ZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

// The package of a file (CannotOpen when it cannot be read, NotADocument when it is no zip).
Zip OpenZipFile(const std::filesystem::path& file, Failure& failure);
// The same over bytes in memory, which must outlive the package.
Zip OpenZipBytes(std::string_view bytes, Failure& failure);

bool HasPart(zip_t* archive, const std::string& name);
// MissingPart, TooLarge or NotADocument (a part that does not inflate).
Failure ReadPart(zip_t* archive, const std::string& name, std::string& bytes);

} // namespace Office
