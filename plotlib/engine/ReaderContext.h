#pragma once
// The context of one command-language run and the argument record of one statement.

#include <cstdint>

namespace Engine {

struct BlockRecord;
class KeptReads;

// Filled by the statement reader for each statement; read by the handlers.
struct StatementArguments {
    const char* Text = nullptr;
    double X = 0.0;
    double Y = 0.0;
    uint32_t Address = 0;
    uint16_t Value1 = 0;
    uint16_t Value2 = 0;
    uint16_t Value3 = 0;
    int16_t Value4 = 0;
    int16_t Value5 = 0;
    uint8_t Letter = 0;
};

struct ReaderContext {
    const unsigned char* Base = nullptr;
    const char* ProgramStart = nullptr;
    const char* Position = nullptr;
    BlockRecord* Block = nullptr;
    StatementArguments* Arguments = nullptr;
    uint32_t Flags = 0;
    uint16_t ContextKind = 0;
    uint16_t StatementIndex = 0;
    KeptReads* Reads = nullptr; // reads kept from an earlier run of the same program text
};

// Run flags (ReaderContext::Flags).
namespace RunFlag {
constexpr uint32_t Echo = 0x00000001;
constexpr uint32_t CheckContext3 = 0x00000004;
constexpr uint32_t ReportOpenBlocks = 0x00000080;
constexpr uint32_t PanelContext = 0x00000F00;
constexpr uint32_t SecondHook = 0x00000500;
constexpr uint32_t SingleStatement = 0x00010000;
constexpr uint32_t ReadOnly = 0x00040000;
constexpr uint32_t Strict = 0x00080000;
constexpr uint32_t ReportRefused = 0x00100000;
constexpr uint32_t Subprogram = 0x00600000;
constexpr uint32_t MemoryMode = 0x00800000;
constexpr uint32_t BlockMemoryMode = 0x01000000;
constexpr uint32_t FreshStart = 0x02000000;
} // namespace RunFlag

// Permission contexts (ReaderContext::ContextKind and the replacements the reader makes).
namespace Context {
constexpr uint16_t Panel = 1;
constexpr uint16_t PanelChecked = 3;
constexpr uint16_t Echo = 5;
constexpr uint16_t TableSetup = 6;
constexpr uint16_t StartupOrGlyph = 8;
constexpr uint16_t DirectoryScan = 10;
constexpr uint16_t Host = 12;
constexpr uint16_t SecondHook = 13;
} // namespace Context

} // namespace Engine
