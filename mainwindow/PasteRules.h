#pragma once
// The main window's part of pasting marking texts: the mirrored lines of the internal clipboard and
// the device kind an output run asks the device list for.

#include "model/ClipboardRecords.h"

#include <string>
#include <string_view>

namespace MainWindow {

// The line cut at the first occurrence of the character (compared exactly) with its two halves
// exchanged around it; a line without it comes back unchanged.
std::string MirrorLine(const std::string& line, std::string_view character);

// Mirrors the written lines of every copied marking at the character (UTF-8), taken into the code
// page of the marking's font; a character the font cannot hold leaves the marking's lines as they are.
void MirrorCopiedLines(MarkingsCopyRecord<MarkingFormat>& copy, std::string_view character);

} // namespace MainWindow
