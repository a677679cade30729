#include "model/FontsStandard.h"

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "platform/settings/UserSettings.h"

#include <algorithm>

namespace Fonts {

namespace {

std::string_view SettingKey(bool symbolFonts) {
    if (symbolFonts)
        return "StdSymbolFont";
    const std::string& deviceType = DeviceState.CurrentDeviceType;
    if (Common::IsDeviceClass(deviceType, Common::DeviceClass::Plotter))
        return "StdPlotterFont";
    if (Common::IsDeviceClass(deviceType, Common::DeviceClass::Printer))
        return "StdPrinterFont";
    return "StdEngraverFont";
}

// The standard font before the user chose one. An installation that does not offer the plotter font
// "DIN_1451" takes the first font offered in the font boxes instead, so that new markings get a font that
// exists.
std::string DefaultStandardFont(bool symbolFonts) {
    const std::string preferred = symbolFonts ? "Symbols_1" : "DIN_1451";
    if (symbolFonts || PlotterFontChoiceList.empty() ||
        std::find(PlotterFontChoiceList.begin(), PlotterFontChoiceList.end(), preferred) !=
            PlotterFontChoiceList.end())
        return preferred;
    return PlotterFontChoiceList.front();
}

} // namespace

std::string StandardFontSetting(const std::string& fontName, bool symbolFonts) {
    const std::string_view key = SettingKey(symbolFonts);
    if (!fontName.empty()) {
        if (!Settings::SaveSetting("Settings", key, fontName))
            throw AppError(ErrPathFileAccess, "The standard font could not be stored");
        return {};
    }
    return Settings::GetSetting("Settings", key, DefaultStandardFont(symbolFonts));
}

} // namespace Fonts
