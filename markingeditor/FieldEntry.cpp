#include "markingeditor/FieldEntry.h"

#include "model/ClipboardText.h"

#include <algorithm>

namespace MarkingEditorRules {

namespace {

bool Continues(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

FieldEntry EnterFieldText(const std::string& held, const std::string& edited, std::size_t caret,
                          int32_t codePage, bool boxFull) {
    // The edit replaced what lies between the texts' common start and their common end, both whole
    // characters, the one before the caret and the other after it (in a run of equal characters the
    // caret tells where the edit was).
    const std::string shown = project::CodePageToUtf8(held, codePage);
    caret = std::min(caret, edited.size());
    const std::size_t common = std::min(shown.size(), edited.size());
    std::size_t start = 0;
    while (start < std::min(common, caret) && shown[start] == edited[start])
        ++start;
    while (start > 0 && start < edited.size() && Continues(edited[start]))
        --start;
    std::size_t end = 0;
    while (end < std::min(common - start, edited.size() - caret) &&
           shown[shown.size() - 1 - end] == edited[edited.size() - 1 - end])
        ++end;
    while (end > 0 && Continues(edited[edited.size() - end]))
        --end;
    const std::string before = project::Utf8ToCodePage(edited.substr(0, start), codePage);
    const std::string after = project::Utf8ToCodePage(edited.substr(edited.size() - end), codePage);
    const std::size_t kept = before.size() + after.size();
    const std::size_t room = kept < MaxMarkingTextLength ? MaxMarkingTextLength - kept : 0;
    CodePage::LossyTake take{0, room};
    std::string put = project::Utf8ToCodePage(
        std::string_view(edited).substr(start, edited.size() - start - end), codePage, take);
    FieldEntry entry;
    entry.cut = boxFull || put.size() > room;
    entry.full = entry.cut && room == 0;
    if (put.size() > room)
        put.resize(room);
    entry.leftOut = take.leftOut;
    entry.caret = static_cast<int32_t>(before.size() + put.size());
    entry.bytes = before + put + after;
    return entry;
}

} // namespace MarkingEditorRules
