/*
 * Keeps the state behind a search for support plates: the chosen manufacturer, the search text,
 * the plates found and the elements of the current plate. Open, ManufacturerChanged and Search
 * lead to RefreshDataControl, which loads the plates into the navigator; ShowPosition then derives
 * caption, print button and element list from the navigator's position, and Navigate ends there
 * too.
 */
#include "printing/SupportPlateFinder.h"

#include "printing/PrintingState.h"
#include "shell/ErrorBoundary.h"
#include "shell/Global.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "shell/Win32Api.h"

namespace SupportPlates {

std::string Finder::ManufacturerText() const {
    return manufacturers.empty() ? std::string() : manufacturers.at(static_cast<size_t>(manufacturerIndex));
}

// Entry 0 is the general text that Open puts before the real names, so it yields an empty
// manufacturer for the filter.
std::string Finder::Manufacturer() const {
    return manufacturerIndex > 0 ? ManufacturerText() : std::string();
}

void Finder::Open() {
    Messages::IgnoreErrors([this] {
        manufacturers = {Others.Text("cmbManufacturer")};
        for (const std::string& name : Manufacturers()) {
            manufacturers.push_back(name);
        }
    });
    // Runs even if loading the names failed, so the view is always filled afresh.
    ManufacturerChanged(0);
}

void Finder::ManufacturerChanged(int32_t index) {
    manufacturerIndex = index;
    // The old search is dropped before the reload, so the new manufacturer starts unfiltered by
    // text.
    searchText.clear();
    rememberedPlateText.clear();
    rememberedElementText.clear();
    RefreshDataControl(false, false);
}

void Finder::Search(bool bySupportPlate) {
    if (searchText.empty()) {
        return;
    }
    // Only one of the two texts is kept; a plate search thus leaves the element list of each plate
    // unfiltered.
    rememberedPlateText = bySupportPlate ? searchText : std::string();
    rememberedElementText = bySupportPlate ? std::string() : searchText;
    RefreshDataControl(bySupportPlate, !bySupportPlate);
    if (navigator.Current() == nullptr) {
        Messages::ShowMessage("msg002");
    }
}

void Finder::RefreshDataControl(bool bySupportPlate, bool byElement) {
    Messages::Guard("SupportPlates.RefreshDataControl", [&] {
        Filter filter;
        filter.manufacturer = Manufacturer();
        filter.plateText = bySupportPlate ? searchText : std::string();
        filter.elementText = byElement ? searchText : std::string();
        // If the query throws, Reset is not reached and the navigator keeps its former rows.
        navigator.Reset(Plates(filter));
        ShowPosition();
    });
}

void Finder::Navigate(Move move) {
    switch (move) {
    case Move::First:
        navigator.First();
        break;
    case Move::Previous:
        navigator.Previous();
        break;
    case Move::Next:
        navigator.Next();
        break;
    case Move::Last:
        navigator.Last();
        break;
    // Does not query again; it only shows the current position anew.
    case Move::Requery:
        break;
    }
    ShowPosition();
}

void Finder::ShowPosition() {
    caption = navigator.Caption(Others.Text("adoRecordNo"), Others.Text("adoRecordCount"));
    printEnabled = navigator.PrintEnabled();
    const PlateRow* row = navigator.Current();
    if (row == nullptr) {
        RefreshListView(std::nullopt, "");
    } else {
        RefreshListView(row->fixtureId, rememberedElementText);
    }
}

void Finder::RefreshListView(const std::optional<int32_t>& fixtureId, const std::string& elementText) {
    // Cleared first, so a missing plate or a failed query leaves an empty list, not the previous
    // plate's elements.
    elements.clear();
    if (!fixtureId || *fixtureId <= 0) {
        return;
    }
    Messages::Guard("SupportPlates.RefreshListView",
                    [&] { elements = Elements(*fixtureId, Manufacturer(), elementText); });
}

Filter Finder::ReportFilter() const {
    Filter filter;
    filter.manufacturer = Manufacturer();
    if (!rememberedPlateText.empty()) {
        filter.plateText = searchText;
    }
    if (!rememberedElementText.empty()) {
        filter.elementText = searchText;
    }
    return filter;
}

void Finder::ExportSelected(int32_t index) const {
    // The test of ExportByDialog covers the time before start-up installs it.
    if (index < 0 || static_cast<size_t>(index) >= elements.size() || !ExportByDialog) {
        return;
    }
    ExportByDialog(elements[static_cast<size_t>(index)].element, false);
}

bool Finder::ExportVisible() {
    // Stays false when the setting cannot be read or parsed.
    bool visible = false;
    Messages::IgnoreErrors(
        [&] { visible = Global::ParseBooleanSetting(Win32Api::GetProgramValue("Transfer")); });
    return visible;
}

} // namespace SupportPlates
