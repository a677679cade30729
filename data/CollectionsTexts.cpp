/*
 * Loads the four text collections through one shared path and reads the list of languages.
 * LoadTextsInto maps a TextColumn to its database column and error location, and Load then builds
 * the statement, runs it and fills the collection under a guard. The text table's name is looked
 * up in Languages at each load, so LanguageTable must be set beforehand.
 */
#include "data/CollectionsTexts.h"

#include "data/DataState.h"
#include "platform/db/SqlText.h"
#include "platform/error/AppError.h"
#include "platform/registry/Trimmed.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <exception>
#include <string>

namespace Collections {

namespace {

// The name of the current text table as Languages spells it. A name that is no TableName fails like
// a missing table.
std::string CurrentTextTable() {
    // A table name cannot be a bound parameter, so it is bound here as a value first, and only the
    // name found in Languages goes into the statement.
    const Db::Rowset rows =
        conLanguage.Query("SELECT TableName FROM Languages WHERE TableName = ?", {LanguageTable});
    if (rows.Empty() || !rows.At(0, 0).IsText()) {
        throw AppError(ErrDatabase, "no such table: " + LanguageTable);
    }
    return rows.At(0, 0).Text();
}

// For Caption this selects Control and Caption from the current table, without the rows whose
// Caption is Null, ordered by Control.
std::string Statement(Db::SqlText column) {
    const std::string table(Db::SqlText::Name(CurrentTextTable()).View());
    const std::string text(column.View());
    const std::string key = kTextTableColumns[0];
    return "SELECT " + key + ", " + text + " FROM " + table + " WHERE " + text + " IS NOT NULL ORDER BY " +
           key;
}

// Clearing happens inside the guard and before the query, so a missing table leaves the collection
// empty. The result is false once the error box was shown.
bool Load(KeyedTexts& texts, Db::SqlText column, std::string_view location) {
    return Messages::Guard(location, [&] {
        texts.Clear();
        const Db::Rowset rows = conLanguage.Query(Statement(column));
        for (std::size_t row = 0; row < rows.RecordCount(); ++row) {
            const Db::Value& control = rows.At(row, 0);
            if (control.IsNull()) {
                throw AppError(ErrInvalidUseOfNull, "Invalid use of Null");
            }
            // Keys are trimmed before they are added, so two keys that differ only in outer blanks
            // count as duplicates.
            const std::string key(Registry::TrimmedSpaces(Db::ToText(control)));
            if (!texts.Add(key, Registry::TrimmedSpaces(Db::ToText(rows.At(row, 1))))) {
                throw AppError(ErrKeyAlreadyPresent,
                               "This key is already associated with an element of this collection: " + key);
            }
        }
    });
}

} // namespace

bool LoadTextsInto(KeyedTexts& texts, TextColumn column) {
    static constexpr std::array<const char*, 4> kLocations = {
        "Collections.LoadCaptions", "Collections.LoadMessageTexts", "Collections.LoadOthers",
        "Collections.LoadToolTipTexts"};
    const auto index = static_cast<std::size_t>(column);
    // The first entry of kTextTableColumns is the key column, hence the + 1: ToolTipText has index
    // 3 and reads column entry 4. kLocations has no such entry and must keep the order of the
    // enum.
    return Load(texts, Db::SqlText::Name(kTextTableColumns[index + 1]), kLocations[index]);
}

void LoadCaptions() {
    LoadTextsInto(Captions, TextColumn::Caption);
}

void LoadMessageTexts() {
    LoadTextsInto(MessageTexts, TextColumn::MessageText);
}

void LoadOthers() {
    LoadTextsInto(Others, TextColumn::Other);
}

void LoadToolTipTexts() {
    LoadTextsInto(ToolTipTexts, TextColumn::ToolTipText);
}

Language::LanguageRows ReadLanguages() {
    try {
        const Db::Rowset rows =
            conLanguage.Query("SELECT LanguageName, TableName, ID FROM Languages ORDER BY LanguageName");
        Language::LanguageRows languages;
        for (std::size_t row = 0; row < rows.RecordCount(); ++row) {
            languages.push_back(
                {Db::ToText(rows.At(row, 0)), Db::ToText(rows.At(row, 1)), Db::ToInt32(rows.At(row, 2))});
        }
        return languages;
    } catch (const std::exception&) {
        // Rows read before the failure are dropped too, so the caller gets the whole list or none.
        return {};
    }
}

} // namespace Collections
