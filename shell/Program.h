#pragma once
// Program: start-up from nothing to the shown main window, and the shutdown the main window's close
// runs when the exit goes ahead.

#include "shell/StartupSteps.h"

#include <string>
#include <vector>

namespace Program {

// Runs the start-up sequence under one error handler ("Main"): an error skips every remaining step.
// arguments are the command-line arguments after the program name. True when every step ran.
// ProgramEnd passes through: the program is to end at once. Machine settings that do not exist or
// cannot be read end it before the first step, after one box that says so.
bool Main(const StartupSteps& steps, const std::vector<std::string>& arguments);

// The arguments joined by one blank, every double quote removed, trimmed.
std::string CommandLineFileOf(const std::vector<std::string>& arguments);

// A relative file made absolute against startFolder; an absolute or empty one as it stands.
std::string AbsoluteFrom(const std::string& file, const std::string& startFolder);

enum class CommandLineAction { None, OpenProject, ImportPlateList };
// By the last four characters, upper-cased: ".MPR" and ".NVP" open a project, ".TRB" imports a
// plate list; anything else, and the empty text, does nothing.
CommandLineAction ActionFor(const std::string& commandLineFile);

// Records the program folder in the per-user setting "AppPath" when it differs.
void InitializeSettings();
// Once the message texts are loaded: a settings file that is not used (Settings::UserSettings::
// Unusable) named in one box with why, and from then on a value that cannot be stored told in one
// box until one is stored again.
void ReportSettingsFile();
// Per-user copies of the shared data files exist only under the file virtualisation of another
// platform: nothing to remove here.
void DeleteVirtualStoreCopies();
// The title from the machine setting "AppTitle", else "Norvane".
std::string TitleFromMachineSettings();
// AppTitle and the program state to their start values; UpdateServerReachable from the probe.
void InitializeGlobals(const std::function<bool()>& probeUpdateServer);
// The own-brand window for the own titles, else the video one when the machine setting "Video" is
// "1", else the neutral one.
StartWindow ChooseStartWindow();
// DefaultZoom and MaxZoom from the height of the drawing area: 300 mm fill it.
void SetZoomFromDrawingArea(const MainWindowMetrics& metrics);

// The shutdown, in order: the five connections closed, the per-user copies removed, the recent-file
// list saved, the mouse-wheel hook removed. The caller then ends the program.
void Shutdown(const ShutdownSteps& steps);
// The same with the steps installed by the wiring, once per run of the program: every road out (the
// main window's close, the end of the event loop, a ProgramEnd) calls it, and only the first call
// runs the steps. Main and InstallShutdown begin a new run.
void InstallShutdown(ShutdownSteps steps);
void Shutdown();

} // namespace Program
