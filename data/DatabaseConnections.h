#pragma once
// DatabaseConnections: opening and closing the five data files of data/DataState.h.
//
// The machine settings "conDatabase", "conDevices", "conLanguage" and "conManufacturer" give each
// shared file's path (a relative path is taken against the program folder); "conUser" gives the user
// file's name, looked up in the folder FileAccess::GetUserDatabasePath chooses. The catalogue opens
// for writing only while the setting "Transfer" is set; the other shared files always read-only.
//
// An open procedure ends start-up by throwing ProgramEnd after the error box under its location:
// when its setting is missing or empty (the box names the setting and the machine settings file), and
// when the file cannot be opened (missing, no regular file, too large, not a database, locked), and
// when it holds none of the data it is named for: the catalogue no elements, the devices file no
// device types, the language file no languages, the manufacturer file no manufacturers, the user
// file no elements and labels or not every table that the schema update does not make (the update
// makes the others: DBUpdate.h); and when a shared file lacks a table or a column of its schema
// (DataFileSchemas.h). The text table of the language chosen is checked once it is chosen
// (CheckLanguageTable), the user file against its schema once it is updated (CheckUpdatedUserFile).
// Each box names the file and why, a table and a column by their names. A close procedure closes an
// open connection and does nothing otherwise; a failure shows the error box under its location and
// the program goes on.

namespace DatabaseConnections {

void OpenConnectionDatabase();
void OpenConnectionDevices();
void OpenConnectionLanguage();
void OpenConnectionManufacturer();
void OpenConnectionUser();
// After the language is chosen (LanguageTable): ends start-up as OpenConnectionLanguage does when the
// language file lacks its text table or a column the texts are read from
// (Collections::kTextTableColumns).
void CheckLanguageTable();
// After the schema update: ends start-up as OpenConnectionUser does when the user file lacks a table
// or a column of the current schema, which the program reads.
void CheckUpdatedUserFile();

void CloseConnectionDatabase();
void CloseConnectionDevices();
void CloseConnectionLanguage();
void CloseConnectionManufacturer();
void CloseConnectionUser();

} // namespace DatabaseConnections
