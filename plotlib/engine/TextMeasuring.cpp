/*
 * Finds the length of a text by running it through the engine and comparing x positions. With a
 * width table, MeasureWithMetrics sets up an upright measuring state, walks characters and control
 * pieces or shapes right-to-left text, and then restores the state. Without one, MeasureByFrame
 * runs the text as a program inside a frame and takes the length from the drawn box. A control
 * piece goes from a carriage return to the next T/ and holds statements that run between the
 * characters. Reads of such pieces and builds of transforms are kept to save work on repeated
 * texts.
 */
#include "plotlib/engine/TextMeasuring.h"

#include "plotlib/engine/CharacterTables.h"
#include "plotlib/engine/DeviceTypeParams.h"
#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Extents.h"
#include "plotlib/engine/FontSelection.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/Glyphs.h"
#include "plotlib/engine/HpglWriter.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/KeptReads.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/RightToLeftShaping.h"
#include "plotlib/engine/TextLines.h"
#include "plotlib/engine/TextPlacement.h"
#include "plotlib/engine/Transform.h"
#include "plotlib/engine/Underline.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
namespace {

constexpr char kTextStatement[] = "T/";

// When off, control pieces are read anew each time and no transform builds are kept.
bool shortcuts = true;

// The statement reads of the control pieces run before, by their text; dropped together when full.
// A piece that a piece's statements run meanwhile reads as usual.
struct KnownPiece {
    std::string text;
    KeptReads reads;
};
constexpr size_t kKnownPieces = 16;
// Set while a piece runs. A piece inside it then gets no kept reads: ReadsOf could clear the list
// and destroy the reads the outer run is still using.
bool runningPiece = false;

// The entries are held by pointer, so a KeptReads keeps its address when the vector grows. The
// returned pointer is good until a new piece finds the list full and clears it.
KeptReads* ReadsOf(std::string_view piece) {
    static std::vector<std::unique_ptr<KnownPiece>> known;
    for (const std::unique_ptr<KnownPiece>& entry : known) {
        if (entry->text == piece) {
            return &entry->reads;
        }
    }
    if (known.size() >= kKnownPieces) {
        known.clear();
    }
    known.push_back(std::make_unique<KnownPiece>(KnownPiece{std::string(piece), {}}));
    return &known.back()->reads;
}
constexpr double kSmallestTrailingDistance = 0.5; // glyph units
constexpr double kTrailingDistanceBelowThat = 2.0;

// The end of the control piece starting at the CR p: the "T/" that ends it, or the NUL. The
// slash, rare in the statements of a piece, is looked for first.
const char* ControlEnd(const char* p) {
    for (const char* slash = std::strchr(p, kTextStatement[1]); slash != nullptr;
         slash = std::strchr(slash + 1, kTextStatement[1])) {
        // The test slash > p keeps slash[-1] inside the piece. The result points to the T, so
        // callers step over two characters.
        if (slash > p && slash[-1] == kTextStatement[0]) {
            return slash - 1;
        }
    }
    return p + std::strlen(p);
}

struct Bearings {
    double Left = 0.0; // glyph units
    double Right = 0.0;
};

// A code the width table does not cover (a shaped glyph number beyond it) has no bearings.
Bearings BearingsOf(uint16_t code) {
    const CharacterTableMemory& memory = CharacterTables::Memory();
    MemoryImage::WidthEntry entry{};
    if (memory.AdvanceDivisor == 0 || !CharacterTables::ReadTableWidthEntry(code, entry)) {
        return {};
    }
    return {static_cast<double>(entry.left) / memory.AdvanceDivisor,
            static_cast<double>(entry.right) / memory.AdvanceDivisor};
}

// Subtracts as double, so far apart ends cannot overflow. With an XFactor of 1, a distance of
// 12.3456 mm gives 12345.6, which is 12346 rounded and 12345 cut.
int32_t Length(int32_t from, int32_t to, bool rounded) {
    const double millimetres = (static_cast<double>(to) - from) / EngineMath::UnitsPerMm;
    const double thousandths = millimetres * 1000.0 / DeviceTypes::ActiveParams().XFactor;
    return EngineMath::TruncToInt32(rounded ? thousandths + 0.5 : thousandths);
}

// The measuring state: the current graphics state with rotation 0, scale 1 and no mirror, measuring
// on, the pen at the text base. Everything returns when the object ends, the text settings too: a
// control piece's TH must not change the next text's size.
class MeasuringState {
public:
    MeasuringState()
        : saved_(CurrentGraphicsState()), savedText_(*Settings.Text),
          measured_(Geometry::GetMeasuredPosition()) {
        // Upright and unscaled, the text runs along x, so its length is a plain difference of two
        // x values.
        GraphicsState upright = saved_;
        upright.Rotation = 0.0;
        upright.Scale = 1.0;
        upright.Mirror = 0;
        CurrentGraphicsState() = upright;
        Apply();
        measuring_ = Geometry::SetMeasuring(1);
        TextLines::ReturnToTextBase();
    }
    ~MeasuringState() {
        // Done while measuring is still on, so that the move sets the measured position back and
        // leaves the pen alone.
        Geometry::MoveAbsolute(measured_);
        Geometry::SetMeasuring(measuring_);
        CurrentGraphicsState() = saved_;
        *Settings.Text = savedText_;
        // Comes last because it has to work from the graphics and text settings just put back.
        TextPlacement::ApplyCurrentDrawingState();
    }
    // A copy would restore the state a second time when it ends.
    MeasuringState(const MeasuringState&) = delete;
    MeasuringState& operator=(const MeasuringState&) = delete;

