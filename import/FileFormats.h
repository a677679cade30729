#pragma once
// The file formats the import tells apart, by the upper-cased last four characters of a path
// (MarkingEditorRules::ImportEnding): ".XLS", "XLSX", ".CSV", ".DOC", "DOCX", ".MDB", ".NVP" and
// "WSCX"; every other ending, ".TXT" among them, is text.

#include <string>

namespace Import {

enum class FileFormat { Xls, Xlsx, Csv, Doc, Docx, Mdb, Nvp, Wscx, Text };
FileFormat FormatOf(const std::string& path);

} // namespace Import
