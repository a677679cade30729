/*
 * Answers each question by a fresh walk through FontGroupList, so the order of that list decides
 * which entry is found or counted. The choice by layout ranks the group's members by code page and
 * takes the best rank that was filled.
 */
#include "model/FontsGroups.h"

#include "data/DataState.h"
#include "shell/FontsPlatform.h"
#include "shell/Language.h"
#include "shell/ProgramGlobals.h"

#include <array>
#include <optional>

namespace Fonts {

namespace {

std::optional<int32_t> CodePageOfLanguage(int32_t primaryLanguage) {
    // Language numbers start at 1 and the table at 0, so language 1 reads entry 0; numbers outside
    // the table give no code page.
    if (primaryLanguage < 1 || primaryLanguage > static_cast<int32_t>(PrimaryLanguageCodePages.size()))
        return std::nullopt;
    return PrimaryLanguageCodePages[static_cast<std::size_t>(primaryLanguage) - 1];
}

} // namespace

std::string GetFontGroup(const std::string& fontName) {
    for (const FontGroupEntry& entry : FontGroupList)
        if (entry.FontName == fontName)
            return entry.FontGroup.empty() ? fontName : entry.FontGroup;
    return fontName;
}

std::string FindFontByIndex(const std::string& groupName, int32_t index) {
    int32_t member = 0;
    for (const FontGroupEntry& entry : FontGroupList) {
        if (entry.FontGroup != groupName)
            continue;
        if (member == index)
            return entry.FontName;
        ++member;
    }
    return {};
}

std::string FindFontByLayout(const std::string& groupName) {
    const std::optional<int32_t> layoutCodePage =
        CodePageOfLanguage(PrimaryLanguageOf(KeyboardLayoutLocaleId()));
    const std::optional<int32_t> interfaceCodePage = CodePageOfLanguage(PrimaryLanguageId);
    std::array<std::string, 4> slots;
    for (const FontGroupEntry& entry : FontGroupList) {
        if (entry.FontGroup != groupName)
            continue;
        // An empty optional equals no code page, so an unknown language matches nothing. A member
        // takes the first rank it fits, and a later member of the same rank replaces an earlier
        // one.
        if (entry.CodePage == layoutCodePage)
            slots[0] = entry.FontName;
        else if (entry.CodePage == interfaceCodePage)
            slots[1] = entry.FontName;
        else if (entry.CodePage == WesternCodePage)
            slots[2] = entry.FontName;
        else if (entry.CodePage == AnyCodePage)
            slots[3] = entry.FontName;
    }
    for (const std::string& slot : slots)
        if (!slot.empty())
            return slot;
    return groupName;
}

} // namespace Fonts
