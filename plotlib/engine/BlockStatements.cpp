// Handlers of the memory-block settings: the state and count of a block (IN, DI) and the IC value.

#include "plotlib/engine/StatementHandlers.h"

#include "plotlib/engine/MemoryDirectory.h"
#include "plotlib/engine/MessageCodes.h"

namespace Engine::Handlers {
namespace {

constexpr uint16_t InternalBlockState = 2; // DII
constexpr uint16_t TextBlockState = 1;     // DIT
// The panel's memory read, which this library does not have, answers 0.
constexpr uint16_t UnreadMemoryState = 0;

// Stored for the firmware's panel; nothing in this library reads them.
uint16_t blockCount = 0;
uint16_t initialValue = 0;

bool HasTypedBlock(const ReaderContext& context) {
    return context.ContextKind == Context::DirectoryScan && context.Block != nullptr &&
           context.Block->BlockType != 0;
}

} // namespace

uint16_t BlockCount(ReaderContext& context) {
    if (HasTypedBlock(context)) {
        context.Block->State = context.Arguments->Value1;
        return MsgOk;
    }
    if (context.Flags & RunFlag::MemoryMode) {
        return MsgOk;
    }
    if (context.Flags & RunFlag::BlockMemoryMode) {
        blockCount = context.Arguments->Value1;
        return MsgOk;
    }
    return MsgMissingTypeSymbols;
}

uint16_t BlockState(ReaderContext& context) {
    if (context.Block == nullptr) {
        return MsgOk;
    }
    switch (context.Arguments->Letter) {
    case 'I':
        context.Block->State = InternalBlockState;
        break;
    case 'T':
        context.Block->State = TextBlockState;
        break;
    default:
        context.Block->State = UnreadMemoryState;
        break;
    }
    return MsgOk;
}

uint16_t StoreInitialValue(ReaderContext& context) {
    initialValue = context.Arguments->Value1;
    return MsgOk;
}

} // namespace Engine::Handlers
