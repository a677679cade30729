/*
 * Picks the fonts offered as standard font for the current device's class and hands the choice
 * back. Load fetches the current name and the fitting source and leaves the selection to ListFor,
 * which reads no device state itself. Load and Store go through the same
 * Fonts::StandardFontSetting call.
 */
#include "runtime/StandardFontChoice.h"

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/FontsStandard.h"
#include "model/ProjectState.h"
#include "shell/FontsPlatform.h"

namespace StandardFontChoice {

std::string_view CaptionKey(std::string_view deviceType) {
    if (Common::IsDeviceClass(deviceType, Common::DeviceClass::Printer)) {
        return "devPrinter";
    }
    if (Common::IsDeviceClass(deviceType, Common::DeviceClass::Plotter)) {
        return "devPlotter";
    }
    return "devEngraver";
}

FontList ListFor(std::string_view deviceType, bool showSymbolFonts, const std::string& current,
                 const std::vector<std::string>& installedFonts) {
    const bool printer = Common::IsDeviceClass(deviceType, Common::DeviceClass::Printer);
    const auto& source = printer           ? installedFonts
                         : showSymbolFonts ? SymbolFontChoiceList
                                           : PlotterFontChoiceList;
    FontList list;
    for (const auto& name : source) {
        list.names.push_back(name);
        // The index is taken after the push, so a match on the third name gives 3 - 1 = 2.
        if (name == current) {
            list.selected = static_cast<int32_t>(list.names.size()) - 1;
        }
    }
    return list;
}

FontList Load(bool showSymbolFonts) {
    const std::string& deviceType = DeviceState.CurrentDeviceType;
    const std::string current = Fonts::StandardFontSetting("", showSymbolFonts);
    const bool printer = Common::IsDeviceClass(deviceType, Common::DeviceClass::Printer);
    // ListFor reads the installed fonts only for a printer, so other devices skip that query.
    return ListFor(deviceType, showSymbolFonts, current,
                   printer ? Fonts::InstalledFontNames() : std::vector<std::string>());
}

void Store(const std::string& selectedName, bool showSymbolFonts) {
    // Load passes an empty name to ask for the setting, so it cannot stand for a choice here.
    if (!selectedName.empty()) {
        Fonts::StandardFontSetting(selectedName, showSymbolFonts);
    }
}

} // namespace StandardFontChoice
