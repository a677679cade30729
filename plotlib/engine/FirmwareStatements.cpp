// Handlers of the statements that need no drawing: the firmware's no-ops, AS and RND.

#include "plotlib/engine/StatementHandlers.h"

#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/RandomNumbers.h"

namespace Engine::Handlers {

uint16_t NoAction(ReaderContext&) {
    return MsgOk;
}

uint16_t IncompatibleCassette(ReaderContext&) {
    return MsgIncompatibleCassette;
}

uint16_t SeedRandom(ReaderContext& context) {
    Engine::SeedRandom(context.Arguments->Value1);
    return MsgOk;
}

} // namespace Engine::Handlers
