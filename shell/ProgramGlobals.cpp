/*
 * Defines the shared state with the values it holds before start-up runs. Other code, such as
 * Program.cpp, reads and writes these variables directly; the one function here clears the
 * position in the project model.
 */
#include "shell/ProgramGlobals.h"

#include "shell/Colors.h"
#include "shell/Fonts.h"

std::string CommandLineFile;
std::string AppTitle = "Norvane";

bool DesignerOpen = false;
bool ZoomMode = false;
bool HighlightDragActive = false;
bool UpdateServerReachable = false;
std::string Orientation = "V";

std::string LanguageName;
std::string LanguageTable;

int32_t CurrentProject = -1;
int32_t CurrentBasePlate = -1;
int32_t CurrentSegment = -1;
int32_t CurrentLabel = -1;
int32_t CurrentTag = -1;
int32_t CurrentMarking = -1;
int32_t CurrentLine = 0;
int16_t LastProject = -1;
int16_t ProjectNumber = 0;

// Both stay zero until the main window's drawing area has been measured, so nothing may divide by
// them earlier.
float DefaultZoom = 0.0F;
float MaxZoom = 0.0F;

int32_t PrimaryLanguageId = 0;
std::string QuickStartPath;
std::string ManualsPath;
KeyedTexts Captions;
KeyedTexts MessageTexts;
KeyedTexts Others;
KeyedTexts ToolTipTexts;

UserInterfaceFont FontRegular8;
UserInterfaceFont FontRegular9;
UserInterfaceFont FontRegular10;
UserInterfaceFont FontBold9;
UserInterfaceFont FontBold11;
UserInterfaceFont FontBold14;
UserInterfaceFont FontBold20;
UserInterfaceFont MarkingTextFont;

ColorSettingsRecord ColorSettings;
FixedColorsRecord FixedColors;

std::string UserDataFolder;

int32_t LastPlotterResult = 0;

// CurrentLine and LastProject keep their values; only the six position indexes are cleared.
void ResetCurrentPosition() {
    CurrentProject = -1;
    CurrentBasePlate = -1;
    CurrentSegment = -1;
    CurrentLabel = -1;
    CurrentTag = -1;
    CurrentMarking = -1;
}
