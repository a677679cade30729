/*
 * Feeds short program texts to the statement reader and checks which table row it picks, its
 * result code and the arguments it stores. ReadStatement() finds the row by the keyword, fills the
 * arguments through the pointer in the context and returns the result with the place where reading
 * stopped. The fixture tests probe length limits and the end of the text, and the last tests ask
 * the statement table directly which contexts allow a statement and how keywords with the same
 * first letters are told apart.
 */
#include "plotlib/engine/StatementReader.h"

#include "plotlib/engine/ArgumentReaders.h"
#include "plotlib/engine/FixedFields.h"
#include "plotlib/engine/MessageCodes.h"
#include "plotlib/engine/StatementTable.h"
#include "tests/plotlib/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace Engine;

// One text and what reading it must give. X and Y are compared in each successful case, so a
// statement that leaves a default there, such as 1 and 1 for a bare TR, has to list it.
struct Recognition {
    const char* Text;
    const char* Mnemonic; // nullptr: no statement
    int16_t Result;
    double X = 0.0;
    double Y = 0.0;
    int Value1 = -1; // -1: not checked
    int Value2 = -1;
    int Letter = -1;
};

class StatementRecognition : public EngineTest::EngineTestBase,
                             public ::testing::WithParamInterface<Recognition> {};

TEST_P(StatementRecognition, ReadsKeywordAndArguments) {
    const Recognition& c = GetParam();
    const std::string text = c.Text;
    StatementArguments arguments;
    ReaderContext context;
    context.ProgramStart = text.c_str();
    context.Arguments = &arguments;
    context.ContextKind = Context::Host;
    int unrecognised = 0;
    const StatementRead read = ReadStatement(context, text.c_str(), unrecognised);
    EXPECT_EQ(read.Result, c.Result) << c.Text;
    // Without a statement there may be no row at all, or a row with a failing result. Either way
    // there is nothing more to compare.
    if (c.Mnemonic == nullptr) {
        EXPECT_TRUE(read.Row == nullptr || read.Result != ReadOk) << c.Text;
        return;
    }
    ASSERT_NE(read.Row, nullptr) << c.Text;
    EXPECT_STREQ(read.Row->Mnemonic, c.Mnemonic) << c.Text;
    // A failed read still names the row it failed in, but its arguments are not compared.
    if (c.Result != ReadOk) {
        return;
    }
    EXPECT_DOUBLE_EQ(arguments.X, c.X) << c.Text;
    EXPECT_DOUBLE_EQ(arguments.Y, c.Y) << c.Text;
    // The stored value is never expected to be negative: P-1 gives 65535, which leaves -1 free to
    // mean unchecked.
    if (c.Value1 >= 0) {
        EXPECT_EQ(arguments.Value1, c.Value1) << c.Text;
    }
    if (c.Value2 >= 0) {
        EXPECT_EQ(arguments.Value2, c.Value2) << c.Text;
    }
    if (c.Letter >= 0) {
        EXPECT_EQ(arguments.Letter, c.Letter) << c.Text;
    }
}

