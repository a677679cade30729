/*
 * Checks how a fault text such as disconnect=300 is read into a plotter model, and what the
 * disconnect fault then does to the bytes the model receives. An accepted text sets the fault, and
 * the byte count only if it carries one; a refused text changes neither.
 */
#include "plotsim/core/PlotterModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using PlotSim::Fault;

struct FaultCase {
    std::string Text;
    Fault Expected;
    std::size_t Bytes;
};

TEST(ReadFault, TakesEveryFaultText) {
    const FaultCase cases[] = {
        {"none", Fault::None, 7},
        {"no-answer", Fault::NoAnswer, 7},
        {"short-answer", Fault::ShortAnswer, 7},
        {"disconnect=1", Fault::DisconnectMidJob, 1},
        {"disconnect=300", Fault::DisconnectMidJob, 300},
    };
    for (const FaultCase& c : cases) {
        PlotSim::PlotterModel model;
        // Starting from another fault and a count of 7 shows what is written: "none" has to clear
        // the fault, and texts without a number have to keep the 7.
        model.ActiveFault = Fault::ShortAnswer;
        model.DisconnectAfterBytes = 7;
        EXPECT_TRUE(PlotSim::ReadFault(c.Text, model)) << c.Text;
        EXPECT_EQ(model.ActiveFault, c.Expected) << c.Text;
        EXPECT_EQ(model.DisconnectAfterBytes, c.Bytes) << c.Text;
    }
}

TEST(ReadFault, RefusesAnyOtherTextAndLeavesTheModel) {
    for (const std::string text : {"", "bogus", "No-Answer", "no-answer ", "disconnect", "disconnect=",
                                   "disconnect=0", "disconnect=x", "disconnect=12x", "disconnect=-1",
                                   "disconnect=+5", "disconnect= 5", "disconnect=99999999999999999999999"}) {
        PlotSim::PlotterModel model;
        model.ActiveFault = Fault::NoAnswer;
        model.DisconnectAfterBytes = 7;
        EXPECT_FALSE(PlotSim::ReadFault(text, model)) << text;
        EXPECT_EQ(model.ActiveFault, Fault::NoAnswer) << text;
        EXPECT_EQ(model.DisconnectAfterBytes, 7u) << text;
    }
}

// The device takes exactly the job bytes the fault lets through, then is gone.
TEST(ReadFault, DisconnectLetsThatManyJobBytesArrive) {
    PlotSim::PlotterModel model;
    ASSERT_TRUE(PlotSim::ReadFault("disconnect=5", model));
    // The leading ESC.B; is not job data: the five bytes counted are P, U, ;, P and D.
    model.Receive("\x1b.B;PU;PD100,100;");
    EXPECT_FALSE(model.Connected());
    EXPECT_EQ(model.CurrentJob(), "PU;PD");
}

} // namespace
