#include "plotlib/engine/TextPrograms.h"

#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/FontCatalogue.h"
#include "plotlib/engine/PlotterFonts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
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

constexpr std::string_view kTextStatement = "T/";

// "\rCT%02ld" and, when the table's height differs from the height in effect, "\rTH%1.2f"; then "\r"
// and the text statement that the next character continues.
std::string TableSwitch(uint16_t table, double height, double heightInEffect) {
    char buffer[64];
    std::string piece = "\rCT";
    if (table < 10) {
        piece += '0';
    }
    piece.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, table).ptr);
    if (std::fabs(height - heightInEffect) >= kSameHeight) {
        piece += "\rTH";
        piece.append(buffer,
                     std::to_chars(buffer, buffer + sizeof buffer, height, std::chars_format::fixed, 2).ptr);
    }
    piece += '\r';
    piece += kTextStatement;
    return piece;
}

// Table switches formatted before, for later texts too: the piece of a table depends on the table,
// the height in effect before it and the table's height alone. Entries are dropped together, and
// only between texts.
struct FormattedSwitch {
    uint16_t table;
    double heightBefore;
    double height;
    std::string piece;
    // The height in effect after the switch: the table's, or the one before when they are the same.
    double HeightAfter() const {
        return std::fabs(height - heightBefore) >= kSameHeight ? height : heightBefore;
    }
};

constexpr size_t kKnownSwitches = 32;

std::vector<FormattedSwitch>& KnownSwitches() {
    static std::vector<FormattedSwitch> known;
    return known;
}

bool SameBits(double a, double b) {
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// The table switches of one text program: a text that goes back and forth between two tables looks
// each switch up once.
class TableSwitches {
public:
    TableSwitches() : known_(KnownSwitches()) {
        if (known_.size() >= kKnownSwitches) {
            known_.clear();
        }
    }

    // The switch to the table from the height in effect; a switch back to a table of another height
    // sets that height again, so that no character keeps the height of the table before it.
    const FormattedSwitch& To(uint16_t table, double heightBefore) {
        for (size_t i = 0; i < used_; ++i) {
            if (seen_[i].table == table && SameBits(seen_[i].heightBefore, heightBefore)) {
                return known_[seen_[i].index];
            }
        }
        const size_t index = Find(table, heightBefore);
        if (used_ < seen_.size()) {
            seen_[used_++] = {table, heightBefore, index};
        }
        return known_[index];
    }

private:
    size_t Find(uint16_t table, double heightBefore) {
        const double height = PlotterFonts::GetCharTableHeight(static_cast<int16_t>(table));
        for (size_t i = 0; i < known_.size(); ++i) {
            if (known_[i].table == table && SameBits(known_[i].heightBefore, heightBefore) &&
                SameBits(known_[i].height, height)) {
                return i;
            }
        }
        known_.push_back({table, heightBefore, height, TableSwitch(table, height, heightBefore)});
        return known_.size() - 1;
    }

    std::vector<FormattedSwitch>& known_;

    struct Seen {
        uint16_t table;
        double heightBefore;
        size_t index;
    };
    std::array<Seen, 8> seen_; // the first used_ are set
    size_t used_ = 0;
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
    double height = PlotterFonts::GetCharTableHeight(static_cast<int16_t>(currentTable));
    out.reserve(text.size() + 1);
    TableSwitches switches;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const Glyph glyph = MapCharacter(font, fontNumber, static_cast<uint8_t>(c));
        const char byte = ProgramByte(static_cast<uint8_t>(glyph.character));
        if (glyph.table == currentTable) {
            if (!Append(out, std::string_view(&byte, 1), size)) {
                return kTextProgramTooLong;
            }
            continue;
        }
        const FormattedSwitch& change = switches.To(glyph.table, height);
        const std::string& piece = change.piece;
        if (static_cast<int64_t>(out.size() + piece.size() + 1) >= size) {
            return kTextProgramTooLong;
        }
        if (out.capacity() < out.size() + piece.size() + 1) {
            // The first switch makes room for as many more as there are bytes left, within the size.
            const size_t room = out.size() + (piece.size() + 1) * (text.size() - i + 1);
            out.reserve(std::min(room, static_cast<size_t>(size)));
        }
        out.append(piece).push_back(byte);
        currentTable = glyph.table;
        height = change.HeightAfter();
    }
    if (currentTable != fontNumber) {
        // The switch back ends the program: no text statement follows it.
        std::string_view piece = switches.To(fontNumber, height).piece;
        piece.remove_suffix(kTextStatement.size());
        if (!Append(out, piece, size)) {
            return kTextProgramTooLong;
        }
    }
    return 0;
}

} // namespace Engine
