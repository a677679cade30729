/*
 * Reads the user elements' rows from the user file. Each function runs a single query on conUser
 * and returns its rows as they come, except HasFixture, which reduces them to a yes or no. None
 * depends on an earlier call.
 */
#include "data/UserElementRows.h"

#include "data/DataState.h"

namespace UserElementRows {

Db::Rowset Names() {
    return conUser.Query("SELECT ElementName FROM Elements ORDER BY ElementName");
}

Db::Rowset Fixtures() {
    return conUser.Query(
        "SELECT DeviceType, ElementName, BasePlateType, FixtureID FROM FixtureIDs ORDER BY ElementName");
}

Db::Rowset FixturesOf(const std::string& elementName) {
    return conUser.Query("SELECT DeviceType, FixtureID FROM FixtureIDs WHERE ElementName = ?", {elementName});
}

// DISTINCT covers the pair, so an element with both device types and one base plate type comes
// once, but one with two base plate types comes twice.
Db::Rowset OfDeviceTypes(const std::string& first, const std::string& second) {
    return conUser.Query("SELECT DISTINCT ElementName, BasePlateType FROM FixtureIDs"
                         " WHERE DeviceType IN (?, ?) ORDER BY ElementName",
                         {first, second});
}

Db::Rowset OfDeviceType(const std::string& deviceType) {
    return conUser.Query("SELECT DISTINCT ElementName FROM FixtureIDs WHERE DeviceType = ?"
                         " ORDER BY ElementName",
                         {deviceType});
}

bool HasFixture(const std::string& deviceType, int32_t fixtureId) {
    std::string sql = "SELECT 1 FROM FixtureIDs WHERE DeviceType = ?";
    Db::Params params{deviceType};
    // Condition and value are added together, keeping question marks and parameters equal in
    // number.
    if (fixtureId != 0) {
        sql += " AND FixtureID = ?";
        params.emplace_back(fixtureId);
    }
    return !conUser.Query(sql + " LIMIT 1", params).Empty();
}

Db::Rowset EngravingParameter(const std::string& elementName) {
    return conUser.Query(
        "SELECT EngravingMaterial, FrameImmersionDepth FROM EngravingParameter WHERE ElementName = ?",
        {elementName});
}

} // namespace UserElementRows
