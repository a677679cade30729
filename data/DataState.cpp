/*
 * Defines the shared objects of the data access, one instance each for the whole program. They are
 * constructed in the order written here and destroyed in reverse, while their order against
 * globals of other source files is not fixed, so no other global's constructor may rely on them.
 * Until the loaders have run, the lists are empty.
 */
#include "data/DataState.h"

Db::Connection conDatabase;
Db::Connection conDevices;
Db::Connection conLanguage;
Db::Connection conManufacturer;
Db::Connection conUser;

FontPropertiesRecord FontProperties;

SymbolFontSettings OemSymbolFont;
SymbolFontSettings UserSymbolFont;

std::vector<std::string> DeviceTypeList;
KeyedList ManufacturerList;
std::vector<std::string> PlotterFontList;
std::vector<std::string> PlotterFontChoiceList;
KeyedList PlotterTtfFaceList;
std::vector<std::string> SymbolFontChoiceList;
KeyedList TrueTypeFontList;
KeyedList FontFaceList;
std::vector<FontGroupEntry> FontGroupList;
std::vector<std::string> FontHeightList;
std::vector<std::string> PenList;
std::vector<std::string> PenColorList;
std::vector<std::string> EngravingToolList;
std::vector<std::string> FontWidthRange;
std::vector<std::string> PenSpeedRange;
std::vector<std::string> EngravingSpeedRange;
std::vector<std::string> RotationSpeedRange;
std::vector<std::string> ImmersionSpeedRange;
std::vector<std::string> RadiusRange;
// Stays 0 until Collections::LoadRanges has run, so nothing may divide by it earlier.
int32_t LineDistanceStep = 0;
double AscDescFactor = 0;
AscDescFlagTable AscDescFlags;
std::vector<int32_t> PrimaryLanguageCodePages;
std::vector<AlternativePair> AlternativeDeviceTypeList;
std::vector<AlternativePair> AlternativeBasePlateList;

int32_t DesignerKind = DesignerNone;
DesignRect CurrentDesignRect;
CatalogueChoiceRecord CatalogueChoice;

// Passes the current DesignerKind to the overload that takes a kind.
bool IsEngraverDesigner() {
    return IsEngraverDesigner(DesignerKind);
}
