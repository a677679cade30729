#pragma once
// The rules of the printer settings dialog: per printer device type the printer, and the margins
// (A4, A3), scale factor (endless) or print offset (Slate Wren) stored in the user file's
// DeviceSettings; what the tabs show at load, how a number box is checked when left, and what Apply
// stores. Numbers are shown and read in the user's locale.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PrinterSettings {

enum Tab : int32_t { kTabA4 = 0, kTabA3 = 1, kTabEndless = 2, kTabSlateWren = 3 };
inline constexpr std::array<std::string_view, 4> kDeviceTypes = {"Printer A4", "Printer A3",
                                                                 "Printer Endless", "Printer Slate Wren"};

// The eight values read at load.
struct StoredValues {
    std::array<std::string, 4> printerNames; // by tab
    std::string marginsA4;
    std::string marginsA3;
    std::string marginsSlateWren;
    int32_t scaleFactor = 0; // per mille, 0 = none
};

// One tab as the dialog shows it: the printers with the highlighted one, and its number boxes
// (left and top margin, X and Y offset, or the scale factor in first alone).
struct TabState {
    std::vector<std::string> printers;
    int32_t highlighted = -1;
    std::string first;
    std::string second;
};

using Tabs = std::array<TabState, 4>;

// The stored values of the user file; empty or 0 where a lookup fails.
StoredValues ReadStoredValues();
// The tabs of the printers given and the stored values.
Tabs Load(const StoredValues& stored, const std::vector<std::string>& printers);

// A margin or scale-factor box being left: its text formatted "0.0" ("0.000" for the scale factor),
// or nullopt when it is no number (the box keeps the focus).
std::optional<std::string> ValidateNumber(const std::string& text, bool scaleFactor);

// What Apply on a tab stores.
struct Application {
    std::string deviceType;
    std::string printerName;
    std::string margins;     // "" for the endless printer
    int32_t scaleFactor = 0; // 0 for the others: the stored one stays
};
// Which box refuses (0 first, 1 second) when Apply cannot store.
struct Refusal {
    int32_t box = 0;
};
// nullopt without a highlighted printer; a Refusal for a box whose text is no number or whose value
// x 1000 leaves a 32-bit number.
struct ApplyOutcome {
    std::optional<Application> application;
    std::optional<Refusal> refusal;
};
ApplyOutcome Apply(int32_t tab, const TabState& state);
// Stores the application and, when the open project has that device type, makes its printer the
// current one.
void Store(const Application& application);

} // namespace PrinterSettings
