// Runs arbitrary program text through the command-language interpreter. The first two bytes pick
// the run's context and flags; the rest is the program. A statement budget ends programs that loop
// for ever by the language's own rules (WHILE 1, a GOTO to its own label).

#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/MemberSets.h"
#include "plotlib/engine/ReaderContext.h"
#include "plotlib/engine/Variables.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr uint64_t StatementBudget = 2000;

// Indexed by the first byte modulo 4, so the count here and that divisor must agree.
constexpr uint16_t Contexts[] = {Engine::Context::Host, Engine::Context::StartupOrGlyph,
                                 Engine::Context::TableSetup, Engine::Context::DirectoryScan};

// Entry i belongs to bit i of the second byte: 0x05 gives ReportOpenBlocks and ReportRefused. The
// loop over the bits reads eight entries.
constexpr uint32_t FlagChoices[] = {Engine::RunFlag::ReportOpenBlocks, Engine::RunFlag::Strict,
                                    Engine::RunFlag::ReportRefused,    Engine::RunFlag::CheckContext3,
                                    Engine::RunFlag::ReadOnly,         Engine::RunFlag::SingleStatement,
                                    Engine::RunFlag::FreshStart,       0x00000100};

// Runs before each program, so that a result depends on its own input and can be repeated alone.
void ResetEngine() {
    Engine::Interpreter = Engine::InterpreterState{};
    Engine::ResetInterpreter();
    Engine::DeleteVariables("PERM\r");
    Engine::MemberSets = Engine::MemberSetStore{};
    Engine::Testing::LimitStatements(StatementBudget);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    ResetEngine();
    const uint8_t select = data[0];
    const uint8_t flagBits = data[1];
    // The copy adds the closing null that the raw input lacks; both ways of running take only a
    // pointer, without a length.
    const std::string program(reinterpret_cast<const char*>(data + 2), size - 2);

    TextState glyphText;
    if ((select & 0x10) != 0) {
        Engine::Settings.Text = &glyphText;
    }
    Engine::Interpreter.ProgramSourceKind = (select & 0x20) != 0 ? 2 : 0;

    // Low four bits of zero take the plain entry point, where the flag byte has no effect.
    // Otherwise a context is built by hand: 0x16 has low bits 6, and 0x16 % 4 = 2 picks
    // TableSetup, with glyphText in use because 0x10 is set.
    if ((select & 0x0F) == 0) {
        Engine::RunCommandProgram(program.c_str());
    } else {
        uint32_t flags = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if ((flagBits & (1u << bit)) != 0) {
                flags |= FlagChoices[bit];
            }
        }
        Engine::StatementArguments arguments;
        Engine::ReaderContext context;
        context.ProgramStart = program.c_str();
        context.Arguments = &arguments;
        context.Flags = flags;
        context.ContextKind = Contexts[select % 4];
        Engine::InterpretProgram(context);
    }
    // glyphText ends with this call, so the global pointer must go back to BaseText or the next
    // input would start with a dangling one.
    Engine::Settings.Text = &Engine::Settings.BaseText;
    return 0;
}
