/*
 * Carries the program from its arguments to a shown main window, and later down again. Main stops
 * early on unusable machine settings, sets the title and runs the steps under one guard; the
 * caller supplies the steps, while this code fixes their order and sets the state they share. That
 * state lives in the globals: the command-line file is set first and acted on last, and the title
 * decides the start window. Shutdown without arguments runs the installed steps behind a flag that
 * Main and InstallShutdown clear.
 */
#include "shell/Program.h"

#include "platform/error/AppError.h"
#include "platform/error/QuotedText.h"
#include "platform/registry/FoldedName.h"
#include "platform/registry/MachineSettings.h"
#include "platform/registry/Trimmed.h"
#include "platform/settings/UserSettings.h"
#include "shell/ErrorBoundary.h"
#include "shell/Global.h"
#include "shell/Messages.h"
#include "shell/ProgramEnd.h"
#include "shell/ProgramGlobals.h"
#include "shell/Win32Api.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace Program {

namespace {

// Micrometres that fill the height of the drawing area at the default zoom.
constexpr double kDrawingAreaMicrometres = 300000.0;
constexpr float kMaxZoomFactor = 11.0F;

void RunCommandLineAction(const StartupSteps& steps) {
    switch (ActionFor(CommandLineFile)) {
    case CommandLineAction::OpenProject:
        steps.OpenProject(CommandLineFile);
        break;
    case CommandLineAction::ImportPlateList:
        steps.ImportPlateList(CommandLineFile);
        break;
    case CommandLineAction::None:
        break;
    }
}

void RunSteps(const StartupSteps& steps, const std::vector<std::string>& arguments) {
    // The file is named against the folder the program was started in, which the next steps leave.
    CommandLineFile = AbsoluteFrom(CommandLineFileOf(arguments), std::filesystem::current_path().string());
    InitializeSettings();
    steps.SetUserDataFolder();
    Global::ChangeDirectory(Global::ProgramFolder());
    DeleteVirtualStoreCopies();
    steps.OpenConnectionLanguage();
    steps.SelectLanguage();
    steps.LoadCaptions();
    steps.LoadMessageTexts();
    ReportSettingsFile();
    steps.LoadOthers();
    steps.LoadToolTipTexts();
    steps.OpenConnectionDevices();
    steps.OpenConnectionManufacturer();
    steps.OpenConnectionDatabase();
    steps.OpenConnectionUser();
    steps.UpdateDatabase();
    steps.LoadDeviceTypes();
    steps.LoadManufacturers();
    InitializeGlobals(steps.ProbeUpdateServer);
    // Selected a second time because InitializeGlobals has just cleared LanguageName and
    // LanguageTable; without this call both would stay empty after start-up.
    steps.SelectLanguage();
    steps.GetUserSymbols();
    steps.GetOemSymbols();
    steps.LoadColors();
    steps.LoadStandardFonts();
    steps.LoadPlotterFonts();
    steps.LoadFontGroups();
    steps.LoadPrinterFonts();
    steps.LoadSymbolFonts();
    steps.LoadFontHeights();
    steps.LoadPensAndTools();
    steps.LoadRanges();
    steps.LoadFontAscendersAndDescenders();
    steps.LoadPrimaryLanguageIds();
    steps.LoadAlternativeDeviceTypes();
    steps.LoadAlternativeBasePlates();
    steps.ShowStartWindow(ChooseStartWindow());
    ResetCurrentPosition();
    // The zoom is computed from the measures the new main window returns, so the window has to be
    // created first.
    SetZoomFromDrawingArea(steps.CreateMainWindow());
    // Only these three connections end with start-up; the database and user connections stay open
    // until Shutdown.
    steps.CloseConnectionLanguage();
    steps.CloseConnectionDevices();
    steps.CloseConnectionManufacturer();
    // Runs last, when the main window exists and the position has been reset, so that a project
    // opened here is not cleared again by ResetCurrentPosition.
    RunCommandLineAction(steps);
}

// Machine settings that do not exist or cannot be read give start-up none of its data files: it
// ends before any step reads a value, with the one box that names the file and why.
void EndWithoutMachineSettings() {
    const std::optional<std::string> unusable = Registry::Current().Unusable();
    if (!unusable)
        return;
    Messages::ShowErrFunction("Main", ErrInvalidProcedureCall,
                              *unusable + ": the data files cannot be opened and the program ends");
    // Leaves Main before the guard is entered, so the title is not set and no step runs.
    throw ProgramEnd{1, *unusable};
}

void ShowStoreFailure(const Settings::UserSettings& store) {
    Messages::ShowProblem(Messages::TextWith("msgSettingsNotStored", QuotedPath(store.File())),
                          store.WriteFailure());
}

// A function-local static is built on first use, so the order in which other static objects are
// initialised does not matter.
ShutdownSteps& InstalledShutdown() {
    static ShutdownSteps steps;
    return steps;
}

bool& ShutdownDone() {
    static bool done = false;
    return done;
}

} // namespace

bool Main(const StartupSteps& steps, const std::vector<std::string>& arguments) {
    ShutdownDone() = false;
    // Comes before the title, which is itself read from the machine settings.
    EndWithoutMachineSettings();
    // Set ahead of the guarded steps so that message boxes they show already bear the title;
    // InitializeGlobals reads it once more.
    AppTitle = TitleFromMachineSettings();
    return Messages::Guard("Main", [&] { RunSteps(steps, arguments); });
}

