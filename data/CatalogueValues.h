#pragma once
// Single values of the catalogue (conDatabase) and the user file (conUser) that the rules above the
// data layer ask for, each read by its name. Every value reaches SQL as a bound parameter; a lookup
// shows no message and gives the empty value (0, false, "") when there is no row (Database.h).

#include "platform/db/DbConnection.h"
#include "platform/db/SqlText.h"

#include <cstdint>
#include <optional>
#include <string>

namespace CatalogueValues {

// The base plate of a universal fixture of the device type (UniversalFixtureIDs), and that of a
// fixture (FixtureIDs).
std::string UniversalFixtureBasePlate(int32_t fixtureId, const std::string& deviceType);
std::string FixtureBasePlate(int32_t fixtureId, const std::string& deviceType);
// Whether the base plate's fixtures take the first fixture id (BasePlates.UseFirstId).
bool BasePlateUsesFirstId(const std::string& basePlateName);

// The catalogue element's import keyword (Import.ManufacturerName), whether it shows its message
// when placed (Elements.Message), and its orientation (Elements.Orientation).
std::string ElementImportKeyword(const std::string& elementName);
bool ElementShowsMessage(const std::string& elementName);
int32_t ElementOrientation(const std::string& elementName);

// The start of an alternating label (Alternate.Start: 1 when it starts with the first kind).
int32_t AlternateStart(const std::string& labelName);
// The rotation of a label, in degrees (Labels.Rotation), of the catalogue or the user file.
int32_t LabelRotation(const Db::Connection& connection, const std::string& labelName);
// Whether the user file holds marking defaults of the label (MarkingDefaults).
bool HasMarkingDefaults(const std::string& labelName);

// The element's engraving material and frame immersion depth (EngravingParameter), of the catalogue
// or the user file.
std::string EngravingMaterial(const Db::Connection& connection, const std::string& elementName);
int32_t FrameImmersionDepth(const Db::Connection& connection, const std::string& elementName);

// Whether the height is one of the catalogue's font heights (FontHeights).
bool IsFontHeight(int32_t height);
// The tool width index of the plotter font (Fonts.ToolWidthIndex), as text.
std::string FontToolWidthIndex(const std::string& fontName);
// The pen or tool a font height takes, as text: the field of its row of FontHeights (a pen's or tool's
// column, checked by the caller against the table's columns).
std::string FontHeightTool(Db::SqlText column, int32_t fontHeight);
// The immersion depth of the engraving material (EngravingMaterials.ImmersionDepth), as text.
std::string MaterialImmersionDepth(const std::string& material);

// Whether the manufacturer's elements hide the contour tab (Manufacturer.HideContourTab).
bool ManufacturerHidesContourTab(const std::string& manufacturerName);

// The offsets of the universal support plate of the engraver fixture (UniversalSupportPlates);
// nullopt when it has no row.
struct PlateOffsets {
    int32_t left = 0;
    int32_t top = 0;
};
std::optional<PlateOffsets> UniversalSupportPlateOffsets(int32_t engraverFixtureId);

// The printer and the calibration the user set for the device (DeviceSettings).
std::string DevicePrinter(const std::string& deviceName);
std::string DeviceCalibration(const std::string& deviceName);

// A field of the device's settings (DeviceSettings), as text, and its scale factor.
std::string DeviceSetting(Db::SqlText field, const std::string& deviceName);
int32_t DeviceScaleFactor(const std::string& deviceName);

// Whether the base plate is one of the designers' (BasePlates.Designer).
bool IsDesignerBasePlate(const std::string& basePlateName);
// The base plate of the element's fixtures of the device type (FixtureIDs).
std::string ElementFixtureBasePlate(const std::string& elementName, const std::string& deviceType);

// Whether the user file holds another element of the name than except (Elements), and another label
// (Labels); failed tells a failed lookup.
bool OtherUserElementNamed(const std::string& name, const std::string& except, bool& failed);
bool OtherUserLabelNamed(const std::string& name, const std::string& except, bool& failed);
// The placements of the user element (ElementLabels).
int32_t UserElementPlacements(const std::string& elementName);
// The user file's labels whose part after the first backslash is the element: the sections of a
// stored strip; with foldCase the element's name in any case of letters.
int32_t UserStripSections(const std::string& elementName, bool foldCase);
// The markings of a user label (Markings); failed, when given, tells a failed lookup.
int32_t UserLabelMarkings(const std::string& labelName, bool* failed = nullptr);
// Whether the user file holds engraving parameters of the element (EngravingParameter).
bool HasUserEngravingParameter(const std::string& elementName);
// The plotter speed of the user's marking defaults of the label (MarkingDefaults).
int32_t MarkingDefaultPlotterSpeed(const std::string& labelName);

// A numeric option of the user file (Options), and storing one (Database::SaveOption).
int32_t UserOption(Db::SqlText field);
bool SaveUserOption(Db::SqlText field, const Db::Value& value);

// The update folder of the program file (UpdateInfo) and the last release the catalogue knows
// (Release).
std::string UpdateDirectory(const std::string& exeName);
std::string LastRelease();

// The element's new name (NewElementNames), and its group (Elements.GrpM).
std::string NewElementName(const std::string& elementName);
std::string ElementGroup(const std::string& elementName);
// The fixture of the element on the device type: of the user file by base plate type, of the
// catalogue by base plate (FixtureIDs).
int32_t UserFixtureOfType(const std::string& deviceType, const std::string& basePlateType,
                          const std::string& elementName);
int32_t CatalogueFixture(const std::string& deviceType, const std::string& basePlateName,
                         const std::string& elementName);

} // namespace CatalogueValues
