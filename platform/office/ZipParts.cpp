/*
 * Opens zip packages from a file or from memory and inflates their parts. Both ways of opening
 * give an owning Zip, or null with the failure set. ReadPart is built on ReadPartPieces, so the
 * size limits and failures are the same whether a part is collected whole or handled piece by
 * piece.
 */
#include "platform/office/ZipParts.h"

#include "platform/office/OfficeFiles.h"

namespace Office {

namespace {

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

} // namespace

Zip OpenZipFile(const std::filesystem::path& file, off_t maxBytes, Failure& failure, std::string& reason) {
    CheckedFile checked = CheckOfficeFile(file, maxBytes);
    if (checked.failure != Failure::None) {
        failure = checked.failure;
        reason = checked.reason;
        return nullptr;
    }
    int error = 0;
    // libzip owns the descriptor once it has opened the package on it, and leaves it alone otherwise.
    Zip archive(zip_fdopen(checked.file.Get(), 0, &error));
    if (!archive) {
        failure = error == ZIP_ER_READ ? Failure::CannotOpen : Failure::NotADocument;
        return archive;
    }
    // From here the archive closes the descriptor, so checked must no longer do so.
    checked.file.Release();
    return archive;
}

Zip OpenZipBytes(std::string_view bytes, Failure& failure) {
    // Set in advance so that the early returns need not; cleared only once the package is open.
    failure = Failure::NotADocument;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_error_fini(&error);
    if (source == nullptr)
        return nullptr;
    zip_error_init(&error);
    Zip archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!archive) {
        // A source belongs to the archive only once that has opened; on failure it is still this
        // function's to free.
        zip_source_free(source);
        return nullptr;
    }
    failure = Failure::None;
    return archive;
}

bool HasPart(zip_t* archive, const std::string& name) {
    return zip_name_locate(archive, name.c_str(), 0) >= 0;
}

Failure ReadPartPieces(zip_t* archive, const std::string& name, const TakePiece& take) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive, name.c_str(), 0, &stat) != 0)
        return Failure::MissingPart;
    if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > MaxPartBytes)
        return Failure::TooLarge;
    const std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen(archive, name.c_str(), 0));
    if (!entry)
        return Failure::NotADocument;
    std::string piece(PartPieceBytes, '\0');
    std::size_t have = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(entry.get(), piece.data(), piece.size());
        if (got < 0)
            return Failure::NotADocument;
        if (got == 0)
            return Failure::None;
        // The size checked above is only what the package states, so the inflated bytes are
        // counted as well, before the piece is handed over.
        have += static_cast<std::size_t>(got);
        if (have > MaxPartBytes)
            return Failure::TooLarge;
        if (const Failure failure = take(std::string_view(piece.data(), static_cast<std::size_t>(got)));
            failure != Failure::None)
            return failure;
    }
}

Failure ReadPart(zip_t* archive, const std::string& name, std::string& bytes) {
    // After a failure, bytes holds the pieces read before it.
    bytes.clear();
    return ReadPartPieces(archive, name, [&bytes](std::string_view piece) {
        bytes.append(piece);
        return Failure::None;
    });
}

} // namespace Office
