#pragma once
// The entries through which the rest of the program reaches the project importers, and the marking
// format they give imported texts (section "[MARKINGPARAMETER]" of Import.ini in the program folder).

#include <string>

namespace Import {

// Fills WorkingMarkingFormat from Import.ini (ImportIni.h), then the line pitch, display height and
// width from the font's metrics. True on success; false at an unknown key (no box), when the font is
// not found (its own box), and after the error box under "Import.GetImportParameter" for a missing
// file or a section of the wrong form.
bool GetImportParameter(const std::string& section);

// Asks for a workbook (filter "cdgImportExcel") and runs the importer the keyword names ("KRV" the
// rating plates, "HALDORIN" the cell maps; any other none); Cancel leaves the project unchanged. For
// the two importers a missing Import.ini in the program folder is named in "msgImportIniMissing"
// instead of asking; no other box of its own.
void ImportSpreadsheet(const std::string& keyword);

// Imports a file whose name ends in "XML" as a new project when its first line holds the XML
// declaration of version "1.0" and its first non-empty line after it is "<Tfpoints>". A file of
// another form or a failed import shows "msg099"; a file that cannot be read the error box under
// "Import.OpenProjectFromXml" instead. True when imported.
bool OpenProjectFromXml(const std::string& path);

} // namespace Import
