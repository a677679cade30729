/*
 * Answers four lookups with parameterized SELECTs over two connections, the catalogue and the user
 * file. Each lookup sets its default result first and then does its work in a lambda run by
 * Messages::Guard, so a bare return or an error inside the lambda leaves the result as it stands
 * at that point. Results go back through the return value and the reference parameters. Apart from
 * CatalogueChoice, which only the base plate lookup reads, no state is shared and the calls need
 * no order.
 */
#include "data/DatabaseQueries.h"

#include "data/CatalogueChoice.h"
#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "shell/ErrorBoundary.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

namespace Database {

bool GetBasePlateFromElement(const std::string& deviceType, std::string& basePlateName) {
    bool found = false;
    Messages::Guard("Database.GetBasePlateFromElement", [&] {
        const std::string element = CatalogueChoice.elementName;
        if (element.empty())
            return;
        if (CatalogueChoice.isUserdefined) {
            // The type stands in the user file and the plates in the catalogue, so one join cannot
            // cover both; the type read here becomes a parameter of the second query.
            const std::string type = GetStringValue(conUser, "FixtureIDs", "DISTINCT BasePlateType",
                                                    {"ElementName = ?", {element}});
            basePlateName =
                GetStringValue(conDatabase,
                               "BasePlates INNER JOIN DeviceTypeBasePlates"
                               " ON BasePlates.BasePlateName = DeviceTypeBasePlates.BasePlateName",
                               "DISTINCT BasePlates.BasePlateName",
                               {"BasePlates.BasePlateType = ? AND DeviceTypeBasePlates.DeviceType = ?"
                                " AND BasePlates.Designer <> 0",
                                {type, deviceType}});
        } else {
            basePlateName = GetStringValue(conDatabase, "FixtureIDs", "DISTINCT BasePlateName",
                                           {"ElementName = ? AND DeviceType = ?", {element, deviceType}});
        }
        // basePlateName has been overwritten by now, so an unsuccessful search leaves it empty,
        // unlike the early return above.
        found = !basePlateName.empty();
    });
    return found;
}

std::string GetElementFromFixture(const std::string& deviceType, int32_t fixtureId, bool& isUserdefined,
                                  std::string& manufacturerName,
                                  const ManufacturerTest& isListedManufacturer) {
    std::string element;
    manufacturerName.clear();
    isUserdefined = true;
    Messages::Guard("Database.GetElementFromFixture", [&] {
        // The order by GrpM puts rows of one group next to each other; the loop relies on this
        // when it compares a group with the previous one only.
        const Db::Rowset catalogue = conDatabase.Query(
            "SELECT Elements.ElementName, Elements.GrpM FROM Elements"
            " INNER JOIN FixtureIDs ON Elements.ElementName = FixtureIDs.ElementName"
            " WHERE FixtureIDs.DeviceType = ? AND FixtureIDs.FixtureID = ? ORDER BY Elements.GrpM",
            {deviceType, fixtureId});
        std::string previous;
        for (std::size_t row = 0; row < catalogue.RecordCount(); ++row) {
            const std::string group = Db::ToText(catalogue.At(row, 1));
            const bool taken = !element.empty();
            // For two elements of one listed group, the first row is taken and the second lands
            // here with taken true, so the result becomes empty. With nothing taken, a repeated
            // group was already refused and is skipped without asking the test again. Rows with an
            // empty group at the start also match the empty previous and are skipped.
            if (group == previous) {
                if (taken) {
                    element.clear();
                    break;
                }
                continue;
            }
            previous = group;
            if (!isListedManufacturer(group))
                continue;
            if (taken) {
                element.clear();
                break;
            }
            element = Db::ToText(catalogue.At(row, 0));
            manufacturerName = group;
            isUserdefined = false;
        }
        // isUserdefined False with an empty element means that the catalogue match was ambiguous.
        // The user file is then not searched, and manufacturerName keeps the group found first.
        if (!element.empty() || !isUserdefined)
            return;
        const Db::Rowset user =
            conUser.Query("SELECT ElementName FROM FixtureIDs WHERE DeviceType = ? AND FixtureID = ?"
                          " ORDER BY ElementName",
                          {deviceType, fixtureId});
        for (std::size_t row = 0; row < user.RecordCount(); ++row) {
            // A second row makes the user match ambiguous too: the element is cleared, while
            // isUserdefined stays True.
            if (!element.empty()) {
                element.clear();
                break;
            }
            element = Db::ToText(user.At(row, 0));
            Others.Lookup("trvManufacturer03", manufacturerName);
        }
    });
    return element;
}

int32_t GetFixtureId(const std::string& deviceType, const std::string& basePlateName,
                     const std::string& elementName) {
    int32_t fixtureId = 0;
    Messages::Guard("Database.GetFixtureId", [&] {
        const Db::Rowset rowset =
            conDatabase.Query("SELECT FixtureID FROM FixtureIDs WHERE DeviceType = ? AND BasePlateName = ?"
                              " AND ElementName = ?",
                              {deviceType, basePlateName, elementName});
        if (!rowset.Empty())
            fixtureId = Db::ToInt32(rowset.At(0, 0));
    });
    return fixtureId;
}

bool GetReferenceParameter(const std::string& labelName, LabelGroupParameter& group) {
    bool found = false;
    Messages::Guard("Database.GetReferenceParameter", [&] {
        const Db::Rowset rowset = conUser.Query(
            "SELECT HCount, VCount, Width, Height, HDistance, VDistance FROM Labels WHERE LabelName = ?",
            {labelName});
        if (rowset.Empty())
            return;
        group.HCount = CheckedMath::To16(Db::ToInt32(rowset.At(0, 0)));
        group.VCount = CheckedMath::To16(Db::ToInt32(rowset.At(0, 1)));
        group.Width = Db::ToInt32(rowset.At(0, 2));
        group.Height = Db::ToInt32(rowset.At(0, 3));
        group.HDistance = Db::ToInt32(rowset.At(0, 4));
        group.VDistance = Db::ToInt32(rowset.At(0, 5));
        // Set after the last conversion, so an error on the way gives False even if some fields of
        // the group are already written.
        found = true;
    });
    return found;
}

} // namespace Database
