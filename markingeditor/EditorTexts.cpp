/*
 * Key lookups in three separate text collections: a message or caption must exist, or AppError
 * names the missing key, while other texts fall back to the key.
 */
#include "markingeditor/EditorTexts.h"

#include "platform/error/AppError.h"
#include "shell/LanguageRules.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

namespace MarkingEditorRules {

namespace {

std::string TextOf(const KeyedTexts& texts, const std::string& key) {
    // The qualified call does the search; the local function adds only the error.
    const std::optional<std::string> text = Language::TextOf(key, texts);
    if (!text)
        throw AppError(ErrInvalidProcedureCall, "Invalid procedure call: no text " + key);
    return *text;
}

} // namespace

std::string MessageText(const std::string& key) {
    return TextOf(MessageTexts, key);
}

std::string CaptionText(const std::string& key) {
    return TextOf(Captions, key);
}

std::string OtherText(const std::string& key) {
    return Language::TextOf(key, Others).value_or(key);
}

} // namespace MarkingEditorRules
