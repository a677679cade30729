/*
 * Runs small command programs that edit the ESC, ENC, DBLK and PBLK member sets and then queries
 * the sets from C++ and from program expressions. A list code carries its group in the thousands,
 * so 3005 is code 5 of group 3. The sets outlive a run, which lets one program set up what the
 * next one changes.
 */
#include "plotlib/engine/MemberSets.h"

#include "plotlib/engine/Interpreter.h"
#include "plotlib/engine/MessageCodes.h"
#include "tests/plotlib/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

class MemberSetTest : public EngineTest::EngineTestBase {};

TEST_F(MemberSetTest, EscListsChangeGroups) {
    ASSERT_EQ(RunCommandProgram("ESC 1, 2001\rE\r"), 0);
    // The plain code 1 enters group 1 and up but not group 0; 2001 names group 2 alone.
    for (int group = 1; group < CharacterSetGroups; ++group) {
        EXPECT_TRUE(IsMember(EscSet(), group, 1)) << group;
    }
    EXPECT_FALSE(IsMember(EscSet(), 0, 1));
    ASSERT_EQ(RunCommandProgram("ESC -1\rE\r"), 0);
    for (int group = 0; group < CharacterSetGroups; ++group) {
        EXPECT_FALSE(IsMember(EscSet(), group, 1)) << group;
    }
    ASSERT_EQ(RunCommandProgram("ESC +3005\rENC 7\rE\r"), 0);
    EXPECT_TRUE(IsMember(EscSet(), 3, 5));
    EXPECT_TRUE(IsMember(EncSet(), 2, 7));
    EXPECT_FALSE(IsMember(EscSet(), 2, 7));
}

struct MemberCase {
    const char* Program;
    uint16_t Message;
};

class MemberLists : public EngineTest::EngineTestBase, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(MemberLists, CodesAreBoundedToTheirGroup) {
    EXPECT_EQ(RunCommandProgram(GetParam().Program), GetParam().Message) << GetParam().Program;
}

// The pairs straddle each limit: DBLK takes 1 to 64 and no thousands, ESC takes 79 and 192 but
// refuses 80, 191 and 193. 3192 is code 192 of group 3, and a group of 4 is a syntax error, not a
// bad parameter.
INSTANTIATE_TEST_SUITE_P(
    Lists, MemberLists,
    ::testing::Values(MemberCase{"DBLK 64\rE\r", MsgOk}, MemberCase{"DBLK 65\rE\r", MsgBadParameter},
                      MemberCase{"DBLK 1001\rE\r", MsgSyntaxError},
                      MemberCase{"DBLK 0\rE\r", MsgBadParameter}, MemberCase{"ESC 79\rE\r", MsgOk},
                      MemberCase{"ESC 80\rE\r", MsgBadParameter}, MemberCase{"ESC 191\rE\r", MsgBadParameter},
                      MemberCase{"ESC 192\rE\r", MsgOk}, MemberCase{"ESC 193\rE\r", MsgBadParameter},
                      MemberCase{"ESC 3192\rE\r", MsgOk}, MemberCase{"ESC 4001\rE\r", MsgSyntaxError},
                      MemberCase{"ESC A\rE\r", MsgSyntaxError}, MemberCase{"ESC 1 2\rE\r", MsgSyntaxError},
                      MemberCase{"PBLK 1.9\rE\r", MsgOk}));

TEST_F(MemberSetTest, BlockSetsAnswerTheQueries) {
    ASSERT_EQ(RunCommandProgram(
                  "DBLK 64, 3\rPBLK 5\rA=ISDB(64)+ISDB(0)*10+ISDB(3)*100+ISPB(5)*1000+ISPB(3)*10000\rE\r"),
              0);
    // Each query has its own decimal digit: 1 + 10 + 100 + 1000, and nothing from ISPB(3) because
    // 3 is only in the DBLK set. ISDB(0) answers 1 here although DBLK does not accept 0 as a
    // member.
    EXPECT_EQ(EngineTest::NumberOf("A"), 1111);
    EXPECT_TRUE(IsDBlockMember(64));
    EXPECT_FALSE(IsDBlockMember(65));
    EXPECT_FALSE(IsDBlockMember(-1));
}

TEST_F(MemberSetTest, AFailedListRestoresTheSet) {
    ASSERT_EQ(RunCommandProgram("DBLK 5\rE\r"), 0);
    // 6 is valid by itself but is undone when 65 fails.
    EXPECT_EQ(RunCommandProgram("DBLK 6, 65\rE\r"), MsgBadParameter);
    EXPECT_TRUE(IsDBlockMember(5));
    EXPECT_FALSE(IsDBlockMember(6));
    // A statement without a list empties the set.
    ASSERT_EQ(RunCommandProgram("DBLK\rE\r"), 0);
    EXPECT_FALSE(IsDBlockMember(5));
}

TEST_F(MemberSetTest, CapsSetsTheFlag) {
    ASSERT_EQ(RunCommandProgram("CAPS1\rE\r"), 0);
    EXPECT_EQ(MemberSets.Capitals, 1);
    ASSERT_EQ(RunCommandProgram("CAPS 0\rE\r"), 0);
    EXPECT_EQ(MemberSets.Capitals, 0);
}

} // namespace
