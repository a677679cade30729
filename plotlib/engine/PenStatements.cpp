// Handlers of the pen, the moves, the speed and the arcs.

#include "plotlib/engine/StatementHandlers.h"

#include "plotlib/engine/Arcs.h"
#include "plotlib/engine/DeviceTypeParams.h"
#include "plotlib/engine/EngineMath.h"
#include "plotlib/engine/Geometry.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/Transform.h"
#include "plotlib/engine/Underline.h"

namespace Engine::Handlers {
namespace {

// Set by RP in a memory-block program: B and RP then move relative to it under a rotation.
IntVector blockOrigin;

// A run in the character-table memory (a glyph or a table's program), not in a memory block.
bool IsTableMemoryRun(const ReaderContext& context) {
    return (context.Flags & RunFlag::MemoryMode) != 0;
}

bool IsBlockRun(const ReaderContext& context) {
    return (context.Flags & RunFlag::BlockMemoryMode) != 0;
}

// Glyph and character-table programs draw in glyph units, everything else in millimetres.
Transform* DrawingTransform(const ReaderContext& context) {
    return IsTableMemoryRun(context) ? &Transforms::Text() : &Transforms::Graphics();
}

IntVector ToInternal(double x, double y) {
    return {EngineMath::TruncToInt32(x * EngineMath::UnitsPerMm),
            EngineMath::TruncToInt32(y * EngineMath::UnitsPerMm)};
}

bool IsRotated() {
    return CurrentGraphicsState().Rotation != 0.0;
}

// The direction is 1 for left and -1 for right. Letter 1 means that X holds a sweep; otherwise X
// and Y are the end point.
uint16_t DrawArc(ReaderContext& context, int16_t direction) {
    Underline::DrawPendingUnderlineIfOn();
    const StatementArguments& args = *context.Arguments;
    const int16_t set = args.Letter == 1 ? Arcs::SetArcSweep(args.X) : Arcs::SetArcEnd({args.X, args.Y});
    // A code other than 0 from the setter becomes the statement's result, and no arc is drawn.
    if (set != 0) {
        return static_cast<uint16_t>(set);
    }
    return static_cast<uint16_t>(Arcs::DrawArc(direction, *DrawingTransform(context)));
}

} // namespace

// Only 0 lifts the pen; any other value lowers it. Lifting also flushes the pending drawing and
// returns that result, while lowering reports MsgOk.
uint16_t Pen(ReaderContext& context) {
    if (context.Arguments->Value1 == 0) {
        Geometry::SetPenState(0);
        return static_cast<uint16_t>(Geometry::FlushPendingDrawing());
    }
    Geometry::SetPenState(3);
    return MsgOk;
}

uint16_t MoveTo(ReaderContext& context) {
    const DeviceTypeParams& device = DeviceTypes::ActiveParams();
    const double x = context.Arguments->X * device.XFactor;
    const double y = context.Arguments->Y * device.YFactor;
    const bool fromBlockOrigin =
        IsBlockRun(context) && blockOrigin.x != 0 && blockOrigin.y != 0 && IsRotated();
    // The way over the block origin needs a block run, a rotation and an origin with both
    // coordinates other than 0. Everything else is a plain absolute move.
    if (!fromBlockOrigin) {
        return static_cast<uint16_t>(Geometry::MoveAbsolute(ToInternal(x, y)));
    }
    Underline::DrawPendingUnderlineIfOn();
    Geometry::MoveAbsolute(blockOrigin);
    // The origin is kept in internal units and the vector is in millimetres. Dividing by a double
    // keeps the fractions that an integer division would drop.
    const UserVector back = {blockOrigin.x / double{EngineMath::UnitsPerMm} - x,
                             blockOrigin.y / double{EngineMath::UnitsPerMm} - y};
    return static_cast<uint16_t>(Geometry::MoveByUserVector(back, &Transforms::Rotation()));
}

// Unlike MoveTo, the step does not apply the device's X and Y factors.
uint16_t Step(ReaderContext& context) {
    Underline::DrawPendingUnderlineIfOn();
    const StatementArguments& args = *context.Arguments;
    return static_cast<uint16_t>(Geometry::MoveByUserVector({args.X, args.Y}, DrawingTransform(context)));
}

uint16_t BlockOrigin(ReaderContext& context) {
    // Outside a memory-block program the statement is accepted without effect, and the stored
    // origin stays as it was.
    if (!IsBlockRun(context)) {
        return MsgOk;
    }
    Underline::DrawPendingUnderlineIfOn();
    const StatementArguments& args = *context.Arguments;
    const IntVector pen = Geometry::GetPenPosition();
    const IntVector offset = ToInternal(args.X, args.Y);
    blockOrigin = {EngineMath::AddSaturated(pen.x, offset.x), EngineMath::AddSaturated(pen.y, offset.y)};
    // The origin lies at the pen position plus the offset. Going there and then back by the same
    // offset through the rotation leaves the pen at its old place as turned about the new origin;
    // without a rotation it would end where it started, so no move is made.
    if (IsRotated()) {
        Geometry::MoveAbsolute(blockOrigin);
        Geometry::MoveByUserVector({-args.X, -args.Y}, &Transforms::Rotation());
    }
    return MsgOk;
}

uint16_t Speed(ReaderContext& context) {
    Geometry::SetSpeedCode(context.Arguments->Value1);
    return MsgOk;
}

uint16_t Velocity(ReaderContext& context) {
    Geometry::SetVelocity(context.Arguments->X);
    return MsgOk;
}

uint16_t ArcCentre(ReaderContext& context) {
    return static_cast<uint16_t>(Arcs::SetArcCentre({context.Arguments->X, context.Arguments->Y}));
}

uint16_t ArcLeft(ReaderContext& context) {
    return DrawArc(context, 1);
}

uint16_t ArcRight(ReaderContext& context) {
    return DrawArc(context, -1);
}

} // namespace Engine::Handlers
