// Reads kept from an earlier run of a program text are what reading the statements again gives,
// also where a read depends on more than the text (variables, the program source's line ends).

#include "plotlib/engine/KeptReads.h"

#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/StatementReader.h"
#include "plotlib/engine/StatementTable.h"
#include "tests/plotlib/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace {

using namespace Engine;

// Each statement read in turn up to E or the end, as numbers: result, statement, start, end, the
// unrecognised count and the arguments.
std::vector<std::vector<int64_t>> ReadAll(const std::string& program, KeptReads* kept) {
    StatementArguments arguments;
    ReaderContext context;
    context.ProgramStart = program.c_str();
    context.Position = program.c_str();
    context.Arguments = &arguments;
    context.ContextKind = Context::Host;
    int unrecognised = 0;
    std::vector<std::vector<int64_t>> reads;
    for (int statement = 0; statement < 8; ++statement) {
        const StatementRead read = kept != nullptr ? kept->Read(context, unrecognised)
                                                   : ReadStatement(context, context.Position, unrecognised);
        if (read.TextEnded) {
            break;
        }
        reads.push_back({read.Result, read.Row != nullptr ? int64_t{read.Row->Index} : int64_t{-1},
                         read.Start - program.c_str(), read.End - program.c_str(), unrecognised,
                         std::bit_cast<int64_t>(arguments.X), std::bit_cast<int64_t>(arguments.Y),
                         arguments.Value1, arguments.Value2, arguments.Letter,
                         arguments.Text != nullptr ? arguments.Text - program.c_str() : -1});
        context.Position = read.End;
        if (read.Row != nullptr && std::string(read.Row->Mnemonic) == "E") {
            break;
        }
    }
    return reads;
}

class KeptReadsTest : public EngineTest::EngineTestBase {};

TEST_F(KeptReadsTest, KeptReadsGiveWhatReadingAgainGives) {
    const char* const programs[] = {
        "CT10\rTH3.15\r\rE\r", "CT08\r\rE\r",      "\r\rCT7\rTH-2\rE\r", "TH0.05\rE\r",    "CT0\rE\r",
        "TH2*A\rCT1+B\rE\r",   "CT10\r\nTH4\rE\r", "XX\rTH5\rE\r",       "A=TH\rTH5\rE\r",
    };
    // The states the reads are made in: variables and the source whose LFs end lines.
    const auto setUp = [](int state) {
        ASSERT_EQ(RunCommandProgram(state == 0 ? "A=2\rB=3\rE\r" : "A=7.5\rB=12\rE\r"), 0);
        Interpreter.ProgramSourceKind = state == 0 ? MemoryProgramSource : FileProgramSource;
    };
    for (const char* program : programs) {
        SCOPED_TRACE(program);
        KeptReads kept;
        for (const int state : {0, 1, 0}) {
            setUp(state);
            const auto read = ReadAll(program, nullptr);
            EXPECT_EQ(ReadAll(program, &kept), read) << "state " << state;
            EXPECT_EQ(ReadAll(program, &kept), read) << "state " << state;
        }
    }
}

} // namespace
