/*
 * Duplicates an element's rows table by table into conUser, taking them from the catalogue or from
 * the user file itself. Catalogue rows come over a separate connection, so they are read into
 * memory and inserted one at a time; within the user file a single INSERT ... SELECT does the work
 * in the database. The label copies and the element copies work out the new label names
 * independently of each other. The ElementLabels rows therefore meet their Labels rows only while
 * both sides apply the same naming rule.
 */
#include "data/DatabaseCopy.h"

#include "data/ComponentTables.h"
#include "data/DataState.h"
#include "data/DatabaseLabelNames.h"
#include "shell/ErrorBoundary.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Database {

namespace {

// The label list is counted with a 16-bit index.
constexpr std::size_t MaxLabelList = std::numeric_limits<int16_t>::max();

// Copied for every label but the edited one, in this order.
constexpr ComponentTable LayoutTables[] = {MarkingsTable, RadialMarkingsTable, ShapesTable, SeparatorsTable};

// The order is a contract: the VALUES list of CopyCatalogueLabel and the SELECT of
// CopyLabelsFromUserDB fill these twelve columns by position, so adding or moving a column means
// changing both.
constexpr std::string_view LabelColumns = "LabelName, LabelType, Width, Height, HCount, VCount, HDistance,"
                                          " VDistance, Orientation, Rotation, Radius, FrameType";

// An insert into every column of Labels from the rows the rest of the statement gives.
std::string LabelInsert(std::string_view rows) {
    std::string sql = "INSERT INTO Labels (";
    sql.append(LabelColumns).append(") ").append(rows);
    return sql;
}

// The distinct labels placed on the element; nothing when it has none.
std::vector<std::string> LabelList(const Db::Connection& connection, const std::string& element) {
    // DISTINCT matters because a label may be placed on the element several times; without it the
    // callers would insert that label and its components once per placement.
    const Db::Rowset rowset =
        connection.Query("SELECT DISTINCT LabelName FROM ElementLabels WHERE ElementName = ?", {element});
    // Tested before a name is collected: 32767 labels pass, 32768 throw, and the guard of the
    // calling copy turns that into False.
    if (rowset.RecordCount() > MaxLabelList)
        throw AppError(ErrOverflow, "Overflow");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < rowset.RecordCount(); ++i)
        names.push_back(Db::ToText(rowset.At(i, 0)));
    return names;
}

// Each catalogue row of the label, with newName in front, into the user table.
void CopyFromCatalogue(const ComponentTable& table, const std::string& source, const std::string& newName) {
    // Fields are carried over by position, so InsertComponent has to take the label name first and
    // then the columns in the order SelectComponents gives them. A label with no row in this table
    // adds nothing.
    const Db::Rowset rowset = conDatabase.Query(SelectComponents(table), {source});
    for (std::size_t row = 0; row < rowset.RecordCount(); ++row) {
        Db::Params values{newName};
        for (std::size_t field = 0; field < rowset.FieldCount(); ++field)
            values.push_back(rowset.At(row, field));
        conUser.Execute(InsertComponent(table), values);
    }
}

