#pragma once
// The five connections to the data files, program-wide, opened and closed by DatabaseConnections.

#include "platform/db/DbConnection.h"

// The catalogue, Norvane.mdb; writable only while transfer into the catalogue is enabled.
extern Db::Connection conDatabase;
// The device types file.
extern Db::Connection conDevices;
// The language file with the text tables.
extern Db::Connection conLanguage;
// The manufacturer file.
extern Db::Connection conManufacturer;
// The user file, User.mdb, read and written.
extern Db::Connection conUser;
