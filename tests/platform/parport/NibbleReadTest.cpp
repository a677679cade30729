// The nibble-mode answer read against the simulated plotter's registers, on a counting clock.

#include "platform/parport/NibbleRead.h"

#include "platform/parport/ParportPpdev.h"

#include "plotsim/core/SimParallelPort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <vector>

namespace {

// Drives ReadNibbleAnswer against a simulated plotter: a test sends the model a request, and Read
// opens port 1 and collects the reply. The sleeper only records the waits it is asked for, so
// timeouts are checked without real time passing. The tests after these cover opening ports, both
// simulated and through ppdev, the last one with its system calls replaced.
class NibbleRead : public testing::Test {
protected:
    Parport::ParportResult Read(std::size_t maxLength = 99) {
        Parport::OpenedPort opened = port.Open(1);
        // EXPECT is used because ASSERT works only in functions that return void.
        EXPECT_EQ(opened.Result, Parport::ParportResult::Ok);
        return Parport::ReadNibbleAnswer(*opened.Port, sleeper, maxLength, answer);
    }

    PlotSim::PlotterModel model;
    // The port is built on the model, so the model has to be declared first.
    PlotSim::SimParallelPort port{model, 1};
    std::vector<uint32_t> sleeps;
    Parport::Sleeper sleeper = [this](uint32_t milliseconds) { sleeps.push_back(milliseconds); };
    std::string answer;
};

TEST(NibbleOfStatus, BusyIsInverted) {
    // Busy gives the nibble's lowest bit, inverted: set alone it reads 0, and with no line set the
    // nibble is 1. The other three lines count as they are and fill the bits up to 15.
    EXPECT_EQ(Parport::NibbleOfStatus(Parport::StatusBusy), 0);
    EXPECT_EQ(Parport::NibbleOfStatus(0), 1);
    EXPECT_EQ(Parport::NibbleOfStatus(Parport::StatusPaperEnd | Parport::StatusSelect | Parport::StatusError),
              15);
}

TEST_F(NibbleRead, ReadsEveryByteValueUpToTheCarriageReturn) {
    std::string bytes;
    for (int value = 1; value < 256; ++value) {
        // A carriage return ends the answer, so it cannot be part of it; 254 values remain.
        if (value != '\r') {
            bytes.push_back(static_cast<char>(value));
        }
    }
    model.Id.Firmware = bytes;
    model.Receive("\x1b.6;");
    // The limit of 300 is above the 254 bytes, so the carriage return ends this read and not the
    // limit.
    EXPECT_EQ(Read(300), Parport::ParportResult::Ok);
    EXPECT_EQ(answer, bytes);
    EXPECT_TRUE(sleeps.empty()) << "a device that answers at once is never waited for";
}

TEST_F(NibbleRead, StopsAtTheLimit) {
    model.Receive("\x1b.5;");
    // Reaching the limit is a success, with the answer cut to that length.
    EXPECT_EQ(Read(3), Parport::ParportResult::Ok);
    EXPECT_EQ(answer, "KP5");
}

TEST_F(NibbleRead, FirstEdgeWaitsTenSecondsOnTheClock) {
    // No request was sent, so the device has nothing to answer and the first edge never comes.
    EXPECT_EQ(Read(), Parport::ParportResult::HandshakeTimedOut);
    EXPECT_EQ(sleeps, std::vector<uint32_t>(Parport::FirstEdgePolls, Parport::FirstEdgeSleepMs));
}

TEST_F(NibbleRead, StallInsideAByteTimesOutWithoutSleeping) {
    model.Receive("\x1b.5;");
    // Two nibbles make a byte: four give K and P, and the fifth is half a byte, which is dropped.
    port.StallAfterNibbles = 5;
    EXPECT_EQ(Read(), Parport::ParportResult::HandshakeTimedOut);
    EXPECT_EQ(answer, "KP") << "the bytes before the stall";
    EXPECT_TRUE(sleeps.empty());
}

TEST(SimParallelPort, OtherPortsAndAClaimedPortDoNotOpen) {
    PlotSim::PlotterModel model;
    PlotSim::SimParallelPort port{model, 1};
    EXPECT_EQ(port.Open(2).Result, Parport::ParportResult::NoPort);
    port.Claimable = false;
    EXPECT_EQ(port.Open(1).Result, Parport::ParportResult::ClaimFailed);
}

TEST(PpdevOpener, PortZeroAndAMissingNodeDoNotOpen) {
    EXPECT_EQ(Parport::CurrentOpener().Open(0).Result, Parport::ParportResult::NoPort);
    // Which failure comes back depends on the machine, so only success is ruled out.
    EXPECT_NE(Parport::CurrentOpener().Open(250).Result, Parport::ParportResult::Ok);
}

// The kernel's ppdev as the lp driver leaves it: another driver is registered on the port, so an
// exclusive claim (PPEXCL before PPCLAIM) is refused.
struct PortWithLpLoaded {
    // Static because PpdevCalls takes plain function pointers, which carry no object.
    static inline std::vector<unsigned long> Requests;
    static inline int Closes = 0;
    static int Open(const char*, int) { return 42; }
    static int Ioctl(int, unsigned long request, void*) {
        Requests.push_back(request);
        // Looks through all requests so far, since the order decides: only a PPEXCL made before
        // the claim gets it refused.
        const bool exclusive = std::find(Requests.begin(), Requests.end(), PPEXCL) != Requests.end();
        return request == PPCLAIM && exclusive ? -1 : 0;
    }
    static int Close(int) { return ++Closes, 0; }
};

TEST(PpdevOpener, ClaimsBesideTheLpDriverAndReleasesWithTheRegisters) {
    const Parport::PpdevCalls calls{&PortWithLpLoaded::Open, &PortWithLpLoaded::Ioctl,
                                    &PortWithLpLoaded::Close};
    Parport::SetPpdevCalls(&calls);
    {
        Parport::OpenedPort opened = Parport::PpdevOpener().Open(1);
        ASSERT_EQ(opened.Result, Parport::ParportResult::Ok);
        opened.Port->ReadStatus();
        // The whole list is compared, so an added PPEXCL would fail here too.
        EXPECT_EQ(PortWithLpLoaded::Requests, (std::vector<unsigned long>{PPCLAIM, PPRSTATUS}));
    }
    // The port went out of scope with the block above, which is what releases and closes it.
    EXPECT_EQ(PortWithLpLoaded::Requests.back(), static_cast<unsigned long>(PPRELEASE));
    EXPECT_EQ(PortWithLpLoaded::Closes, 1);
    // The table of calls is a local variable, so the opener must let go of it before the test
    // returns.
    Parport::SetPpdevCalls(nullptr);
}

} // namespace
