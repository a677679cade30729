#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// Font files read once and kept: a switch of character table to a font read before costs no file
// read. An entry is found by the folder the search starts from and the table's file name, and is used
// while the file it came from keeps its size and modification time, looked at once after each
// CheckFilesAgain (every export's style set-up calls CheckChangedFiles); a changed or vanished file is
// searched and read again. A file put later where the search would look earlier is found after Clear. The
// entries together hold at most kCapacityBytes; the least recently used go first.

namespace FontImageCache {

inline constexpr size_t kCapacityBytes = size_t{4} << 20;

struct CachedFont {
    std::filesystem::path path;                        // where the file was found
    std::filesystem::path folder;                      // the folder of path
    std::shared_ptr<const std::vector<uint8_t>> bytes; // never empty
};

// The font of the table file, or nullptr when no candidate reads.
std::shared_ptr<const CachedFont> Find(const std::filesystem::path& libraryFolder,
                                       std::string_view tableFile);

// The next Find of each entry looks at its file again.
void CheckFilesAgain();
// CheckFilesAgain when a cached file or its folder may have changed since the last call: the
// kernel's change notices say so (a file that cannot be watched always may have). The notices are
// asked for from the kChecksBeforeNotices-th call on; the calls before it look at every file again.
// A process that makes a few exports and ends (a re-plot from the command line) so sets no watches,
// whose taking down at its end costs it milliseconds of waiting.
void CheckChangedFiles();
inline constexpr uint32_t kChecksBeforeNotices = 16;

// Changes whenever a Find may answer a file otherwise than the last Find of it did: with every
// CheckFilesAgain and Clear, an entry dropped, and a font given that is not kept. While it stays the
// same, a font that Find gave is what it gives for that file again.
uint64_t Generation();

// Bytes held now.
size_t HeldBytes();
void Clear();

} // namespace FontImageCache

} // namespace Engine
