#include "plotlib/engine/GlyphMeasureMemo.h"

#include "plotlib/engine/Clipping.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/LineType.h"
#include "plotlib/engine/PenLayer.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/Transform.h"
#include "plotlib/engine/Underline.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::GlyphMeasureMemo {
namespace {

namespace F = EngineFlags;

using FontBytes = std::shared_ptr<const std::vector<uint8_t>>;

// What the scan of a glyph program found.
struct Program {
    bool straight = false;
    uint32_t moves = 0;    // S statements
    bool lowers = false;   // a P3 (the first one restarts the dash pattern)
    bool endsDown = false; // the last pen statement is P3
};

// A recorded run, relative to the measured position it started from.
struct Travel {
    IntVector delta;
    IntVector low; // box of the positions after each move
    IntVector high;
    Transform* current = nullptr;
    UserVector lastTextVector;
};

struct Key {
    uint32_t offset;
    std::array<uint64_t, 4> matrix;
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    size_t operator()(const Key& key) const {
        uint64_t h = key.offset * 0x9E3779B97F4A7C15ull;
        for (const uint64_t word : key.matrix) {
            h = (h ^ word) * 0x100000001B3ull;
            h ^= h >> 29;
        }
        return static_cast<size_t>(h);
    }
};

struct FontMemo {
    std::weak_ptr<const std::vector<uint8_t>> bytes;
    std::unordered_map<uint32_t, Program> programs;
    std::unordered_map<Key, Travel, KeyHash> travels;
    uint64_t used = 0;
};

struct Memo {
    std::vector<FontMemo> fonts;
    uint64_t uses = 0;
    bool enabled = true;
};

// Set up before anything runs: every glyph measured reads it, and a read takes no check.
constinit Memo theMemo;

Memo& TheMemo() {
    return theMemo;
}

bool SameOwner(const std::weak_ptr<const std::vector<uint8_t>>& a, const FontBytes& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

// The memo of the bytes; fonts whose bytes are gone are dropped, and the least recently used one
// when all places are taken.
FontMemo& FontOf(const FontBytes& bytes) {
    Memo& memo = TheMemo();
    ++memo.uses;
    for (FontMemo& font : memo.fonts) {
        if (SameOwner(font.bytes, bytes)) {
            font.used = memo.uses;
            return font;
        }
    }
    std::erase_if(memo.fonts, [](const FontMemo& font) { return font.bytes.expired(); });
    if (memo.fonts.size() >= kMostFonts) {
        memo.fonts.erase(
            std::min_element(memo.fonts.begin(), memo.fonts.end(),
                             [](const FontMemo& a, const FontMemo& b) { return a.used < b.used; }));
    }
    memo.fonts.push_back(FontMemo{bytes, {}, {}, memo.uses});
    return memo.fonts.back();
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// -?digits(.digits)? at p, up to end; p moves behind it.
bool SkipLiteral(std::string_view line, size_t& p) {
    if (p < line.size() && line[p] == '-') {
        ++p;
    }
    const size_t digits = p;
    while (p < line.size() && IsDigit(line[p])) {
        ++p;
    }
    if (p == digits) {
        return false;
    }
    if (p < line.size() && line[p] == '.') {
        const size_t fraction = ++p;
        while (p < line.size() && IsDigit(line[p])) {
            ++p;
        }
        return p > fraction;
    }
    return true;
}

// S[X literal][Y literal]
bool IsLiteralStep(std::string_view line) {
    size_t p = 1;
    if (p < line.size() && line[p] == 'X') {
        ++p;
        if (!SkipLiteral(line, p)) {
            return false;
        }
    }
    if (p < line.size() && line[p] == 'Y') {
        ++p;
        if (!SkipLiteral(line, p)) {
            return false;
        }
    }
    return p == line.size();
}

Program Scan(const char* text) {
    Program program;
    size_t start = 0;
    bool first = true;
    while (start < kMostScannedBytes) {
        size_t end = start;
        while (end < kMostScannedBytes && text[end] != '\r' && text[end] != '\0') {
            ++end;
        }
        if (end == kMostScannedBytes || text[end] != '\r') {
            return {};
        }
        const std::string_view line(text + start, end - start);
        if (line == "E") {
            program.straight = !first;
            return program;
        }
        if (line == "P0") {
            program.endsDown = false;
        } else if (first) {
            return {};
        } else if (line == "P3") {
            program.lowers = program.endsDown = true;
        } else if (!line.empty() && line[0] == 'S' && IsLiteralStep(line)) {
            ++program.moves;
        } else {
            return {};
        }
        first = false;
        start = end + 1;
    }
    return {};
}

bool MayStandIn() {
    const uint16_t flags = Geometry::State().Flags;
    return TheMemo().enabled && (flags & F::Measuring) != 0 &&
           (flags & (F::PenDownWritten | F::FrameTracking)) == 0 && !Underline::IsUnderlineOn() &&
           PenLayer::FlushWritesNothing() && Interpreter.ProgramSourceKind != FileProgramSource &&
           MayStandInForRun();
}

Key KeyOf(uint32_t offset) {
    const Matrix& m = Transforms::Text().Main;
    return {offset,
            {std::bit_cast<uint64_t>(m[0]), std::bit_cast<uint64_t>(m[1]), std::bit_cast<uint64_t>(m[2]),
             std::bit_cast<uint64_t>(m[3])}};
}

// p + d where no coordinate reaches the saturation limits; false otherwise.
bool OffsetStrictlyInRange(IntVector p, IntVector d, IntVector& sum) {
    constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
    const int64_t x = int64_t{p.x} + d.x;
    const int64_t y = int64_t{p.y} + d.y;
    if (x <= kLow || x >= kHigh || y <= kLow || y >= kHigh) {
        return false;
    }
    sum = {static_cast<int32_t>(x), static_cast<int32_t>(y)};
    return true;
}

IntVector Difference(IntVector a, IntVector b) {
    return {static_cast<int32_t>(int64_t{a.x} - b.x), static_cast<int32_t>(int64_t{a.y} - b.y)};
}

// The run's effect put back from the start position; false (nothing changed) when a position of the
// run would leave the clip window or the coordinate range.
bool Replay(const Program& program, const Travel& travel) {
    PenState& pen = Geometry::State();
    IntVector end;
    if (program.moves > 0) {
        IntVector low;
        IntVector high;
        if (!OffsetStrictlyInRange(pen.Measured, travel.low, low) ||
            !OffsetStrictlyInRange(pen.Measured, travel.high, high) ||
            !OffsetStrictlyInRange(pen.Measured, travel.delta, end) || !Clipping::IsInside(low) ||
            !Clipping::IsInside(high)) {
            return false;
        }
    }
    StandInForRun();
    if (program.lowers) {
        LineType::RestartDashPattern();
    }
    pen.Flags = program.endsDown ? static_cast<uint16_t>((pen.Flags & ~F::PenUp) | F::PenDown)
                                 : static_cast<uint16_t>((pen.Flags & ~F::PenDown) | F::PenUp);
    if (program.moves > 0) {
        pen.Measured = end;
        pen.Flags &= ~F::OutsideClip;
        pen.Current = travel.current;
        pen.LastTextVector = travel.lastTextVector;
    }
    return true;
}

bool AtLimit(IntVector p) {
    constexpr int32_t kLow = std::numeric_limits<int32_t>::min();
    constexpr int32_t kHigh = std::numeric_limits<int32_t>::max();
    return p.x == kLow || p.x == kHigh || p.y == kLow || p.y == kHigh;
}

// Runs the glyph and keeps its travel when the run went as the scan said and nothing saturated.
int16_t Record(const Program& program, const Key& key, const CharacterTables::GlyphProgram& glyph,
               GlyphRun run) {
    const IntVector start = Geometry::GetMeasuredPosition();
    Geometry::MeasuredMoves moves;
    Geometry::RecordMeasuredMoves(&moves);
    const int16_t result = run(glyph);
    Geometry::RecordMeasuredMoves(nullptr);
    const PenState& pen = Geometry::State();
    const bool faithful = result == 0 && !moves.Absolute && moves.Count == program.moves && !AtLimit(start) &&
                          (moves.Count == 0 || (!AtLimit(moves.Low) && !AtLimit(moves.High)));
    if (faithful) {
        FontMemo& font = FontOf(PlotterFonts::LoadedBytes());
        if (font.travels.size() >= kMostTravelsPerFont) {
            font.travels.clear(); // the transforms of earlier texts make room for the current ones
        }
        Travel travel;
        if (moves.Count > 0) {
            travel.delta = Difference(pen.Measured, start);
            travel.low = Difference(moves.Low, start);
            travel.high = Difference(moves.High, start);
            travel.current = pen.Current;
            travel.lastTextVector = pen.LastTextVector;
        }
        font.travels.emplace(key, travel);
    }
    return result;
}

} // namespace

int16_t RunGlyph(const CharacterTables::GlyphProgram& glyph, GlyphRun run) {
    uint32_t offset = 0;
    if (!MayStandIn() || !CharacterTables::OffsetOf(glyph.program, offset)) {
        return run(glyph);
    }
    FontMemo& font = FontOf(PlotterFonts::LoadedBytes());
    auto scanned = font.programs.find(offset);
    if (scanned == font.programs.end()) {
        if (font.programs.size() >= kMostProgramsPerFont) {
            return run(glyph);
        }
        scanned = font.programs.emplace(offset, Scan(glyph.program)).first;
    }
    const Program program = scanned->second;
    if (!program.straight) {
        return run(glyph);
    }
    const Key key = KeyOf(offset);
    const auto found = font.travels.find(key);
    if (found == font.travels.end()) {
        return Record(program, key, glyph, run);
    }
    return Replay(program, found->second) ? 0 : run(glyph);
}

namespace Testing {

void SetEnabled(bool enabled) {
    TheMemo().enabled = enabled;
}

void Clear() {
    TheMemo().fonts.clear();
}

size_t Travels() {
    size_t travels = 0;
    for (const FontMemo& font : TheMemo().fonts) {
        travels += font.travels.size();
    }
    return travels;
}

} // namespace Testing

} // namespace Engine::GlyphMeasureMemo