// The label row under its new name; every value, FrameType too, is carried unchanged, so the copy draws
// the outline of its catalogue original.
void CopyCatalogueLabel(const std::string& source, const std::string& newName) {
    // LabelName is not read, since newName takes its place; the eleven fields and the name fill
    // the twelve placeholders below.
    const Db::Rowset rowset = conDatabase.Query("SELECT LabelType, Width, Height, HCount, VCount, HDistance,"
                                                " VDistance, Orientation, Rotation, Radius, FrameType"
                                                " FROM Labels WHERE LabelName = ?",
                                                {source});
    for (std::size_t row = 0; row < rowset.RecordCount(); ++row) {
        Db::Params values{newName};
        for (std::size_t field = 0; field < rowset.FieldCount(); ++field)
            values.push_back(rowset.At(row, field));
        conUser.Execute(LabelInsert("VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), values);
    }
}

// Shared by both element copies, so a copy starts out the same whichever file it comes from: the
// source's own Usr values and Designed are never read.
void InsertUserElementRow(const std::string& name) {
    conUser.Execute("INSERT INTO Elements (ElementName, Usr0, Usr1, Usr2, Usr3, Usr4, Usr5, Designed)"
                    " VALUES (?, NULL, NULL, NULL, NULL, NULL, NULL, ?)",
                    {name, false});
}

} // namespace

bool CopyLabelsFromDatabase(std::string labelName, std::string sourceElement, std::string newElement) {
    // The guard's result alone would not do, because the body also ends without an error when the
    // element has no labels, which must give False. The flag turns true only after the last label
    // is written, so an exception halfway leaves it false too.
    bool copied = false;
    Messages::Guard("Database.CopyLabelsFromDatabase", [&] {
        const std::vector<std::string> labels = LabelList(conDatabase, sourceElement);
        if (labels.empty())
            return;
        for (const std::string& source : labels) {
            // For the element "E2" the source "Front" becomes "Front\E2".
            const std::string newName = CatalogueCopyName(source, newElement);
            CopyCatalogueLabel(source, newName);
            CopyFromCatalogue(DrillingsTable, source, newName);
            // The test stands after the label row and the drillings, so the edited label still
            // gets those two. It compares the source name, not the new one; a labelName that
            // matches no source means every label is copied in full.
            if (source == labelName)
                continue;
            for (const ComponentTable& table : LayoutTables)
                CopyFromCatalogue(table, source, newName);
        }
        copied = true;
    });
    return copied;
}

bool CopyLabelsFromUserDB(std::string labelName, std::string sourceElement, std::string newElement) {
    bool copied = false;
    Messages::Guard("Database.CopyLabelsFromUserDB", [&] {
        const std::vector<std::string> labels = LabelList(conUser, sourceElement);
        if (labels.empty())
            return;
        for (const std::string& source : labels) {
            // For "E2" the source "Front\E1" becomes "Front\E2", and a source named just "E1"
            // becomes "E2".
            const std::string newName = UserCopyName(source, newElement);
            // The new name is bound as the first selected column, so it goes first in the
            // parameters and the source name second; the CopyComponents statements below take them
            // in the same order.
            conUser.Execute(
                LabelInsert("SELECT ?, LabelType, Width, Height, HCount, VCount, HDistance, VDistance,"
                            " Orientation, Rotation, Radius, FrameType FROM Labels WHERE LabelName = ?"),
                {newName, source});
            conUser.Execute(CopyComponents(DrillingsTable), {newName, source});
            if (source == labelName)
                continue;
            for (const ComponentTable& table : LayoutTables)
                conUser.Execute(CopyComponents(table), {newName, source});
        }
        copied = true;
    });
    return copied;
}

bool CopyElementFromDatabase(std::string sourceName, std::string newName) {
    return Messages::Guard("Database.CopyElementFromDatabase", [&] {
        InsertUserElementRow(newName);
        // The catalogue's fixture rows name a base plate while the user file's rows hold its type,
        // so the join translates one into the other.
        const Db::Rowset fixtures = conDatabase.Query(
            "SELECT FixtureIDs.DeviceType, BasePlates.BasePlateType, FixtureIDs.FixtureID FROM FixtureIDs"
            " INNER JOIN BasePlates ON FixtureIDs.BasePlateName = BasePlates.BasePlateName"
            " WHERE FixtureIDs.ElementName = ?",
            {sourceName});
        for (std::size_t row = 0; row < fixtures.RecordCount(); ++row)
            conUser.Execute("INSERT INTO FixtureIDs (DeviceType, BasePlateType, ElementName, FixtureID)"
                            " VALUES (?, ?, ?, ?)",
                            {fixtures.At(row, 0), fixtures.At(row, 1), newName, fixtures.At(row, 2)});
        // No DISTINCT here, unlike in LabelList: a label placed three times needs three placement
        // rows, all with the same new name.
        const Db::Rowset placements = conDatabase.Query(
            "SELECT LabelName, [Left], [Top] FROM ElementLabels WHERE ElementName = ?", {sourceName});
        for (std::size_t row = 0; row < placements.RecordCount(); ++row)
            conUser.Execute(
                "INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top]) VALUES (?, ?, ?, ?)",
                {newName, CatalogueCopyName(Db::ToText(placements.At(row, 0)), newName),
                 placements.At(row, 1), placements.At(row, 2)});
    });
}

bool CopyElementFromUserDB(std::string sourceName, std::string newName) {
    return Messages::Guard("Database.CopyElementFromUserDB", [&] {
        InsertUserElementRow(newName);
        // Source and target are both user tables and already hold BasePlateType, so no join is
        // needed.
        conUser.Execute(
            "INSERT INTO FixtureIDs (DeviceType, BasePlateType, ElementName, FixtureID)"
            " SELECT DeviceType, BasePlateType, ?, FixtureID FROM FixtureIDs WHERE ElementName = ?",
            {newName, sourceName});
        // The substr expression is UserCopyName written in SQL, and the two must change together.
        // For "Front\E1" and "E2", instr gives 6, substr keeps "Front\" and the result is
        // "Front\E2"; without a backslash instr gives 0, substr is empty and "E2" alone remains.
        conUser.Execute("INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top])"
                        " SELECT ?1, substr(LabelName, 1, instr(LabelName, '\\')) || ?1, [Left], [Top]"
                        " FROM ElementLabels WHERE ElementName = ?2",
                        {newName, sourceName});
    });
}

} // namespace Database
