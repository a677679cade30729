/*
 * Pins down the exact characters that HpglWriter puts out for job headers, moves, pen changes and
 * job ends. A test usually opens a GeometrySession, drives the writer through its static functions
 * and compares everything session.sink collected with one literal, so statement separators and
 * line breaks count as much as the numbers. The output channel belongs to OutputBuffer and not to
 * a writer object, which lets the two channels defined here take the sink's place for refusal and
 * for held statements. The closing tests draw through Geometry instead, to show how a pending
 * pen-up move reaches the writer.
 */
#include "plotlib/engine/HpglWriter.h"

#include "plotlib/engine/DecimalText.h"
#include "plotlib/engine/DeviceTypeParams.h"
#include "plotlib/engine/Geometry.h"
#include "tests/plotlib/engine/GeometrySession.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <climits>
#include <string>
#include <vector>

namespace {

struct HeaderCase {
    uint32_t deviceType;
    const char* header;
};

class JobHeader : public testing::TestWithParam<HeaderCase> {};

// The header must also leave the job marked as running, because the sink sees StartJob before it
// gets any text.
TEST_P(JobHeader, DependsOnTheDeviceType) {
    GeometrySession session(GetParam().deviceType);
    ASSERT_EQ(HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, 1, 0, 0), 0);
    EXPECT_EQ(session.sink.Data(), GetParam().header);
    EXPECT_TRUE(session.sink.JobRunning());
}

constexpr const char* PenUpHeader = "IN;IP0,0,4000,4000;SC0,10000,0,10000;PU;";
// The hex escape stops at the full stop, which is no hex digit. A digit or a letter from a to f
// directly behind it would be read as part of the escape.
constexpr const char* EscapeHeader = "IN;IP0,0,4000,4000;SC0,10000,0,10000;\x1b.0;";

// Type 4 gets the pen-up header although 3 and 5 do not, so the choice cannot be reduced to one
// threshold on the type number.
INSTANTIATE_TEST_SUITE_P(AllTypes, JobHeader,
                         testing::Values(HeaderCase{0, PenUpHeader}, HeaderCase{1, PenUpHeader},
                                         HeaderCase{2, PenUpHeader}, HeaderCase{3, EscapeHeader},
                                         HeaderCase{4, PenUpHeader}, HeaderCase{5, EscapeHeader},
                                         HeaderCase{6, EscapeHeader}, HeaderCase{7, EscapeHeader},
                                         HeaderCase{8, EscapeHeader}, HeaderCase{9, EscapeHeader}));

// Fails at every call. The two codes differ so that a test can tell whether a result came from
// StartJob or from FinishJob, and sends counts attempts even though each one fails.
class RefusingChannel final : public OutputChannel {
public:
    int16_t StartJob(bool) override { return -3; }
    int16_t FinishJob() override { return -4; }
    bool Send(std::string_view) override {
        ++sends;
        return false;
    }
    int sends = 0;
};

TEST(JobHeader, RefusedJobWritesNothingAndReturnsTheChannelCode) {
    GeometrySession session;
    RefusingChannel refusing;
    OutputBuffer::SetOutputChannel(&refusing);
    EXPECT_EQ(HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, 1, 0, 0), -3);
    EXPECT_EQ(refusing.sends, 0);
    // WriteHpgl hands back no result here, so the failed write is looked up in ChannelStatus.
    // Ending the job afterwards still reports the channel's own code, -4, rather than the write
    // failure.
    HpglWriter::WriteHpgl(";PU;");
    EXPECT_EQ(OutputBuffer::ChannelStatus(), OutputBuffer::ChannelWriteFailed);
    EXPECT_EQ(HpglWriter::EndHpglJob(), -4);
}

TEST(HpglWriter, RelativeMovesContinueOneStatement) {
    GeometrySession session;
    session.StartJob();
    HpglWriter::WriteRelativeMove(10, 20, 1);
    HpglWriter::WriteRelativeMove(30, 40, 1);
    // With the pen already down, a move of zero length adds neither a pair nor a pen command.
    HpglWriter::WriteRelativeMove(0, 0, 1);
    HpglWriter::TerminateHpglStatement();
    // Nothing is open any more after the first call, so the second must not add another semicolon.
    HpglWriter::TerminateHpglStatement();
    EXPECT_EQ(session.sink.Data(), "\n;PDPR10,20,30,40;");
}

TEST(HpglWriter, PenChangesCloseTheOpenStatement) {
    GeometrySession session;
    session.StartJob();
    // The pen counts as up after StartJob, so this move needs no PU. Lowering it next closes the
    // statement with a semicolon and writes a line break and ;PD before a new PR; raising it
    // closes again and writes PU.
    HpglWriter::WriteRelativeMove(5, -5, 0);
    HpglWriter::WriteRelativeMove(1, 2, 1);
    HpglWriter::WriteRelativeMove(-3, 4, 0);
    // The smallest int32 is spelled as a subtraction because 2147483648 does not fit an int, so a
    // plain minus sign would apply to a wider type.
    HpglWriter::WriteAbsoluteMove(-2147483647 - 1, 2147483647);
    // This last statement stays open, which is why the expected text ends without a semicolon.
    HpglWriter::WriteRelativeMove(7, 8, 0);
    EXPECT_EQ(session.sink.Data(), "PR5,-5;\n;PDPR1,2;\nPUPR-3,4;PA-2147483648,2147483647;\nPR7,8");
}

