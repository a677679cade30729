/*
 * Defines the shared printing variables once; both functions start empty, and calling one before
 * it is installed throws std::bad_function_call.
 */
#include "printing/PrintingState.h"

MarkingRecord HardcopyMarking;
RadialMarkingRecord HardcopyRadialMarking;

namespace PrintProject {

std::function<void(std::optional<int32_t> tab)> OpenPrinterSettings;

} // namespace PrintProject

namespace SupportPlates {

std::function<void(const std::string& elementName, bool userElement)> ExportByDialog;

} // namespace SupportPlates
