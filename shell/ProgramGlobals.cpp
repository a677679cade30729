#include "shell/ProgramGlobals.h"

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

float DefaultZoom = 0.0F;
float MaxZoom = 0.0F;

void ResetCurrentPosition() {
    CurrentProject = -1;
    CurrentBasePlate = -1;
    CurrentSegment = -1;
    CurrentLabel = -1;
    CurrentTag = -1;
    CurrentMarking = -1;
}
