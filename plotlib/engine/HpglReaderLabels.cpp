// Labels, user-defined characters and character moves of the HP-GL reader.

#include "plotlib/engine/CharacterRenderer.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/HpglReaderCharsets.h"
#include "plotlib/engine/HpglReaderCommands.h"
#include "plotlib/engine/HpglReaderNumbers.h"
#include "plotlib/engine/HpglReaderState.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/TextLines.h"
#include "plotlib/engine/TextPlacement.h"

#include <cmath>

namespace HpglReader {
namespace {

constexpr int Backspace = 8;
constexpr int HorizontalTab = 9;
constexpr int LineFeed = 10;
constexpr int VerticalTab = 11;
constexpr int CarriageReturn = 13;
constexpr int ShiftOut = 14;
constexpr int ShiftIn = 15;
constexpr int Escape = 27;
constexpr int FirstPrintable = 32;
constexpr int MaxDownloadCharacters = 48;

// Label units: a character cell is 10 wide and a line 20 high.
constexpr double CellWidth = 10.0;
constexpr double LineHeight = 20.0;
// User-defined characters: grid units per cell across and up.
constexpr double GridAcross = 6.0;
constexpr double GridUp = 8.0;
// A number of at least this magnitude is a pen control, not a grid coordinate: 99 lowers the pen,
// -99 raises it.
constexpr double PenControl = 98.9999;
constexpr double LowestPenControl = -128.0;
constexpr double HighestPenControl = 127.9999;

// The label graphics state is current for the lifetime of this object.
class LabelSettings {
public:
    // Only the graphics state is saved. The text settings are shared, so line positions a label
    // changes outlive this object.
    LabelSettings() : saved_(Engine::CurrentGraphicsState()) {
        Engine::CurrentGraphicsState() = Reader().LabelGraphics;
        TextPlacement::ApplyDrawingState(Engine::CurrentGraphicsState(), *Engine::Settings.Text,
                                         Reader().LineType);
    }
    // Changes made to the current graphics state in the meantime are dropped here, not copied back
    // to LabelGraphics.
    ~LabelSettings() {
        Engine::CurrentGraphicsState() = saved_;
        TextPlacement::ApplyDrawingState(saved_, *Engine::Settings.Text, Engine::Settings.LineType);
    }
    LabelSettings(const LabelSettings&) = delete;
    LabelSettings& operator=(const LabelSettings&) = delete;

private:
    GraphicsState saved_;
};

// Characters are drawn with the pen up between them; afterwards the engine's pen is the reader's
// again, so that the coordinates after a label draw when the pen was down.
void RestoreReaderPen() {
    const bool down = Reader().PenDown != 0;
    if (Geometry::IsPenDown() != down) {
        Geometry::SetPenState(down ? 3 : 0);
    }
}

void MoveInLabel(double x, double y) {
    Geometry::MoveByUserVector({x, y}, Reader().Label);
}

// The carriage-return point goes down (or up) with the pen.
void MoveLine(double lines) {
    MoveInLabel(0.0, lines * LineHeight);
    TextPlacement::TrackTextLine(*Engine::Settings.Text, TextPlacement::Reanchor);
}

// A character without a mapping in the selected set is drawn as a blank, not skipped.
void DrawLabelCharacter(int c) {
    ReaderVariables& r = Reader();
    const HpglReaderState& s = r.Hpgl;
    uint8_t code = TranslateLabelChar(c, s.AlternateSelected ? s.AlternateSet : s.StandardSet);
    if (code == Unmapped) {
        code = ' ';
    }
    Engine::DrawCharacter(code, r.RendererFlags, 0);
}

// The terminator is tested before the control codes, so a control code chosen as terminator ends
// the label and does not act. Running out of input is no error: the flag set there lets the next
// input resume the label.
int ReadLabel(Input& input) {
    ReaderVariables& r = Reader();
    for (;;) {
        const int c = input.Next();
        if (c == EndOfInput) {
            r.LabelContinues = 1;
            return HpglOk;
        }
        // Next returns 0..255 while char may be signed: without the cast a terminator of 200 would
        // compare as -56 and never match.
        if (c == static_cast<unsigned char>(r.Terminator)) {
            // A glyph drawn by this label may have left a label of its own cut off.
            r.LabelContinues = 0;
            return HpglOk;
        }
        switch (c) {
        case Backspace:
            MoveInLabel(-CellWidth, 0.0);
            break;
        case HorizontalTab:
            // Half a cell back, 5 label units, not forward to a tab stop.
            MoveInLabel(-CellWidth / 2.0, 0.0);
            break;
        case LineFeed:
            MoveLine(-1.0);
            break;
        case VerticalTab:
            MoveLine(1.0);
            break;
        case CarriageReturn:
            Engine::TextLines::ReturnToLineStart();
            break;
        case ShiftOut:
            r.Hpgl.AlternateSelected = 1;
            break;
        case ShiftIn:
            r.Hpgl.AlternateSelected = 0;
            break;
        default:
            // Control codes not handled above are dropped without drawing or moving.
            if (c >= FirstPrintable) {
                DrawLabelCharacter(c);
            }
            break;
        }
    }
}

// No number while characters remain means the parameter list is finished. No number at the end of
// the input leaves open whether more follow, so it counts as cut off.
bool InputCutOff(Input& input, NumberResult result) {
    return result == NumberResult::Aborted || (result == NumberResult::None && input.AtEnd());
}

// Pen controls and grid pairs until the numbers end; a cut-off character is marked to continue.
int DrawUserCharacter(Input& input, UserCharacterState& uc) {
    for (;;) {
        double v = 0.0;
        NumberResult result = ReadHpglNumber(input, v);
        if (InputCutOff(input, result)) {
            uc.Continues = 1;
            return HpglOk;
        }
        if (result == NumberResult::None) {
            return HpglOk;
        }
        double x = v;
        // A group is an optional pen control followed by an x,y pair. In 99,3,4 the 99 lowers the
        // pen, then 3 is read into x and 4 into y.
        if (std::fabs(v) >= PenControl) {
            // -128 is accepted and 128 refused. The error leaves Continues at 0, so the caller
            // still closes the character and advances.
            if (v < LowestPenControl || v >= HighestPenControl) {
                return HpglBadParameter;
            }
            if (v != uc.PenControl) {
                Geometry::SetPenState(v >= PenControl ? 3 : 0);
            }
            // Kept beyond this call, so that a character cut off after its control resumes with
            // the same pen state.
            uc.PenControl = v;
            result = ReadHpglNumber(input, x);
            if (InputCutOff(input, result)) {
                uc.Continues = 1;
                return HpglOk;
            }
            if (result == NumberResult::None) {
                return HpglOk;
            }
        }
        double y = 0.0;
        result = ReadHpglNumber(input, y);
        if (InputCutOff(input, result)) {
            uc.Continues = 1;
            return HpglOk;
        }
        // A pair without its y is an error, whereas a pen control with nothing after it ends the
        // character normally.
        if (result == NumberResult::None) {
            return HpglWrongParameterCount;
        }
        // Each pair is relative to the last position: 3,4 moves 10 * 3 / 6 = 5 label units across
        // and 10 * 4 / 8 = 5 up.
        MoveInLabel(CellWidth * x / GridAcross, CellWidth * y / GridUp);
    }
}

} // namespace

int HandleLabel(Input& input) {
    ReaderVariables& r = Reader();
    // A new label takes the pen position as its base and line start. A continued one keeps the
    // earlier values, so a carriage return still goes back to where the label began.
    if (!r.LabelContinues) {
        TextState& text = *Engine::Settings.Text;
        const IntVector pen = Geometry::GetCurrentPosition();
        text.BaseX = pen.x;
        text.BaseY = pen.y;
        text.LineStartX = pen.x;
        text.LineStartY = pen.y;
    }
    // Cleared before reading, since ReadLabel sets it again if this input also ends before the
    // terminator.
    r.LabelContinues = 0;
    Geometry::SetPenState(0);
    int result = HpglOk;
    {
        // The block ends the label's settings before the reader's pen state is restored.
        const LabelSettings settings;
        result = ReadLabel(input);
    }
    RestoreReaderPen();
    return result;
}

int HandleUserCharacter(Input& input) {
    UserCharacterState& uc = Reader().UserCharacter;
    if (!uc.Continues) {
        uc.Origin = Geometry::GetCurrentPosition();
        // Just above -99 and below the pen-down threshold, so a new character starts with the pen
        // up.
        uc.PenControl = -PenControl;
    }
    uc.Continues = 0;
    Geometry::SetPenState(uc.PenControl >= PenControl ? 3 : 0);
    int result = HpglOk;
    {
        const LabelSettings settings;
        result = DrawUserCharacter(input, uc);
        // Skipped for a cut-off character, which must resume from where its last stroke ended.
        // Otherwise the pen returns to the origin and moves one cell on, however far the strokes
        // went.
        if (!uc.Continues) {
            Geometry::SetPenState(0);
            Geometry::MoveAbsolute(uc.Origin);
            MoveInLabel(CellWidth, 0.0);
        }
    }
    RestoreReaderPen();
    return result;
}

int HandleCharacterPlot(Input& input) {
    double v[2] = {};
    const int count = ReadHpglNumbers(input, v, 2);
    // Refused before the pen or position changes; a move needs both numbers or none.
    if (count == 1 || count < 0) {
        return HpglWrongParameterCount;
    }
    Geometry::SetPenState(0);
    {
        const LabelSettings settings;
        // Without parameters this acts as carriage return and line feed. With 2,-1 it moves 20
        // label units right and 20 down, without the line tracking MoveLine does.
        if (count == 0) {
            Engine::TextLines::ReturnToLineStart();
            MoveLine(-1.0);
        } else {
            MoveInLabel(CellWidth * v[0], LineHeight * v[1]);
        }
    }
    RestoreReaderPen();
    return HpglOk;
}

int HandleDefineTerminator(Input& input) {
    ReaderVariables& r = Reader();
    // Taken raw, so even a blank directly after the mnemonic becomes the terminator. A line feed
    // or semicolon selects Etx again; an escape or the end of the input leaves the terminator as
    // it was.
    const int c = input.Next();
    if (c == LineFeed || c == ';') {
        r.Terminator = Etx;
    } else if (c != EndOfInput && c != Escape) {
        r.Terminator = static_cast<char>(c);
    }
    return HpglOk;
}

// The definition is read and discarded, up to the label terminator or 48 characters, whichever
// comes first.
int HandleDownloadCharacter(Input& input) {
    const int terminator = static_cast<unsigned char>(Reader().Terminator);
    for (int i = 0; i < MaxDownloadCharacters; ++i) {
        const int c = input.Next();
        if (c == EndOfInput || c == terminator) {
            break;
        }
    }
    return HpglOk;
}

void ContinueCutOffText(Input& input) {
    // The flag is still set when the handler starts, which is how it knows to keep the saved
    // positions; the handler then clears it.
    if (Reader().LabelContinues) {
        HandleLabel(input);
    }
    if (Reader().UserCharacter.Continues) {
        HandleUserCharacter(input);
    }
}

} // namespace HpglReader
