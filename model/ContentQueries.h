#pragma once
// Read-only questions about the current base plate of the current project (free segments skipped)
// and about the catalogue, asked by the output dialogs, the views and the main window.

#include <string>
#include <string_view>

namespace Common {

// Some label with shapes or separators, in a selected segment (any with allSegments), has a tag that
// is selected (filledTags false) or filled (filledTags true).
bool HasContours(bool allSegments, bool filledTags);
// The graphic pass of a plot or engrave run goes out: every text is in scope (allTexts) and a label
// with shapes or separators has a tag in the scope holding text (selected tags without allTags). The
// runs take it as their switch, and the output previews draw shapes, separators and joint lines by it.
bool GraphicsToProduce(bool allSegments, bool allTags, bool allTexts);
bool HasDrillings();
// The first label of some placed element is a strip.
bool HasStrips();
// At the first marking, straight or radial, whose text does not fit, asks msg086; true when every
// marking fits or the operator pressed OK, which has the unfit texts produced as they are.
bool ConfirmPrint();
// The engrave dialog offers its contour options: not hidden by the machine setting "HideContourTab"
// = "1", nor by the manufacturer of a placed element.
bool IsContourTabShown();
// The labels of the universal support plate's segments lie inside its usable area.
bool LabelsInsideSupportPlate();
// "x;y": the device's calibration from the user file, else the machine setting "Calibration", else
// "0;0".
std::string GetCalibration(const std::string& deviceName);
// The same length and the same character code at every place.
bool EqualAnsi(std::string_view a, std::string_view b);
// The name is that of a manufacturer of ManufacturerList (its entry less the priority mark).
bool IsListedManufacturer(const std::string& name);
// A label of the current element (only the current label without allLabels) named labelName has a
// filled marking.
bool FindLabel(const std::string& labelName, bool allLabels);

} // namespace Common
