#pragma once
// Fonts, font groups: one visible name for catalogue fonts that differ only in code page
// (FontGroupList), and the choice of the member that suits the keyboard layout. Part of
// the shell's fonts; it lives in the model because the defaults of new markings choose by it.

#include <cstdint>
#include <string>

namespace Fonts {

// The code pages with a fixed role in the choice of a member: the Western one and the catalogue's
// catch-all value.
inline constexpr int32_t WesternCodePage = 1252;
inline constexpr int32_t AnyCodePage = 65537;

// The group of the font; the name itself when it is in no group or its group is empty.
std::string GetFontGroup(const std::string& fontName);
// The index-th member of the group (from 0, by code page); "" when there is none.
std::string FindFontByIndex(const std::string& groupName, int32_t index);
// The member in the code page of the keyboard layout's language, else of the user-interface
// language (PrimaryLanguageId), else in 1252, else in 65537; the group name itself when none fits.
// A language without an entry in PrimaryLanguageCodePages takes no part.
std::string FindFontByLayout(const std::string& groupName);

} // namespace Fonts
