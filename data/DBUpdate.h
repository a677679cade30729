#pragma once
// DBUpdate: brings the user file (conUser) to the current schema, one step per version.
//
// Versions in order: "5.0.0000", "5.0.0010", "5.0.0016", "5.0.0018", "5.0.0046", "5.0.0047",
// "5.1.0001", "5.2.0000" (current). Each step runs in a transaction of its own and returns the version
// reached; a step that fails is rolled back, shown with the error box under "DbUpdate <target>" and
// returns its start version, so the file stays at the last version that committed.

#include <string>

namespace DBUpdate {

inline constexpr const char* CurrentVersion = "5.2.0000";

// Reads DBUpdate.Version and runs every step from there, in one call. A version that starts no step
// (the current one, a later one, one with blanks around it, none at all) leaves the file untouched,
// except that a file at the current version lacking a table the update makes gets it, empty.
void UpdateDatabase();

std::string CreateEngravingParameter();         // 5.0.0000 -> 5.0.0010
std::string CreateStartOffsets();               // 5.0.0010 -> 5.0.0016
std::string RecreateScaleFactors();             // 5.0.0016 -> 5.0.0018
std::string AddFrameTypeToLabels();             // 5.0.0018 -> 5.0.0046
std::string AddFrameTypeToShapesAndDrillings(); // 5.0.0046 -> 5.0.0047
std::string CreateRadialMarkings();             // 5.0.0047 -> 5.1.0001
std::string SetOption06();                      // 5.1.0001 -> 5.2.0000

} // namespace DBUpdate
