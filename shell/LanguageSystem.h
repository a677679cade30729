#pragma once
// The system's user-interface language as a Windows language identifier (LCID), the form the table
// Languages keys its rows by.

#include <cstdint>
#include <string_view>

namespace Language {

// The identifier of a locale that has none of its own (LOCALE_CUSTOM_DEFAULT); it matches no row.
inline constexpr int32_t kCustomLocaleId = 0x0C00;

// The identifier of a locale named "<language>_<territory>" ("de_AT" 3079, "en_US" 1033); an encoding
// or modifier after "." or "@" is ignored. A locale that is not in the table, "C" included, gives
// kCustomLocaleId.
int32_t LanguageIdOfLocale(std::string_view localeName);

// The identifier of the system locale (QLocale::system()).
int32_t SystemLanguageId();

} // namespace Language
