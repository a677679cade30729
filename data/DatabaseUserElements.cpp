/*
 * Turns one user element into its rows in the user database, and removes or renames them again. On
 * insert, the plate type and the global DesignerKind decide a list of device types with fixture
 * numbers, and each entry becomes one FixtureIDs row. Deleting and renaming treat the element's
 * labels before the tables keyed by the element name, because labels are tied to the element by
 * their names as well as by placements. The statements go through conUser inside a Messages::Guard
 * body, which turns an exception into the error box and a false result.
 */
#include "data/DatabaseUserElements.h"

#include "data/DataState.h"
#include "data/DatabaseEngravingValues.h"
#include "data/DatabaseUserTables.h"
#include "data/DesignerState.h"
#include "data/DeviceClasses.h"
#include "platform/db/DbSavepoint.h"
#include "platform/db/SqlText.h"
#include "shell/ErrorBoundary.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace Database {

namespace {

// Plotter fixture first, engraver fixture second. No number stands on both sides, so a lookup can
// be repeated without harm: 48 gives 50, and 50 is not found as a first value and stays 50.
constexpr std::array<std::pair<int32_t, int32_t>, 5> FixturePairs{{
    {48, 50},
    {128, 129},
    {130, 131},
    {132, 133},
    {134, 135},
}};

constexpr std::string_view FullSize = "FullSize";

bool IsMultiSlot(const std::string& basePlateType) {
    return basePlateType == "DIN A3 2fach" || basePlateType == "DIN A3 4fach";
}

// The device type is a view that owns nothing. The lists here are filled from string literals,
// which outlive them; a view of a temporary string would dangle before the rows are written.
struct FixtureRow {
    std::string_view deviceType;
    int32_t fixtureId;
};

void AddRows(std::vector<FixtureRow>& rows, std::initializer_list<std::string_view> deviceTypes,
             int32_t fixtureId) {
    for (const std::string_view deviceType : deviceTypes)
        rows.push_back({deviceType, fixtureId});
}

// Yields two rows, or five on a multi-slot plate. The fixture number is used as passed, so a
// caller holding a plotter fixture must convert it with EngraverFixture first.
void AddEngraverRows(std::vector<FixtureRow>& rows, const std::string& basePlateType, int32_t fixtureId) {
    AddRows(rows, {"Engraver A3", "Rizavura D3"}, fixtureId);
    if (IsMultiSlot(basePlateType))
        AddRows(rows, {"Engraver A4", "Engraver E4", "Engraver Basic"}, fixtureId);
}

// The fixture rows the open designer writes for a new element that is not "FullSize".
std::vector<FixtureRow> DesignerFixtureRows(const std::string& basePlateType, int32_t fixtureId,
                                            bool withEngraverRows) {
    // The tests are separate so that engraver rows can join those of another designer. With the
    // plotter designer, "DIN A3 2fach", fixture 48 and withEngraverRows, the list holds three
    // plotter rows with 48 and five engraver rows with 50. A kind that matches no test, without
    // the flag, gives an empty list.
    std::vector<FixtureRow> rows;
    if (DesignerKind == DesignerPlotterElement) {
        AddRows(rows, {"Plotter A3"}, fixtureId);
        if (IsMultiSlot(basePlateType))
            AddRows(rows, {"Plotter A4", "Plotter Basic"}, fixtureId);
    }
    // Without the flag the engraver designer is open and its fixture number is taken as it is;
    // with the flag the number is mapped to its engraver partner.
    if (DesignerKind == DesignerEngraverElement || withEngraverRows)
        AddEngraverRows(rows, basePlateType, withEngraverRows ? EngraverFixture(fixtureId) : fixtureId);
    if (DesignerKind == DesignerSheet)
        AddRows(rows, {basePlateType == "DIN A3 Sheet" ? "Printer A3" : "Printer A4"}, fixtureId);
    if (DesignerKind == DesignerEndless)
        AddRows(rows, {"Printer Endless"}, fixtureId);
    return rows;
}

void InsertFixtureRow(std::string_view deviceType, const std::string& basePlateType,
                      const std::string& elementName, int32_t fixtureId) {
    conUser.Execute(
        "INSERT INTO FixtureIDs (DeviceType, BasePlateType, ElementName, FixtureID) VALUES (?, ?, ?, ?)",
        {deviceType, basePlateType, elementName, fixtureId});
}

void InsertFixtureRows(const std::vector<FixtureRow>& rows, const std::string& basePlateType,
                       const std::string& elementName) {
    for (const FixtureRow& row : rows)
        InsertFixtureRow(row.deviceType, basePlateType, elementName, row.fixtureId);
}

// Selects the element's labels: those placed on it and those named after it (?1 the element).
constexpr const char* LabelsOfElement =
    "SELECT LabelName FROM ElementLabels WHERE ElementName = ?1"
    " UNION SELECT LabelName FROM Labels"
    " WHERE instr(LabelName, '\\') > 0 AND substr(LabelName, instr(LabelName, '\\') + 1) = ?1 COLLATE NOCASE";

// Renaming a label of element ?1 for the element ?2, and the labels that it applies to.
constexpr std::string_view RenamedLabel =
    "CASE WHEN substr(LabelName, 1, instr(LabelName, '\\') - 1) = ?1 COLLATE NOCASE THEN ?2 || '\\' || ?2"
    " ELSE substr(LabelName, 1, instr(LabelName, '\\')) || ?2 END";
// The test for a backslash also protects RenamedLabel, which cuts the name at that position. The
// comparison ignores ASCII case: renaming "Abc" to "Xyz" turns "abc\ABC" into "Xyz\Xyz" and
// "Part\abc" into "Part\Xyz".
constexpr std::string_view LabelOfOldElement =
    "instr(LabelName, '\\') > 0 AND substr(LabelName, instr(LabelName, '\\') + 1) = ?1 COLLATE NOCASE";

} // namespace

