/*
 * Classifies a data file by the ending of its path, picks its starting separators and copies its
 * rows into the editor's grid.
 */
#include "import/ImportTable.h"

#include "markingeditor/MarkingEditorImport.h"
#include "model/TagMarking.h"

#include <algorithm>

namespace Import {

static_assert(MaxRows == MarkingEditorRules::MaxGridRows, "the import takes as many rows as the grid");

FileKind KindOf(const std::string& path) {
    // The ending is four characters long, so the longer ones are compared without their dot:
    // "data.xlsx" gives "XLSX".
    const std::string ending = MarkingEditorRules::ImportEnding(path);
    if (ending == ".CSV")
        return FileKind::DelimitedText;
    if (ending == ".XLS" || ending == "XLSX")
        return FileKind::Spreadsheet;
    if (ending == ".DOC" || ending == "DOCX")
        return FileKind::Document;
    if (ending == ".MDB")
        return FileKind::Database;
    if (ending == ".NVP")
        return FileKind::OldProject;
    if (ending == "WSCX")
        return FileKind::TagList;
    return FileKind::Text;
}

bool IsReadable(FileKind kind) {
    return kind == FileKind::DelimitedText || kind == FileKind::Text;
}

Separators DefaultSeparators(FileKind kind) {
    Separators separators;
    if (kind == FileKind::DelimitedText)
        separators.semicolon = separators.comma = true;
    else
        separators.tab = true;
    return separators;
}

bool HandBack(const ImportTable& table, MarkingEditorRules::EditGrid& grid) {
    if (table.rows.empty())
        return true;
    // The extra row is grid row 0, which the loop leaves alone: three table rows make four grid
    // rows and fill rows 1 to 3.
    grid.SetRows(static_cast<int32_t>(table.rows.size()) + 1);
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const auto& fields = table.rows[i];
        for (int32_t j = 1; j <= TagMarking::MaxLines; ++j) {
            const auto k = static_cast<size_t>(j - 1);
            // A row with fewer fields still sets its remaining cells, to "", whatever they held
            // before.
            grid.SetCell(static_cast<int32_t>(i) + 1, j, k < fields.size() ? fields[k] : std::string());
        }
    }
    return false;
}

} // namespace Import
