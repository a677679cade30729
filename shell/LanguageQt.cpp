/*
 * Turns a primary language number into a two-letter code and keeps at most one Qt translator
 * installed for it. Each change first takes the old translator out, so a request for English, or
 * one whose file does not load, ends with Qt's built-in texts and not with the previous language.
 */
#include "shell/LanguageQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <array>
#include <memory>
#include <string_view>

namespace Language {

namespace {

// The Windows primary languages 1 to 39 in their order.
constexpr std::array<std::string_view, 39> kLanguageCodes = {
    "ar", "bg", "ca", "zh", "cs", "da", "de", "el", "en", "es", "fi", "fr", "he",
    "hu", "is", "it", "ja", "ko", "nl", "nb", "pl", "pt", "rm", "ro", "ru", "hr",
    "sk", "sq", "sv", "th", "tr", "ur", "id", "uk", "be", "sl", "et", "lv", "lt"};

// Owns the installed translator, because Qt keeps only a bare pointer to it.
std::unique_ptr<QTranslator>& Installed() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

std::string LanguageCodeOf(int32_t primaryLanguageId) {
    // The identifiers count from 1 and the array from 0: 7 reads index 6, "de", while 0 and 40
    // give the empty code.
    if (primaryLanguageId < 1 || primaryLanguageId > static_cast<int32_t>(kLanguageCodes.size()))
        return {};
    return std::string(kLanguageCodes[static_cast<size_t>(primaryLanguageId - 1)]);
}

bool UseQtTranslation(int32_t primaryLanguageId, const std::filesystem::path& folder) {
    if (QCoreApplication::instance() == nullptr)
        return false;
    if (Installed()) {
        QCoreApplication::removeTranslator(Installed().get());
        Installed().reset();
    }
    const std::string code = LanguageCodeOf(primaryLanguageId);
    if (code.empty() || code == "en")
        return false;
    const QString directory = folder.empty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                             : QString::fromStdString(folder.string());
    auto translator = std::make_unique<QTranslator>();
    // For "de" the parts make the file name qtbase_de; when loading fails, the local pointer frees
    // the translator.
    if (!translator->load(QLocale(QString::fromStdString(code)), "qtbase", "_", directory))
        return false;
    QCoreApplication::installTranslator(translator.get());
    Installed() = std::move(translator);
    return true;
}

} // namespace Language
