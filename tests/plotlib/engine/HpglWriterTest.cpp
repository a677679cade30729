#include "plotlib/engine/HpglWriter.h"

#include "plotlib/engine/DeviceTypeParams.h"
#include "plotlib/engine/Geometry.h"
#include "tests/plotlib/engine/GeometrySession.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct HeaderCase {
    uint32_t deviceType;
    const char* header;
};

class JobHeader : public testing::TestWithParam<HeaderCase> {};

TEST_P(JobHeader, DependsOnTheDeviceType) {
    GeometrySession session(GetParam().deviceType);
    ASSERT_EQ(HpglWriter::WriteJobHeader(HpglWriter::ModeHpgl, 1, 0, 0), 0);
    EXPECT_EQ(session.sink.Data(), GetParam().header);
    EXPECT_TRUE(session.sink.JobRunning());
}

constexpr const char* PenUpHeader = "IN;IP0,0,4000,4000;SC0,10000,0,10000;PU;";
constexpr const char* EscapeHeader = "IN;IP0,0,4000,4000;SC0,10000,0,10000;\x1b.0;";

INSTANTIATE_TEST_SUITE_P(AllTypes, JobHeader,
                         testing::Values(HeaderCase{0, PenUpHeader}, HeaderCase{1, PenUpHeader},
                                         HeaderCase{2, PenUpHeader}, HeaderCase{3, EscapeHeader},
                                         HeaderCase{4, PenUpHeader}, HeaderCase{5, EscapeHeader},
                                         HeaderCase{6, EscapeHeader}, HeaderCase{7, EscapeHeader},
                                         HeaderCase{8, EscapeHeader}, HeaderCase{9, EscapeHeader}));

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
    HpglWriter::WriteHpgl(";PU;");
    EXPECT_EQ(OutputBuffer::ChannelStatus(), OutputBuffer::ChannelWriteFailed);
    EXPECT_EQ(HpglWriter::EndHpglJob(), -4);
}

TEST(HpglWriter, RelativeMovesContinueOneStatement) {
    GeometrySession session;
    session.StartJob();
    HpglWriter::WriteRelativeMove(10, 20, 1);
    HpglWriter::WriteRelativeMove(30, 40, 1);
    HpglWriter::WriteRelativeMove(0, 0, 1);
    HpglWriter::TerminateHpglStatement();
    HpglWriter::TerminateHpglStatement();
    EXPECT_EQ(session.sink.Data(), "\n;PDPR10,20,30,40;");
}

TEST(HpglWriter, PenChangesCloseTheOpenStatement) {
    GeometrySession session;
    session.StartJob();
    HpglWriter::WriteRelativeMove(5, -5, 0);
    HpglWriter::WriteRelativeMove(1, 2, 1);
    HpglWriter::WriteRelativeMove(-3, 4, 0);
    HpglWriter::WriteAbsoluteMove(-2147483647 - 1, 2147483647);
    HpglWriter::WriteRelativeMove(7, 8, 0);
    EXPECT_EQ(session.sink.Data(), "PR5,-5;\n;PDPR1,2;\nPUPR-3,4;PA-2147483648,2147483647;\nPR7,8");
}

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
    EXPECT_EQ(session.sink.Data(), "PR1,1;;SP0;");
    EXPECT_FALSE(session.sink.JobRunning());
}

TEST(HpglWriter, OwnStatementsLongerThanTheBufferAreSentWhole) {
    GeometrySession session;
    const std::string text(300, 'A');
    HpglWriter::WriteHpgl(text.c_str());
    EXPECT_EQ(session.sink.Data(), text);
}

TEST(HpglWriter, SuspendedTrackingKeepsTheWrittenPenState) {
    GeometrySession session;
    session.StartJob();
    HpglWriter::SuspendPenTracking(1);
    HpglWriter::WriteRelativeMove(0, 0, 1);
    HpglWriter::WriteRelativeMove(0, 0, 1);
    HpglWriter::SuspendPenTracking(0);
    EXPECT_EQ(session.sink.Data(), "\n;PD\n;PD");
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
    GeometrySession::Move(1, 0);
    EXPECT_EQ(session.Finish(), "\n;PDPR100,0;\nPUPA200,0;\n");
}

} // namespace
