#pragma once
// FileAccess, element exchange files: the export of a catalogue or user element into a file, the
// import of a file as a new user element, and the commands that ask for the file. The formats are
// data/ExchangeSections.h's; texts are in the machine's ANSI code page (AnsiCodePage).

#include <string>

namespace FileAccess {

// Asks for the file by the save dialog (proposing the element name without its outer blanks) and
// exports the user element or the catalogue element of that name into it. Cancel does nothing.
void ExportByDialog(const std::string& elementName, bool userElement);
// Write the element of the catalogue (conDatabase) or of the user library (conUser) as the file at
// path, replacing it safely: a failure, reported under "FileAccess.ExportDatabaseElement" or
// "FileAccess.ExportUserElement", leaves any old file as it was.
void ExportDatabaseElement(const std::string& elementName, const std::string& path);
void ExportUserElement(const std::string& elementName, const std::string& path);

// Asks for the file by the open dialog and imports it; the name of the element stored, or "".
std::string ImportByDialog();
// Stores the element of the file as a new user element; its name, or "" after msg047 (no exchange
// file, also an old one that cannot be converted), msg046 (the name exists) or the error box under
// "FileAccess.ImportUserElement" (nothing stored). A version 4.3 file is converted on the way and
// stays as it is.
std::string ImportUserElement(const std::string& path);

} // namespace FileAccess
