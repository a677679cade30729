/*
 * Builds the texts of two menu parts: the recent files that still exist, and mirror characters
 * wrapped in quotes, which MirrorCharOf unwraps again.
 */
#include "mainwindow/MenuLists.h"

#include <algorithm>

namespace MainWindow {

namespace {

// The length of the UTF-8 sequence that begins with the byte; a stray byte counts as one character.
size_t SequenceLength(unsigned char lead) {
    // Tested from the highest down, since a lead byte of 0xF0 also passes the lower tests.
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::vector<std::string> RecentFiles(const std::function<std::string(int number)>& readSetting,
                                     const std::function<bool(const std::string& path)>& exists) {
    std::vector<std::string> files;
    for (int number = 1; number <= kRecentFileCount; ++number) {
        const std::string path = readSetting(number);
        if (!path.empty() && exists(path))
            files.push_back(path);
    }
    return files;
}

std::vector<std::string> MirrorCharCaptions(std::string_view characters) {
    std::vector<std::string> captions;
    size_t position = 0;
    while (position < characters.size()) {
        // The min cuts a sequence that the text's end breaks off; the length is at least 1, so the
        // loop ends.
        const size_t length = std::min(SequenceLength(static_cast<unsigned char>(characters[position])),
                                       characters.size() - position);
        captions.push_back("\"" + std::string(characters.substr(position, length)) + "\"");
        position += length;
    }
    return captions;
}

std::string MirrorCharOf(std::string_view caption) {
    // The size test comes first because front and back need a non-empty view, and a lone quote
    // would otherwise count as both ends.
    if (caption.size() < 2 || caption.front() != '"' || caption.back() != '"')
        return {};
    return std::string(caption.substr(1, caption.size() - 2));
}

} // namespace MainWindow