std::string CommandLineFileOf(const std::vector<std::string>& arguments) {
    std::string line;
    for (const auto& argument : arguments) {
        // Compares addresses, not texts, so that a later argument equal to the first still gets
        // its blank: "a", "a" gives "a a".
        if (&argument != &arguments.front()) {
            line += ' ';
        }
        line += argument;
    }
    // Quotes go before the trimming, so blanks that stood just inside them at either end are
    // trimmed too.
    std::erase(line, '"');
    return std::string(Registry::TrimmedSpaces(line));
}

std::string AbsoluteFrom(const std::string& file, const std::string& startFolder) {
    if (file.empty())
        return file;
    const std::filesystem::path path(file);
    if (path.is_absolute())
        return file;
    // Resolves "." and ".." by text alone, without looking at the disk: "../b.mpr" started in
    // "/home/a" gives "/home/b.mpr".
    return (std::filesystem::path(startFolder) / path).lexically_normal().string();
}

CommandLineAction ActionFor(const std::string& commandLineFile) {
    if (commandLineFile.empty()) {
        return CommandLineAction::None;
    }
    // The minimum keeps the start from wrapping below zero on a short name: with 2 characters it
    // is 2 - 2 = 0 and the whole name is compared.
    const std::string ending = Registry::UpperAscii(
        std::string_view(commandLineFile)
            .substr(commandLineFile.size() - std::min<std::size_t>(4, commandLineFile.size())));
    if (ending == ".MPR" || ending == ".NVP") {
        return CommandLineAction::OpenProject;
    }
    if (ending == ".TRB") {
        return CommandLineAction::ImportPlateList;
    }
    return CommandLineAction::None;
}

void InitializeSettings() {
    const std::string programFolder = Global::ProgramFolder();
    if (Settings::GetSetting("Settings", "AppPath") != programFolder) {
        Settings::SaveSetting("Settings", "AppPath", programFolder);
    }
}

void ReportSettingsFile() {
    const Settings::UserSettings& store = Settings::Current();
    if (const std::optional<OutsideFile::Outcome> unusable = store.Unusable()) {
        const std::string file = QuotedPath(store.File());
        Messages::ShowProblem(
            Messages::TextWith("msgSettingsNotUsed", file + ": " + unusable->Reason()),
            file + ": " + (unusable->refusal.empty() ? std::strerror(unusable->error) : unusable->refusal));
    }
    // Registered whether or not the file was usable, so that later failures to store are told in
    // both cases.
    Settings::ReportStoreFailures(ShowStoreFailure);
}

void DeleteVirtualStoreCopies() {}

std::string TitleFromMachineSettings() {
    std::string title = Win32Api::GetProgramValue("AppTitle");
    return title.empty() ? "Norvane" : title;
}

// Leaves CommandLineFile alone: RunSteps sets it before this call and still needs it for its last
// step.
void InitializeGlobals(const std::function<bool()>& probeUpdateServer) {
    AppTitle = TitleFromMachineSettings();
    DesignerOpen = false;
    ZoomMode = false;
    HighlightDragActive = false;
    UpdateServerReachable = probeUpdateServer();
    Orientation.assign(1, 'V');
    LanguageName.clear();
    LanguageTable.clear();
    LastProject = -1;
    ProjectNumber = 0;
}

StartWindow ChooseStartWindow() {
    // Relies on AppTitle having been set; a title from the machine settings that is neither of
    // these two leads to the "Video" choice.
    if (AppTitle == "Norvane" || AppTitle == "Tolvane") {
        return StartWindow::OwnBrand;
    }
    return Win32Api::GetProgramValue("Video") == "1" ? StartWindow::Video : StartWindow::Neutral;
}

void SetZoomFromDrawingArea(const MainWindowMetrics& metrics) {
    // A drawing area 900 pixels high gives 900 / 300000 = 0.003 pixels per micrometre, and a
    // MaxZoom of 0.033.
    DefaultZoom = static_cast<float>((metrics.rightBottomTop - metrics.viewTop) / kDrawingAreaMicrometres);
    MaxZoom = DefaultZoom * kMaxZoomFactor;
}

// A start-up that ran through has already closed the devices, language and manufacturer
// connections, so their steps here must accept one that is not open.
void Shutdown(const ShutdownSteps& steps) {
    steps.CloseConnectionDatabase();
    steps.CloseConnectionUser();
    steps.CloseConnectionDevices();
    steps.CloseConnectionLanguage();
    steps.CloseConnectionManufacturer();
    DeleteVirtualStoreCopies();
    steps.SaveRecentFiles();
    Win32Api::UnsubclassWindow();
}

void InstallShutdown(ShutdownSteps steps) {
    InstalledShutdown() = std::move(steps);
    ShutdownDone() = false;
}

void Shutdown() {
    // The flag is set before the steps run, so neither a step that calls Shutdown again nor one
    // that throws leads to a second run.
    if (std::exchange(ShutdownDone(), true))
        return;
    Shutdown(InstalledShutdown());
}

} // namespace Program