// Values of P are cut to a whole number and its low 16 bits: 2.5 gives 2, 65537 gives 1 and -1
// gives 65535. MI rounds, so 0.6 gives 1 but 0.5 gives 0. PS is held between 2 and 8, whereas TH
// refuses values outside 0.1 to 10000. An omitted leading part reads as 65535, as in DL45. An
// invalid quotient such as 0/0 is ignored for P but is a bad parameter for MI.
INSTANTIATE_TEST_SUITE_P(
    Statements, StatementRecognition,
    ::testing::Values(
        Recognition{"P\r", "P", ReadOk, 0, 0, 0}, Recognition{"P3\r", "P", ReadOk, 0, 0, 3},
        Recognition{"PA\r", "PAUSE", ReadSyntaxError}, Recognition{"PBLK 1\r", "PBLK", ReadOk},
        Recognition{"BX5Y\r", "B", ReadOk, 5, 0}, Recognition{"BXY5\r", "B", ReadOk, 0, 5},
        Recognition{"B\r", "B", ReadOk, 0, 0}, Recognition{"SX-1.5Y2\r", "S", ReadOk, -1.5, 2},
        Recognition{"CCX1Y2\r", "CC", ReadOk, 1, 2}, Recognition{"CLA90\r", "CL", ReadOk, 90, 0, -1, -1, 1},
        Recognition{"CRX3\r", "CR", ReadOk, 3, 0, -1, -1, 0}, Recognition{"CT\r", "CT", ReadOk, 0, 0, 1000},
        Recognition{"CT0\r", nullptr, ReadIgnored}, Recognition{"CT5\r", "CT", ReadOk, 0, 0, 5},
        Recognition{"E\r", "E", ReadOk}, Recognition{"T/ABC\r", "T/", ReadOk},
        Recognition{"TH0.05\r", "TH", ReadBadParameter}, Recognition{"TH10000\r", "TH", ReadOk, 10000},
        Recognition{"TH0.1\r", "TH", ReadOk, 0.1}, Recognition{"TH10000.01\r", "TH", ReadBadParameter},
        Recognition{"TH =5\r", "=", ReadOk}, Recognition{"GOTO %L1\r", "GOTO", ReadOk, 0, 0, 2},
        Recognition{"GO\r", "GOTO", ReadSyntaxError}, Recognition{"SPARA3\r", "SPARA", ReadOk, 0, 0, 3},
        Recognition{"SPA\r", "SPARA", ReadSyntaxError}, Recognition{"SP1\r", "SP", ReadOk, 0, 0, 1},
        Recognition{"READ X\r", "READ ", ReadOk}, Recognition{"REMOTE\r", "REMOTE", ReadOk},
        Recognition{"TABLE\r", "TABLE", ReadOk}, Recognition{"TA100\r", "TA", ReadOk, 0, 0, 100},
        Recognition{"TA\r", "TA", ReadOk, 0, 0, 90}, Recognition{"TA136\r", "TA", ReadBadParameter},
        Recognition{"G1234A\r", "G", ReadOk, 0, 0, 1}, Recognition{"G12\r", "G", ReadOk, 0, 0, 0},
        Recognition{"IR12:34\r", "IR", ReadOk, 0, 0, 0x12, 0x34},
        Recognition{"IR12\r", "IR", ReadOk, 0, 0, 0x12, 0},
        Recognition{"DL3.45\r", "DL", ReadOk, 0, 0, 3, 45},
        Recognition{"DL45\r", "DL", ReadOk, 0, 0, 65535, 45}, Recognition{"DL9.45\r", "DL", ReadBadParameter},
        Recognition{"BN5:X-3Y4\r", "BN", ReadOk, 0, 0, 5},
        Recognition{"BN100:X1Y1\r", "BN", ReadBadParameter}, Recognition{"BN5X1Y1\r", "BN", ReadSyntaxError},
        Recognition{"NC1 10AB12345678901\r", "NC", ReadOk, 0, 0, 1, 10, 'A'},
        Recognition{"NC1 10AB1234567890\r", "NC", ReadSyntaxError},
        Recognition{"RM2.5-7\r", "RM", ReadOk, 0, 0, 2, 5}, Recognition{"RM100\r", "RM", ReadBadParameter},
        Recognition{"RS999\r", "RS", ReadOk, 0, 0, 65535, 999}, Recognition{"PS0\r", "PS", ReadOk, 0, 0, 2},
        Recognition{"PS12\r", "PS", ReadOk, 0, 0, 8}, Recognition{"P65536\r", "P", ReadOk, 0, 0, 0},
        Recognition{"P65537\r", "P", ReadOk, 0, 0, 1}, Recognition{"P-1\r", "P", ReadOk, 0, 0, 65535},
        Recognition{"P2.5\r", "P", ReadOk, 0, 0, 2}, Recognition{"P(0/0)\r", nullptr, ReadIgnored},
        Recognition{"MI(0/0)\r", "MI", ReadBadParameter}, Recognition{"MI(1/0)\r", "MI", ReadBadParameter},
        Recognition{"MI999999999*999999999*99\r", "MI", ReadBadParameter},
        Recognition{"P999999999*999999999\r", "P", ReadOk, 0, 0,
                    static_cast<uint16_t>(static_cast<int64_t>(999999999.0 * 999999999.0))},
        Recognition{"MI65536\r", "MI", ReadOk, 0, 0, 0}, Recognition{"MI0.5\r", "MI", ReadOk, 0, 0, 0},
        Recognition{"MI0.6\r", "MI", ReadOk, 0, 0, 1}, Recognition{"QQ\r", nullptr, ReadIgnored},
        Recognition{"rr\r", "rr", ReadOk}, Recognition{"ww\r", "ww", ReadOk},
        Recognition{"LOCAL A,B\r", "LOCAL ", ReadOk}, Recognition{"LOCALA\r", "LOCAL ", ReadSyntaxError},
        Recognition{"IA21\r", "IA", ReadOk, 0, 0, 21}, Recognition{"IA2\r", "IA", ReadBadParameter},
        Recognition{"FR\r", "FR", ReadOk, 0, 0, -1, -1, '0'},
        Recognition{"FRM\r", "FR", ReadOk, 0, 0, -1, -1, 'M'}, Recognition{"TPA-3\r", "TP", ReadOk, 3, 0, 1},
        Recognition{"TPA1\r", "TP", ReadBadParameter}, Recognition{"TB--5\r", "TB", ReadOk, 5, 0, 4},
        Recognition{"TB\r", "TB", ReadOk, -1, 0, 3}, Recognition{"TR\r", "TR", ReadOk, 1, 1},
        Recognition{"TRX2\r", "TR", ReadOk, 2, 1}, Recognition{"LDA5\r", "LD", ReadOk, 5, 0, 1, -1, 'A'},
        Recognition{"LDR10\r", "LD", ReadBadParameter}, Recognition{"SC0\r", "SC", ReadOk, 1},
        Recognition{"VS\r", "VS", ReadOk, 4}, Recognition{"WRITE 2*3\r", "WRITE", ReadOk, 6},
        Recognition{"WRITE2\r", "WRITE", ReadSyntaxError},
        Recognition{"DC0000"
                    "AAAAAAAAAAAA"
                    "X\r",
                    "DC", ReadOk, 0, 0, 0},
        Recognition{"DC12\r", "DC", ReadSyntaxError}, Recognition{"DIT\r", "DI", ReadOk, 0, 0, -1, -1, 'T'},
        Recognition{"DI21234\r", "DI", ReadOk, 0, 0, 2, 0x1234},
        Recognition{"XC12345\r", "XC", ReadOk, 0, 0, 1}, Recognition{"KPZ\r", "KP", ReadSyntaxError},
        Recognition{"MCP:3\r", "MC", ReadOk, 0, 0, 3, -1, 'P'},
        Recognition{"MCQ:3\r", "MC", ReadSyntaxError}));

