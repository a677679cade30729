#pragma once
// The shared state of printing: the markings the label pictures render next, and the two windows of
// other folders that printing opens, which start-up installs; each line says who writes it.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The markings rendered next. Written by the callers of the renderer (Hardcopy.h): PrintProject's
// PaintMarking (PrintRoutines.cpp) and Reports' DrawLabel (Reports.cpp).
extern MarkingRecord HardcopyMarking;
extern RadialMarkingRecord HardcopyRadialMarking;

namespace PrintProject {

// Opens the printer settings dialog on a tab (nullopt keeps its tab), modally.
// Written by start-up (startup/MainWindowNeighbours.cpp: InstallMainWindowNeighbours).
extern std::function<void(std::optional<int32_t> tab)> OpenPrinterSettings;

} // namespace PrintProject

namespace SupportPlates {

// Writes a catalogue element into an exchange file by the save dialog (element name, user element).
// Written by start-up, which installs the file access's export
// (startup/MainWindowNeighbours.cpp: InstallMainWindowNeighbours).
extern std::function<void(const std::string& elementName, bool userElement)> ExportByDialog;

} // namespace SupportPlates
