#pragma once
// Moving a user element into the catalogue: the element row with a manufacturer, its fixture rows
// on the designer base plates of its base-plate type, its engraving parameters (engraver designer
// only), its labels with their placements and every component of its labels. Names are kept.
//
// TransferUserElement runs the whole move. The three writers work on conDatabase with the user file
// attached as UserSchema and run only inside its transaction; each shows the error box under
// "Database.<writer>" and returns False on its first error.

#include <string>

namespace Database {

// The schema name under which the user file is attached to conDatabase during a transfer.
inline constexpr const char* UserSchema = "usr";

// True when neither the element nor any of its labels is in the catalogue. Otherwise shows "msg045"
// with "\"Elements\" \"<name>\"" or "\"Labels\" \"<name>\"" (the first label found) and returns False.
// A failing read shows the error box under "Designer.CheckPrimaryKeys".
bool CheckPrimaryKeys(const std::string& elementName);

bool TransferElement(const std::string& elementName, const std::string& basePlateType,
                     const std::string& manufacturerName);
bool TransferLabels(const std::string& elementName);
bool TransferComponents(const std::string& elementName);

// How a transfer ended: a name the catalogue holds (nothing written), a copy that failed (rolled
// back), an element copied whose deletion from the user file failed (in both files now), or done.
enum class TransferResult { NameClash, CopyFailed, DeleteFailed, Transferred };

// CheckPrimaryKeys; then the three writers in one transaction on conDatabase, committed only when
// all succeed (otherwise the catalogue keeps no row of the element); after the commit the element is
// deleted from the user file (DeleteUserElement).
TransferResult TransferUserElement(const std::string& elementName, const std::string& basePlateType,
                                   const std::string& manufacturerName);

} // namespace Database
