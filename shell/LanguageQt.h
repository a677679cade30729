#pragma once
// Qt's own texts in the language of the user interface: the buttons of message boxes, the file and print
// dialogs and the other texts Qt draws itself come from Qt's translation files ("qtbase_de.qm") in Qt's
// translations folder. Without a QCoreApplication, for English, or for a language Qt has no file for,
// Qt keeps its own English texts.

#include <cstdint>
#include <filesystem>
#include <string>

namespace Language {

// The two-letter language code of a primary language identifier (7 gives "de", 9 "en"); empty for an
// identifier that is not a language of the table PrimarylanguageIDs.
std::string LanguageCodeOf(int32_t primaryLanguageId);

// Replaces the Qt translation installed before by that of the primary language, read from folder
// (Qt's translations folder when empty). True when a translation is installed.
bool UseQtTranslation(int32_t primaryLanguageId, const std::filesystem::path& folder = {});

} // namespace Language
