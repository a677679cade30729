#pragma once
// The rules of the support-plate finder frmSupportPlates: the manufacturer box (entry 0 for all),
// the searches by support-plate or element name with their remembered texts, the data control's
// moves with the element list of the current plate, the report's filter, and the export of the
// selected element. frmSupportPlates shows what the finder holds.

#include "printing/SupportPlateNavigator.h"

#include <functional>
#include <string>
#include <vector>

namespace SupportPlates {

enum class Move { Requery, First, Previous, Next, Last };

class Finder {
public:
    // Fills the manufacturer box and, with entry 0 chosen, the plates of the whole catalogue.
    void Open();
    // A manufacturer chosen: the search box and the remembered texts emptied, the plates anew.
    void ManufacturerChanged(int32_t index);
    // A search by support-plate name (else by element name) with the box's text; "msg002" when it
    // finds nothing; nothing at all with an empty box.
    void Search(bool bySupportPlate);
    void Navigate(Move move);
    // The report's filter: the remembered search kind with the box's present text.
    Filter ReportFilter() const;
    // The export of the element of list row index; nothing without a selection (-1).
    void ExportSelected(int32_t index) const;

    // The export button shows when "Transfer" is set.
    static bool ExportVisible();

    std::vector<std::string> manufacturers; // entry 0 first
    int32_t manufacturerIndex = 0;
    std::string searchText; // txtSearch
    std::string rememberedPlateText;
    std::string rememberedElementText;
    Navigator navigator;
    std::vector<ElementRow> elements; // lstElements
    std::string caption;              // the data control's
    bool printEnabled = false;

    std::string ManufacturerText() const;

private:
    std::string Manufacturer() const;
    void RefreshDataControl(bool bySupportPlate, bool byElement);
    void RefreshListView(const std::optional<int32_t>& fixtureId, const std::string& elementText);
    void ShowPosition();
};

} // namespace SupportPlates
