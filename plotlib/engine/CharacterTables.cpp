/*
 * Keeps the current character table of the loaded image and finds the programs and widths of its
 * glyphs. StartMemoryImage shows the order needed: the scan fills the directory, loading a table
 * resets the table record and runs the block's set-up program, and the widths are computed from
 * what that program left. These steps share one static TableState, which the interpreted programs
 * can change as well. Glyph lookups go to the image, through a small cache, or to glyph files,
 * depending on Interpreter.ProgramSourceKind.
 */
#include "plotlib/engine/CharacterTables.h"

#include "plotlib/engine/CharacterClassTable.h"
#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/Glyphs.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/MemoryImage.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/TextPlacement.h"
#include "plotlib/engine/Transform.h"
#include "plotlib/engine/Underline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace Engine {

namespace CharacterTables {
namespace {

constexpr uint16_t kStatementS = 34;
constexpr uint16_t kStatementE = 18;
constexpr uint16_t kBlank = 32;
constexpr double kMeasuringHeight = 10.0;

struct TableState {
    CharacterTableMemory memory{};
    MemoryDirectory directory{};
    KerningParameters kerning{kClassKerningDivisor};
    // Shared with the tables saved of it; a computation of widths makes new ones. None: all zero.
    std::shared_ptr<const CharacterWidthArray> widths;
    // Each slot owns its bytes: a pointer from LoadProgramFile holds only until that slot is
    // loaded again or freed.
    std::array<std::vector<char>, kProgramSlots> slots;
};

// Set up before anything runs: every glyph reads it several times, and a read takes no check.
constinit TableState tableState;

TableState& Tables() {
    return tableState;
}

uint16_t RunInImage(uint32_t start, BlockRecord* block, uint32_t flags, uint16_t context) {
    StatementArguments arguments;
    ReaderContext reader;
    reader.Base = ImageBase();
    reader.ProgramStart = ImageText() + start;
    reader.Arguments = &arguments;
    reader.Block = block;
    reader.Flags = flags;
    reader.ContextKind = context;
    const PlotterFonts::ImageRun run;
    return InterpretProgram(reader);
}

// Clearing the two low bits puts four neighbouring blocks into one section: blocks 4 to 7 all give
// the start of block 4.
uint32_t SectionOf(uint32_t block) {
    return (block & ~3u) * MemoryImage::kBlockSize;
}

// The blank drawn in measuring mode with a measuring text state; everything it touches is restored.
double MeasureBlankAdvance() {
    const PenState pen = Geometry::State();
    const InterpreterSettings settings = Settings;
    // The text state is reached through Settings.Text, so the copy of Settings does not hold its
    // values and they are saved separately.
    const TextState text = *Settings.Text;
    TextState measuring = text;
    measuring.GlyphUnitX = measuring.GlyphUnitY = kTableScale;
    measuring.CharacterHeight = kMeasuringHeight;
    measuring.WidthFactor = 1.0;
    measuring.Slant = 9000;
    *Settings.Text = measuring;
    Transforms::BuildTransforms(CurrentGraphicsState(), measuring, Settings.LineType,
                                TextPlacement::CharacterScale());
    const uint16_t measuringBefore = Geometry::SetMeasuring(1);
    const IntVector start = Geometry::GetMeasuredPosition();
    Glyphs::DrawGlyph(kBlank, Glyphs::kMeasureFlag, 0);
    const IntVector end = Geometry::GetMeasuredPosition();
    // The conversion has to come before the transforms are rebuilt below, because the two
    // positions were measured under the measuring transforms. Their difference is used since the
    // pen need not start at zero.
    const UserVector advance = Transforms::InternalToUser(
        {EngineMath::SubtractSaturated(end.x, start.x), EngineMath::SubtractSaturated(end.y, start.y)});
    Geometry::SetMeasuring(measuringBefore != 0 ? 1 : 0);
    Settings = settings;
    *Settings.Text = text;
    Geometry::State() = pen;
    // The transforms are derived from the text state, so putting its values back is not enough;
    // they must be built again.
    Transforms::BuildTransforms(CurrentGraphicsState(), *Settings.Text, Settings.LineType,
                                TextPlacement::CharacterScale());
    return advance.x;
}

} // namespace

CharacterTableMemory& Memory() {
    return Tables().memory;
}

MemoryDirectory& Directory() {
    return Tables().directory;
}

KerningParameters& Kerning() {
    return Tables().kerning;
}

// The span looks into the array that the current table holds. Computing widths or restoring a
// table may release that array, so fetch the span again afterwards instead of keeping it.
std::span<const int32_t> CharacterWidths() {
    static constexpr CharacterWidthArray kNoWidths{};
    const std::shared_ptr<const CharacterWidthArray>& widths = Tables().widths;
    return widths ? *widths : kNoWidths;
}

bool ReadTableWidthEntry(uint16_t code, MemoryImage::WidthEntry& entry) {
    const CharacterTableMemory& memory = Memory();
    return memory.WidthTable != 0 && code < MemoryImage::kSingleByteCodes &&
           MemoryImage::ReadWidthEntry(PlotterFonts::LoadedImage(), memory.WidthTable, code, entry) &&
           entry.width != MemoryImage::kMissingWidth;
}

const char* ImageText() {
    return PlotterFonts::ImageText();
}

const unsigned char* ImageBase() {
    return reinterpret_cast<const unsigned char*>(PlotterFonts::ImageText());
}

bool Inside(uint64_t address, uint64_t length) {
    return MemoryImage::RegionInside(PlotterFonts::LoadedImage(), address, length);
}

// The limit is the image's capacity, not the number of bytes loaded, so a pointer into the NULs
// behind them still has an offset. On false, offset is left untouched.
bool OffsetOf(const char* text, uint32_t& offset) {
    const char* start = ImageText();
    if (text < start || text >= start + MemoryImage::kCapacity) {
        return false;
    }
    offset = static_cast<uint32_t>(text - start);
    return true;
}

SavedTable SaveTable() {
    const TableState& tables = Tables();
    return {tables.memory, tables.directory, tables.kerning, tables.widths, Interpreter.ProgramSourceKind};
}

void RestoreTable(const SavedTable& saved) {
    TableState& tables = Tables();
    tables.memory = saved.memory;
    // Only the records the counts cover are read (a scan leaves those beyond them as they were).
    MemoryDirectory& directory = tables.directory;
    directory.TableCount = saved.directory.TableCount;
    directory.DataCount = saved.directory.DataCount;
    directory.NamedCount = saved.directory.NamedCount;
    // The counts come from the saved directory; the cap keeps their sum from carrying the copy
    // past the end of Records.
    const size_t records = std::min<size_t>(directory.TableCount + directory.DataCount, kMaxBlockRecords);
    std::copy_n(saved.directory.Records.begin(), records, directory.Records.begin());
    tables.kerning = saved.kerning;
    tables.widths = saved.widths;
    Interpreter.ProgramSourceKind = saved.programSourceKind;
}

// Every scanned block overwrites the current table record, so after a scan it no longer describes
// the table that was in use. LoadCharacterTable, or RestoreTable with a table saved before, has to
// follow before glyphs are looked up.
uint16_t ScanDirectory() {
    const MemoryImage::BlockVisitor runBlock = [](BlockRecord& record) {
        // Each block's program addresses its own section while it is scanned.
        Memory() = CharacterTableMemory{};
        Memory().SectionStart = SectionOf(record.BlockNumber);
        Memory().ScaleX = Memory().ScaleY = kTableScale;
        const uint32_t mode =
            record.BlockType == MemoryImage::kDataBlock ? RunFlag::BlockMemoryMode : RunFlag::MemoryMode;
        return RunInImage(record.BlockNumber * MemoryImage::kBlockSize, &record, mode,
                          Context::DirectoryScan);
    };
    return MemoryImage::ScanBlockChain(PlotterFonts::LoadedImage(), Directory(), runBlock);
}

uint16_t LoadCharacterTable(uint16_t n) {
    // Numbers count from 1, so 0 has no record. Both refusals come before any change, and the
    // current table stays in force.
    if (n == 0 || n > Directory().TableCount) {
        return MsgMissingTypeSymbols;
    }
    const uint16_t block = Directory().Records[n - 1].BlockNumber;
    CharacterTableMemory& memory = Memory();
    memory = CharacterTableMemory{};
    memory.BlockBits = block;
    memory.SectionStart = SectionOf(block);
    memory.AdvanceDivisor = kDefaultAdvanceDivisor;
    memory.CurrentTable = n;
    memory.ScaleX = memory.ScaleY = kTableScale;
    TextState& text = *Settings.Text;
    // Units within 0.001 of 0.1 are kept: 0.0995 stays, while 0.12 on either axis sets both axes
    // to 0.1.
    const auto near = [](double unit) { return unit >= 0.099 && unit <= 0.101; };
    if (!near(text.GlyphUnitX) || !near(text.GlyphUnitY)) {
        text.GlyphUnitX = text.GlyphUnitY = kTableScale;
    }
    Underline::SetTrailingDistance(2.0);
    memory.LayerParameter = kLayerParameter;
    // File kind is the starting point; unless the set-up program changes it, FindGlyphProgram
    // reads glyph files and ignores the offset tables.
    Interpreter.ProgramSourceKind = FileProgramSource;
    Kerning() = {kClassKerningDivisor};
    // The set-up program runs one call frame deeper, in a frame of its own.
    if (Interpreter.CallDepth >= MaxCallDepth) {
        return MsgTooManyJumps;
    }
    ++Interpreter.CallDepth;
    Interpreter.FrameLevel[Interpreter.CallDepth] = Interpreter.BlockLevel;
    const uint16_t message =
        RunInImage(block * MemoryImage::kBlockSize, nullptr, RunFlag::MemoryMode, Context::TableSetup);
    --Interpreter.CallDepth;
    Interpreter.FrameIndex = Interpreter.CallDepth;
    // The widths come last because the record was cleared above and the set-up program is what can
    // fill in its table addresses. They are computed even when that program ended with a message.
    ComputeCharacterWidths();
    return message;
}

// A width table is read directly and takes precedence. Without one, widths are measured from the
// glyph programs, which needs an offset table; with neither, all widths stay zero.
void ComputeCharacterWidths() {
    CharacterTableMemory& memory = Memory();
    TableState& tables = Tables();
    memory.BlankAdvance = 0;
    memory.AverageWidth = 0;
    // New widths, zero until computed: the tables saved before keep theirs.
    auto widths = std::make_shared<CharacterWidthArray>();
    tables.widths = widths;
    if (memory.WidthTable != 0) {
        MemoryImage::ReadCharacterWidths(PlotterFonts::LoadedImage(), memory.WidthTable, *widths,
                                         memory.AverageWidth);
        return;
    }
    if (memory.OffsetTable == 0) {
        return;
    }
    memory.BlankAdvance = MeasureBlankAdvance();
    // The blank's program may have loaded a table meanwhile: the widths it left are written over.
    const std::span<const int32_t> left = CharacterWidths();
    widths = std::make_shared<CharacterWidthArray>();
    std::copy(left.begin(), left.end(), widths->begin());
    tables.widths = widths;
    double sum = 0;
    int count = 0;
    for (int code = 0; code < static_cast<int>(widths->size()); ++code) {
        if (!IsDrawable(static_cast<uint8_t>(code))) {
            continue;
        }
        // The glyph's S moves are taken off the blank's advance. With a divisor of 500, a blank of
        // 2.0 and moves of 1.5 leave 0.5, stored as 250. A glyph that is not found has moves of 0
        // and gets the full blank width.
        const double width = memory.BlankAdvance - GlyphAdvance(static_cast<uint8_t>(code));
        (*widths)[static_cast<size_t>(code)] =
            static_cast<int16_t>(EngineMath::TruncToInt32(memory.AdvanceDivisor * width));
        sum += (*widths)[static_cast<size_t>(code)];
        ++count;
    }
    memory.AverageWidth = count == 0 ? 0 : sum / count;
}

double GlyphAdvance(uint8_t code) {
    CharacterTableMemory& memory = Memory();
    // The glyph's program may lie in this buffer, so it has to outlive the loop that reads it.
    GlyphFile file;
    GlyphProgram glyph;
    if (FindGlyphProgram(code, memory.OffsetTable, memory.HighTable, file, glyph) != 0 || glyph.format != 0) {
        return 0;
    }
    const uint32_t section = memory.SectionStart;
    // Addresses in the glyph's program are relative to its own section, so that section is in
    // force while it runs. All exits of the loop lead to the restoring line below it.
    memory.SectionStart = glyph.base;
    StatementArguments arguments;
    ReaderContext reader;
    reader.Base = ImageBase();
    reader.Arguments = &arguments;
    double advance = 0;
    const char* position = glyph.program;
    const PlotterFonts::ImageRun run;
    for (;;) {
        // Cleared for each statement, so that no X of an earlier one is added again.
        arguments = StatementArguments{};
        reader.ProgramStart = position;
        reader.Flags = RunFlag::MemoryMode | RunFlag::ReadOnly | RunFlag::SingleStatement;
        reader.ContextKind = Context::StartupOrGlyph;
        const uint16_t message = InterpretProgram(reader);
        // The position test ends the loop when a statement did not move forward; without it the
        // same statement would be read forever.
        if (message != MsgOk || reader.StatementIndex == kStatementE || reader.Position <= position) {
            break;
        }
        if (reader.StatementIndex == kStatementS) {
            advance += arguments.X;
        }
        position = reader.Position;
    }
    memory.SectionStart = section;
    return advance;
}

// A blank, a carriage return and a NUL all end a name, and the end of the given name counts as
// NUL: "AB" matches a block named "AB " but not "ABC". Characters beyond kBlockNameLength are not
// compared, and the first matching record wins.
int FindBlockByName(std::string_view name) {
    const auto ends = [](char c) { return c == ' ' || c == '\r' || c == '\0'; };
    const MemoryDirectory& directory = Directory();
    const int records = directory.TableCount + directory.DataCount;
    for (int i = 0; i < records; ++i) {
        const char* block = directory.Records[static_cast<size_t>(i)].BlockName;
        bool same = true;
        for (size_t k = 0; k < kBlockNameLength; ++k) {
            const char a = k < name.size() ? name[k] : '\0';
            const char b = block[k];
            if (ends(a) && ends(b)) {
                break;
            }
            if (a != b) {
                same = false;
                break;
            }
        }
        if (same) {
            return i + 1;
        }
    }
    return -1;
}

int16_t StartMemoryImage() {
    if (ScanDirectory() != MsgOk) {
        return static_cast<int16_t>(MsgInternalCassetteDefect);
    }
    if (LoadCharacterTable(1) != MsgOk) {
        return -1;
    }
    // Record 0 exists here, because table 1 could only be loaded with a TableCount of at least 1.
    const uint32_t start = Directory().Records[0].BlockNumber * MemoryImage::kBlockSize;
    const uint16_t message = RunInImage(start, nullptr, RunFlag::MemoryMode, Context::StartupOrGlyph);
    TextState& text = *Settings.Text;
    // Copied after the start-up program, so the defaults win over what it set in these three
    // fields, even when it ended with a message.
    text.TableMark = Settings.DefaultText.TableMark;
    text.CharacterHeight = Settings.DefaultText.CharacterHeight;
    text.WidthFactor = Settings.DefaultText.WidthFactor;
    Transforms::BuildTransforms(CurrentGraphicsState(), text, Settings.LineType,
                                TextPlacement::CharacterScale());
    return static_cast<int16_t>(message);
}

namespace {

// The glyph lookups of the last few character tables, one place per character code: a measured text
// looks up glyph after glyph in the tables it switches between. A table is known by the loaded bytes
// (their owner) and the section and tables the lookup starts from; the lookup depends on nothing else.
struct GlyphLookups {
    // Being weak, this does not keep a replaced image in memory. It still identifies its owner, so
    // a new image at the same address is not mistaken for the old one.
    std::weak_ptr<const std::vector<uint8_t>> bytes;
    uint32_t section = 0;
    uint32_t offsetTable = 0;
    uint32_t highTable = 0;
    struct Found {
        bool known = false;
        int16_t status = 0;
        MemoryImage::GlyphLocation location{};
    };
    std::array<Found, 256> codes{};

