#include "shell/FontsPlatform.h"

#include "shell/LanguageSystem.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

#include <utility>

namespace Fonts {

namespace {

std::vector<std::string> QtInstalledFonts() {
    std::vector<std::string> names;
    if (QGuiApplication::instance() == nullptr)
        return names;
    for (const QString& family : QFontDatabase::families())
        names.push_back(family.toStdString());
    return names;
}

int32_t QtKeyboardLayoutLocaleId() {
    if (qGuiApp == nullptr || qGuiApp->inputMethod() == nullptr)
        return Language::SystemLanguageId();
    return LocaleIdOf(qGuiApp->inputMethod()->locale());
}

PlatformFontSources& Sources() {
    static PlatformFontSources sources;
    return sources;
}

} // namespace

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

void InstallPlatformSources(PlatformFontSources sources) {
    Sources() = std::move(sources);
}

} // namespace Fonts
