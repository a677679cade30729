#include "plotlib/engine/FontSelection.h"

#include "plotlib/engine/CharacterTables.h"
#include "plotlib/engine/FontCatalogue.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/Underline.h"

#include <algorithm>
#include <array>
#include <list>
#include <memory>
#include <string_view>
#include <utility>

namespace Engine {

namespace FontSelection {
namespace {

using FontBytes = std::shared_ptr<const std::vector<uint8_t>>;

// Table 1 of a font as its directory scan and set-up program left it, for fonts whose programs do
// nothing but set table addresses: switching to such a font again puts the result back instead of
// running the programs again.
struct PreparedTable {
    FontBytes bytes;
    CharacterTables::SavedTable table;
    double trailingDistance;
};

constexpr size_t kPreparedTables = 16;

std::list<PreparedTable>& Prepared() {
    static std::list<PreparedTable> prepared;
    return prepared;
}

// The statements that only set the table's addresses and values (and the block header and the end).
bool OnlySetsTheTable(MemoryImage::Image image, uint32_t block) {
    constexpr std::array<std::string_view, 10> kTableStatements = {"NC", "IT", "IR", "IW", "KP",
                                                                   "IU", "UD", "IA", "IS", "DM"};
    constexpr size_t kMostBytes = 2048;
    const size_t start = static_cast<size_t>(block) * MemoryImage::kBlockSize;
    const size_t end = std::min(image.size(), start + kMostBytes);
    size_t line = start;
    while (line < end) {
        const size_t cr =
            static_cast<size_t>(std::find(image.begin() + static_cast<std::ptrdiff_t>(line),
                                          image.begin() + static_cast<std::ptrdiff_t>(end), '\r') -
                                image.begin());
        const std::string_view text(reinterpret_cast<const char*>(image.data()) + line, cr - line);
        if (text == "E") {
            return true;
        }
        if (cr == end || text.size() < 2 ||
            std::find(kTableStatements.begin(), kTableStatements.end(), text.substr(0, 2)) ==
                kTableStatements.end()) {
            return false;
        }
        line = cr + 1;
    }
    return false;
}

bool IsPreparable() {
    const MemoryImage::Image image = PlotterFonts::LoadedImage();
    const MemoryDirectory& directory = CharacterTables::Directory();
    const uint16_t records = directory.TableCount + directory.DataCount;
    for (uint16_t i = 0; i < records; ++i) {
        if (!OnlySetsTheTable(image, directory.Records[i].BlockNumber)) {
            return false;
        }
    }
    return records > 0;
}

void Remember(const FontBytes& bytes) {
    std::list<PreparedTable>& prepared = Prepared();
    prepared.push_front({bytes, CharacterTables::SaveTable(), Underline::GetTrailingDistance()});
    if (prepared.size() > kPreparedTables) {
        prepared.pop_back();
    }
}

// What LoadCharacterTable does besides the programs' own work: glyph units near 0.1.
void NormaliseGlyphUnits() {
    TextState& text = *Settings.Text;
    const auto near = [](double unit) { return unit >= 0.099 && unit <= 0.101; };
    if (!near(text.GlyphUnitX) || !near(text.GlyphUnitY)) {
        text.GlyphUnitX = text.GlyphUnitY = CharacterTables::kTableScale;
    }
}

bool UsePrepared(const FontBytes& bytes) {
    std::list<PreparedTable>& prepared = Prepared();
    const auto it = std::find_if(prepared.begin(), prepared.end(),
                                 [&](const PreparedTable& p) { return p.bytes == bytes; });
    if (it == prepared.end() || Interpreter.CallDepth >= MaxCallDepth) {
        return false;
    }
    prepared.splice(prepared.begin(), prepared, it);
    CharacterTables::RestoreTable(it->table);
    Interpreter.FrameIndex = Interpreter.CallDepth;
    Underline::SetTrailingDistance(it->trailingDistance);
    NormaliseGlyphUnits();
    return true;
}

} // namespace

uint16_t SelectCharacterTable(uint16_t number) {
    PlotterFonts::SavedFont font;
    auto code = static_cast<uint16_t>(PlotterFonts::SwitchFontFile(number, font));
    if (code != MsgOk) {
        return code; // the previous font is still loaded
    }
    if (UsePrepared(PlotterFonts::LoadedBytes())) {
        return MsgOk;
    }
    const FontBytes bytes = PlotterFonts::LoadedBytes();
    // Loading the file leaves the table as it was: it is saved now, before the scan changes it.
    const CharacterTables::SavedTable table = CharacterTables::SaveTable();
    code = CharacterTables::ScanDirectory();
    if (code == MsgOk) {
        code = CharacterTables::LoadCharacterTable(1);
    }
    if (code != MsgOk) {
        PlotterFonts::RestoreLoadedFont(std::move(font));
        CharacterTables::RestoreTable(table);
    } else if (IsPreparable()) {
        Remember(bytes);
    }
    return code;
}

uint16_t RestoreCatalogueFont() {
    const int index = PlotterFonts::State().CatalogueIndex;
    if (index < 0) {
        return MsgOk;
    }
    const uint16_t number = PlotterFontCatalogue()[static_cast<size_t>(index)].fontNumber;
    if (number == PlotterFonts::State().CurrentFontNumber && CharacterTables::Memory().CurrentTable == 1) {
        return MsgOk;
    }
    return SelectCharacterTable(number);
}

namespace Testing {
void ForgetPreparedTables() {
    Prepared().clear();
}
} // namespace Testing

} // namespace FontSelection

} // namespace Engine
