/*
 * Reads a file into memory with an upper bound on its size and reports failures as a status, not
 * as an exception from the file system queries. Both public functions share ReadBounded and differ
 * only in what happens to a file above the bound.
 */
#include "plotlib/engine/EngineFiles.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace Engine {

namespace {

FileReadResult ReadBounded(const std::filesystem::path& path, size_t maxBytes, bool refuseLarger) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {FileReadStatus::Missing, {}};
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        return {FileReadStatus::Missing, {}};
    }
    if (size == 0) {
        return {FileReadStatus::Empty, {}};
    }
    // With a bound of 262144, a file of 300000 bytes is refused here or cut to its first 262144
    // bytes below; one of exactly 262144 passes whole.
    if (size > maxBytes && refuseLarger) {
        return {FileReadStatus::TooLarge, {}};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {FileReadStatus::Missing, {}};
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(std::min<std::uintmax_t>(size, maxBytes)));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Keeps only the bytes really read, in case the file got shorter after its size was taken.
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.empty()) {
        return {FileReadStatus::Empty, {}};
    }
    return {FileReadStatus::Ok, std::move(bytes)};
}

} // namespace

FileReadResult ReadWholeFile(const std::filesystem::path& path, size_t maxBytes) {
    return ReadBounded(path, maxBytes, true);
}

FileReadResult ReadFileHead(const std::filesystem::path& path, size_t maxBytes) {
    return ReadBounded(path, maxBytes, false);
}

} // namespace Engine