int32_t EngraverFixture(int32_t fixtureId) {
    for (const auto& [plotter, engraver] : FixturePairs)
        if (plotter == fixtureId)
            return engraver;
    return fixtureId;
}

bool InsertUserElement(const std::string& deviceType, const std::string& elementName,
                       const std::string& basePlateType, int32_t fixtureId, bool withEngraverRows) {
    return Messages::Guard("Database.InsertUserElement", [&] {
        // The element row comes first because the fixture rows belong to it. There is no savepoint
        // here: if a fixture row fails, this row stays until the caller rolls back its
        // transaction.
        conUser.Execute("INSERT INTO Elements (ElementName, Usr0, Usr1, Usr2, Usr3, Usr4, Usr5, Designed)"
                        " VALUES (?, NULL, NULL, NULL, NULL, NULL, NULL, ?)",
                        {elementName, true});
        // On a full-size plate neither DesignerKind nor withEngraverRows has an effect. In the
        // other branch deviceType is ignored, since the designer decides the types.
        if (basePlateType == FullSize)
            InsertFixtureRow(deviceType, basePlateType, elementName, fixtureId);
        else
            InsertFixtureRows(DesignerFixtureRows(basePlateType, fixtureId, withEngraverRows), basePlateType,
                              elementName);
    });
}

void InsertEngraverEntries(const std::string& elementName, const std::string& basePlateType,
                           int32_t fixtureId) {
    Messages::Guard("Database.InsertEngraverEntries", [&] {
        std::vector<FixtureRow> rows;
        AddEngraverRows(rows, basePlateType, EngraverFixture(fixtureId));
        // Two to five rows follow; the savepoint makes them succeed or vanish together within the
        // caller's transaction.
        Db::Savepoint savepoint(conUser);
        InsertFixtureRows(rows, basePlateType, elementName);
        savepoint.Release();
    });
}

