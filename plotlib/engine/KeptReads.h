#pragma once

#include "plotlib/engine/ReaderContext.h"
#include "plotlib/engine/StatementReader.h"

#include <array>
#include <cstddef>

namespace Engine {

// The statement reads of one program text, kept from one run for the next runs of the same text.
// A kept read is given again where a run reads at the same place of the text with the same
// arguments before it; it is kept only when it depends on nothing but these: CT and TH with a
// literal number, and E, after nothing but CRs (as in the control pieces of text programs). Every
// other read is made as usual.
class KeptReads {
public:
    // What ReadStatement(context, context.Position, unrecognisedInRow) gives.
    StatementRead Read(ReaderContext& context, int& unrecognisedInRow);

private:
    // The read made as usual, kept when it may be.
    StatementRead ReadAndKeep(ReaderContext& context, int& unrecognisedInRow);

    struct Kept {
        size_t position; // in the program text, where the read started
        size_t start;
        size_t end;
        const StatementRow* row;
        StatementArguments before;
        StatementArguments after;
    };
    static constexpr size_t kMostKept = 4;
    std::array<Kept, kMostKept> kept_{};
    size_t count_ = 0;
};

} // namespace Engine