// Keeps text, arguments and context together across several reads in one test. The arguments are
// not cleared between reads, so a value left by an earlier read can still be there after the next.
class FieldLimits : public EngineTest::EngineTestBase {
protected:
    StatementRead Read(const std::string& text) {
        // The reader returns pointers into the text, and a test looks at read.End after this call,
        // so the text is held in the fixture and not in the caller's temporary. Each call replaces
        // it and makes earlier results stale.
        program = text;
        context.ProgramStart = program.c_str();
        context.Arguments = &arguments;
        context.ContextKind = Context::Host;
        int unrecognised = 0;
        return ReadStatement(context, program.c_str(), unrecognised);
    }
    std::string program;
    StatementArguments arguments;
    ReaderContext context;
};

TEST_F(FieldLimits, FixedFieldsLookTwentyCharactersAhead) {
    // The digit is the last character inside the window here. One more blank pushes it out, and
    // the field then counts as missing.
    EXPECT_EQ(Read("IK" + std::string(FieldWindowLength - 1, ' ') + "A\r").Result, ReadOk);
    EXPECT_EQ(arguments.Value1, 0xA);
    EXPECT_EQ(Read("IK" + std::string(FieldWindowLength, ' ') + "A\r").Result, ReadSyntaxError);
}

TEST_F(FieldLimits, RangesOfFortyCharactersOrMoreAreNotRead) {
    // Blanks and digit together are one character short of the limit, so the 5 is read.
    EXPECT_EQ(Read("RM" + std::string(RangeTextLimit - 2, ' ') + "5\r").Result, ReadOk);
    EXPECT_EQ(arguments.Value2, 5);
    // Needed because the next read succeeds without storing the number: the 5 from before would
    // otherwise remain and hide that.
    arguments = {};
    EXPECT_EQ(Read("RM" + std::string(RangeTextLimit - 1, ' ') + "5\r").Result, ReadOk);
    EXPECT_EQ(arguments.Value2, 0);
}

