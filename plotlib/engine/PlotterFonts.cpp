#include "plotlib/engine/PlotterFonts.h"

#include "plotlib/engine/EngineFiles.h"
#include "plotlib/engine/FontCatalogue.h"
#include "plotlib/engine/FontFileSearch.h"
#include "plotlib/engine/FontImageCache.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

namespace PlotterFonts {
namespace {

constexpr double kDefaultRememberedHeight = 35.0;

using FontBytes = std::shared_ptr<const std::vector<uint8_t>>;

// Programs run from a font's image: its bytes, then NULs to the end of a buffer of the full memory
// size. A few fonts keep theirs, so a switch between them copies nothing.
constexpr size_t kProgramImages = 4;

struct ProgramImage {
    std::vector<uint8_t> buffer; // allocated at first use
    FontBytes holds;             // the bytes it holds
    size_t size = 0;
    uint64_t used = 0;
};

// The fonts the cache gave for the last few font numbers, taken again while its answers stay the same.
constexpr size_t kFoundFonts = 4;

struct FoundFont {
    uint16_t number = 0;
    uint64_t generation = 0; // the cache's before the font was found
    std::shared_ptr<const FontImageCache::CachedFont> font;
};

struct Fonts {
    LoadedFontState state{0, -1, {}, 1.0, {}};
    std::filesystem::path libraryFolder;
    bool libraryFolderKnown = false;
    double rememberedHeight = kDefaultRememberedHeight;
    // The loaded bytes: a font cache entry's own, shared, never copied for lookups.
    FontBytes placed = std::make_shared<const std::vector<uint8_t>>();
    // Bytes placed before the current ones during this export: a lookup may still hold a view of them.
    std::vector<FontBytes> retired;
    std::array<ProgramImage, kProgramImages> images;
    ProgramImage* current = nullptr; // the image ImageText gave out last
    std::array<FoundFont, kFoundFonts> found;
    size_t nextFound = 0;
    uint64_t uses = 0;
    int activeRuns = 0;
};

// Made on first use; every glyph reads it several times, so the reads after that take no call.
[[gnu::noinline]] Fonts& MadeFonts() {
    static Fonts fonts;
    return fonts;
}

Fonts* fontsMade = nullptr;

inline Fonts& Current() {
    if (fontsMade == nullptr) {
        fontsMade = &MadeFonts();
    }
    return *fontsMade;
}

// Puts the bytes into the image; only the part of its previous bytes beyond the new ones is cleared,
// the rest being NULs already.
void Fill(ProgramImage& image, const FontBytes& bytes) {
    if (image.buffer.empty()) {
        image.buffer.assign(MemoryImage::kCapacity + 2, 0);
    }
    const size_t size = std::min(bytes->size(), static_cast<size_t>(MemoryImage::kCapacity));
    std::copy_n(bytes->begin(), size, image.buffer.begin());
    if (image.size > size) {
        std::fill(image.buffer.begin() + static_cast<std::ptrdiff_t>(size),
                  image.buffer.begin() + static_cast<std::ptrdiff_t>(image.size), 0);
    }
    image.size = size;
    image.holds = bytes;
}

// The program image of the placed bytes: one that holds them, else the least recently used filled.
ProgramImage& ImageOfPlaced() {
    Fonts& fonts = Current();
    if (fonts.current == nullptr || fonts.current->holds != fonts.placed) {
        ProgramImage* chosen = nullptr;
        for (ProgramImage& image : fonts.images) {
            if (image.holds == fonts.placed) {
                chosen = &image;
                break;
            }
            if (chosen == nullptr || image.used < chosen->used) {
                chosen = &image;
            }
        }
        if (chosen->holds != fonts.placed) {
            Fill(*chosen, fonts.placed);
        }
        fonts.current = chosen;
    }
    fonts.current->used = ++fonts.uses;
    return *fonts.current;
}

// The cache's font of the number's file, found from the library folder; null when none reads. It
// stays valid while the number is among the last few found.
const FontImageCache::CachedFont* FontOf(Fonts& fonts, uint16_t number, const FontFileInfo& info) {
    const uint64_t generation = FontImageCache::Generation();
    for (const FoundFont& found : fonts.found) {
        if (found.font && found.number == number && found.generation == generation) {
            return found.font.get();
        }
    }
    std::shared_ptr<const FontImageCache::CachedFont> font = FontImageCache::Find(LibraryFolder(), info.file);
    if (!font) {
        return nullptr;
    }
    FoundFont& slot = fonts.found[fonts.nextFound];
    fonts.nextFound = (fonts.nextFound + 1) % kFoundFonts;
    slot = {number, generation, std::move(font)};
    return slot.font.get();
}

// A switch while a program runs from the image puts the new bytes where it reads, as into one
// memory; otherwise the new font's own image is found when a program asks for it. Gives the bytes
// placed before.
FontBytes PlaceInImage(Fonts& fonts, const FontBytes& bytes) {
    if (bytes == fonts.placed) {
        return bytes;
    }
    if (std::find(fonts.retired.begin(), fonts.retired.end(), fonts.placed) == fonts.retired.end()) {
        fonts.retired.push_back(fonts.placed);
    }
    FontBytes before = std::exchange(fonts.placed, bytes);
    if (fonts.activeRuns > 0 && fonts.current != nullptr) {
        Fill(*fonts.current, bytes);
    }
    return before;
}

} // namespace

const LoadedFontState& State() {
    return Current().state;
}

const std::filesystem::path& LibraryFolder() {
    Fonts& fonts = Current();
    if (!fonts.libraryFolderKnown) {
        fonts.libraryFolder = ModuleFolder();
        fonts.libraryFolderKnown = true;
    }
    return fonts.libraryFolder;
}

void SetLibraryFolder(const std::filesystem::path& folder) {
    Current().libraryFolder = folder;
    Current().libraryFolderKnown = true;
    Current().found = {};
}

int16_t FindPlotterFont(std::string_view name) {
    const int index = FindCatalogueIndex(name);
    if (index < 0) {
        return kNotInCatalogue;
    }
    const int16_t result = LoadFontFile(PlotterFontCatalogue()[static_cast<size_t>(index)].fontNumber);
    if (result == 0) {
        Current().state.CatalogueIndex = index;
    }
    return result;
}

int16_t LoadFontFile(uint16_t number) {
    SavedFont ignored;
    return SwitchFontFile(number, ignored);
}

int16_t SwitchFontFile(uint16_t number, SavedFont& saved) {
    const FontFileInfo* info = FindFontFileInfo(number);
    if (info == nullptr) {
        return kNoSuchFontNumber;
    }
    Fonts& fonts = Current();
    const FontImageCache::CachedFont* found = FontOf(fonts, number, *info);
    if (found == nullptr) {
        return kFontFileNotFound;
    }
    LoadedFontState& state = fonts.state;
    // Every field of the state but its folder, which is copied only when the switch replaces it.
    saved.state.CurrentFontNumber = state.CurrentFontNumber;
    saved.state.CatalogueIndex = state.CatalogueIndex;
    saved.state.CurrentFontFile = state.CurrentFontFile;
    saved.state.LoadedHeightFactor = state.LoadedHeightFactor;
    saved.folderReplaced = state.ProgramFolder.native() != found->folder.native();
    if (saved.folderReplaced) {
        saved.state.ProgramFolder = std::exchange(state.ProgramFolder, found->folder);
    }
    saved.image = PlaceInImage(fonts, found->bytes);
    state.CurrentFontFile = *info;
    state.LoadedHeightFactor = info->heightFactor;
    state.CurrentFontNumber = number;
    return 0;
}

int16_t ReadFontFile(const std::filesystem::path& path) {
    FileReadResult read = ReadFileHead(path, MemoryImage::kCapacity);
    if (read.status != FileReadStatus::Ok) {
        return kFontFileNotFound;
    }
    PlaceInImage(Current(), std::make_shared<const std::vector<uint8_t>>(std::move(read.bytes)));
    return 0;
}

void RememberTextHeight(double tenthsOfMillimetre) {
    Current().rememberedHeight = tenthsOfMillimetre;
}

double GetCharTableHeight(int16_t number) {
    const FontFileInfo* info = number > 0 ? FindFontFileInfo(static_cast<uint32_t>(number)) : nullptr;
    const double factor = info != nullptr ? info->heightFactor : 1.0;
    return Current().rememberedHeight * factor / 10.0;
}

char GetFontReplacementChar(std::string_view name) {
    const int index = FindCatalogueIndex(name);
    return index < 0 ? '\0'
                     : static_cast<char>(PlotterFontCatalogue()[static_cast<size_t>(index)].replacement);
}

const FontBytes& LoadedBytes() {
    return Current().placed;
}

void RestoreLoadedFont(SavedFont&& saved) {
    if (saved.image) {
        PlaceInImage(Current(), saved.image);
    } else {
        PlaceInImage(Current(), std::make_shared<const std::vector<uint8_t>>());
    }
    LoadedFontState& state = Current().state;
    std::filesystem::path folder =
        saved.folderReplaced ? std::move(saved.state.ProgramFolder) : std::move(state.ProgramFolder);
    state = std::move(saved.state);
    state.ProgramFolder = std::move(folder);
}

MemoryImage::Image LoadedImage() {
    const FontBytes& bytes = Current().placed;
    return {bytes->data(), std::min(bytes->size(), static_cast<size_t>(MemoryImage::kCapacity))};
}

const char* ImageText() {
    return reinterpret_cast<const char*>(ImageOfPlaced().buffer.data());
}

ImageRun::ImageRun() {
    ++Current().activeRuns;
}

ImageRun::~ImageRun() {
    --Current().activeRuns;
}

void EndImageReads() {
    Current().retired.clear();
}

} // namespace PlotterFonts

} // namespace Engine
