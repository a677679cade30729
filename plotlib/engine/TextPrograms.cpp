#include "plotlib/engine/TextPrograms.h"

#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/FontCatalogue.h"
#include "plotlib/engine/PlotterFonts.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

namespace {

constexpr uint16_t kUserSymbolFont = 11;
constexpr uint16_t kOemSymbolFont = 12;
constexpr double kSameHeight = 0.001;

struct Glyph {
    char character;
    uint16_t table;
};

// A byte that would end the text statement (and so could start another statement) is written as a
// blank; every other byte reaches the renderer, its character controls included.
char ProgramByte(uint8_t character) {
    const char c = static_cast<char>(character);
    return IsLineEnd(c) ? ' ' : c;
}

Glyph MapCharacter(const PlotterFontInfo* font, uint16_t fontNumber, uint8_t b) {
    const CharacterMapEntry* entry = nullptr;
    uint16_t defaultTable = fontNumber;
    if (font != nullptr && font->highStart != 0 && b >= font->highStart) {
        defaultTable = static_cast<uint16_t>(font->highTable);
        if (font->secondMap != nullptr) {
            entry = &(*font->secondMap)[b - font->highStart];
        }
    } else if (font != nullptr && font->firstMap != nullptr) {
        entry = &(*font->firstMap)[b];
    }
    Glyph glyph{static_cast<char>(b), defaultTable};
    if (entry != nullptr) {
        glyph.character = static_cast<char>(entry->character);
        glyph.table = entry->table == kOwnTable ? defaultTable : entry->table;
    }
    if (glyph.character == '=' && glyph.table == 1) {
        glyph.table = kEqualsSignFont;
    } else if (glyph.table == kNoGlyphTable) {
        glyph = {' ', kBlankFont};
    } else if (glyph.table == kBasicTable) {
        glyph.table = fontNumber == 1 || fontNumber == kEqualsSignFont ? fontNumber : kBasicFont;
    }
    return glyph;
}

// "\rCT%02ld" and, when the table's height differs from the base height, "\rTH%1.2f"; then "\r".
std::string TableSwitch(uint16_t table, double baseHeight) {
    char buffer[64];
    std::string piece = "\rCT";
    if (table < 10) {
        piece += '0';
    }
    piece.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, table).ptr);
    const double height = PlotterFonts::GetCharTableHeight(static_cast<int16_t>(table));
    if (std::fabs(height - baseHeight) >= kSameHeight) {
        piece += "\rTH";
        piece.append(buffer,
                     std::to_chars(buffer, buffer + sizeof buffer, height, std::chars_format::fixed, 2).ptr);
    }
    piece += '\r';
    return piece;
}

// The table switches of one text program: a text that goes back and forth between two tables
// formats each switch once.
class TableSwitches {
public:
    const std::string& To(uint16_t table, double baseHeight) {
        for (const auto& [known, piece] : pieces_) {
            if (known == table) {
                return piece;
            }
        }
        return pieces_.emplace_back(table, TableSwitch(table, baseHeight)).second;
    }

private:
    std::vector<std::pair<uint16_t, std::string>> pieces_;
};

bool Append(std::string& out, std::string_view piece, int32_t size) {
    if (static_cast<int64_t>(out.size() + piece.size()) >= size) {
        return false;
    }
    out.append(piece);
    return true;
}

} // namespace

int16_t BuildTextProgram(std::string_view text, std::string& out, int32_t size) {
    out.clear();
    const PlotterFonts::LoadedFontState& state = PlotterFonts::State();
    const PlotterFontInfo* font = state.CatalogueIndex >= 0
                                      ? &PlotterFontCatalogue()[static_cast<size_t>(state.CatalogueIndex)]
                                      : nullptr;
    const uint16_t fontNumber = font != nullptr ? font->fontNumber : state.CurrentFontNumber;
    if (fontNumber == kUserSymbolFont || fontNumber == kOemSymbolFont) {
        std::string copy;
        for (char c : text) {
            copy += ProgramByte(static_cast<uint8_t>(c));
        }
        return Append(out, copy, size) ? 0 : kTextProgramTooLong;
    }
    uint16_t currentTable = state.CurrentFontNumber;
    const double baseHeight = PlotterFonts::GetCharTableHeight(static_cast<int16_t>(currentTable));
    out.reserve(text.size() + 1);
    TableSwitches switches;
    for (char c : text) {
        const Glyph glyph = MapCharacter(font, fontNumber, static_cast<uint8_t>(c));
        const char byte = ProgramByte(static_cast<uint8_t>(glyph.character));
        if (glyph.table == currentTable) {
            if (!Append(out, std::string_view(&byte, 1), size)) {
                return kTextProgramTooLong;
            }
            continue;
        }
        const std::string& piece = switches.To(glyph.table, baseHeight);
        constexpr size_t kStatementAndByte = 3; // "T/" and the character
        if (static_cast<int64_t>(out.size() + piece.size() + kStatementAndByte) >= size) {
            return kTextProgramTooLong;
        }
        out.append(piece).append("T/").push_back(byte);
        currentTable = glyph.table;
    }
    if (currentTable != fontNumber && !Append(out, switches.To(fontNumber, baseHeight), size)) {
        return kTextProgramTooLong;
    }
    return 0;
}

} // namespace Engine