TEST_F(FieldLimits, ProgramNamesOfFileMode) {
    // The source kind decides how J reads its argument, so it is set before the first read.
    Interpreter.ProgramSourceKind = 2;
    EXPECT_EQ(Read("J" + std::string(MaxProgramNameLength, 'N') + "\r").Result, ReadOk);
    // For a name the first value holds its length. A name one character longer is ignored, not
    // reported as an error.
    EXPECT_EQ(arguments.Value1, MaxProgramNameLength);
    EXPECT_EQ(Read("J" + std::string(MaxProgramNameLength + 1, 'N') + "\r").Result, ReadIgnored);
}

TEST_F(FieldLimits, DataRecordsStopAtTheTextsEnd) {
    // The text ends without the usual carriage return in the middle of the record. The read must
    // succeed and stop on the terminating null, not beyond it.
    const StatementRead read = Read("DCFFFFABC");
    EXPECT_EQ(read.Result, ReadOk);
    EXPECT_EQ(*read.End, '\0');
}

// Permission belongs to the pair of statement number and context: 1 is allowed in table set-up but
// not at start-up, and 24 is allowed at start-up but not from the checked panel.
TEST(StatementTable, AllowsByContextMasks) {
    EXPECT_TRUE(IsStatementAllowed(113, Context::Host));
    EXPECT_FALSE(IsStatementAllowed(114, Context::Host));
    EXPECT_TRUE(IsStatementAllowed(1, Context::TableSetup)); // IA
    EXPECT_FALSE(IsStatementAllowed(1, Context::StartupOrGlyph));
    EXPECT_TRUE(IsStatementAllowed(77, Context::PanelChecked));  // assignment
    EXPECT_FALSE(IsStatementAllowed(24, Context::PanelChecked)); // B
    EXPECT_TRUE(IsStatementAllowed(24, Context::StartupOrGlyph));
    EXPECT_FALSE(IsStatementAllowed(0, Context::StartupOrGlyph));
}

// The code packs the first two letters, high byte first: 0x5245 is RE and 0x5441 is TA. The text
// after them decides between rows that share a code, so a digit after TA gives TA and not TABLE.
TEST(StatementTable, SharedCodesChooseByTheThirdLetter) {
    EXPECT_STREQ(FindStatement(0x5245, Lookup::TwoLetter, "AD ")->Mnemonic, "READ ");
    EXPECT_STREQ(FindStatement(0x5245, Lookup::TwoLetter, "MOTE")->Mnemonic, "REMOTE");
    EXPECT_STREQ(FindStatement(0x5441, Lookup::TwoLetter, "5")->Mnemonic, "TA");
    // T/ is not found by the one-letter lookup, nor B, with its empty low byte, by the two-letter
    // one.
    EXPECT_EQ(FindStatement(0x542F, Lookup::OneLetter, "A"), nullptr);
    EXPECT_EQ(FindStatement(0x4200, Lookup::TwoLetter, "X"), nullptr);
}

} // namespace
