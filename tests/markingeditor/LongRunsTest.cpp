// The long runs on their own: a stop asked for during a run ends the outermost one and goes with
// it; one asked for while no run goes stops none.

#include "markingeditor/LongRuns.h"

#include <gtest/gtest.h>

namespace {

using MarkingEditorRules::LongRuns;

TEST(LongRunsTest, AStopLastsUntilTheOutermostRunEnds) {
    LongRuns runs;
    runs.stopRequested = true; // a Cancel with no run going
    {
        const LongRuns::Run outer(runs);
        EXPECT_FALSE(runs.stopRequested);
        {
            const LongRuns::Run inner(runs);
            EXPECT_EQ(runs.going, 2);
            runs.stopRequested = true;
        }
        EXPECT_TRUE(runs.stopRequested) << "the outer run stops too";
        EXPECT_EQ(runs.going, 1);
        {
            const LongRuns::Run another(runs);
            EXPECT_TRUE(runs.stopRequested) << "a run inside a stopping one starts stopped";
        }
    }
    EXPECT_FALSE(runs.stopRequested);
    EXPECT_EQ(runs.going, 0);
}

} // namespace
