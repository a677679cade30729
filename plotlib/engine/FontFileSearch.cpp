/*
 * Finds and reads font files whose names are written with backslashes and in any case, on file
 * systems that may distinguish case. ReadFontFileFrom turns a table name into a list of
 * candidates, resolves each one folder by folder against the disk, and returns the first that
 * reads. A candidate that is missing or unreadable just leads to the next. Nothing is cached, so
 * each call searches again.
 */
#include "plotlib/engine/FontFileSearch.h"

#include "plotlib/engine/EngineFiles.h"

#include <dlfcn.h>
#include <system_error>

namespace Engine {

namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // Only A to Z are folded; other bytes, such as those of UTF-8 characters, must match
        // exactly, whatever the locale.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> FindEntryNoCase(const std::filesystem::path& folder,
                                                     std::string_view name) {
    std::error_code error;
    const std::filesystem::path exact = folder / std::string(name);
    // An exact match wins over names differing only in case, among which the unspecified directory
    // order would decide.
    if (std::filesystem::exists(exact, error)) {
        return exact;
    }
    std::filesystem::directory_iterator it(folder, error);
    if (error) {
        return std::nullopt;
    }
    for (const std::filesystem::directory_entry& entry : it) {
        if (EqualNoCase(entry.path().filename().string(), name)) {
            return entry.path();
        }
    }
    return std::nullopt;
}

// "dir\name.ext" becomes "dir\name\name.ext"; nothing when the file name has no extension.
std::optional<std::string> WithBaseNameFolder(std::string_view file) {
    const size_t slash = file.find_last_of('\\');
    const std::string_view name = slash == std::string_view::npos ? file : file.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    // A leading dot alone, as in ".bin", leaves no base name to call the folder by.
    if (dot == std::string_view::npos || dot == 0) {
        return std::nullopt;
    }
    // For "fonts\bll.bin" this is 13 - 7 + 3 = 9, which cuts at "fonts\bll" and gives
    // "fonts\bll\bll.bin".
    const size_t stemEnd = file.size() - name.size() + dot;
    return std::string(file.substr(0, stemEnd)) + "\\" + std::string(name);
}

} // namespace

std::filesystem::path ModuleFolder() {
    Dl_info info{};
    // The address of a function in this code tells the loader which library or program file
    // contains it.
    if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) == 0 || info.dli_fname == nullptr) {
        return std::filesystem::current_path();
    }
    std::error_code error;
    const std::filesystem::path file = std::filesystem::canonical(info.dli_fname, error);
    // The canonical path has symbolic links resolved; if that fails, the path is used as the
    // loader reports it.
    return error ? std::filesystem::path(info.dli_fname).parent_path() : file.parent_path();
}

std::optional<std::filesystem::path> ResolvePathNoCase(const std::filesystem::path& base,
                                                       std::string_view relative) {
    std::filesystem::path current = base;
    size_t start = 0;
    // The end position itself is allowed, so an empty name or a trailing separator yields an empty
    // part, which is skipped.
    while (start <= relative.size()) {
        const size_t end = relative.find_first_of("\\/", start);
        const std::string_view part =
            relative.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Refused so that the parts of a name cannot climb above base.
        if (part == "..") {
            return std::nullopt;
        }
        if (!part.empty() && part != ".") {
            std::optional<std::filesystem::path> next = FindEntryNoCase(current, part);
            if (!next) {
                return std::nullopt;
            }
            // Goes on with the spelling found on disk, which the next part needs.
            current = *next;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return current;
}

std::vector<std::string> FontFileCandidates(std::string_view tableFile) {
    std::vector<std::string> candidates;
    // "bll.bin" gives fonts\bll.bin, fonts\bll\bll.bin, bll.bin and bll\bll.bin, in that order.
    for (const std::string& file : {"fonts\\" + std::string(tableFile), std::string(tableFile)}) {
        candidates.push_back(file);
        if (std::optional<std::string> folded = WithBaseNameFolder(file)) {
            candidates.push_back(*folded);
        }
    }
    return candidates;
}

std::optional<FoundFontFile> ReadFontFileFrom(const std::filesystem::path& libraryFolder,
                                              std::string_view tableFile) {
    // An empty name would otherwise resolve to the library folder itself.
    if (tableFile.empty()) {
        return std::nullopt;
    }
    for (const std::string& candidate : FontFileCandidates(tableFile)) {
        std::optional<std::filesystem::path> found = ResolvePathNoCase(libraryFolder, candidate);
        if (!found) {
            continue;
        }
        FileReadResult read = ReadFileHead(*found, kMaxEngineFileSize);
        if (read.status == FileReadStatus::Ok) {
            return FoundFontFile{*found, std::move(read.bytes)};
        }
    }
    return std::nullopt;
}

} // namespace Engine