void DeleteEngraverEntries(const std::string& elementName) {
    Messages::Guard("Database.DeleteEngraverEntries", [&] {
        // The types are fetched and tested in code because the class cannot be read from the
        // stored name alone: "Rizavura D3" counts as an engraver too. DISTINCT gives one DELETE
        // per type, which covers the element's rows on every base plate.
        const Db::Rowset types =
            conUser.Query("SELECT DISTINCT DeviceType FROM FixtureIDs WHERE ElementName = ?", {elementName});
        Db::Savepoint savepoint(conUser);
        for (std::size_t row = 0; row < types.RecordCount(); ++row) {
            const std::string deviceType = Db::ToText(types.At(row, 0));
            if (Common::IsDeviceClass(deviceType, Common::DeviceClass::Engraver))
                conUser.Execute("DELETE FROM FixtureIDs WHERE ElementName = ? AND DeviceType = ?",
                                {elementName, deviceType});
        }
        savepoint.Release();
    });
}

bool InsertUserEngravingParameter(const std::string& elementName, int32_t materialIndex,
                                  const std::string& depthText) {
    return Messages::Guard("Database.InsertUserEngravingParameter", [&] {
        // Converted before the statement runs, so a text that is no number fails with nothing
        // written. The result is bound to the last column, FrameImmersionDepth.
        const int32_t depth = DepthTenths(depthText);
        conUser.Execute(
            "INSERT INTO EngravingParameter (ElementName, EngravingMaterial, ToolType, ImmersionDepth,"
            " FrameImmersionDepth) VALUES (?, ?, NULL, 0, ?)",
            {elementName, MaterialName(materialIndex), depth});
    });
}

bool DeleteUserElement(const std::string& elementName) {
    return Messages::Guard("Database.DeleteUserElement", [&] {
        // Must be read before anything is deleted, since the placements that lead to some of these
        // labels disappear with them. UNION lists a label once even if it is both placed on the
        // element and named after it.
        const Db::Rowset labels = conUser.Query(LabelsOfElement, {elementName});
        Db::Savepoint savepoint(conUser);
        for (std::size_t row = 0; row < labels.RecordCount(); ++row) {
            const Db::Value& label = labels.At(row, 0);
            conUser.Execute("DELETE FROM Labels WHERE LabelName = ?", {label});
            // A table name cannot be bound as a parameter, so it is joined into the text from the
            // constant list, while the label stays a bound value.
            for (const std::string_view table : LabelSettingsTables)
                conUser.Execute(Db::Statement({"DELETE FROM ", table, " WHERE LabelName = ?"}), {label});
        }
        conUser.Execute("DELETE FROM Elements WHERE ElementName = ?", {elementName});
        // StartOffsets is in both lists: rows keyed by a deleted label are already gone, and this
        // pass takes those that still carry the element name.
        for (const std::string_view table : ElementSettingsTables)
            conUser.Execute(Db::Statement({"DELETE FROM ", table, " WHERE ElementName = ?"}), {elementName});
        savepoint.Release();
    });
}

bool UpdateUserElementName(const std::string& newName, const std::string& oldName) {
    // The comparison is exact, so a change of case alone, such as "abc" to "Abc", is carried out
    // as a renaming.
    if (newName == oldName)
        return true;
    return Messages::Guard("Database.UpdateUserElementName", [&] {
        Db::Savepoint savepoint(conUser);
        // The values are bound old name first, the reverse of this function's parameters. In all
        // the statements below ?1 is the old name and ?2 the new one; the numbers let RenamedLabel
        // use each value several times.
        conUser.Execute("UPDATE Elements SET ElementName = ?2 WHERE ElementName = ?1", {oldName, newName});
        conUser.Execute(
            Db::Statement({"UPDATE Labels SET LabelName = ", RenamedLabel, " WHERE ", LabelOfOldElement}),
            {oldName, newName});
        for (const std::string_view table : LabelSettingsTables)
            conUser.Execute(Db::Statement({"UPDATE ", table, " SET LabelName = ", RenamedLabel, " WHERE ",
                                           LabelOfOldElement}),
                            {oldName, newName});
        // StartOffsets gets its second update here: the loop above changed its LabelName, this one
        // changes its ElementName.
        for (const std::string_view table : ElementSettingsTables)
            conUser.Execute(Db::Statement({"UPDATE ", table, " SET ElementName = ?2 WHERE ElementName = ?1"}),
                            {oldName, newName});
        savepoint.Release();
    });
}

} // namespace Database
