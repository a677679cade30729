/*
 * Swaps the two parts of copied marking lines around a chosen character, converting that character
 * once per marking because the search compares bytes and the fonts may use different code pages.
 */
#include "mainwindow/PasteRules.h"

#include "model/ClipboardText.h"

#include <algorithm>

namespace MainWindow {

std::string MirrorLine(const std::string& line, std::string_view character) {
    if (character.empty())
        return line;
    const size_t position = line.find(character);
    if (position == std::string::npos)
        return line;
    // With "12-AB" and "-" the position is 2 and the result "AB-12"; "A-B-C" is cut at its first
    // dash only and gives "B-C-A".
    return line.substr(position + character.size()) + std::string(character) + line.substr(0, position);
}

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The character in the code page of the font; an ASCII character is the same in every one.
std::string InCodePageOf(std::string_view character, const std::string& fontName) {
    if (IsAscii(character))
        return std::string(character);
    return project::Utf8ToCodePage(std::string(character), project::CodePageOfFont(fontName));
}

} // namespace

void MirrorCopiedLines(MarkingsCopyRecord<MarkingFormat>& copy, std::string_view character) {
    // A negative Count becomes 0 before the cast, which would otherwise make it huge; the smallest
    // of the three sizes keeps both vectors within bounds.
    const size_t count =
        std::min({static_cast<size_t>(std::max(copy.Count, 0)), copy.Lines.size(), copy.Formats.size()});
    for (size_t k = 0; k < count; ++k) {
        const std::string mirror = InCodePageOf(character, copy.Formats[k].FontName);
        const int lines = std::clamp<int>(copy.Formats[k].LineCount, 0, MarkingLineCount);
        for (int j = 0; j < lines; ++j)
            copy.Lines[k][j] = MirrorLine(copy.Lines[k][j], mirror);
    }
}

} // namespace MainWindow
