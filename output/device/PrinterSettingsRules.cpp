/*
 * Turns the stored printer settings into the texts of the dialog's four tabs and back again.
 * ReadStoredValues fetches them and Load formats them; Apply parses one tab's boxes into an
 * Application, which Store writes. Lengths are stored in whole micrometres and shown in
 * millimetres, and the Slate Wren offset changes its sign on both ways. The tab number is also the
 * index into kDeviceTypes, so the enum and that table must keep the same order.
 */
#include "output/device/PrinterSettingsRules.h"

#include "data/CatalogueValues.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseSettings.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "shell/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace PrinterSettings {

namespace {

constexpr double kMicrometresPerMillimetre = 1000;

// "l;t" in whole micrometres; both 0 without ";" or where a part is no whole number.
std::pair<double, double> SplitMargins(const std::string& stored) {
    const size_t semicolon = stored.find(';');
    if (semicolon == std::string::npos) {
        return {0, 0};
    }
    const auto whole = [](std::string_view text) {
        int32_t value = 0;
        // The number must use up the whole part, and from_chars skips no leading space: "5000;
        // 3000" gives 5000 and 0, as an overflowing part would.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        return error == std::errc() && end == text.data() + text.size() ? value : 0;
    };
    return {whole(std::string_view(stored).substr(0, semicolon)),
            whole(std::string_view(stored).substr(semicolon + 1))};
}

// One decimal is shown, so a stored 1230 appears as 1.2, and applying that text stores 1200.
std::string Millimetres(double micrometres) {
    return NumberText::Format(micrometres / kMicrometresPerMillimetre, 1);
}

// The box's value x 1000 rounded half to even; nullopt for no number or a value past int32.
std::optional<int32_t> Thousandths(const std::string& text) {
    const std::optional<double> value = NumberText::Parse(text);
    if (!value) {
        return std::nullopt;
    }
    // The default rounding mode takes halves to the even neighbour: 0.0625 becomes 62.5 and then
    // 62.
    const double scaled = std::nearbyint(*value * kMicrometresPerMillimetre);
    // The range is tested before the cast, which is undefined for a value that does not fit.
    // Written as a negation, the test also refuses a NaN, for which both comparisons are false.
    if (!(scaled >= std::numeric_limits<int32_t>::min() && scaled <= std::numeric_limits<int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<int32_t>(scaled);
}

std::string Lookup(Db::SqlText field, std::string_view deviceType) {
    return CatalogueValues::DeviceSetting(field, std::string(deviceType));
}

} // namespace

StoredValues ReadStoredValues() {
    StoredValues stored;
    for (size_t tab = 0; tab < kDeviceTypes.size(); ++tab) {
        stored.printerNames[tab] = Lookup("PrinterName", kDeviceTypes[tab]);
    }
    stored.marginsA3 = Lookup("Margins", kDeviceTypes[kTabA3]);
    stored.marginsA4 = Lookup("Margins", kDeviceTypes[kTabA4]);
    stored.marginsSlateWren = Lookup("Margins", kDeviceTypes[kTabSlateWren]);
    stored.scaleFactor = CatalogueValues::DeviceScaleFactor(std::string(kDeviceTypes[kTabEndless]));
    return stored;
}

Tabs Load(const StoredValues& stored, const std::vector<std::string>& printers) {
    Tabs tabs;
    for (size_t tab = 0; tab < tabs.size(); ++tab) {
        tabs[tab].printers = printers;
        for (size_t i = 0; i < printers.size(); ++i) {
            // A stored printer that is not in the list leaves highlighted at -1, and Apply then
            // stores nothing. With equal names the last one wins.
            if (printers[i] == stored.printerNames[tab]) {
                tabs[tab].highlighted = static_cast<int32_t>(i);
            }
        }
    }
    // The parts are doubles, so even the smallest 32-bit number can change its sign here.
    const auto margins = [](TabState& state, const std::string& text, double sign) {
        const auto [left, top] = SplitMargins(text);
        state.first = Millimetres(sign * left);
        state.second = Millimetres(sign * top);
    };
    margins(tabs[kTabA4], stored.marginsA4, 1);
    margins(tabs[kTabA3], stored.marginsA3, 1);
    margins(tabs[kTabSlateWren], stored.marginsSlateWren, -1);
    // A stored 0 means no scale factor and shows as 1.000; 1005 shows as 1.005. The second box
    // stays empty on this tab.
    tabs[kTabEndless].first =
        NumberText::Format(stored.scaleFactor != 0 ? stored.scaleFactor / kMicrometresPerMillimetre : 1.0, 3);
    return tabs;
}

std::optional<std::string> ValidateNumber(const std::string& text, bool scaleFactor) {
    // Only the syntax is checked here; a number too large for storage is refused later by Apply.
    const std::optional<double> value = NumberText::Parse(text);
    if (!value) {
        return std::nullopt;
    }
    return NumberText::Format(*value, scaleFactor ? 3 : 1);
}

ApplyOutcome Apply(int32_t tab, const TabState& state) {
    // An outcome with neither member set tells the caller that there was nothing to store, as
    // opposed to a refused box.
    if (state.highlighted < 0 || static_cast<size_t>(state.highlighted) >= state.printers.size()) {
        return {};
    }
    Application application;
    application.deviceType = std::string(kDeviceTypes.at(static_cast<size_t>(tab)));
    application.printerName = state.printers[static_cast<size_t>(state.highlighted)];
    const std::optional<int32_t> first = Thousandths(state.first);
    if (!first) {
        return {std::nullopt, Refusal{0}};
    }
    // This tab returns before the second box is read, because its empty text would be refused.
    if (tab == kTabEndless) {
        application.scaleFactor = *first;
        return {application, std::nullopt};
    }
    const std::optional<int32_t> second = Thousandths(state.second);
    if (!second) {
        return {std::nullopt, Refusal{1}};
    }
    // The 64-bit values let -2147483648 change its sign without overflow. An offset shown as 5.0
    // is stored as -5000, the reverse of what Load does.
    int64_t left = *first;
    int64_t top = *second;
    if (tab == kTabSlateWren) {
        left = -left;
        top = -top;
    }
    application.margins = std::to_string(left) + ";" + std::to_string(top);
    return {application, std::nullopt};
}

void Store(const Application& application) {
    Database::SaveDeviceSettings(application.deviceType, application.printerName, "", application.margins,
                                 application.scaleFactor);
    // DeviceState keeps its own printer name, so saving alone would leave the open project on the
    // former printer.
    if (HasCurrentProject() && DeviceState.CurrentDeviceType == application.deviceType) {
        DeviceState.CurrentPrinterName = application.printerName;
    }
}

} // namespace PrinterSettings
