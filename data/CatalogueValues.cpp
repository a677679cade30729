/*
 * Looks up single values in the catalogue (conDatabase) and the user file (conUser) by pairing a
 * table and a field with a condition and passing them to the getters of Database. Where a function
 * takes a connection, the caller chooses the file. Existence tests read a key column back and
 * check that it isn't empty. The lookups keep no state, so they need no order of calls;
 * SaveUserOption is the one function that writes.
 */
#include "data/CatalogueValues.h"

#include "data/DataState.h"
#include "data/Database.h"

namespace CatalogueValues {

namespace {

// Values are bound by position, so the fixture code must stay ahead of the device type.
Database::Condition ByFixture(int32_t fixtureId, const std::string& deviceType) {
    return {"FixtureID = ? AND DeviceType = ?", {fixtureId, deviceType}};
}

Database::Condition ByElement(const std::string& elementName) {
    return {"ElementName = ?", {elementName}};
}

Database::Condition ByLabel(const std::string& labelName) {
    return {"LabelName = ?", {labelName}};
}

Database::Condition ByDevice(const std::string& deviceName) {
    return {"DeviceName = ?", {deviceName}};
}

} // namespace

std::string UniversalFixtureBasePlate(int32_t fixtureId, const std::string& deviceType) {
    return Database::GetStringValue(conDatabase, "UniversalFixtureIDs", "BasePlateName",
                                    ByFixture(fixtureId, deviceType));
}

// The condition names no element, so rows of several elements can match; DISTINCT, carried in the
// field text, folds those with the same plate into one.
std::string FixtureBasePlate(int32_t fixtureId, const std::string& deviceType) {
    return Database::GetStringValue(conDatabase, "FixtureIDs", "DISTINCT BasePlateName",
                                    ByFixture(fixtureId, deviceType));
}

bool BasePlateUsesFirstId(const std::string& basePlateName) {
    return Database::GetBooleanValue(conDatabase, "BasePlates", "UseFirstId",
                                     {"BasePlateName = ?", {basePlateName}});
}

// The keyword is the ManufacturerName of the element's Import row, not the GrpM that ElementGroup
// reads.
std::string ElementImportKeyword(const std::string& elementName) {
    return Database::GetStringValue(conDatabase, "Import", "ManufacturerName", ByElement(elementName));
}

bool ElementShowsMessage(const std::string& elementName) {
    return Database::GetBooleanValue(conDatabase, "Elements", "Message", ByElement(elementName));
}

int32_t ElementOrientation(const std::string& elementName) {
    return Database::GetLongValue(conDatabase, "Elements", "Orientation", ByElement(elementName));
}

int32_t AlternateStart(const std::string& labelName) {
    return Database::GetLongValue(conDatabase, "Alternate", "Start", ByLabel(labelName));
}

int32_t LabelRotation(const Db::Connection& connection, const std::string& labelName) {
    return Database::GetLongValue(connection, "Labels", "Rotation", ByLabel(labelName));
}

bool HasMarkingDefaults(const std::string& labelName) {
    return !Database::GetStringValue(conUser, "MarkingDefaults", "LabelName", ByLabel(labelName)).empty();
}

std::string EngravingMaterial(const Db::Connection& connection, const std::string& elementName) {
    return Database::GetStringValue(connection, "EngravingParameter", "EngravingMaterial",
                                    ByElement(elementName));
}

int32_t FrameImmersionDepth(const Db::Connection& connection, const std::string& elementName) {
    return Database::GetLongValue(connection, "EngravingParameter", "FrameImmersionDepth",
                                  ByElement(elementName));
}

// Reads the height itself back, so a listed 350 gives 350 and true. A height of 0 is false even
// when listed, because the result is compared with 0.
bool IsFontHeight(int32_t height) {
    return Database::GetLongValue(conDatabase, "FontHeights", "FontHeight", {"FontHeight = ?", {height}}) !=
           0;
}

std::string FontToolWidthIndex(const std::string& fontName) {
    return Database::GetStringValue(conDatabase, "Fonts", "ToolWidthIndex", {"FontName = ?", {fontName}});
}

// A column name can't be bound as a value, so it comes as Db::SqlText and joins the statement;
// fontHeight is bound.
std::string FontHeightTool(Db::SqlText column, int32_t fontHeight) {
    return Database::GetStringValue(conDatabase, "FontHeights", column, {"FontHeight = ?", {fontHeight}});
}

// SQLite's NOCASE folds the letters A to Z alone: "BRASS" finds "Brass", but "Ä" doesn't find "ä".
std::string MaterialImmersionDepth(const std::string& material) {
    return Database::GetStringValue(conDatabase, "EngravingMaterials", "ImmersionDepth",
                                    {"EngravingMaterial = ? COLLATE NOCASE", {material}});
}

bool ManufacturerHidesContourTab(const std::string& manufacturerName) {
    return Database::GetBooleanValue(conDatabase, "Manufacturer", "HideContourTab",
                                     {"ManufacturerName = ?", {manufacturerName}});
}

std::optional<PlateOffsets> UniversalSupportPlateOffsets(int32_t engraverFixtureId) {
    const Database::Condition byFixture{"EngraverFixtureID = ?", {engraverFixtureId}};
    bool failed = false;
    const int32_t left =
        Database::GetLongValue(conDatabase, "UniversalSupportPlates", "LeftOffset", byFixture, &failed);
    // An offset of 0 is a valid result, so the flag and not the value decides on nullopt.
    if (failed)
        return std::nullopt;
    return PlateOffsets{
        left, Database::GetLongValue(conDatabase, "UniversalSupportPlates", "TopOffset", byFixture)};
}

std::string DevicePrinter(const std::string& deviceName) {
    return Database::GetStringValue(conUser, "DeviceSettings", "PrinterName", ByDevice(deviceName));
}

std::string DeviceCalibration(const std::string& deviceName) {
    return Database::GetStringValue(conUser, "DeviceSettings", "Calibration", ByDevice(deviceName));
}

std::string DeviceSetting(Db::SqlText field, const std::string& deviceName) {
    return Database::GetStringValue(conUser, "DeviceSettings", field, ByDevice(deviceName));
}

int32_t DeviceScaleFactor(const std::string& deviceName) {
    return Database::GetLongValue(conUser, "DeviceSettings", "ScaleFactor", ByDevice(deviceName));
}

bool IsDesignerBasePlate(const std::string& basePlateName) {
    return Database::GetBooleanValue(conDatabase, "BasePlates", "Designer",
                                     {"BasePlateName = ?", {basePlateName}});
}

// Searches by element instead of fixture code; several fixture rows of the element that share a
// plate fold into one.
std::string ElementFixtureBasePlate(const std::string& elementName, const std::string& deviceType) {
    return Database::GetStringValue(conDatabase, "FixtureIDs", "DISTINCT BasePlateName",
                                    {"ElementName = ? AND DeviceType = ?", {elementName, deviceType}});
}

// Tells whether an element other than except already has the name. With "A" for both, the two
// conditions exclude each other and the result is false; with name "B" and except "A", a stored
// "B" gives true. Look at failed before taking false as a free name.
bool OtherUserElementNamed(const std::string& name, const std::string& except, bool& failed) {
    return !Database::GetStringValue(conUser, "Elements", "ElementName",
                                     {"ElementName = ? AND ElementName <> ?", {name, except}}, &failed)
                .empty();
}

bool OtherUserLabelNamed(const std::string& name, const std::string& except, bool& failed) {
    return !Database::GetStringValue(conUser, "Labels", "LabelName",
                                     {"LabelName = ? AND LabelName <> ?", {name, except}}, &failed)
                .empty();
}

// Counts rows, so a label placed twice on the element counts twice.
int32_t UserElementPlacements(const std::string& elementName) {
    return Database::GetLongValue(conUser, "ElementLabels", "COUNT(ElementName)", ByElement(elementName));
}

// Counts labels whose name has the element name after its first backslash. For "2\Strip\A" instr
// gives 2 and substr from 3 gives "Strip\A", so that element matches and "A" doesn't. Without the
// instr > 0 test, a label with no backslash would be compared whole, since substr would start at
// 1.
int32_t UserStripSections(const std::string& elementName, bool foldCase) {
    // Apart from NOCASE this condition must stay equal to the one below, or the two counts would
    // differ in more than case.
    if (foldCase)
        return Database::GetLongValue(conUser, "Labels", "COUNT(LabelName)",
                                      {"instr(LabelName, '\\') > 0 AND substr(LabelName, instr(LabelName, "
                                       "'\\') + 1) = ? COLLATE NOCASE",
                                       {elementName}});
    return Database::GetLongValue(
        conUser, "Labels", "COUNT(LabelName)",
        {"instr(LabelName, '\\') > 0 AND substr(LabelName, instr(LabelName, '\\') + 1) = ?", {elementName}});
}

int32_t UserLabelMarkings(const std::string& labelName, bool* failed) {
    return Database::GetLongValue(conUser, "Markings", "COUNT(LabelName)", ByLabel(labelName), failed);
}

bool HasUserEngravingParameter(const std::string& elementName) {
    return !Database::GetStringValue(conUser, "EngravingParameter", "ElementName", ByElement(elementName))
                .empty();
}

int32_t MarkingDefaultPlotterSpeed(const std::string& labelName) {
    return Database::GetLongValue(conUser, "MarkingDefaults", "PlotterSpeed", ByLabel(labelName));
}

// Passes no condition, so Options is treated as a single record with a column per option.
int32_t UserOption(Db::SqlText field) {
    return Database::GetLongValue(conUser, "Options", field);
}

bool SaveUserOption(Db::SqlText field, const Db::Value& value) {
    return Database::SaveOption("Options", field, value);
}

std::string UpdateDirectory(const std::string& exeName) {
    return Database::GetStringValue(conDatabase, "UpdateInfo", "DirectoryName", {"ExeName = ?", {exeName}});
}

// MAX over an empty table still yields one row, holding NULL, so the getter meets a NULL rather
// than no row.
std::string LastRelease() {
    return Database::GetStringValue(conDatabase, "Release", "MAX(Release) AS LastRelease");
}

std::string NewElementName(const std::string& elementName) {
    return Database::GetStringValue(conDatabase, "NewElementNames", "NewElementName", ByElement(elementName));
}

std::string ElementGroup(const std::string& elementName) {
    return Database::GetStringValue(conDatabase, "Elements", "GrpM", ByElement(elementName));
}

// Matches the BasePlateType in the user file, whereas CatalogueFixture matches the BasePlateName
// in the catalogue.
int32_t UserFixtureOfType(const std::string& deviceType, const std::string& basePlateType,
                          const std::string& elementName) {
    return Database::GetLongValue(conUser, "FixtureIDs", "FixtureID",
                                  {"DeviceType = ? AND BasePlateType = ? AND ElementName = ?",
                                   {deviceType, basePlateType, elementName}});
}

// The parameters are all strings, so a call with two of them swapped still compiles but searches
// with the wrong values.
int32_t CatalogueFixture(const std::string& deviceType, const std::string& basePlateName,
                         const std::string& elementName) {
    return Database::GetLongValue(conDatabase, "FixtureIDs", "FixtureID",
                                  {"DeviceType = ? AND BasePlateName = ? AND ElementName = ?",
                                   {deviceType, basePlateName, elementName}});
}

} // namespace CatalogueValues
