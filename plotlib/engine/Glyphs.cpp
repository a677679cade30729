#include "plotlib/engine/Glyphs.h"

#include "plotlib/engine/CharacterMessages.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/GlyphMeasureMemo.h"
#include "plotlib/engine/HpglReader.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/Kerning.h"
#include "plotlib/engine/MemoryImage.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/StrokeGlyphs.h"
#include "plotlib/engine/TextLines.h"
#include "plotlib/engine/TextPlacement.h"
#include "plotlib/engine/Transform.h"

#include <utility>

namespace Engine {

namespace Glyphs {
namespace {

constexpr uint16_t kBlank = 32;

bool newTextMark = false;
// Glyphs drawn inside the outermost glyph being drawn.
uint32_t glyphsInside = 0;
// The text state of each glyph level: a glyph program's settings stay its own.
TextState glyphText[GraphicsStateLevels];

bool SameGraphics(const GraphicsState& a, const GraphicsState& b) {
    return a.Rotation == b.Rotation && a.Scale == b.Scale && a.XFactor == b.XFactor &&
           a.YFactor == b.YFactor && a.Mirror == b.Mirror;
}

bool SameText(const TextState& a, const TextState& b) {
    return a.GlyphUnitX == b.GlyphUnitX && a.GlyphUnitY == b.GlyphUnitY &&
           a.CharacterHeight == b.CharacterHeight && a.WidthFactor == b.WidthFactor &&
           a.LineDistance == b.LineDistance && a.LineFactor == b.LineFactor && a.BaseX == b.BaseX &&
           a.BaseY == b.BaseY && a.LineStartX == b.LineStartX && a.LineStartY == b.LineStartY &&
           a.Slant == b.Slant && a.TextFlags == b.TextFlags && a.BnCount == b.BnCount && a.BnX == b.BnX &&
           a.BnY == b.BnY && a.CharacterDistance == b.CharacterDistance && a.TableMark == b.TableMark;
}

// The graphics-state level of the glyph being drawn. Measuring, it is entered only when the glyph's
// data is run (or rendered by a format of its own): a glyph whose measured run is put back, its
// lookup, kerning and bearings read the settings alike on either level and change none of them.
class GlyphLevel {
public:
    void Enter() {
        if (entered_) {
            return;
        }
        entered_ = true;
        savedGraphics_ = CurrentGraphicsState();
        parentText_ = Settings.Text;
        level_ = ++Settings.GraphicsLevel;
        Settings.Graphics[level_] = savedGraphics_;
        glyphText[level_] = *parentText_;
        Settings.Text = &glyphText[level_];
    }
    // Back to the level below; its drawing state is applied again when the glyph changed a setting.
    void Leave() {
        if (!entered_) {
            return;
        }
        entered_ = false;
        const bool changed = !SameGraphics(Settings.Graphics[level_], savedGraphics_) ||
                             !SameText(glyphText[level_], *parentText_);
        Settings.Text = parentText_;
        --Settings.GraphicsLevel;
        if (changed) {
            TextPlacement::ApplyCurrentDrawingState();
        }
    }

private:
    bool entered_ = false;
    uint8_t level_ = 0;
    GraphicsState savedGraphics_;
    TextState* parentText_ = nullptr;
};

// The level of the glyph being looked up and rendered; null outside DrawGlyph.
GlyphLevel* openLevel = nullptr;

void EnterGlyphLevel() {
    if (openLevel != nullptr) {
        openLevel->Enter();
    }
}

// A text's first glyph starts at its ink: the left bearing is taken back.
void TakeBackLeftBearing(uint16_t code) {
    const CharacterTableMemory& memory = CharacterTables::Memory();
    MemoryImage::WidthEntry entry{};
    if (newTextMark && memory.AdvanceDivisor != 0 && CharacterTables::ReadTableWidthEntry(code, entry)) {
        TextLines::MoveInText(-static_cast<double>(entry.left) / memory.AdvanceDivisor);
    }
    newTextMark = false;
}

int16_t RunGlyphProgram(const CharacterTables::GlyphProgram& glyph) {
    EnterGlyphLevel();
    StatementArguments arguments;
    ReaderContext reader;
    reader.Base = CharacterTables::ImageBase();
    reader.ProgramStart = glyph.program;
    reader.Arguments = &arguments;
    reader.Flags = RunFlag::MemoryMode | RunFlag::Subprogram;
    reader.ContextKind = Context::StartupOrGlyph;
    const PlotterFonts::ImageRun run;
    return static_cast<int16_t>(InterpretProgram(reader));
}

int16_t RenderUndeferred(uint16_t code, const CharacterTables::GlyphProgram& glyph) {
    const uint8_t deferred = Geometry::SetDeferredMoves(0);
    const int16_t result = RenderGlyphData(code, glyph, false);
    Geometry::SetDeferredMoves(deferred);
    return result;
}

// The glyph and its BN copies, each started BnX/10, BnY/10 mm from the previous copy's start; the
// pen ends where the first rendering ended.
int16_t RenderWithCopies(uint16_t code, const CharacterTables::GlyphProgram& glyph) {
    // The copies' settings as the glyph starts: its own program may change them.
    const TextState& text = *Settings.Text;
    const uint16_t copies = text.BnCount;
    if (copies == 0) {
        return RenderUndeferred(code, glyph);
    }
    EnterGlyphLevel();
    const UserVector step{text.BnX / 10.0, text.BnY / 10.0};
    IntVector copyStart = TextLines::CurrentPosition();
    int16_t result = RenderUndeferred(code, glyph);
    if (result != 0) {
        return result;
    }
    const IntVector end = TextLines::CurrentPosition();
    for (uint16_t copy = 0; copy < copies && result == 0; ++copy) {
        Geometry::SetPenState(0);
        Geometry::MoveAbsolute(copyStart);
        Geometry::MoveByUserVector(step, &Transforms::Rotation());
        copyStart = TextLines::CurrentPosition();
        result = RenderUndeferred(code, glyph);
    }
    Geometry::SetPenState(0);
    Geometry::MoveAbsolute(end);
    return result;
}

int16_t LookUpAndRender(uint16_t code, bool measuring, bool& drawn) {
    const TextState& text = *Settings.Text;
    CharacterTableMemory& memory = CharacterTables::Memory();
    const bool cp = (text.TextFlags & TextFlag::TableSpacing) != 0;
    GlyphFile file;
    CharacterTables::GlyphProgram glyph;
    const uint32_t offsetTable = cp ? memory.OffsetTable : memory.TextAddress1;
    const uint32_t highTable = cp ? memory.HighTable : memory.TextAddress2;
    int16_t status = CharacterTables::FindGlyphProgram(code, offsetTable, highTable, file, glyph);
    // A code the font lacks stands as a blank: nothing is drawn, the pen moves on by the blank's
    // advance (by nothing when the font has no blank either), and the text goes on.
    if (status == MemoryImage::kGlyphMissing && code != kBlank) {
        code = kBlank;
        status = CharacterTables::FindGlyphProgram(code, offsetTable, highTable, file, glyph);
        if (status == MemoryImage::kGlyphMissing) {
            newTextMark = false;
            return 0;
        }
    }
    if (!cp && status == 0 && (text.TextFlags & TextFlag::Kerning) != 0) {
        Kerning::ApplyKerning(code);
    }
    if (memory.WidthTable != 0) {
        TakeBackLeftBearing(code);
    }
    newTextMark = false;
    if (status != 0) {
        return status;
    }
    if (text.CharacterDistance != 0) {
        TextLines::MoveInText(text.CharacterDistance / (text.GlyphUnitX * 100.0));
    }
    const uint32_t section = memory.SectionStart;
    memory.SectionStart = glyph.base;
    const int16_t result =
        code == kBlank ? RenderGlyphData(code, glyph, false) : RenderWithCopies(code, glyph);
    CharacterTables::Memory().SectionStart = section;
    if (!measuring) {
        TextLines::ReturnToBaseLine();
    }
    drawn = true;
    return result;
}

} // namespace

int16_t DrawGlyph(uint16_t code, int32_t flags, uint32_t) {
    if (Settings.GraphicsLevel >= kMaxGlyphLevel) {
        return static_cast<int16_t>(CharacterMessages::GlyphNesting);
    }
    if (Settings.GraphicsLevel == 0) {
        glyphsInside = 0;
    } else if (++glyphsInside > kMaxGlyphsInsideAGlyph) {
        return static_cast<int16_t>(CharacterMessages::GlyphNesting);
    }
    const bool measuring = (flags & kMeasureFlag) != 0;
    const uint16_t measuringBefore = measuring ? Geometry::SetMeasuring(1) : 0;
    GlyphLevel level;
    if (!measuring) {
        level.Enter();
    }
    GlyphLevel* const outerLevel = std::exchange(openLevel, &level);
    bool drawn = false;
    int16_t result = 0;
    try {
        result = LookUpAndRender(code, measuring, drawn);
    } catch (...) {
        openLevel = outerLevel;
        throw;
    }
    openLevel = outerLevel;
    level.Leave();
    if (drawn) {
        Kerning::RecordLastGlyph(code, TextLines::CurrentPosition());
    }
    if (measuring) {
        Geometry::SetMeasuring(measuringBefore);
    }
    return result;
}

int16_t RenderGlyphData(uint16_t code, const CharacterTables::GlyphProgram& glyph, bool advanceOnly) {
    if (advanceOnly) {
        const CharacterTableMemory& memory = CharacterTables::Memory();
        const bool cp = (Settings.Text->TextFlags & TextFlag::TableSpacing) != 0;
        const auto widths = CharacterTables::CharacterWidths();
        const double width = code < widths.size() && memory.AdvanceDivisor != 0
                                 ? static_cast<double>(widths[code]) / memory.AdvanceDivisor
                                 : 0.0;
        TextLines::MoveInText(cp ? memory.BlankAdvance : width);
        return 0;
    }
    if (glyph.format != kFormatProgram) {
        EnterGlyphLevel();
    }
    switch (glyph.format) {
    case kFormatProgram:
        return GlyphMeasureMemo::RunGlyph(glyph, RunGlyphProgram);
    case kFormatHpgl:
        return HpglReader::RenderHpglGlyph(glyph.program, glyph.length);
    case kFormatStrokes:
        return RenderStrokeGlyph(reinterpret_cast<const uint8_t*>(glyph.program), glyph.length);
    default:
        return -2;
    }
}

void MarkNewText() {
    newTextMark = true;
}

void ForgetLastGlyph() {
    Kerning::ForgetLastGlyph();
}

} // namespace Glyphs

} // namespace Engine
