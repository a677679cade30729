#include "plotlib/engine/PlotterFonts.h"

#include "plotlib/engine/EngineFiles.h"
#include "plotlib/engine/FontCatalogue.h"
#include "plotlib/engine/FontFileSearch.h"
#include "plotlib/engine/FontImageCache.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Engine {

namespace PlotterFonts {
namespace {

constexpr double kDefaultRememberedHeight = 35.0;

using FontBytes = std::shared_ptr<const std::vector<uint8_t>>;

struct Fonts {
    LoadedFontState state{0, -1, {}, 1.0, {}};
    std::filesystem::path libraryFolder;
    bool libraryFolderKnown = false;
    double rememberedHeight = kDefaultRememberedHeight;
    // The image: the loaded bytes, then NULs to its end.
    std::vector<uint8_t> image = std::vector<uint8_t>(MemoryImage::kCapacity + 2, 0);
    size_t loadedSize = 0;
    FontBytes placed; // the bytes the image holds now
};

Fonts& Current() {
    static Fonts fonts;
    return fonts;
}

// Copies the bytes into the image unless it holds them already; only the part of the previous
// bytes beyond the new ones is cleared, the rest of the image being NULs already.
void PlaceInImage(const FontBytes& bytes) {
    Fonts& fonts = Current();
    if (bytes == fonts.placed) {
        return;
    }
    const size_t size = std::min(bytes->size(), static_cast<size_t>(MemoryImage::kCapacity));
    std::copy_n(bytes->begin(), size, fonts.image.begin());
    if (fonts.loadedSize > size) {
        std::fill(fonts.image.begin() + static_cast<std::ptrdiff_t>(size),
                  fonts.image.begin() + static_cast<std::ptrdiff_t>(fonts.loadedSize), 0);
    }
    fonts.loadedSize = size;
    fonts.placed = bytes;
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
    const FontFileInfo* info = FindFontFileInfo(number);
    if (info == nullptr) {
        return kNoSuchFontNumber;
    }
    std::optional<FontImageCache::CachedFont> found = FontImageCache::Find(LibraryFolder(), info->file);
    if (!found) {
        return kFontFileNotFound;
    }
    PlaceInImage(found->bytes);
    LoadedFontState& state = Current().state;
    state.CurrentFontFile = *info;
    state.ProgramFolder = found->path.has_parent_path() ? found->path.parent_path() : LibraryFolder();
    state.LoadedHeightFactor = info->heightFactor;
    state.CurrentFontNumber = number;
    return 0;
}

int16_t ReadFontFile(const std::filesystem::path& path) {
    FileReadResult read = ReadFileHead(path, MemoryImage::kCapacity);
    if (read.status != FileReadStatus::Ok) {
        return kFontFileNotFound;
    }
    PlaceInImage(std::make_shared<const std::vector<uint8_t>>(std::move(read.bytes)));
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

SavedFont SaveLoadedFont() {
    const Fonts& fonts = Current();
    return {fonts.state, fonts.placed};
}

void RestoreLoadedFont(const SavedFont& saved) {
    if (saved.image) {
        PlaceInImage(saved.image);
    } else {
        PlaceInImage(std::make_shared<const std::vector<uint8_t>>());
    }
    Current().state = saved.state;
}

MemoryImage::Image LoadedImage() {
    return {Current().image.data(), Current().loadedSize};
}

const char* ImageText() {
    return reinterpret_cast<const char*>(Current().image.data());
}

} // namespace PlotterFonts

} // namespace Engine
