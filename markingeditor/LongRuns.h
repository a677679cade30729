#pragma once
// LongRuns: the marking editor's long runs (the series run, its generation, the series check), which
// let window events in while they work, and the stop the user asks for meanwhile. A request ends the
// outermost run going when it was made, and is cleared when that run has stopped: a Cancel with no
// run going stops none.

#include <cstdint>

namespace MarkingEditorRules {

class LongRuns {
public:
    // One run for as long as it lives, within the runs going; the outermost one starts without a
    // request and leaves none behind.
    class Run {
    public:
        explicit Run(LongRuns& runs);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        LongRuns& runs_;
    };

    // Polled by the runs.
    bool stopRequested = false;
    int32_t going = 0;
};

} // namespace MarkingEditorRules
