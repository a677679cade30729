#pragma once
// Start state of the interpreter, the variable store and the member sets for engine tests.

#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/MemberSets.h"
#include "plotlib/engine/ReaderContext.h"
#include "plotlib/engine/Variables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace EngineTest {

inline void ResetEngine() {
    Engine::Testing::LimitStatements(std::nullopt);
    Engine::Interpreter = Engine::InterpreterState{};
    Engine::ResetInterpreter();
    Engine::Interpreter.ProgramSourceKind = 0;
    Engine::DeleteVariables("PERM\r");
    Engine::MemberSets = Engine::MemberSetStore{};
}

class EngineTestBase : public ::testing::Test {
protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }
};

// Value of a numeric variable after a run; NaN when it does not exist.
inline double NumberOf(const char* name) {
    const int16_t slot = Engine::LookupVariable(name);
    return slot == Engine::NoVariable ? std::nan("") : Engine::Variables.Slots[slot].Number;
}

inline std::string TextOf(const char* name) {
    const int16_t slot = Engine::LookupVariable(name);
    return slot == Engine::NoVariable ? std::string("<none>") : std::string(Engine::VariableText(slot));
}

// Runs a program with the given flags and context; the result is the run's message.
inline uint16_t Run(const std::string& program, uint32_t flags, uint16_t context) {
    Engine::StatementArguments arguments;
    Engine::ReaderContext reader;
    reader.ProgramStart = program.c_str();
    reader.Arguments = &arguments;
    reader.Flags = flags;
    reader.ContextKind = context;
    return Engine::InterpretProgram(reader);
}

} // namespace EngineTest
