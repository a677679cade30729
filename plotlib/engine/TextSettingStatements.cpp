// Handlers of the text settings, the frames and the tab stops.

#include "plotlib/engine/StatementHandlers.h"

#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Frames.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/SettingValues.h"
#include "plotlib/engine/TabStops.h"
#include "plotlib/engine/TextPlacement.h"
#include "plotlib/engine/Transform.h"
#include "plotlib/engine/Underline.h"

#include <cmath>

namespace Engine::Handlers {
namespace {

// Slants are held in hundredths of a degree, so 75 degrees is 7500 and an upright character has
// 9000.
constexpr int16_t SlantPerDegree = 100;
constexpr int16_t Upright = 9000;

TextState& Text() {
    return *Settings.Text;
}

void SetFlag(uint16_t flag, bool on) {
    if (on) {
        Text().TextFlags |= flag;
    } else {
        Text().TextFlags &= ~flag;
    }
}

// Stores a changed value and rebuilds the drawing state. The value is stored first because the
// rebuild reads it from the text state; if the rebuild returns a code, the new value stays. An
// unchanged value returns early, so a running underline is not ended and the text base is not
// placed again.
uint16_t SetTextDouble(double& stored, double next) {
    if (IsSameSetting(stored, next)) {
        return MsgOk;
    }
    stored = next;
    return static_cast<uint16_t>(TextPlacement::ApplyCurrentDrawingState());
}

// Horizontal distance of the foot of a character of the given slant from an upright one's, per mm of
// height.
double SlantShift(int16_t slant) {
    // Positive below 90 degrees, zero when upright, negative above. For 7500 it is tan(15
    // degrees), about 0.268. The double divisor keeps hundredths of a degree that an integer
    // division would drop.
    return std::tan((Upright - slant) / double{SlantPerDegree} * EngineMath::RadiansPerDegree);
}

} // namespace

uint16_t TextHeight(ReaderContext& context) {
    // Nothing follows a height change in this library (the firmware adjusted the panel display).
    return SetTextDouble(Text().CharacterHeight, context.Arguments->X);
}

uint16_t TextWidth(ReaderContext& context) {
    return SetTextDouble(Text().WidthFactor, context.Arguments->X);
}

// A steeper slant keeps the foot of the next character where it was.
uint16_t TextSlant(ReaderContext& context) {
    TextState& text = Text();
    const auto next = static_cast<int16_t>(static_cast<int16_t>(context.Arguments->Value1) * SlantPerDegree);
    const auto old = static_cast<int16_t>(text.Slant);
    if (next == old) {
        return MsgOk;
    }
    text.Slant = static_cast<uint16_t>(next);
    // The rebuild has to come before the move below, which goes through the rotation transform it
    // leaves. Its code is kept and returned only after the move, so the pen moves even when the
    // rebuild reports one.
    const auto applied = static_cast<uint16_t>(TextPlacement::ApplyCurrentDrawingState());
    if (next > old) {
        // From 75 to 90 degrees at height 4 and scale 1 this gives (0.268 - 0) * 4, about 1.07 mm
        // along the text direction. A decreasing slant leaves the pen where it is.
        const double shift =
            (SlantShift(old) - SlantShift(next)) * text.CharacterHeight * CurrentGraphicsState().Scale;
        Geometry::MoveByUserVector({shift, 0.0}, &Transforms::Rotation());
    }
    return applied;
}

uint16_t CharacterDistance(ReaderContext& context) {
    Text().CharacterDistance = context.Arguments->Value4;
    return MsgOk;
}

uint16_t LineDistance(ReaderContext& context) {
    const StatementArguments& args = *context.Arguments;
    // The letter A selects the absolute distance, any other letter the factor, and the mode
    // switches even when no value is stored. Each mode has its own field, so switching back finds
    // the value set for it earlier.
    const bool absolute = args.Letter == 'A';
    SetFlag(TextFlag::AbsoluteLineDistance, absolute);
    if (args.Value1 == 1) {
        (absolute ? Text().LineDistance : Text().LineFactor) = args.X;
    }
    return MsgOk;
}

uint16_t TableSpacing(ReaderContext& context) {
    SetFlag(TextFlag::TableSpacing, context.Arguments->Value1 != 0);
    return MsgOk;
}

uint16_t Kerning(ReaderContext& context) {
    SetFlag(TextFlag::Kerning, context.Arguments->Value1 != 0);
    return MsgOk;
}

uint16_t Proportional(ReaderContext& context) {
    SetFlag(TextFlag::Proportional, context.Arguments->Value1 != 0);
    return MsgOk;
}

uint16_t BaseFromPen(ReaderContext& context) {
    TextState& text = Text();
    // The flag has to be up to date before PlaceTextBase runs: when set, the base taken from the
    // pen here is kept; when clear, the base goes back to the corner of the default text field.
    if (context.Arguments->Value1 != 0) {
        SetFlag(TextFlag::BaseFromPen, true);
        const IntVector pen = Geometry::GetPenPosition();
        text.BaseX = pen.x;
        text.BaseY = pen.y;
        TextPlacement::TrackTextLine(text, TextPlacement::Reanchor);
    } else {
        SetFlag(TextFlag::BaseFromPen, false);
    }
    return static_cast<uint16_t>(TextPlacement::PlaceTextBase(text, CurrentGraphicsState()));
}

uint16_t UnderlineText(ReaderContext& context) {
    const bool on = context.Arguments->Value1 != 0;
    SetFlag(TextFlag::Underline, on);
    // Switching on only sets the flag, while switching off also ends the current underline at
    // once.
    if (!on) {
        Underline::EndUnderline();
    }
    return MsgOk;
}

uint16_t Bold(ReaderContext& context) {
    const StatementArguments& args = *context.Arguments;
    TextState& text = Text();
    // One less than the argument is stored: 3 gives 2, while 1, 0 and negative values give 0, so
    // the unsigned field cannot wrap.
    text.BnCount = args.Value1 > 0 ? static_cast<uint16_t>(args.Value1 - 1) : 0;
    text.BnX = args.Value4;
    text.BnY = args.Value5;
    return MsgOk;
}

uint16_t TabStop(ReaderContext& context) {
    const StatementArguments& args = *context.Arguments;
    return static_cast<uint16_t>(Tabs::SetTabStop(Tabs::Stops(), args.X, args.Value1));
}

uint16_t Frame(ReaderContext& context) {
    return static_cast<uint16_t>(Frames::DrawFrame(context.Arguments->Letter));
}

// The panel's text positioning, which this library does not have.
uint16_t TextPositioning(ReaderContext&) {
    return MsgOk;
}

} // namespace Engine::Handlers
