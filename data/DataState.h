#pragma once
// The shared state of the data access: the connections to the data files, the lookup lists loaded
// once at start-up (Collections::Load..., in data/CollectionsLookups.h) and only read afterwards, the
// properties of the current font, the settings of the two symbol fonts, and what the data access reads
// of the open designer and of the catalogue dialog's last choice; each line says who writes it
// (readers are many).

#include "data/CatalogueChoice.h"
#include "data/DatabaseFontProperties.h"
#include "data/DesignerState.h"
#include "data/LookupLists.h"
#include "data/SymbolFontSettings.h"
#include "platform/db/DbConnection.h"

#include <cstdint>
#include <string>
#include <vector>

// The five connections to the data files, program-wide. Written (opened and closed) by
// DatabaseConnections (DatabaseConnections.cpp).
// The catalogue, Norvane.mdb; writable only while transfer into the catalogue is enabled.
extern Db::Connection conDatabase;
// The device types file.
extern Db::Connection conDevices;
// The language file with the text tables.
extern Db::Connection conLanguage;
// The manufacturer file.
extern Db::Connection conManufacturer;
// The user file, User.mdb, read and written.
extern Db::Connection conUser;

// The current font. Written only by Database::GetFontProperties (DatabaseFontProperties.cpp).
extern FontPropertiesRecord FontProperties;

// The two optional symbol fonts of the program folder. Written by FileAccess::GetOemSymbols and
// GetUserSymbols (projectfiles/FileAccessSymbols.cpp) at start-up.
extern SymbolFontSettings OemSymbolFont;
extern SymbolFontSettings UserSymbolFont;

// The lookup lists (data/CollectionsLookups.cpp).
// The device types in use, in their sort order.
// Written by Collections::LoadDeviceTypes.
extern std::vector<std::string> DeviceTypeList;
// "+", "0" or "-" by priority, followed by the name; keyed by the name.
// Written by Collections::LoadManufacturers.
extern KeyedList ManufacturerList;
// The plotter fonts known to measuring and drawing; the position is the font index.
// Written by Collections::LoadPlotterFonts.
extern std::vector<std::string> PlotterFontList;
// The plotter fonts offered in the font boxes of plotters and engravers.
// Written by Collections::LoadPlotterFonts.
extern std::vector<std::string> PlotterFontChoiceList;
// The TrueType face of each plotter font, keyed by font name.
// Written by Collections::LoadPlotterFonts.
extern KeyedList PlotterTtfFaceList;
// The symbol fonts offered.
// Written by Collections::LoadSymbolFonts.
extern std::vector<std::string> SymbolFontChoiceList;
// The fonts offered for printers, keyed by their own names.
// Written by Collections::LoadPrinterFonts.
extern KeyedList TrueTypeFontList;
// The face to draw a font with, keyed by font name.
// Written by Collections::LoadPrinterFonts.
extern KeyedList FontFaceList;
// The font-group members, by code page.
// Written by Collections::LoadFontGroups.
extern std::vector<FontGroupEntry> FontGroupList;
// Written by Collections::LoadFontHeights.
extern std::vector<std::string> FontHeightList;
// Written by Collections::LoadPensAndTools.
extern std::vector<std::string> PenList;
// The colour of the pen at the same position of PenList.
// Written by Collections::LoadPensAndTools.
extern std::vector<std::string> PenColorList;
// Written by Collections::LoadPensAndTools.
extern std::vector<std::string> EngravingToolList;

// The stepped value ranges offered in combo boxes, as decimal texts. Written by Collections::LoadRanges.
extern std::vector<std::string> FontWidthRange;
extern std::vector<std::string> PenSpeedRange;
extern std::vector<std::string> EngravingSpeedRange;
extern std::vector<std::string> RotationSpeedRange;
extern std::vector<std::string> ImmersionSpeedRange;
extern std::vector<std::string> RadiusRange;
// Line distances are multiples of it; at least 1.
// Written by Collections::LoadRanges.
extern int32_t LineDistanceStep;
// The factor of ascender and descender heights.
// Written by Collections::LoadRanges.
extern double AscDescFactor;

// Written by Collections::LoadFontAscendersAndDescenders.
extern AscDescFlagTable AscDescFlags;
// The code page of primary language id p at index p - 1.
// Written by Collections::LoadPrimaryLanguageIds.
extern std::vector<int32_t> PrimaryLanguageCodePages;
// Written by Collections::LoadAlternativeDeviceTypes.
extern std::vector<AlternativePair> AlternativeDeviceTypeList;
// Written by Collections::LoadAlternativeBasePlates.
extern std::vector<AlternativePair> AlternativeBasePlateList;

// Which designer is open (a DesignerKindValue). Written by the commands that open a designer
// (mainwindow/CommandsFile.cpp) and UserLibrary::ShowDesigner (catalogue/UserLibrary.cpp).
extern int32_t DesignerKind;
// The design area of the chosen support plate. Written by TagDesigning::GetDesignRect
// (designers/element/TagDesigning.cpp) when the element designer takes a support plate.
extern DesignRect CurrentDesignRect;
// The catalogue dialog's last choice. Written by project::PlaceFromCatalogue
// (model/ProjectElements.cpp) right after the dialog closes.
extern CatalogueChoiceRecord CatalogueChoice;
