#pragma once
// The program-wide state of the shell: what start-up sets, the current position in the project
// model, the language and its texts, the user-interface fonts and colours, the user data folder and
// the last plotter-library status. One instance each; each line says who writes it (readers are
// many). The types of the records live beside their rules (Colors.h, Fonts.h, Texts.h); the fonts and
// colours hold Qt types and are only declared here, so that the core folders include no Qt through
// this header: their users include Fonts.h or Colors.h too.

#include "shell/Texts.h"

#include <cstdint>
#include <string>

struct ColorSettingsRecord;
struct FixedColorsRecord;
struct UserInterfaceFont;

// The path named on the command line: every argument joined by one blank, double quotes removed,
// trimmed. Empty when none was given. Written by Program's RunSteps (Program.cpp).
extern std::string CommandLineFile;
// The application title: the machine setting "AppTitle", else "Norvane". The title of every message
// box except the two error boxes. Written by Program::Main and InitializeGlobals (Program.cpp).
extern std::string AppTitle;

// The element designer is open. Written by the element designer (designers/element: TagDesigning.cpp,
// frmElementDesigner::Unload); reset by InitializeGlobals.
extern bool DesignerOpen;
// The zoom tool is on. Written by Visu::ToggleZoomMode (view/VisuZoom.cpp); reset by InitializeGlobals.
extern bool ZoomMode;
// A selection rectangle is being dragged. Written by the main window's mouse handlers
// (mainwindow/SurfaceMouse.cpp); reset by InitializeGlobals.
extern bool HighlightDragActive;
// Written by InitializeGlobals.
extern bool UpdateServerReachable;
// "V" or "H": the direction in which the mouse wheel scrolls the marking view.
// Written by Visu::ToggleWheelDirection (view/VisuZoom.cpp) and InitializeGlobals.
extern std::string Orientation;

// The current user-interface language: display name and text-table name.
// Written by Language::SelectLanguage and ChangeLanguage (Language.cpp), LanguageTable also by the
// language menu's CheckLanguageEntries (LanguageMenu.cpp); reset by InitializeGlobals.
extern std::string LanguageName;
extern std::string LanguageTable;
// ID of the current language AND 0x3FF, the primary-language part (1033 gives 9); 0 when none matched.
// Written by Language::SelectLanguage and ChangeLanguage.
extern int32_t PrimaryLanguageId;
// The documents of the current language; "" when there is none. Written by FindDocumentPaths
// (Language.cpp).
extern std::string QuickStartPath;
extern std::string ManualsPath;
// The keyed texts of the current language (Texts.h). Filled by the collection loaders
// (data/CollectionsTexts.cpp: LoadCaptions and its siblings); the main window's change of language
// (mainwindow/LanguageSwitch.cpp) replaces them with the texts it loaded afresh.
extern KeyedTexts Captions;
extern KeyedTexts MessageTexts;
extern KeyedTexts Others;
extern KeyedTexts ToolTipTexts;

// The current position in the project model; -1 means none.
// Written by the commands that move it: the model's project, base-plate, paste and undo commands
// (model/), the tree and the keys of the main window, the view's FindTagAtPoint and
// HighlightMouseDown, the designers, the importers and the marking editor's Apply; all reset by
// ResetCurrentPosition.
extern int32_t CurrentProject;
extern int32_t CurrentBasePlate;
extern int32_t CurrentSegment;
extern int32_t CurrentLabel;
extern int32_t CurrentTag;
extern int32_t CurrentMarking;
// The line of the current marking that typing goes to.
// Written by the view's HighlightEntry, the main window's typing (mainwindow/SurfaceTyping.cpp) and
// the format toolbar's LineClick (mainwindow/FormatBoxes.cpp).
extern int32_t CurrentLine;
// Sets every current index to -1.
void ResetCurrentPosition();
// The upper index of the open projects; -1 when none is open.
// Written with Projects: project::AddProject, RemoveProject, AddProjectSlot, ResetProjectState, the
// ResetView of the model and of the view, the tree's RemoveDraggedProject, the element designer's
// test project; InitializeGlobals.
extern int16_t LastProject;
// The running number of default project names.
// Written by project::AddProject and NewProject, AddProjectSlot, ResetProjectState, the ResetView of
// the model and of the view; InitializeGlobals.
extern int16_t ProjectNumber;

// Screen scale in pixels per micrometre: 300 mm fill the height of the drawing area.
// Written by SetZoomFromDrawingArea (Program.cpp).
extern float DefaultZoom;
extern float MaxZoom;

// The user-interface fonts every window shares. Written by Fonts::LoadStandardFonts (Fonts.cpp).
extern UserInterfaceFont FontRegular8;
extern UserInterfaceFont FontRegular9;
extern UserInterfaceFont FontRegular10;
extern UserInterfaceFont FontBold9;
extern UserInterfaceFont FontBold11;
extern UserInterfaceFont FontBold14;
extern UserInterfaceFont FontBold20;
// Shows marking texts on screen; its face follows the current marking font. Written by
// Fonts::LoadTrueTypeFont (model/FontsMarking.cpp).
extern UserInterfaceFont MarkingTextFont;

// The configurable and the fixed colours: all 0 until Colors::LoadColors has run; only read
// afterwards. Written by Colors::LoadColors and SetFixedColors (Colors.cpp).
extern ColorSettingsRecord ColorSettings;
extern FixedColorsRecord FixedColors;

// The user data folder, without a trailing "/". Set once at start-up by FileAccess::SetWorkingDirectory
// (FileAccessUserData.cpp).
extern std::string UserDataFolder;

// The status of the last plotter-library call: 0 success, negative an error code.
// Written by Messages::ShowErrPlotter and by the callers of the plotter library: the output device,
// plot, engrave and HP-GL runs (output/), the calibration and scale-factor dialogs, the designers'
// and layout editors' text measuring.
extern int32_t LastPlotterResult;