// DisableHpglOutput silences moves, pen changes and the job end, while WriteHpgl still gets
// through. EndHpglJob returns 0 in that state without finishing the job, so the sink still reports
// it as running.
TEST(HpglWriter, ClosedGateWritesOnlyOwnStatements) {
    GeometrySession session;
    session.StartJob();
    HpglWriter::DisableHpglOutput();
    HpglWriter::WriteRelativeMove(10, 10, 1);
    HpglWriter::WritePenChange(0);
    HpglWriter::WriteAbsoluteMove(1, 1);
    EXPECT_EQ(HpglWriter::EndHpglJob(), 0);
    HpglWriter::WriteHpgl(";PU;");
    EXPECT_EQ(session.sink.Data(), ";PU;");
    EXPECT_TRUE(session.sink.JobRunning());
}

TEST(HpglWriter, JobEndAlwaysBeginsWithSemicolon) {
    GeometrySession session;
    session.StartJob();
    HpglWriter::WriteRelativeMove(1, 1, 0);
    HpglWriter::TerminateHpglStatement();
    EXPECT_EQ(HpglWriter::EndHpglJob(), 0);
    // The first semicolon comes from TerminateHpglStatement and the second from the job end, which
    // writes its own even when no statement is open.
    EXPECT_EQ(session.sink.Data(), "PR1,1;;SP0;");
    EXPECT_FALSE(session.sink.JobRunning());
}

TEST(HpglWriter, OwnStatementsLongerThanTheBufferAreSentWhole) {
    GeometrySession session;
    const std::string text(300, 'A');
    HpglWriter::WriteHpgl(text.c_str());
    EXPECT_EQ(session.sink.Data(), text);
}

// While tracking is suspended, the remembered pen state stays up, so each pen-down move writes PD
// again. With tracking on, the second call would write nothing.
TEST(HpglWriter, SuspendedTrackingKeepsTheWrittenPenState) {
    GeometrySession session;
    session.StartJob();
    HpglWriter::SuspendPenTracking(1);
    HpglWriter::WriteRelativeMove(0, 0, 1);
    HpglWriter::WriteRelativeMove(0, 0, 1);
    HpglWriter::SuspendPenTracking(0);
    EXPECT_EQ(session.sink.Data(), "\n;PD\n;PD");
}

// Each number as std::to_chars writes it: on both sides of every change in its number of digits,
// of either sign, and at the ends of the range, where the digits are made in different ways.
TEST(DecimalText, NumbersAreWrittenAsToCharsWritesThem) {
    // INT32_MIN has no positive counterpart in int32, so it is listed by itself; INT32_MIN + 1 is
    // the negative of INT32_MAX.
    std::vector<int32_t> values = {0, INT32_MAX, INT32_MIN, INT32_MIN + 1};
    // The counter is 64 bits wide because the step after 1000000000 gives 10000000000, which must
    // be representable for the loop to end.
    for (int64_t power = 1; power <= 1000000000; power *= 10) {
        for (const int64_t v : {power - 1, power, power + 1}) {
            values.push_back(static_cast<int32_t>(v));
            values.push_back(static_cast<int32_t>(-v));
        }
    }
    for (const int32_t v : values) {
        std::array<char, DecimalText::LongestNumber + DecimalText::Overrun> written{};
        // AppendNumber returns the position behind the last digit, and only the characters before
        // it are compared. Neither it nor to_chars is relied on for a terminating zero.
        char* const end = DecimalText::AppendNumber(written.data(), v);
        std::array<char, 16> expected{};
        const auto made = std::to_chars(expected.data(), expected.data() + expected.size(), v);
        EXPECT_EQ(std::string(written.data(), end), std::string(expected.data(), made.ptr)) << v;
    }
}

// A channel that holds the statements of its job in a run of a few bytes, as a printer's channel
// does, and hands the run on when the next statement does not fit.
class HoldingChannel final : public OutputChannel {
public:
    int16_t StartJob(bool) override { return 0; }
    int16_t FinishJob() override {
        Hand();
        return 0;
    }
    bool Send(std::string_view text) override {
        // Held bytes go out before the new text is looked at. Otherwise a text longer than the
        // run, which bypasses it, would overtake statements written earlier.
        Hand();
        if (text.size() > run_.size()) {
            handed.append(text);
            return true;
        }
        text.copy(run_.data(), text.size());
        held_.Length = text.size();
        return true;
    }
    // The caller gets the live record, not a copy, so it can add bytes to the run and raise Length
    // without calling Send. Hand therefore reads Length afresh each time.
    HeldStatements* Held() override { return &held_; }
    void Hand() {
        handed.append(run_.data(), held_.Length);
        held_.Length = 0;
    }
    std::string handed;

private:
    std::array<char, 48> run_{};
    // Must stay declared after run_, whose address and size it takes. It points into this very
    // object, so a copied channel would still refer to the run of the first.
    HeldStatements held_{run_.data(), 0, run_.size()};
};

