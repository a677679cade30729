#pragma once
// The program-wide state set by start-up.

#include <cstdint>
#include <string>

// The path named on the command line: every argument joined by one blank, double quotes removed,
// trimmed. Empty when none was given.
extern std::string CommandLineFile;
// The application title: the machine setting "AppTitle", else "Norvane". The title of every message
// box except the two error boxes.
extern std::string AppTitle;

extern bool DesignerOpen;
extern bool ZoomMode;
extern bool HighlightDragActive;
extern bool UpdateServerReachable;
// "V" or "H": the direction in which the mouse wheel scrolls the marking view.
extern std::string Orientation;

// The current user-interface language: display name and text-table name.
extern std::string LanguageName;
extern std::string LanguageTable;

// The current position in the project model; -1 means none.
extern int32_t CurrentProject;
extern int32_t CurrentBasePlate;
extern int32_t CurrentSegment;
extern int32_t CurrentLabel;
extern int32_t CurrentTag;
extern int32_t CurrentMarking;
// The line of the current marking that typing goes to.
extern int32_t CurrentLine;
// Sets every current index to -1.
void ResetCurrentPosition();
// The upper index of the open projects; -1 when none is open.
extern int16_t LastProject;
// The running number of default project names.
extern int16_t ProjectNumber;

// Screen scale in pixels per micrometre: 300 mm fill the height of the drawing area.
extern float DefaultZoom;
extern float MaxZoom;
