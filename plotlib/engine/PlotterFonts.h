#pragma once

#include "plotlib/engine/FontFiles.h"
#include "plotlib/engine/MemoryImage.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// The loaded plotter font: which font is current, where its file was found, and the memory image
// holding the whole file.

namespace PlotterFonts {

constexpr int16_t kNotInCatalogue = -1;
constexpr int16_t kNoSuchFontNumber = -1;
constexpr int16_t kFontFileNotFound = -2;

struct LoadedFontState {
    uint16_t CurrentFontNumber;   // 0 before the first load
    int CatalogueIndex;           // -1 when no catalogue font was selected
    FontFileInfo CurrentFontFile; // copy of the loaded number's record
    double LoadedHeightFactor;
    std::filesystem::path ProgramFolder; // folder of the font file: glyph and program files lie there
};

const LoadedFontState& State();

// The folder the font search starts from; the folder of the plotter library unless set.
const std::filesystem::path& LibraryFolder();
void SetLibraryFolder(const std::filesystem::path& folder);

// Selects a catalogue font by exact name and loads its file: 0, kNotInCatalogue, or LoadFontFile's code.
// A failed load leaves the previous font current.
int16_t FindPlotterFont(std::string_view name);

// Loads the file of a font number into the memory image: 0, kNoSuchFontNumber, kFontFileNotFound.
// A failed load leaves the previous font (record, image, number, folder) as it was.
int16_t LoadFontFile(uint16_t number);

// Reads a font file into the memory image: 0 or kFontFileNotFound.
int16_t ReadFontFile(const std::filesystem::path& path);

// The text height that the style set-up remembered, in 1/10 mm.
void RememberTextHeight(double tenthsOfMillimetre);

// The remembered height times the height factor of the number's file (1.0 when not in the table), mm.
double GetCharTableHeight(int16_t number);

// The catalogue font's replacement character, 0 for names not in the catalogue.
char GetFontReplacementChar(std::string_view name);

// The loaded font with its memory image, to be put back when a font switch fails. The font folder is
// held only when the switch replaced it (a switch within one folder copies no path).
struct SavedFont {
    LoadedFontState state{};
    std::shared_ptr<const std::vector<uint8_t>> image; // the loaded bytes, shared with the font cache
    bool folderReplaced = false;                       // state.ProgramFolder holds the folder before
};
// LoadFontFile that keeps in saved the font it replaces.
int16_t SwitchFontFile(uint16_t number, SavedFont& saved);
// The loaded bytes alone, shared with the font cache.
const std::shared_ptr<const std::vector<uint8_t>>& LoadedBytes();
// Puts the saved font back; the program image stays where it is, so running programs keep reading it.
void RestoreLoadedFont(SavedFont&& saved);

// The loaded bytes of the memory image (the same bytes as ImageText's, maybe not at the same place).
// A view stays valid until EndImageReads.
MemoryImage::Image LoadedImage();

// The memory image as program text: the loaded bytes followed by at least two NUL bytes. Each of
// the last few fonts keeps its own text, so a table switch between them copies nothing.
const char* ImageText();

// Held while a program runs from ImageText: a table switch meanwhile puts the new font's bytes
// where the program reads, as into one memory.
class ImageRun {
public:
    ImageRun();
    ~ImageRun();
    ImageRun(const ImageRun&) = delete;
    ImageRun& operator=(const ImageRun&) = delete;
};

// Called where no lookup holds a view of the loaded bytes (the start of an export's style set-up):
// lets go of the bytes table switches replaced.
void EndImageReads();

} // namespace PlotterFonts

} // namespace Engine