// Pairs at every digit count, of either sign and at the ends of the range, drawn and moved between
// pen changes: a channel that holds the statements, whose pairs the writer formats straight into
// its run until the run is nearly full, gets the bytes that a channel sent each statement gets.
TEST(HpglWriter, AHoldingChannelGetsTheBytesOfOneSentEachStatement) {
    std::string expected;
    int64_t expectedCount = 0;
    // The first pass records what the plain sink receives, and the second holds the channel to it,
    // so the order of the two values matters.
    for (const bool holding : {false, true}) {
        GeometrySession session;
        HoldingChannel channel;
        if (holding) {
            OutputBuffer::SetOutputChannel(&channel);
        }
        session.StartJob();
        // Anything left from starting the job is dropped, and the byte count is read only
        // afterwards, so both measures cover the moves alone.
        channel.Hand();
        channel.handed.clear();
        const int64_t before = OutputBuffer::JobByteCount();
        constexpr std::array<int32_t, 22> Values = {
            0,        1,         -1,         9,          -10,       99,       100,     -999,
            1000,     -1000,     9999,       10000,      -99999,    123456,   9999999, -10000000,
            99999999, 100000000, -999999999, 1000000000, INT32_MAX, INT32_MIN};
        // Each pen state gets 22 times 22, or 484, pairs in one long statement, which fills the
        // 48-byte run many times at differing offsets.
        for (int16_t pen = 0; pen < 2; ++pen) {
            for (const int32_t x : Values) {
                for (const int32_t y : Values) {
                    HpglWriter::WriteRelativeMove(x, y, pen);
                }
            }
            HpglWriter::WriteRelativeMove(0, 0, pen);
            HpglWriter::WriteAbsoluteMove(-5, 5);
        }
        HpglWriter::TerminateHpglStatement();
        const int64_t count = OutputBuffer::JobByteCount() - before;
        // The tail of the output may still lie in the run, so it is handed on before the
        // comparison.
        channel.Hand();
        const std::string received = holding ? channel.handed : session.sink.Data();
        if (!holding) {
            expected = received;
            expectedCount = count;
            continue;
        }
        EXPECT_EQ(received, expected);
        EXPECT_EQ(count, expectedCount);
        EXPECT_EQ(count, static_cast<int64_t>(received.size()));
        // Two equal outputs could both lack the extreme values, so the text of INT32_MIN is looked
        // up as well.
        char text[16] = {};
        const auto written = std::to_chars(text, text + sizeof text, INT32_MIN);
        EXPECT_NE(expected.find(std::string(text, written.ptr)), std::string::npos);
    }
}

// The drawing of an export right after the job header: pen up at the origin, a pen-up move of
// (1 mm, 2 mm), the pen lowered, a 1 mm square.
std::string SquareAfterPenUpMove(uint16_t lowering) {
    GeometrySession session;
    session.StartJob();
    GeometrySession::Move(1, 2);
    Geometry::SetPenState(lowering);
    GeometrySession::Move(1, 0);
    GeometrySession::Move(0, 1);
    GeometrySession::Move(-1, 0);
    GeometrySession::Move(0, -1);
    return session.Finish();
}

// One millimetre is 100 units here, so the move of (1, 2) becomes PR100,200. Pen state 2 keeps it
// relative, while state 3 in the next test turns it into PA100,200 and adds an extra line break.
TEST(HpglWriter, SquareLoweredInPlaceCarriesThePendingMoveAsRelativeStep) {
    EXPECT_EQ(SquareAfterPenUpMove(2), "PR100,200;\n;PDPR100,0,0,100,-100,0,0,-100;");
}

TEST(HpglWriter, SquareStartingNewLineWritesThePendingMoveAbsolute) {
    EXPECT_EQ(SquareAfterPenUpMove(3), "PA100,200;\n\n;PDPR100,0,0,100,-100,0,0,-100;");
}

TEST(HpglWriter, PenUpAfterDrawingClosesTheMove) {
    GeometrySession session;
    session.StartJob();
    Geometry::SetPenState(3);
    GeometrySession::Move(1, 0);
    Geometry::SetPenState(0);
    // The pen-up move is written as the absolute end point: 1 mm drawn plus 1 mm moved gives
    // PA200,0, not a step of 100.
    GeometrySession::Move(1, 0);
    EXPECT_EQ(session.Finish(), "\n;PDPR100,0;\nPUPA200,0;\n");
}

} // namespace
