#pragma once
// The schemas the build makes the data files from (resources/sql), held by the program so that the
// start-up checks each data file it opens against the schema of its kind (DatabaseConnections.h):
// every table and column the program reads is one the schema makes.

#include <string_view>

namespace DataFileSchemas {

enum class Kind { Catalogue, Devices, Language, Manufacturer, User };

// The statements of the kind's schema, its scripts in the order the build runs them.
std::string_view Script(Kind kind);

} // namespace DataFileSchemas
