/*
 * Answers which fonts are installed and which locales are in use, either from an installed
 * replacement or from Qt. Each question looks at its own member of the shared sources, so
 * replacing one leaves the others with Qt. Font names from Qt are stripped of their foundry before
 * they are returned; those from a replacement are passed on as they are.
 */
#include "shell/FontsPlatform.h"

#include "shell/LanguageSystem.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

#include <algorithm>
#include <utility>

namespace Fonts {

namespace {

std::vector<std::string> QtInstalledFonts() {
    // The font database needs a running application, so without one the list is empty.
    if (QGuiApplication::instance() == nullptr)
        return {};
    std::vector<std::string> families;
    for (const QString& family : QFontDatabase::families())
        families.push_back(family.toStdString());
    return FamiliesWithoutFoundries(families);
}

int32_t QtKeyboardLayoutLocaleId() {
    // Without an input method to ask, the system language stands in for the keyboard's.
    if (qGuiApp == nullptr || qGuiApp->inputMethod() == nullptr)
        return Language::SystemLanguageId();
    return LocaleIdOf(qGuiApp->inputMethod()->locale());
}

PlatformFontSources& Sources() {
    static PlatformFontSources sources;
    return sources;
}

} // namespace

std::vector<std::string> FamiliesWithoutFoundries(const std::vector<std::string>& families) {
    std::vector<std::string> names;
    for (const std::string& family : families) {
        std::string name = family;
        if (name.ends_with(']')) {
            // In "C059 [UKWN]" the last " [" is at 4, which leaves "C059". A name that starts with
            // " [" is kept whole, as cutting it would leave nothing.
            if (const size_t open = name.rfind(" ["); open != std::string::npos && open > 0)
                name.erase(open);
        }
        // Compared after the cut, so a following "C059 [urw]" is dropped as a duplicate and the
        // order of first places is kept.
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
    return names;
}

int32_t LocaleIdOf(const QLocale& locale) {
    return Language::LanguageIdOfLocale(locale.name().toStdString());
}

std::vector<std::string> InstalledFontNames() {
    return Sources().installedFonts ? Sources().installedFonts() : QtInstalledFonts();
}

int32_t UserDefaultLocaleId() {
    return Sources().userDefaultLocaleId ? Sources().userDefaultLocaleId() : Language::SystemLanguageId();
}

int32_t KeyboardLayoutLocaleId() {
    return Sources().keyboardLayoutLocaleId ? Sources().keyboardLayoutLocaleId() : QtKeyboardLayoutLocaleId();
}

// Replaces all three sources at once, so a member left empty also drops an earlier replacement.
void InstallPlatformSources(PlatformFontSources sources) {
    Sources() = std::move(sources);
}

} // namespace Fonts
