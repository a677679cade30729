#include "plotlib/engine/Kerning.h"

#include "plotlib/engine/CharacterTables.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/MemoryImage.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/TextLines.h"
#include "plotlib/engine/Transform.h"

#include <array>
#include <memory>
#include <vector>

namespace Engine {

namespace Kerning {
namespace {

// The settings a glyph was drawn with; kerning applies only between glyphs drawn alike.
struct GlyphSettings {
    GraphicsState graphics;
    double glyphUnitX;
    double glyphUnitY;
    uint16_t slant;
    uint16_t fontNumber;
    uint16_t table;
    uint16_t cpSp;
};

uint16_t CpSp(const TextState& text) {
    return static_cast<uint16_t>(text.TextFlags & (TextFlag::TableSpacing | TextFlag::Kerning));
}

// The glyph is drawn with the settings in effect now; compared in place, glyph after glyph.
bool AreCurrent(const GlyphSettings& s) {
    const GraphicsState& graphics = CurrentGraphicsState();
    const TextState& text = *Settings.Text;
    return s.graphics.Rotation == graphics.Rotation && s.graphics.Scale == graphics.Scale &&
           s.graphics.XFactor == graphics.XFactor && s.graphics.YFactor == graphics.YFactor &&
           s.graphics.Mirror == graphics.Mirror && s.glyphUnitX == text.GlyphUnitX &&
           s.glyphUnitY == text.GlyphUnitY && s.slant == text.Slant &&
           s.fontNumber == PlotterFonts::State().CurrentFontNumber &&
           s.table == CharacterTables::Memory().CurrentTable && s.cpSp == CpSp(text);
}

struct LastGlyph {
    bool present = false;
    uint16_t code = 0;
    IntVector end;
    GlyphSettings settings{};
    uint8_t leaderClass = 0;
};

LastGlyph last;

// The pair lists of the last few fonts, each read whole once: every glyph of a measured text looks up
// its pair with the glyph before. A list is known by the loaded bytes it lies in (by their owner, so
// that other bytes at the same place are not taken for them) and its address.
struct PairList {
    std::weak_ptr<const std::vector<uint8_t>> bytes;
    uint32_t address = 0;
    MemoryImage::KerningPairs pairs;
};

constexpr size_t kPairLists = 4;
std::array<PairList, kPairLists> pairLists;
size_t nextPairList = 0;

const MemoryImage::KerningPairs& LoadedPairs(uint32_t address) {
    const std::shared_ptr<const std::vector<uint8_t>>& bytes = PlotterFonts::LoadedBytes();
    for (const PairList& list : pairLists) {
        if (list.address == address && !list.bytes.owner_before(bytes) && !bytes.owner_before(list.bytes)) {
            return list.pairs;
        }
    }
    PairList& list = pairLists[nextPairList];
    nextPairList = (nextPairList + 1) % kPairLists;
    list = {bytes, address, MemoryImage::ReadKerningPairs(PlotterFonts::LoadedImage(), address)};
    return list.pairs;
}

GlyphSettings CurrentSettings() {
    const TextState& text = *Settings.Text;
    return {CurrentGraphicsState(),
            text.GlyphUnitX,
            text.GlyphUnitY,
            text.Slant,
            PlotterFonts::State().CurrentFontNumber,
            CharacterTables::Memory().CurrentTable,
            CpSp(text)};
}

} // namespace

void ApplyKerning(uint16_t code) {
    const CharacterTableMemory& memory = CharacterTables::Memory();
    if (!last.present || (memory.KAddress == 0 && memory.UAddress == 0) || code > 0xFF || last.code > 0xFF ||
        !(TextLines::CurrentPosition() == last.end) || !AreCurrent(last.settings)) {
        return;
    }
    const double gx = Settings.Text->GlyphUnitX;
    if (memory.KAddress != 0) {
        int16_t value = 0;
        if (LoadedPairs(memory.KAddress)
                .Find(static_cast<uint8_t>(last.code), static_cast<uint8_t>(code), value)) {
            TextLines::MoveInText(value / (CharacterTables::Kerning().Divisor * gx));
        }
        return;
    }
    const MemoryImage::Image image = PlotterFonts::LoadedImage();
    MemoryImage::KerningClasses classes{};
    uint8_t value = 0;
    if (MemoryImage::ReadKerningClasses(image, memory.UAddress, code, classes) &&
        MemoryImage::ReadClassKerning(image, memory.UAddress, last.leaderClass, classes.asFollower, value) &&
        value != 0) {
        TextLines::MoveInText(-value / (CharacterTables::kClassKerningDivisor * gx));
    }
}

void RecordLastGlyph(uint16_t code, IntVector end) {
    last.present = true;
    last.code = code;
    last.end = end;
    last.settings = CurrentSettings();
    MemoryImage::KerningClasses classes{};
    const uint32_t classTable = CharacterTables::Memory().UAddress;
    last.leaderClass = classTable != 0 && MemoryImage::ReadKerningClasses(PlotterFonts::LoadedImage(),
                                                                          classTable, code, classes)
                           ? classes.asLeader
                           : 0;
}

void ForgetLastGlyph() {
    last = LastGlyph{};
}

} // namespace Kerning

} // namespace Engine
