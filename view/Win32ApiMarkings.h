#pragma once
// The marking texts written over a layout: each line of a straight marking in a screen font standing
// for the marking's font, at its size, rotation, alignment and line distance; on base plates also the
// radial markings, one font per character. Six members of one walk: the views of base plates, endless
// webs and sheets, and the output previews of each, which write only the markings the output flags
// (model/OutputFlags.h) mark. Each reports its own error under "Win32ApiCalls." and its name and
// leaves the surface's own font selected.

#include <cstdint>
#include <string>

namespace Win32Api {

void ShowBasePlateMarking();
void ShowBasePlateMarkingOutput();
void ShowEndlessMarking();
void ShowEndlessMarkingOutput();
void ShowSheetMarking();
void ShowSheetMarkingOutput();

// The code page of a marking's characters from the format's GDI character set; 0 for the symbol set
// (2), whose bytes are their own code points; the configured ANSI code page for a set not listed.
int32_t CodePageOfCharSet(int32_t charSet);
// A marking line's bytes as UTF-8 text for the screen.
std::string ScreenText(const std::string& bytes, int32_t charSet);

} // namespace Win32Api
