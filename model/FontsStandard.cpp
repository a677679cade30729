#include "model/FontsStandard.h"

#include "model/DeviceTypes.h"
#include "platform/error/AppError.h"
#include "platform/settings/UserSettings.h"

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

} // namespace

std::string StandardFontSetting(const std::string& fontName, bool symbolFonts) {
    const std::string_view key = SettingKey(symbolFonts);
    if (!fontName.empty()) {
        if (!Settings::SaveSetting("Settings", key, fontName))
            throw AppError(ErrPathFileAccess, "The standard font could not be stored");
        return {};
    }
    return Settings::GetSetting("Settings", key, symbolFonts ? "Symbols_1" : "DIN_1451");
}

} // namespace Fonts
