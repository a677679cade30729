/*
 * Moves an element from the user file to the catalogue by copying it and then deleting the source.
 * TransferUserElement first checks for name clashes, then attaches the user file to the catalogue
 * connection and opens a transaction there. Inside it the three writers copy the element, its
 * labels and the labels' components, reading from the attached schema. The source is deleted only
 * after the commit and the detach, so a failed copy leaves the user element in place.
 */
#include "data/DatabaseTransfer.h"

#include "data/ComponentTables.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseUserElements.h"
#include "data/DesignerState.h"
#include "platform/db/DbSavepoint.h"
#include "shell/ErrorBoundary.h"

#include <optional>

namespace Database {

namespace {

// The components tables whose rows of a label are copied from the user file, attached as UserSchema.
constexpr ComponentTable TransferredTables[] = {MarkingsTable, RadialMarkingsTable, ShapesTable,
                                                SeparatorsTable, DrillingsTable};

// For message texts only: quotes inside the text are not doubled. Names reach the SQL statements
// as parameters instead.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The first designer base plate of the type for the device type, in the order the query gives.
std::optional<std::string> DesignerBasePlate(const Db::Rowset& designerPlates,
                                             const std::string& deviceType) {
    // When several plates fit, the first row wins, which is the lowest name in the caller's sort
    // order. With the rows (P1, X), (P2, X), (P2, Y), device type X gets P1 and Y gets P2.
    for (std::size_t row = 0; row < designerPlates.RecordCount(); ++row)
        if (Db::ToText(designerPlates.At(row, 1)) == deviceType)
            return Db::ToText(designerPlates.At(row, 0));
    return std::nullopt;
}

// Detaches the user file when the transfer ends, however it ends.
class AttachedUserFile {
public:
    // If attaching throws, the object was never constructed, so the destructor does not run and
    // nothing is detached.
    AttachedUserFile() { conDatabase.Attach(conUser.File(), UserSchema); }
    // Errors are swallowed because an exception leaving a destructor would end the program.
    ~AttachedUserFile() {
        Messages::IgnoreErrors([] { conDatabase.Detach(UserSchema); });
    }
    // A copy would detach the same schema a second time.
    AttachedUserFile(const AttachedUserFile&) = delete;
    AttachedUserFile& operator=(const AttachedUserFile&) = delete;
};

} // namespace

bool CheckPrimaryKeys(const std::string& elementName) {
    if (!GetStringValue(conDatabase, "Elements", "ElementName", {"ElementName = ?", {elementName}}).empty()) {
        Messages::ShowMessageWith("msg045", Quoted("Elements") + " " + Quoted(elementName));
        return false;
    }
    bool free = false;
    Messages::Guard("Designer.CheckPrimaryKeys", [&] {
        // DISTINCT checks a label once, however often the element places it. This read uses
        // conUser, since the user file is not yet attached at this point.
        const Db::Rowset labels = conUser.Query(
            "SELECT DISTINCT LabelName FROM ElementLabels WHERE ElementName = ?", {elementName});
        for (std::size_t row = 0; row < labels.RecordCount(); ++row) {
            const std::string label = Db::ToText(labels.At(row, 0));
            if (!GetStringValue(conDatabase, "Labels", "LabelName", {"LabelName = ?", {label}}).empty()) {
                Messages::ShowMessageWith("msg045", Quoted("Labels") + " " + Quoted(label));
                return;
            }
        }
        // Reached only when no label clashed. A clash returns earlier and a failing read skips
        // this line, so both give False.
        free = true;
    });
    return free;
}

bool TransferElement(const std::string& elementName, const std::string& basePlateType,
                     const std::string& manufacturerName) {
    return Messages::Guard("Database.TransferElement", [&] {
        // A table name without a schema means the catalogue's own table; the prefix "usr." means
        // the attached user file. That prefix is written out in the statements and must stay equal
        // to UserSchema.
        conDatabase.Execute(
            "INSERT INTO Elements (ElementName, GrpM, Grp1, Grp2, Grp3, Grp4, Grp5, Orientation,"
            " Message, Use, Created)"
            " VALUES (?, ?, NULL, NULL, NULL, NULL, NULL, 2, ?, ?, date('now', 'localtime'))",
            {elementName, manufacturerName, false, true});
        const Db::Rowset fixtures = conDatabase.Query(
            "SELECT DeviceType, FixtureID FROM usr.FixtureIDs WHERE ElementName = ?", {elementName});
        // Read once for all device types; the loop below then picks the plate for each fixture
        // from this rowset.
        const Db::Rowset designerPlates = conDatabase.Query(
            "SELECT BasePlates.BasePlateName, DeviceTypeBasePlates.DeviceType FROM DeviceTypeBasePlates"
            " INNER JOIN BasePlates ON DeviceTypeBasePlates.BasePlateName = BasePlates.BasePlateName"
            " WHERE BasePlates.BasePlateType = ? AND BasePlates.Designer <> 0"
            " ORDER BY BasePlates.BasePlateName, DeviceTypeBasePlates.DeviceType",
            {basePlateType});
        for (std::size_t row = 0; row < fixtures.RecordCount(); ++row) {
            const std::string deviceType = Db::ToText(fixtures.At(row, 0));
            const std::optional<std::string> basePlate = DesignerBasePlate(designerPlates, deviceType);
            // A fixture row needs a base plate name. The exception makes this writer return False,
            // and the transaction then drops the element row and any fixture rows already
            // inserted.
            if (!basePlate)
                throw AppError(ErrDatabase, "The catalogue has no designer base plate of the type " +
                                                Quoted(basePlateType) + " for the device type " +
                                                Quoted(deviceType));
            conDatabase.Execute("INSERT INTO FixtureIDs (DeviceType, BasePlateName, ElementName, FixtureID)"
                                " VALUES (?, ?, ?, ?)",
                                {deviceType, *basePlate, elementName, fixtures.At(row, 1)});
        }
        // Only this designer kind has engraving parameters to copy. If the user file has no such
        // row for the element, the statement inserts nothing and raises no error.
        if (DesignerKind == DesignerEngraverElement)
            conDatabase.Execute("INSERT INTO EngravingParameter (ElementName, EngravingMaterial, ToolType,"
                                " ImmersionDepth, FrameImmersionDepth) SELECT ElementName, EngravingMaterial,"
                                " ToolType, ImmersionDepth, FrameImmersionDepth FROM usr.EngravingParameter"
                                " WHERE ElementName = ?",
                                {elementName});
    });
}

bool TransferLabels(const std::string& elementName) {
    return Messages::Guard("Database.TransferLabels", [&] {
        // The join yields one row per placement, so a label placed three times would be inserted
        // three times without DISTINCT. The second statement has no DISTINCT, since it has to keep
        // all three placements.
        conDatabase.Execute(
            "INSERT INTO Labels (LabelName, LabelType, Width, Height, HCount, VCount, HDistance, VDistance,"
            " Orientation, Radius, Rotation, FrameType)"
            " SELECT DISTINCT L.LabelName, L.LabelType, L.Width, L.Height, L.HCount, L.VCount, L.HDistance,"
            " L.VDistance, L.Orientation, L.Radius, L.Rotation, L.FrameType FROM usr.Labels AS L"
            " INNER JOIN usr.ElementLabels AS E ON E.LabelName = L.LabelName WHERE E.ElementName = ?",
            {elementName});
        conDatabase.Execute("INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top])"
                            " SELECT ElementName, LabelName, [Left], [Top] FROM usr.ElementLabels"
                            " WHERE ElementName = ?",
                            {elementName});
    });
}

bool TransferComponents(const std::string& elementName) {
    return Messages::Guard("Database.TransferComponents", [&] {
        // Runs one copy statement for each pair of label and table: two labels and the five tables
        // make ten statements. DISTINCT matters here as well, because a label listed twice would
        // have its components copied twice.
        const Db::Rowset labels = conDatabase.Query(
            "SELECT DISTINCT LabelName FROM usr.ElementLabels WHERE ElementName = ?", {elementName});
        for (std::size_t row = 0; row < labels.RecordCount(); ++row)
            for (const ComponentTable& table : TransferredTables)
                conDatabase.Execute(CopyComponentsFrom(table, UserSchema), {labels.At(row, 0)});
    });
}

TransferResult TransferUserElement(const std::string& elementName, const std::string& basePlateType,
                                   const std::string& manufacturerName) {
    // Nothing has been attached or written yet, so this exit needs no cleanup.
    if (!CheckPrimaryKeys(elementName))
        return TransferResult::NameClash;
    bool committed = false;
    Messages::Guard("Database.TransferUserElement", [&] {
        // Must be declared before the transaction: objects are destroyed in reverse order, so the
        // transaction has ended, by commit or rollback, before the user file is detached.
        const AttachedUserFile attached;
        Db::Transaction transaction(conDatabase);
        // The writers report their own errors and return False instead of throwing. The && stops
        // at the first False, so later writers do not run, Commit is skipped and the transaction
        // rolls back.
        if (TransferElement(elementName, basePlateType, manufacturerName) && TransferLabels(elementName) &&
            TransferComponents(elementName)) {
            transaction.Commit();
            // Set after Commit returns, so a commit that throws counts as a failed copy and the
            // user element is not deleted.
            committed = true;
        }
    });
    if (!committed)
        return TransferResult::CopyFailed;
    // A failed deletion does not undo the committed copy, hence a result of its own: the element
    // then exists in both files, and a repeated transfer would stop at the name check.
    return DeleteUserElement(elementName) ? TransferResult::Transferred : TransferResult::DeleteFailed;
}

} // namespace Database