    static void Apply() { TextPlacement::ApplyCurrentDrawingState(); }

private:
    GraphicsState saved_;
    TextState savedText_;
    IntVector measured_;
    uint16_t measuring_ = 0;
};

int16_t MeasureShaped(const char* program, bool textMode) {
    uint16_t glyphs[kMaxShapedGlyphs];
    const uint16_t count = ShapeRightToLeftText(program, glyphs);
    if (count == 0) {
        return 0;
    }
    // Text mode measures from the visible start to the visible end: advances of 10 with a left
    // bearing of 1 and a right bearing of 2 give 7.
    if (textMode) {
        TextLines::MoveInText(-BearingsOf(glyphs[0]).Left);
    }
    int16_t result = 0;
    for (uint16_t i = 0; i < count; ++i) {
        result = Glyphs::DrawGlyph(glyphs[i], Glyphs::kMeasureFlag, 1);
    }
    if (textMode) {
        TextLines::MoveInText(-BearingsOf(glyphs[count - 1]).Right);
    }
    return result;
}

int16_t MeasureWalk(const char* program, bool textMode, bool& switchedTable) {
    const char* first = nullptr;
    const char* last = nullptr;
    // The outer characters must be known beforehand for the bearings; pieces do not count, so a
    // piece before the first letter leaves that letter as first.
    FindTextBounds(program, first, last);
    // The pieces of a text switch back and forth between a few tables, at heights that the next
    // texts meet again: builds of the transforms are kept and put back.
    std::optional<TextPlacement::ReusedBuilds> reused;
    if (shortcuts) {
        reused.emplace();
    }
    for (const char* p = program; *p != '\0';) {
        if (*p == '\r') {
            uint16_t code = 0;
            p = RunTextControl(p, code);
            // Set before the code is tested, so that a failed piece also makes MeasureWithMetrics
            // restore the font.
            switchedTable = true;
            if (code != 0) {
                return static_cast<int16_t>(code);
            }
            // The piece may have changed the settings, so the drawing state is applied again
            // before the next character.
            MeasuringState::Apply();
            continue;
        }
        const uint16_t code = static_cast<unsigned char>(*p);
        // The bearing is read here and not before the loop, because a leading piece may have
        // switched the table.
        if (p == first && textMode) {
            TextLines::MoveInText(-BearingsOf(code).Left);
        }
        const int16_t drawn = Glyphs::DrawGlyph(code, Glyphs::kMeasureFlag, 0);
        if (drawn != 0) {
            return drawn;
        }
        if (p == last) {
            if (textMode) {
                TextLines::MoveInText(-BearingsOf(code).Right);
            }
            // Leaves the walk at the last character, so a control piece behind it is not run.
            break;
        }
        ++p;
    }
    return 0;
}

} // namespace

int32_t MeasureTextLength(const char* program) {
    return CharacterTables::Memory().WidthTable != 0 ? MeasureWithMetrics(program, 0)
                                                     : MeasureByFrame(program, 0);
}

double MeasureStringWidth(std::string_view text) {
    // The text is taken as plain characters, without control pieces or bearings. A character that
    // cannot be drawn ends the loop, and the width up to it is returned.
    const MeasuringState measuring;
    const IntVector start = Geometry::GetMeasuredPosition();
    for (const char c : text) {
        if (Glyphs::DrawGlyph(static_cast<unsigned char>(c), Glyphs::kMeasureFlag, 0) != 0) {
            break;
        }
    }
    const IntVector end = Geometry::GetMeasuredPosition();
    return (static_cast<double>(end.x) - start.x) / EngineMath::UnitsPerMm;
}

int32_t MeasureCharLength(const char* program) {
    // Mode 1 leaves the bearings of the outer characters in, so their full advances count.
    return CharacterTables::Memory().WidthTable != 0 ? MeasureWithMetrics(program, 1)
                                                     : MeasureByFrame(program, 1);
}

// Both results stay null for a null program and for one that holds nothing but control pieces.
void FindTextBounds(const char* program, const char*& first, const char*& last) {
    first = nullptr;
    last = nullptr;
    for (const char* p = program; p != nullptr && *p != '\0';) {
        if (*p == '\r') {
            p = ControlEnd(p);
            // Skips the T/ but stays on a NUL, since two steps from there would leave the string.
            p += *p != '\0' ? 2 : 0;
            continue;
        }
        if (first == nullptr) {
            first = p;
        }
        last = p;
        ++p;
    }
}

