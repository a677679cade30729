#pragma once
// Collections: the four text collections of shell/Texts.h, filled from the current language's text
// table in the language file (conLanguage), and the table Languages that names those tables.
//
// A text table has the key column Control and one text column per collection: Caption, MessageText,
// Other, ToolTipText. Its name is LanguageTable, used only when it is a TableName of Languages; the
// statement names the table as the Languages row spells it, as a quoted identifier.

#include "shell/Language.h"
#include "shell/Texts.h"

#include <array>

namespace Collections {

// Each replaces the whole content of its collection with the texts of the rows whose column is not
// Null, keys and texts trimmed of leading and trailing blanks, in key order. Any failure (connection
// closed, table or column missing, a Null key, a key already present without regard to case) ends the
// loader with the error box under "Collections.Load..."; the collection keeps what was added before.
void LoadCaptions();
// One of the four into the given collection instead, with the same error box; false after it. A
// language change loads all four into fresh collections and takes them only when each has loaded.
enum class TextColumn { Caption, MessageText, Other, ToolTipText };
// The columns every text table holds, which the loaders read: the key column, then the text column
// of each TextColumn in its order.
inline constexpr std::array<const char*, 5> kTextTableColumns = {"Control", "Caption", "MessageText", "Other",
                                                                 "ToolTipText"};
bool LoadTextsInto(KeyedTexts& texts, TextColumn column);
void LoadMessageTexts();
void LoadOthers();
void LoadToolTipTexts();

// The rows of Languages ordered by LanguageName; empty, without a message, when they cannot be read.
Language::LanguageRows ReadLanguages();

} // namespace Collections
