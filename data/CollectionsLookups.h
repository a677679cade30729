#pragma once
// Collections, lookup lists: the loaders that fill the lists of LookupLists.h at start-up, in this
// order. Each reads its table once; each but LoadPrinterFonts shows the error box under its own
// location ("Collections.LoadDeviceTypes") at its first failure and keeps what it added before.
//
// LoadDeviceTypes needs conDevices, LoadManufacturers conManufacturer, the others conDatabase and
// the symbol-font settings (OemSymbolFont, UserSymbolFont).

namespace Collections {

void LoadDeviceTypes();
void LoadManufacturers();
// First makes a symbol font unavailable (not available, no name) whose name is that of a catalogue
// font, and the OEM symbol font when the user symbol font has its name.
void LoadPlotterFonts();
void LoadFontGroups();
// Goes on past every failure and shows nothing.
void LoadPrinterFonts();
void LoadSymbolFonts();
void LoadFontHeights();
void LoadPensAndTools();
void LoadRanges();
// Pairs the rows with PlotterFontList by font name; a row of a font the list does not hold is
// skipped.
void LoadFontAscendersAndDescenders();
void LoadPrimaryLanguageIds();
void LoadAlternativeDeviceTypes();
// A Null Alternative becomes "".
void LoadAlternativeBasePlates();

} // namespace Collections