namespace Testing {
void SetControlPieceShortcuts(bool on) {
    shortcuts = on;
}
} // namespace Testing

const char* RunTextControl(const char* cr, uint16_t& code) {
    const char* end = ControlEnd(cr);
    const char* after = *end != '\0' ? end + 2 : end;
    const size_t length = static_cast<size_t>(end - (cr + 1));
    // A piece that is too long is refused whole, because a cut one would run as a different
    // program.
    if (length > static_cast<size_t>(kTextControlCapacity)) {
        code = MsgBadParameter;
        return after;
    }
    // The carriage return closes the last statement of the piece and E ends the program. sizeof
    // counts the NUL as well, so even a piece of full capacity fits with its ending and is
    // terminated.
    constexpr char kEnd[] = "\rE\r";
    char statements[kTextControlCapacity + sizeof kEnd];
    std::memcpy(statements, cr + 1, length);
    std::memcpy(statements + length, kEnd, sizeof kEnd);
    const bool nested = runningPiece;
    // Looked up before runningPiece is set, so the outermost piece gets kept reads and nested ones
    // do not.
    KeptReads* reads = shortcuts && !nested ? ReadsOf(std::string_view(cr + 1, length)) : nullptr;
    runningPiece = true;
    code = static_cast<uint16_t>(RunCommandProgram(statements, reads));
    // Puts back the former value, not false, so the outer piece stays marked after a nested one
    // ends.
    runningPiece = nested;
    return after;
}

int32_t MeasureWithMetrics(const char* program, int32_t characterMode) {
    if (program == nullptr || *program == '\0') {
        return 0;
    }
    const bool textMode = characterMode == 0;
    bool switchedTable = false;
    int16_t result = 0;
    IntVector start;
    IntVector end;
    {
        // The measuring state and the state it returns to are built alike text after text: their
        // builds are kept and put back too.
        std::optional<TextPlacement::ReusedBuilds> reused;
        // Declared before measuring and so destroyed after it: the transforms applied when the
        // measuring state ends can still use the kept builds.
        if (shortcuts) {
            reused.emplace();
        }
        const MeasuringState measuring;
        start = Geometry::GetMeasuredPosition();
        const bool rightToLeft = (PlotterFonts::State().CurrentFontFile.flags & kRightToLeftFont) != 0;
        result =
            rightToLeft ? MeasureShaped(program, textMode) : MeasureWalk(program, textMode, switchedTable);
        // Must be read inside the block, because the end of the measuring state moves the measured
        // position back.
        end = Geometry::GetMeasuredPosition();
    }
    // Waits until the block has put the caller's settings back; without a control piece the font
    // needs no restoring.
    if (switchedTable) {
        FontSelection::RestoreCatalogueFont();
    }
    return result != 0 ? kMeasureFailed : Length(start.x, end.x, true);
}

int32_t MeasureByFrame(const char* program, int32_t characterMode) {
    if (program == nullptr) {
        return kMeasureFailed;
    }
    HpglWriter::SuspendPenTracking(1);
    // The text starts half a character height from the origin on both axes: a height of 3 gives
    // 1.5 mm.
    const double half = Settings.Text->CharacterHeight / 2.0 * EngineMath::UnitsPerMm;
    Geometry::MoveAbsolute({EngineMath::TruncToInt32(half), EngineMath::TruncToInt32(half)});
    // The text follows a T/ directly, so a control piece in it leaves the text at its carriage
    // return and comes back with its own T/.
    const std::string text = std::string("FRM\rP3\rP0\rT/") + program + "\rE\r";
    if (RunCommandProgram(text.c_str()) != 0) {
        return kMeasureFailed;
    }
    const size_t length = std::strlen(program);
    const char* ending = "P3\rP0\rFR0\rE\r";
    if (characterMode == 0) {
        // Text mode needs the ending with P3 and P0 only after a trailing blank; other texts, and
        // the empty one, end with FR0 and E alone.
        if (length == 0 || program[length - 1] != ' ') {
            ending = "FR0\rE\r";
        } else {
            double back = -Underline::GetTrailingDistance();
            // Trailing distances under 0.5 are replaced by 2: a distance of 3 moves back by 3, one
            // of 0.2 moves back by 2.
            if (back > -kSmallestTrailingDistance) {
                back = -kTrailingDistanceBelowThat;
            }
            TextLines::MoveInText(back);
        }
    }
    const int16_t ended = RunCommandProgram(ending);
    if (ended != 0) {
        HpglWriter::SuspendPenTracking(0);
        return kMeasureFailed;
    }
    // Flushed before the box is read, or drawing still pending could be missing from it.
    Geometry::FlushPendingDrawing();
    const Box drawn = Extents::GetDrawnBox();
    // The frame's length is cut to whole units, while MeasureWithMetrics rounds.
    return Length(drawn.Left, drawn.Right, false);
}

} // namespace Engine
