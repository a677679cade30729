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

using MatrixBits = std::array<uint64_t, 4>;

constexpr int32_t kNoTravel = -1;
// Text transforms a font's runs are recorded under at once; a further one makes its runs forgotten.
constexpr size_t kMostMatrices = 8;
// Places of the open-addressed table of scanned programs: twice the programs, a power of two.
constexpr size_t kProgramPlaces = std::bit_ceil(2 * kMostProgramsPerFont);

struct ScannedProgram {
    Program program;
    std::array<int32_t, kMostMatrices> travels; // index into FontMemo::travels per matrix
};

struct FontMemo {
    std::weak_ptr<const std::vector<uint8_t>> bytes;
    // Program offset + 1 at each place (0: free) and the index of its scan.
    std::vector<uint32_t> placeOffsets = std::vector<uint32_t>(kProgramPlaces, 0);
    std::vector<uint16_t> placeScans = std::vector<uint16_t>(kProgramPlaces, 0);
    std::vector<ScannedProgram> scans;
    std::vector<MatrixBits> matrices;
    size_t lastMatrix = 0;
    std::vector<Travel> travels;
    uint64_t used = 0;

    size_t PlaceOf(uint32_t offset) const {
        size_t place = (offset * 0x9E3779B1u) & (kProgramPlaces - 1);
        while (placeOffsets[place] != 0 && placeOffsets[place] != offset + 1) {
            place = (place + 1) & (kProgramPlaces - 1);
        }
        return place;
    }
    ScannedProgram* Find(uint32_t offset) {
        const size_t place = PlaceOf(offset);
        return placeOffsets[place] != 0 ? &scans[placeScans[place]] : nullptr;
    }
    ScannedProgram& Add(uint32_t offset, const Program& program) {
        const size_t place = PlaceOf(offset);
        placeOffsets[place] = offset + 1;
        placeScans[place] = static_cast<uint16_t>(scans.size());
        ScannedProgram scanned{program, {}};
        scanned.travels.fill(kNoTravel);
        scans.push_back(scanned);
        return scans.back();
    }
    void ForgetTravels() {
        travels.clear();
        matrices.clear();
        lastMatrix = 0;
        for (ScannedProgram& scanned : scans) {
            scanned.travels.fill(kNoTravel);
        }
    }
    // The place of the matrix among those recorded under; kMostMatrices when it has none.
    size_t MatrixOf(const MatrixBits& bits) {
        if (lastMatrix < matrices.size() && matrices[lastMatrix] == bits) {
            return lastMatrix;
        }
        for (size_t i = 0; i < matrices.size(); ++i) {
            if (matrices[i] == bits) {
                return lastMatrix = i;
            }
        }
        return kMostMatrices;
    }
    // As MatrixOf, and given a place when it has none (the runs of earlier transforms are forgotten
    // when all places are taken).
    size_t PlaceMatrix(const MatrixBits& bits) {
        const size_t known = MatrixOf(bits);
        if (known < kMostMatrices) {
            return known;
        }
        if (matrices.size() >= kMostMatrices) {
            ForgetTravels();
        }
        matrices.push_back(bits);
        return lastMatrix = matrices.size() - 1;
    }
};

struct Memo {
    std::vector<FontMemo> fonts;
    size_t lastFont = 0;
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
    if (memo.lastFont < memo.fonts.size() && SameOwner(memo.fonts[memo.lastFont].bytes, bytes)) {
        FontMemo& font = memo.fonts[memo.lastFont];
        font.used = memo.uses;
        return font;
    }
    for (size_t i = 0; i < memo.fonts.size(); ++i) {
        if (SameOwner(memo.fonts[i].bytes, bytes)) {
            memo.lastFont = i;
            memo.fonts[i].used = memo.uses;
            return memo.fonts[i];
        }
    }
    std::erase_if(memo.fonts, [](const FontMemo& font) { return font.bytes.expired(); });
    if (memo.fonts.size() >= kMostFonts) {
        memo.fonts.erase(
            std::min_element(memo.fonts.begin(), memo.fonts.end(),
                             [](const FontMemo& a, const FontMemo& b) { return a.used < b.used; }));
    }
    FontMemo font;
    font.bytes = bytes;
    font.used = memo.uses;
    memo.fonts.push_back(std::move(font));
    memo.lastFont = memo.fonts.size() - 1;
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

MatrixBits CurrentMatrix() {
    const Matrix& m = Transforms::Text().Main;
    return {std::bit_cast<uint64_t>(m[0]), std::bit_cast<uint64_t>(m[1]), std::bit_cast<uint64_t>(m[2]),
            std::bit_cast<uint64_t>(m[3])};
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
int16_t Record(const Program& program, uint32_t offset, const MatrixBits& matrix,
               const CharacterTables::GlyphProgram& glyph, GlyphRun run) {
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
            font.ForgetTravels(); // the transforms of earlier texts make room for the current ones
        }
        ScannedProgram* scanned = font.Find(offset);
        if (scanned == nullptr) {
            return result;
        }
        const size_t place = font.PlaceMatrix(matrix);
        Travel travel;
        if (moves.Count > 0) {
            travel.delta = Difference(pen.Measured, start);
            travel.low = Difference(moves.Low, start);
            travel.high = Difference(moves.High, start);
            travel.current = pen.Current;
            travel.lastTextVector = pen.LastTextVector;
        }
        scanned->travels[place] = static_cast<int32_t>(font.travels.size());
        font.travels.push_back(travel);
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
    ScannedProgram* scanned = font.Find(offset);
    if (scanned == nullptr) {
        if (font.scans.size() >= kMostProgramsPerFont) {
            return run(glyph);
        }
        scanned = &font.Add(offset, Scan(glyph.program));
    }
    const Program program = scanned->program;
    if (!program.straight) {
        return run(glyph);
    }
    const MatrixBits matrix = CurrentMatrix();
    const size_t place = font.MatrixOf(matrix);
    const int32_t travel = place < kMostMatrices ? scanned->travels[place] : kNoTravel;
    if (travel == kNoTravel) {
        return Record(program, offset, matrix, glyph, run);
    }
    return Replay(program, font.travels[static_cast<size_t>(travel)]) ? 0 : run(glyph);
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
