#pragma once
// Fonts, platform side: the installed display fonts, the user's default locale and the locale of the
// active keyboard layout, as Windows locale identifiers (primary language in the low 10 bits, the
// sublanguage above). Each comes from Qt unless a test has installed its own source.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QLocale;

namespace Fonts {

struct PlatformFontSources {
    // The family names of the installed fonts, in the order the font database lists them.
    std::function<std::vector<std::string>()> installedFonts;
    std::function<int32_t()> userDefaultLocaleId;
    std::function<int32_t()> keyboardLayoutLocaleId;
};

// Without a QGuiApplication the Qt sources give no fonts and the locale of QLocale::system().
// The names are the families as the operator knows them, each once.
std::vector<std::string> InstalledFontNames();
// The font database names a family that several foundries offer "C059 [UKWN]", "C059 [urw]": such
// names lose the foundry, and a family is kept at its first place only.
std::vector<std::string> FamiliesWithoutFoundries(const std::vector<std::string>& families);
int32_t UserDefaultLocaleId();
int32_t KeyboardLayoutLocaleId();
// Replaces the sources; an empty member goes back to the Qt one.
void InstallPlatformSources(PlatformFontSources sources);

// The Windows locale identifier of a locale (Language::kCustomLocaleId for one without).
int32_t LocaleIdOf(const QLocale& locale);
// The primary language of a locale identifier.
inline int32_t PrimaryLanguageOf(int32_t localeId) {
    return localeId & 0x3FF;
}

} // namespace Fonts
