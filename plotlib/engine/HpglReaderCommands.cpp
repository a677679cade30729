/*
 * Turns HP-GL statements into engine moves and arcs or into changes of the reader's state. The
 * command loop looks a mnemonic up with FindHpglCommand and calls the handler of its row, which
 * reads its own parameters from the input; the loop goes on whatever code comes back. Coordinates
 * pass through the reader's current Drawing transform, which is the glyph transform while a glyph
 * is drawn. Handlers for direction, size, P1/P2, window and scale check their numbers first, then
 * store them, and last call ApplyHpglScaling or ApplyInputWindow, so a refused statement leaves
 * the stored settings as they were.
 */
#include "plotlib/engine/HpglReaderCommands.h"

#include "plotlib/engine/Arcs.h"
#include "plotlib/engine/DrawnSteps.h"
#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/HpglReaderCharsets.h"
#include "plotlib/engine/HpglReaderNumbers.h"
#include "plotlib/engine/HpglReaderScaling.h"
#include "plotlib/engine/HpglReaderState.h"
#include "plotlib/engine/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace HpglReader {
namespace {

constexpr int MaxIgnoredNumbers = 4;
constexpr int MaxNumbersAfterLS = 6;

// One coordinate pair in the current mode, of the reader and the pen given (Reader() and
// Geometry::State(), which a run of pairs looks up once). Inline: it runs for every pair of a file.
[[gnu::always_inline]] inline void PlotTo(const ReaderVariables& r, PenState& pen, double x, double y) {
    Transform& drawing = *r.Drawing;
    const IntVector from = pen.CurrentPosition();
    pen.Current = &drawing;
    const Matrix& m = drawing.Main;
    if (!r.Relative) {
        // A relative move to the position: the reader's positions already have the device origin
        // subtracted, which the engine's absolute move would subtract again, and pen-up moves merge
        // into the next drawn one.
        const IntVector to =
            LimitAlong(from, {x * m[0] + y * m[1] + r.OffsetX, x * m[2] + y * m[3] + r.OffsetY});
        // Saturated, because two 32-bit positions of opposite sign can lie further apart than 32
        // bits can express.
        Geometry::Step(
            {EngineMath::SubtractSaturated(to.x, from.x), EngineMath::SubtractSaturated(to.y, from.y)});
        return;
    }
    // A displacement takes the matrix but not the offset: with a plain scale of 2 and an offset of
    // 100, x = 10 is position 120 in absolute mode and a move of 20 here.
    const UserVector v = {x * m[0] + y * m[1], y * m[3] + x * m[2]};
    // Computed in double and used for the limit test, so that a huge displacement is noticed
    // before anything is converted to an integer.
    const UserVector target = {from.x + v.x, from.y + v.y};
    if (std::fabs(target.x) <= CoordinateLimit && std::fabs(target.y) <= CoordinateLimit) {
        // The displacement itself is truncated: 10.6 moves by 10, and the fraction is not carried
        // into the next pair.
        Geometry::Step({EngineMath::TruncToInt32(v.x), EngineMath::TruncToInt32(v.y)});
        return;
    }
    // Beyond the limit the end point comes from LimitAlong, as in absolute mode, and the step is
    // the way from the pen to it.
    const IntVector to = LimitAlong(from, target);
    Geometry::Step(
        {EngineMath::SubtractSaturated(to.x, from.x), EngineMath::SubtractSaturated(to.y, from.y)});
}

// For a pair that came through the reader's numbers; it looks up the reader and the pen anew each
// time, which the run over the bytes ahead does once.
void PlotTo(double x, double y) {
    PlotTo(Reader(), Geometry::State(), x, y);
}

// The pairs that follow, plotted in one pass over the bytes ahead as far as each pair's numbers are
// whole numbers that end inside them: nearly every pair of a file. The rest, the statement's end
// among it, is left to the reader's numbers.
void PlotWholePairsAhead(Input& input) {
    // Without bytes to look at, nothing is consumed and PlotPairs reads the pair number by number.
    const auto [start, end] = input.Ahead();
    if (start == nullptr) {
        return;
    }
    const unsigned char* p = start;
    const ReaderVariables& r = Reader();
    PenState& pen = Geometry::State();
    double x = 0.0;
    double y = 0.0;
    // p follows q only after both numbers were scanned and plotted. In 10,20,30,4.5 the first pair
    // is plotted and p stays behind it, although 30 was already scanned, so the second pair is
    // read again as a whole by PlotPairs.
    for (const unsigned char* q = p; ScanWholeNumber(q, end, x) && ScanWholeNumber(q, end, y); p = q) {
        PlotTo(r, pen, x, y);
    }
    // The input learns of the plotted bytes in one go. Taking fewer would plot pairs twice, taking
    // more would lose the start of an unfinished pair.
    if (p != start) {
        input.Take(static_cast<size_t>(p - start));
    }
}

// Alternates between the fast pass and one pair read number by number, so a single decimal pair
// does not slow down the whole numbers after it. A list without pairs is valid, as in PU; alone.
// An x without a y gives the error code, but the pairs before it are already plotted.
int PlotPairs(Input& input) {
    double x = 0.0;
    double y = 0.0;
    for (;;) {
        PlotWholePairsAhead(input);
        if (ReadHpglNumber(input, x) != NumberResult::Number) {
            return HpglOk;
        }
        if (ReadHpglNumber(input, y) != NumberResult::Number) {
            return HpglWrongParameterCount;
        }
        PlotTo(x, y);
    }
}

int Plot(Input& input, bool relative) {
    ReaderVariables& r = Reader();
    const uint8_t mode = relative ? 1 : 0;
    // The scaling is applied again only on a real change of mode and only for a file.
    // RenderHpglGlyph clears FileRunning, so PA and PR inside a glyph just switch the mode.
    if (r.Relative != mode) {
        r.Relative = mode;
        if (r.FileRunning) {
            ApplyHpglScaling();
        }
    }
    return PlotPairs(input);
}

int HandlePlotAbsolute(Input& input) {
    return Plot(input, false);
}

int HandlePlotRelative(Input& input) {
    return Plot(input, true);
}

// The pen state is set before the pairs are read, so they are plotted in the new state; the mode
// stays what PA or PR last made it. The reader's PenDown is stored even when the engine's pen
// already agrees and needs no call.
int Pen(Input& input, bool down) {
    Reader().PenDown = down ? 1 : 0;
    if (Geometry::IsPenDown() != down) {
        Geometry::SetPenState(down ? 3 : 0);
    }
    return PlotPairs(input);
}

int HandlePenDown(Input& input) {
    return Pen(input, true);
}

int HandlePenUp(Input& input) {
    return Pen(input, false);
}

// Centre, sweep and an optional chord tolerance, which the engine's own chords replace.
int Arc(Input& input, bool absolute) {
    double v[4] = {};
    const int count = ReadHpglNumbers(input, v, 4);
    // Three numbers are enough; a fourth is read to get it out of the input and is not used.
    if (count < 3) {
        return HpglWrongParameterCount;
    }
    const ReaderVariables& r = Reader();
    // The engine gets the centre as a distance from the pen in user units. AR gives it in that
    // form already.
    UserVector centre = {v[0], v[1]};
    if (absolute) {
        const IntVector pen = Geometry::GetCurrentPosition();
        // The pen is taken back to user units, offset first and then the inverse matrix, and
        // subtracted from the centre. With a scale of 2 and an offset of 100, a pen at 300 is user
        // position 100, so a centre at 150 becomes 50.
        const double dx = pen.x - r.OffsetX;
        const double dy = pen.y - r.OffsetY;
        const Matrix& inverse = r.Drawing->Inverse;
        centre.x -= dx * inverse[0] + dy * inverse[1];
        centre.y -= dx * inverse[2] + dy * inverse[3];
    }
    const double sweep = v[2];
    // No sweep draws nothing (the engine would take a sweep of 0 for a full circle).
    if (sweep == 0.0) {
        return HpglOk;
    }
    Arcs::SetArcCentre(centre);
    // The sign travels as the direction instead: a sweep of -90 is set as 90 and drawn with
    // direction 0.
    Arcs::SetArcSweep(std::fabs(sweep));
    Arcs::DrawArc(sweep >= 0.0 ? 1 : 0, *r.Drawing);
    return HpglOk;
}

int HandleArcAbsolute(Input& input) {
    return Arc(input, true);
}

int HandleArcRelative(Input& input) {
    return Arc(input, false);
}

// Drawn whatever the pen state; the pen returns to the centre in the state it had.
int HandleCircle(Input& input) {
    double v[2] = {};
    // Only the radius is required; a second number is consumed and not used.
    if (ReadHpglNumbers(input, v, 2) < 1) {
        return HpglWrongParameterCount;
    }
    const double radius = v[0];
    Transform& drawing = *Reader().Drawing;
    const bool wasDown = Geometry::IsPenDown();
    // Kept in engine units, so that the pen returns to exactly this point without passing through
    // the transform again.
    const IntVector centre = Geometry::GetCurrentPosition();
    Geometry::SetPenState(0);
    Geometry::State().Current = &drawing;
    const Matrix& m = drawing.Main;
    // The start point lies one radius along the user x axis. Only the first matrix column matters,
    // as the user vector is (radius, 0).
    Geometry::MoveAbsolute(LimitAlong(centre, {centre.x + radius * m[0], centre.y + radius * m[2]}));
    Geometry::SetPenState(3);
    // Seen from the start point, the centre is one radius back along the same axis.
    Arcs::SetArcCentre({-radius, 0.0});
    // Here the sweep of 0 is wanted: the engine takes it for a full circle.
    Arcs::SetArcSweep(0.0);
    Arcs::DrawArc(1, drawing);
    Geometry::SetPenState(0);
    Geometry::MoveAbsolute(centre);
    Geometry::SetPenState(wasDown ? 3 : 0);
    return HpglOk;
}

int Direction(Input& input, bool relative) {
    double v[2] = {};
    const int count = ReadHpglNumbers(input, v, 2);
    // Either no numbers or a pair; a single one is refused before anything is stored. Without
    // numbers the direction goes back to run 1 and rise 0, along the x axis.
    if (count == 1 || count < 0) {
        return HpglWrongParameterCount;
    }
    HpglReaderState& s = Reader().Hpgl;
    s.RelativeDirection = relative ? 1 : 0;
    s.Run = count == 0 ? 1.0 : v[0];
    s.Rise = count == 0 ? 0.0 : v[1];
    ApplyHpglScaling();
    return HpglOk;
}

int HandleDirectionAbsolute(Input& input) {
    return Direction(input, false);
}

int HandleDirectionRelative(Input& input) {
    return Direction(input, true);
}

// A height of 0 would leave no character: the settings stay as they are.
int Size(Input& input, bool relative) {
    double v[2] = {};
    const int count = ReadHpglNumbers(input, v, 2);
    if (count == 1 || count < 0) {
        return HpglWrongParameterCount;
    }
    // These defaults hold when no numbers follow. The relative ones are fractions, 0.75 and 1.5
    // percent.
    double width = relative ? 0.0075 : 0.187;
    double height = relative ? 0.015 : 0.269;
    if (count >= 2) {
        // SR gives percent, so SR 2,4 is stored as 0.02 and 0.04, while SI values are stored as
        // they come. RelativeSize, set below, tells the two kinds apart.
        width = relative ? v[0] / 100.0 : v[0];
        height = relative ? v[1] / 100.0 : v[1];
    }
    if (height == 0.0) {
        return HpglBadParameter;
    }
    HpglReaderState& s = Reader().Hpgl;
    s.RelativeSize = relative ? 1 : 0;
    s.CharacterWidth = width;
    s.CharacterHeight = height;
    ApplyHpglScaling();
    return HpglOk;
}

int HandleSizeAbsolute(Input& input) {
    return Size(input, false);
}

int HandleSizeRelative(Input& input) {
    return Size(input, true);
}

// Shared by CS and CA: the caller passes the field to set, which is written only once the number
// is known to be a valid set.
int CharacterSet(Input& input, int16_t& set) {
    double v[1] = {};
    if (ReadHpglNumbers(input, v, 1) < 1) {
        return HpglWrongParameterCount;
    }
    // The small addition keeps a number just below a whole one from losing a unit: 6.995 becomes
    // 7, while 6.9 still becomes 6.
    const int32_t chosen = EngineMath::TruncToInt32(v[0] + 0.01);
    if (!IsKnownCharacterSet(chosen)) {
        return HpglBadParameter;
    }
    set = static_cast<int16_t>(chosen);
    return HpglOk;
}

int HandleStandardSet(Input& input) {
    return CharacterSet(input, Reader().Hpgl.StandardSet);
}

int HandleAlternateSet(Input& input) {
    return CharacterSet(input, Reader().Hpgl.AlternateSet);
}

// SA and SS only switch between the two sets; which sets these are is left to CS and CA.
int HandleSelectAlternate(Input&) {
    Reader().Hpgl.AlternateSelected = 1;
    return HpglOk;
}

int HandleSelectStandard(Input&) {
    Reader().Hpgl.AlternateSelected = 0;
    return HpglOk;
}

int HandleInputP1P2(Input& input) {
    double v[4] = {};
    const int count = ReadHpglNumbers(input, v, 4);
    HpglReaderState& s = Reader().Hpgl;
    if (count == 2) {
        // Two numbers move P1 and take P2 along at the same distance, which must be measured
        // before P1 is overwritten. With P1 at (0,0) and P2 at (1000,800), IP 100,50 puts P2 at
        // (1100,850).
        const double dx = s.P2X - s.P1X;
        const double dy = s.P2Y - s.P1Y;
        s.P1X = v[0];
        s.P1Y = v[1];
        s.P2X = v[0] + dx;
        s.P2Y = v[1] + dy;
    } else if (count == 4) {
        s.P1X = v[0];
        s.P1Y = v[1];
        // Equal coordinates are set one unit apart, so that P1 and P2 still span an area: IP
        // 0,0,0,500 stores P2X as 1.
        s.P2X = v[2] == v[0] ? v[2] + 1.0 : v[2];
        s.P2Y = v[3] == v[1] ? v[3] + 1.0 : v[3];
    } else if (count != 0) {
        return HpglWrongParameterCount;
    }
    ApplyHpglScaling();
    return HpglOk;
}

int HandleInputWindow(Input& input) {
    double v[4] = {};
    const int count = ReadHpglNumbers(input, v, 4);
    HpglReaderState& s = Reader().Hpgl;
    if (count == 0) {
        // Only the switch is cleared; the old corners stay stored without effect on it.
        s.InputWindowOn = 0;
    } else if (count == 4 && v[0] != v[2] && v[1] != v[3]) {
        // The corners are stored in the order given, so X1 may be larger than X2. A window without
        // width or height is refused above.
        s.InputWindowOn = 1;
        s.WindowX1 = v[0];
        s.WindowY1 = v[1];
        s.WindowX2 = v[2];
        s.WindowY2 = v[3];
    } else {
        return HpglWrongParameterCount;
    }
    ApplyInputWindow();
    return HpglOk;
}

int HandleScale(Input& input) {
    double v[4] = {};
    const int count = ReadHpglNumbers(input, v, 4);
    HpglReaderState& s = Reader().Hpgl;
    if (count == 0) {
        s.ScalingOn = 0;
    } else if (count == 4 && v[0] != v[1] && v[2] != v[3]) {
        // The order differs from IP and IW: both x limits come first, then both y limits, so SC
        // 0,100,0,50 spans 100 by 50 user units. Reversed limits are accepted; equal ones are
        // refused, as an empty range cannot be mapped.
        s.ScalingOn = 1;
        s.XMin = v[0];
        s.XMax = v[1];
        s.YMin = v[2];
        s.YMax = v[3];
    } else {
        return HpglWrongParameterCount;
    }
    ApplyHpglScaling();
    return HpglOk;
}

// RO and SO: the rotation itself is not applied; the input window is mapped again.
int HandleRotateOrOutput(Input& input) {
    double v[1] = {};
    const int count = ReadHpglNumbers(input, v, 1);
    if (count < 0 || count > 1) {
        return HpglWrongParameterCount;
    }
    ApplyInputWindow();
    return HpglOk;
}

int HandleInitialize(Input&) {
    // Nothing is read here. Numbers after IN are passed over by the command loop, which skips
    // characters that cannot belong to a mnemonic.
    InitializeHpglState();
    return HpglOk;
}

int HandleDefaults(Input&) {
    SetDefaultValues();
    return HpglOk;
}

// Pen, speed and device commands: their numbers are read and dropped.
int HandleIgnoredNumbers(Input& input) {
    double v[MaxIgnoredNumbers] = {};
    // The count is not looked at, so a missing or malformed list is no error for a command without
    // effect.
    ReadHpglNumbers(input, v, MaxIgnoredNumbers);
    return HpglOk;
}

int DropLetterThenNumbers(Input& input, char letter) {
    // The letter belongs to the statement, as in VSZ, and must go before the numbers can be read.
    // Any other character is put back, since in VS10 it is the first digit.
    if (input.Next() != letter) {
        input.PushBack();
    }
    return HandleIgnoredNumbers(input);
}

int HandleVelocity(Input& input) {
    return DropLetterThenNumbers(input, 'Z');
}

int HandleRv(Input& input) {
    return DropLetterThenNumbers(input, 'S');
}

int HandleUnderscoreL(Input& input) {
    const int letter = input.Next();
    // An unknown letter is put back, so that the command loop can still use it as the start of the
    // next mnemonic.
    if (letter != 'B' && letter != 'W' && letter != 'O' && letter != 'S' && letter != 'F') {
        input.PushBack();
        return HpglBadParameter;
    }
    double v[MaxNumbersAfterLS] = {};
    // The S form may bring up to six numbers, the other letters up to four.
    ReadHpglNumbers(input, v, letter == 'S' ? MaxNumbersAfterLS : MaxIgnoredNumbers);
    return HpglOk;
}

// A row with a null handler draws nothing, but it still makes the mnemonic known:
// HoldsHpglStatement accepts a file by any row found here. The loop then passes over the numbers
// of such a command while it looks for the next mnemonic. New rows go in by code, not by topic;
// the underscore sorts after Z.
constexpr auto Commands = std::to_array<HpglCommand>({
    {MnemonicCode('A', 'A'), HandleArcAbsolute},
    {MnemonicCode('A', 'F'), nullptr},
    {MnemonicCode('A', 'H'), nullptr},
    {MnemonicCode('A', 'P'), nullptr},
    {MnemonicCode('A', 'R'), HandleArcRelative},
    {MnemonicCode('A', 'S'), HandleIgnoredNumbers},
    {MnemonicCode('A', 'U'), nullptr},
    {MnemonicCode('B', 'F'), nullptr},
    {MnemonicCode('B', 'L'), HandleLabel},
    {MnemonicCode('B', 'P'), nullptr},
    {MnemonicCode('C', 'A'), HandleAlternateSet},
    {MnemonicCode('C', 'C'), nullptr},
    {MnemonicCode('C', 'I'), HandleCircle},
    {MnemonicCode('C', 'M'), nullptr},
    {MnemonicCode('C', 'P'), HandleCharacterPlot},
    {MnemonicCode('C', 'R'), HandleIgnoredNumbers},
    {MnemonicCode('C', 'S'), HandleStandardSet},
    {MnemonicCode('C', 'T'), nullptr},
    {MnemonicCode('C', 'V'), nullptr},
    {MnemonicCode('D', 'C'), nullptr},
    {MnemonicCode('D', 'F'), HandleDefaults},
    {MnemonicCode('D', 'I'), HandleDirectionAbsolute},
    {MnemonicCode('D', 'L'), nullptr},
    {MnemonicCode('D', 'P'), nullptr},
    {MnemonicCode('D', 'R'), HandleDirectionRelative},
    {MnemonicCode('D', 'S'), nullptr},
    {MnemonicCode('D', 'T'), HandleDefineTerminator},
    {MnemonicCode('D', 'W'), HandleDownloadCharacter},
    {MnemonicCode('E', 'A'), nullptr},
    {MnemonicCode('E', 'C'), nullptr},
    {MnemonicCode('E', 'P'), nullptr},
    {MnemonicCode('E', 'R'), nullptr},
    {MnemonicCode('E', 'S'), nullptr},
    {MnemonicCode('E', 'W'), nullptr},
    {MnemonicCode('F', 'P'), nullptr},
    {MnemonicCode('F', 'R'), nullptr},
    {MnemonicCode('F', 'S'), HandleIgnoredNumbers},
    {MnemonicCode('F', 'T'), nullptr},
    {MnemonicCode('G', 'C'), nullptr},
    {MnemonicCode('G', 'M'), nullptr},
    {MnemonicCode('G', 'P'), nullptr},
    {MnemonicCode('G', 'T'), nullptr},
    {MnemonicCode('H', 'C'), nullptr},
    {MnemonicCode('I', 'M'), nullptr},
    {MnemonicCode('I', 'N'), HandleInitialize},
    {MnemonicCode('I', 'P'), HandleInputP1P2},
    {MnemonicCode('I', 'V'), nullptr},
    {MnemonicCode('I', 'W'), HandleInputWindow},
    {MnemonicCode('K', 'Y'), nullptr},
    {MnemonicCode('L', 'B'), HandleLabel},
    {MnemonicCode('L', 'D'), nullptr},
    {MnemonicCode('L', 'O'), nullptr},
    {MnemonicCode('L', 'T'), nullptr},
    {MnemonicCode('L', 'V'), HandleIgnoredNumbers},
    {MnemonicCode('M', 'G'), nullptr},
    {MnemonicCode('M', 'I'), nullptr},
    {MnemonicCode('M', 'P'), nullptr},
    {MnemonicCode('N', 'R'), nullptr},
    {MnemonicCode('O', 'A'), nullptr},
    {MnemonicCode('O', 'C'), nullptr},
    {MnemonicCode('O', 'D'), nullptr},
    {MnemonicCode('O', 'E'), nullptr},
    {MnemonicCode('O', 'F'), nullptr},
    {MnemonicCode('O', 'G'), nullptr},
    {MnemonicCode('O', 'H'), nullptr},
    {MnemonicCode('O', 'I'), nullptr},
    {MnemonicCode('O', 'K'), nullptr},
    {MnemonicCode('O', 'L'), nullptr},
    {MnemonicCode('O', 'O'), nullptr},
    {MnemonicCode('O', 'P'), nullptr},
    {MnemonicCode('O', 'R'), nullptr},
    {MnemonicCode('O', 'S'), nullptr},
    {MnemonicCode('O', 'T'), nullptr},
    {MnemonicCode('O', 'V'), nullptr},
    {MnemonicCode('O', 'W'), nullptr},
    {MnemonicCode('P', 'A'), HandlePlotAbsolute},
    {MnemonicCode('P', 'B'), nullptr},
    {MnemonicCode('P', 'D'), HandlePenDown},
    {MnemonicCode('P', 'G'), nullptr},
    {MnemonicCode('P', 'M'), nullptr},
    {MnemonicCode('P', 'P'), HandleIgnoredNumbers},
    {MnemonicCode('P', 'R'), HandlePlotRelative},
    {MnemonicCode('P', 'S'), nullptr},
    {MnemonicCode('P', 'T'), nullptr},
    {MnemonicCode('P', 'U'), HandlePenUp},
    {MnemonicCode('P', 'W'), nullptr},
    {MnemonicCode('R', 'A'), nullptr},
    {MnemonicCode('R', 'O'), HandleRotateOrOutput},
    {MnemonicCode('R', 'P'), nullptr},
    {MnemonicCode('R', 'R'), nullptr},
    {MnemonicCode('R', 'S'), nullptr},
    {MnemonicCode('R', 'T'), HandleIgnoredNumbers},
    {MnemonicCode('R', 'V'), HandleRv},
    {MnemonicCode('S', 'A'), HandleSelectAlternate},
    {MnemonicCode('S', 'C'), HandleScale},
    {MnemonicCode('S', 'F'), HandleIgnoredNumbers},
    {MnemonicCode('S', 'G'), nullptr},
    {MnemonicCode('S', 'I'), HandleSizeAbsolute},
    {MnemonicCode('S', 'L'), nullptr},
    {MnemonicCode('S', 'M'), nullptr},
    {MnemonicCode('S', 'O'), HandleRotateOrOutput},
    {MnemonicCode('S', 'P'), HandleIgnoredNumbers},
    {MnemonicCode('S', 'R'), HandleSizeRelative},
    {MnemonicCode('S', 'S'), HandleSelectStandard},
    {MnemonicCode('S', 'T'), HandleIgnoredNumbers},
    {MnemonicCode('T', 'L'), nullptr},
    {MnemonicCode('T', 'R'), HandleIgnoredNumbers},
    {MnemonicCode('U', 'C'), HandleUserCharacter},
    {MnemonicCode('U', 'F'), nullptr},
    {MnemonicCode('V', 'I'), nullptr},
    {MnemonicCode('V', 'S'), HandleVelocity},
    {MnemonicCode('V', 'U'), nullptr},
    {MnemonicCode('W', 'G'), nullptr},
    {MnemonicCode('W', 'P'), nullptr},
    {MnemonicCode('X', 'T'), nullptr},
    {MnemonicCode('Y', 'K'), nullptr},
    {MnemonicCode('Y', 'T'), nullptr},
    {MnemonicCode('_', 'C'), HandleIgnoredNumbers},
    {MnemonicCode('_', 'G'), HandleIgnoredNumbers},
    {MnemonicCode('_', 'H'), HandleIgnoredNumbers},
    {MnemonicCode('_', 'L'), HandleUnderscoreL},
    {MnemonicCode('_', 'S'), HandleIgnoredNumbers},
});

// Evaluated at compile time, so a misplaced row stops the build instead of making the binary
// search miss commands. Comparing with >= also catches a code entered twice.
constexpr bool IsSortedAndUnique() {
    for (size_t i = 1; i < Commands.size(); ++i) {
        if (Commands[i - 1].Mnemonic >= Commands[i].Mnemonic) {
            return false;
        }
    }
    return true;
}
static_assert(IsSortedAndUnique(), "the HP-GL command table is sorted by mnemonic code, each code once");

} // namespace

// Returns a pointer into the constant table, or null for an unknown mnemonic. The search gives the
// first row that is not smaller, which may be another command or the end, hence both tests: AB
// lands on the row of AF and yields null.
const HpglCommand* FindHpglCommand(uint16_t mnemonic) {
    const auto row = std::lower_bound(Commands.begin(), Commands.end(), mnemonic,
                                      [](const HpglCommand& c, uint16_t code) { return c.Mnemonic < code; });
    return row != Commands.end() && row->Mnemonic == mnemonic ? &*row : nullptr;
}

} // namespace HpglReader