    bool For(const std::shared_ptr<const std::vector<uint8_t>>& owner, uint32_t s, uint32_t o,
             uint32_t h) const {
        return section == s && offsetTable == o && highTable == h && !bytes.owner_before(owner) &&
               !owner.owner_before(bytes);
    }
};

constexpr size_t kKnownLookupTables = 4;
size_t nextLookups = 0;
size_t lastLookups = 0;

// The table used last is tried first, then all four places. A new table takes the places in turn,
// so the fifth replaces the first, however recently that was used. Its codes are cleared, as they
// belong to the table that was there.
GlyphLookups& LookupsOf(uint32_t section, uint32_t offsetTable, uint32_t highTable) {
    // Never destroyed: a text measured while the program ends finds them still in place.
    static std::array<GlyphLookups, kKnownLookupTables>& knownLookups =
        *new std::array<GlyphLookups, kKnownLookupTables>();
    const std::shared_ptr<const std::vector<uint8_t>>& bytes = PlotterFonts::LoadedBytes();
    if (knownLookups[lastLookups].For(bytes, section, offsetTable, highTable)) {
        return knownLookups[lastLookups];
    }
    for (size_t i = 0; i < kKnownLookupTables; ++i) {
        if (knownLookups[i].For(bytes, section, offsetTable, highTable)) {
            return knownLookups[lastLookups = i];
        }
    }
    GlyphLookups& lookups = knownLookups[lastLookups = nextLookups];
    nextLookups = (nextLookups + 1) % kKnownLookupTables;
    lookups.bytes = bytes;
    lookups.section = section;
    lookups.offsetTable = offsetTable;
    lookups.highTable = highTable;
    lookups.codes.fill({});
    return lookups;
}

int16_t FindInImage(uint16_t code, uint32_t offsetTable, uint32_t highTable,
                    MemoryImage::GlyphLocation& location) {
    const uint32_t section = Memory().SectionStart;
    if (code >= 256) {
        return MemoryImage::FindGlyphInImage(PlotterFonts::LoadedImage(), section, offsetTable, highTable,
                                             code, location);
    }
    GlyphLookups::Found& found = LookupsOf(section, offsetTable, highTable).codes[code];
    // Failed lookups are remembered too, with their status, so a missing glyph is searched for
    // only once while its table keeps its place.
    if (!found.known) {
        found.status = MemoryImage::FindGlyphInImage(PlotterFonts::LoadedImage(), section, offsetTable,
                                                     highTable, code, found.location);
        found.known = true;
    }
    location = found.location;
    return found.status;
}

} // namespace

// In both kinds glyph first points at the image start, so its program is not left null on failure.
// A glyph file leaves base at 0, and a glyph in the image leaves length at 0.
int16_t FindGlyphProgram(uint16_t code, uint32_t offsetTable, uint32_t highTable, GlyphFile& file,
                         GlyphProgram& glyph) {
    const char* const image = ImageText();
    glyph = GlyphProgram{image, 0, 0};
    if (Interpreter.ProgramSourceKind == FileProgramSource) {
        const PlotterFonts::LoadedFontState& font = PlotterFonts::State();
        const int16_t result =
            ReadGlyphFile(font.ProgramFolder, GlyphFileCode(code, font.CurrentFontFile.codeMap), file);
        if (result == 0) {
            glyph.program = file.program.data();
            glyph.format = file.format;
            glyph.length = file.program.size() - 2;
        }
        return result;
    }
    MemoryImage::GlyphLocation location{};
    const int16_t result = FindInImage(code, offsetTable, highTable, location);
    if (result == 0) {
        glyph = GlyphProgram{image + location.program, location.base, location.format};
    }
    return result;
}

const char* LoadProgramFile(int slot, std::string_view name) {
    if (slot < 0 || slot >= kProgramSlots) {
        return nullptr;
    }
    // Read into a vector of its own first, so the slot's earlier program survives a failed read.
    std::optional<std::vector<char>> program = ReadProgramFile(PlotterFonts::State().ProgramFolder, name);
    if (!program) {
        return nullptr;
    }
    std::vector<char>& target = Tables().slots[static_cast<size_t>(slot)];
    target = std::move(*program);
    return target.data();
}

// Swapping with an empty vector gives the memory back, which clear() need not do. A negative from
// frees all slots, and one of 36 or more frees none.
void FreeProgramSlots(int from) {
    for (int slot = std::max(from, 0); slot < kProgramSlots; ++slot) {
        std::vector<char>().swap(Tables().slots[static_cast<size_t>(slot)]);
    }
}

void ReleaseGlyphProgram() {
    FreeProgramSlots(0);
}

} // namespace CharacterTables

} // namespace Engine
