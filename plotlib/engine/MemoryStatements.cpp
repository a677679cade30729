// The statements that address the memory image: the table addresses of a character table's set-up
// program (IR, IT, IU, IW, KP), the block records of the directory scan (NC, IK), and the jump and
// subprogram call inside the image (G, J). Every address is checked, with the size of what it
// addresses, against the bytes loaded now.

#include "plotlib/engine/StatementHandlers.h"

#include "plotlib/engine/CharacterTables.h"
#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/MemoryImage.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/PlotterFonts.h"
#include "plotlib/engine/Subprograms.h"

#include <cstring>
#include <string_view>

namespace Engine::Handlers {

namespace {

using CharacterTables::Inside;
using CharacterTables::Memory;

constexpr uint32_t kOffsetTableBytes = 2 * MemoryImage::kSingleByteCodes;
constexpr uint32_t kHighTableBytes = MemoryImage::kSingleByteCodes;
constexpr uint32_t kHighAddressMask = 0xFFFF0000;

// A run in the character-table memory or in a memory block.
bool IsTableOrBlockMemoryRun(const ReaderContext& context) {
    return (context.Flags & (RunFlag::MemoryMode | RunFlag::BlockMemoryMode)) != 0;
}

// An offset table and its optional high-part table (second 0: none).
bool SetTablePair(uint32_t base, const StatementArguments& args, uint32_t& table, uint32_t& high) {
    const uint64_t first = uint64_t{base} + args.Value1;
    // The test is on the operand and not on the sum, so 0 keeps meaning no high table when base is
    // above 0.
    const uint64_t second = args.Value2 == 0 ? 0 : uint64_t{base} + args.Value2;
    if (!Inside(first, kOffsetTableBytes) || (second != 0 && !Inside(second, kHighTableBytes))) {
        return false;
    }
    // Both results are stored only after both checks, so a refused statement leaves the earlier
    // pair in use.
    table = static_cast<uint32_t>(first);
    high = static_cast<uint32_t>(second);
    return true;
}

// A pair list lies inside the loaded bytes up to and including its end entry.
bool PairListInside(uint64_t list) {
    // Demands the end entry, which is stricter than the lookup in MemoryImage: that one also stops
    // where the loaded bytes end.
    for (uint64_t at = list; Inside(at, MemoryImage::kKerningPairBytes);
         at += MemoryImage::kKerningPairBytes) {
        if (CharacterTables::ImageBase()[at + 1] == 0) {
            return true;
        }
    }
    return false;
}

// Value1 chooses what Address counts from: the image start when it is not 0, otherwise the current
// section. With SectionStart 0x10000 and Address 0x1234 the results are 0x1234 and 0x11234.
uint64_t LongAddress(const StatementArguments& args) {
    return uint64_t{args.Value1 != 0 ? 0 : Memory().SectionStart} + args.Address;
}

} // namespace

uint16_t OffsetTables(ReaderContext& context) {
    CharacterTableMemory& memory = Memory();
    return SetTablePair(memory.SectionStart, *context.Arguments, memory.OffsetTable, memory.HighTable)
               ? MsgOk
               : MsgBadParameter;
}

// The run decides where the pair goes: into the data block's record during a directory scan, or
// into the character-table memory in a memory run. In a block memory run the statement is accepted
// but stores no addresses.
uint16_t TextTables(ReaderContext& context) {
    const StatementArguments& args = *context.Arguments;
    BlockRecord* block = context.Block;
    bool inside = true;
    if (context.ContextKind == Context::DirectoryScan && block != nullptr && block->BlockType != 0) {
        // Four blocks of 16384 bytes fill one 65536-byte section, so block 6 gives 6 >> 2 = 1 and
        // base 65536.
        const uint32_t base = (uint32_t{block->BlockNumber} >> 2) * MemoryImage::kSectionSize;
        inside = SetTablePair(base, args, block->Address1, block->Address2);
    } else if ((context.Flags & RunFlag::MemoryMode) != 0) {
        CharacterTableMemory& memory = Memory();
        inside = SetTablePair(memory.SectionStart, args, memory.TextAddress1, memory.TextAddress2);
    } else if ((context.Flags & RunFlag::BlockMemoryMode) == 0) {
        return MsgMissingTypeSymbols;
    }
    if (!inside) {
        return MsgBadParameter;
    }
    Interpreter.ProgramSourceKind = MemoryProgramSource;
    return MsgOk;
}

uint16_t KerningClassTable(ReaderContext& context) {
    CharacterTableMemory& memory = Memory();
    // The low two bits of BlockBits pick the 16384-byte block within the section: a value of 5
    // gives 1 and adds 16384.
    const uint64_t table =
        uint64_t{memory.SectionStart} + ((uint32_t{memory.BlockBits} & 3) << 14) + context.Arguments->Value1;
    if (!Inside(table, MemoryImage::kKerningClassBytes + MemoryImage::kKerningMatrixBytes)) {
        return MsgBadParameter;
    }
    memory.UAddress = static_cast<uint32_t>(table);
    return MsgOk;
}

uint16_t WidthTableAddress(ReaderContext& context) {
    const StatementArguments& args = *context.Arguments;
    const uint64_t table = LongAddress(args);
    if (!Inside(table, MemoryImage::WidthTableBytes(MemoryImage::kSingleByteCodes))) {
        return MsgBadParameter;
    }
    CharacterTableMemory& memory = Memory();
    memory.WidthTable = static_cast<uint32_t>(table);
    memory.AdvanceDivisor = args.Value2 != 0 ? args.Value2 : CharacterTables::kWidthDivisorWhenZero;
    return MsgOk;
}

uint16_t KerningPairs(ReaderContext& context) {
    const uint64_t list = LongAddress(*context.Arguments);
    if (!PairListInside(list)) {
        return MsgBadParameter;
    }
    Memory().KAddress = static_cast<uint32_t>(list);
    CharacterTables::Kerning() = {CharacterTables::kPairKerningDivisor};
    return MsgOk;
}

uint16_t BlockName(ReaderContext& context) {
    BlockRecord* block = context.Block;
    if (block == nullptr) {
        return MsgMissingTypeSymbols;
    }
    const StatementArguments& args = *context.Arguments;
    // Copies a fixed 11 characters, so args.Text must have that many to read.
    std::memcpy(block->BlockName, args.Text, kBlockNameLength);
    block->BlockName[kBlockNameLength] = '\0';
    uint32_t offset = 0;
    block->NameText = CharacterTables::OffsetOf(args.Text, offset) ? offset : 0;
    // Integer division drops the last digit: 0 to 9 become type 0, a character table, and 10 to 19
    // become 10, a data block.
    block->BlockType = static_cast<uint16_t>(args.Value2 / 10 * 10);
    return MsgOk;
}

uint16_t BlockAddress(ReaderContext& context) {
    BlockRecord* block = context.Block;
    if (block == nullptr) {
        return MsgMissingTypeSymbols;
    }
    // The mask keeps the offset inside the block: 0x4010 in block 3 becomes 0x10 + 0xC000 =
    // 0xC010.
    const uint64_t address =
        (context.Arguments->Value1 & 0x3FFFu) + uint64_t{block->BlockNumber} * MemoryImage::kBlockSize;
    if (!Inside(address, 1)) {
        return MsgBadParameter;
    }
    block->Address2 = static_cast<uint32_t>(address);
    return MsgOk;
}

uint16_t Jump(ReaderContext& context) {
    if (!IsTableOrBlockMemoryRun(context)) {
        return MsgMissingTypeSymbols;
    }
    const uint64_t target = LongAddress(*context.Arguments);
    if (!Inside(target, 1)) {
        return MsgBadParameter;
    }
    // Reading goes on at the target, with nothing kept here to come back to. SectionStart stays as
    // it was, even for a target in another section.
    context.Position = CharacterTables::ImageText() + target;
    return MsgOk;
}

uint16_t CallMemorySubprogram(ReaderContext& context) {
    if (!IsTableOrBlockMemoryRun(context)) {
        return MsgMissingTypeSymbols;
    }
    const StatementArguments& args = *context.Arguments;
    if (Interpreter.ProgramSourceKind == FileProgramSource) {
        // For a file, Text and Value1 are the name and its length. In the image branch below
        // Value1 instead tells whether the address counts from the image start.
        const char* program =
            CharacterTables::LoadProgramFile(Interpreter.CallDepth, std::string_view(args.Text, args.Value1));
        if (program == nullptr) {
            return MsgErrorInCassette;
        }
        const uint16_t message = CallSubprogram(context, program);
        // The slots are freed only after the call has returned, because the loaded program has to
        // last while it runs.
        CharacterTables::FreeProgramSlots(Interpreter.CallDepth);
        return message;
    }
    const uint64_t target = LongAddress(args);
    if (!Inside(target, 1)) {
        return MsgBadParameter;
    }
    CharacterTableMemory& memory = Memory();
    const uint32_t section = memory.SectionStart;
    if (args.Value1 != 0) {
        // A target counted from the image start may lie in another section. Taking 0x20000 from
        // 0x21234 makes relative addresses inside the subprogram resolve there.
        memory.SectionStart = static_cast<uint32_t>(target) & kHighAddressMask;
    }
    const uint16_t message = CallSubprogram(context, CharacterTables::ImageText() + target);
    // Restored whatever message came back, or the caller's later relative addresses would count
    // from the wrong section.
    Memory().SectionStart = section;
    return message;
}

} // namespace Engine::Handlers
