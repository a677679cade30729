/*
 * Defines the connections once; other code shares them through the header.
 */
#include "data/Connections.h"

Db::Connection conDatabase;
Db::Connection conDevices;
Db::Connection conLanguage;
Db::Connection conManufacturer;
Db::Connection conUser;
