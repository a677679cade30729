#pragma once
// The code pages of marking texts: the bytes of a marking are text in the code page of its font, a
// Windows code page with an iconv name ("CP1252").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace CodePages {

inline constexpr int32_t DefaultCodePage = 1252;

// The code page itself when it is a Windows one (874, 1250 to 1258), else DefaultCodePage.
int32_t UsableCodePage(int32_t codePage);

// The configured ANSI code page: the machine setting "AnsiCodePage" under the program's key,
// DefaultCodePage when it is absent or no number.
int32_t ConfiguredAnsiCodePage();

// The iconv name of a code page: "CP" and its number.
std::string CharsetOf(int32_t codePage);

// The input converted with iconv; nullopt when iconv has no conversion between the two. An input byte
// that cannot be converted (with the rest of its sequence when from is "UTF-8") is replaced by
// replacement, "" leaving it out.
std::optional<std::string> Convert(const std::string& input, const std::string& from, const std::string& to,
                                   std::string_view replacement);

} // namespace CodePages
