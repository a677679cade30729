#pragma once
// The calls start-up and shutdown make into the other subsystems, one member per call, filled in one
// wiring place. Program::Main calls them in its fixed order; a member left empty is an error of
// the wiring and is reported under "Main".

#include <cstdint>
#include <functional>
#include <string>

namespace Program {

// The start windows LoadSplash chooses between.
enum class StartWindow { OwnBrand, Video, Neutral };

// Where the main window's drawing area lies, in the main window's pixels: the top of the label
// lblRightBottom at its bottom-right corner, and its top (ViewTop).
struct MainWindowMetrics {
    int32_t rightBottomTop = 0;
    int32_t viewTop = 0;
};

using Step = std::function<void()>;

struct StartupSteps {
    Step SetUserDataFolder;
    Step OpenConnectionLanguage;
    Step SelectLanguage;
    Step LoadCaptions;
    Step LoadMessageTexts;
    Step LoadOthers;
    Step LoadToolTipTexts;
    Step OpenConnectionDevices;
    Step OpenConnectionManufacturer;
    Step OpenConnectionDatabase;
    Step OpenConnectionUser;
    Step UpdateDatabase;
    Step LoadDeviceTypes;
    Step LoadManufacturers;
    std::function<bool()> ProbeUpdateServer;
    Step GetUserSymbols;
    Step GetOemSymbols;
    Step LoadColors;
    Step LoadStandardFonts;
    Step LoadPlotterFonts;
    Step LoadFontGroups;
    Step LoadPrinterFonts;
    Step LoadSymbolFonts;
    Step LoadFontHeights;
    Step LoadPensAndTools;
    Step LoadRanges;
    Step LoadFontAscendersAndDescenders;
    Step LoadPrimaryLanguageIds;
    Step LoadAlternativeDeviceTypes;
    Step LoadAlternativeBasePlates;
    // Shows the start window modally and returns when it has closed.
    std::function<void(StartWindow)> ShowStartWindow;
    // Creates the main window, maximised, and shows it modeless.
    std::function<MainWindowMetrics()> CreateMainWindow;
    Step CloseConnectionLanguage;
    Step CloseConnectionDevices;
    Step CloseConnectionManufacturer;
    std::function<void(std::string& path)> OpenProject;
    std::function<void(std::string& path)> ImportPlateList;
};

struct ShutdownSteps {
    Step CloseConnectionDatabase;
    Step CloseConnectionUser;
    Step CloseConnectionDevices;
    Step CloseConnectionLanguage;
    Step CloseConnectionManufacturer;
    Step SaveRecentFiles;
};

} // namespace Program
