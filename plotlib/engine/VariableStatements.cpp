// Handlers of the variable statements: declarations, deletion, assignment, the member sets and the
// capitals flag. The declaration and set statements take the rest of the line and leave the
// position on its CR.

#include "plotlib/engine/StatementHandlers.h"

#include "plotlib/engine/CharacterClasses.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/MemberSets.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/Variables.h"

namespace Engine::Handlers {

namespace {

// Applies the function only on an active level, but moves the position to the line end in either
// case, and also when the function fails. The skip starts from the argument text, not from the
// current position.
template <typename Apply> uint16_t OnRestOfLine(ReaderContext& context, Apply apply) {
    const uint16_t result = IsCurrentLevelActive() ? apply(context.Arguments->Text) : uint16_t{MsgOk};
    context.Position = SkipToLineEnd(context.Arguments->Text);
    return result;
}

} // namespace

uint16_t Local(ReaderContext& context) {
    return OnRestOfLine(context, DeclareLocals);
}

uint16_t Perm(ReaderContext& context) {
    return OnRestOfLine(context, DeclarePermanents);
}

uint16_t Delete(ReaderContext& context) {
    return OnRestOfLine(context, DeleteVariables);
}

// The lambda binds the set to change, since OnRestOfLine passes nothing but the text.
uint16_t Esc(ReaderContext& context) {
    return OnRestOfLine(context, [](const char* text) { return ApplyMemberList(text, EscSet()); });
}

uint16_t Enc(ReaderContext& context) {
    return OnRestOfLine(context, [](const char* text) { return ApplyMemberList(text, EncSet()); });
}

// Takes a number instead of a list, narrowed to 8 bits, so the skip starts from the current
// position.
uint16_t Capitals(ReaderContext& context) {
    if (IsCurrentLevelActive()) {
        MemberSets.Capitals = static_cast<uint8_t>(context.Arguments->Value1);
    }
    context.Position = SkipToLineEnd(context.Position);
    return MsgOk;
}

// Unlike Esc, this asks for no active level and leaves the position as it is.
uint16_t DBlock(ReaderContext& context) {
    return ApplyMemberList(context.Arguments->Text, DBlockSet());
}

uint16_t PBlock(ReaderContext& context) {
    return ApplyMemberList(context.Arguments->Text, PBlockSet());
}

uint16_t ListVariables(ReaderContext&) {
    // The qualification is needed: the plain name would find this handler itself.
    return Engine::ListVariables();
}

// On an inactive level the line is skipped unread, so no variable is created. Otherwise
// AssignVariable moves the position itself, through the reference, and leaves it unchanged on an
// error.
uint16_t Assignment(ReaderContext& context) {
    if (!IsCurrentLevelActive()) {
        context.Position = SkipToLineEnd(context.Position);
        return MsgOk;
    }
    return AssignVariable(context.Position);
}

} // namespace Engine::Handlers
