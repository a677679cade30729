// The HP-GL file reader: lexical rules, scaling, the device origin, label settings, character sets,
// long commands and glyphs.

#include "DrawingSession.h"
#include "FontTestFiles.h"
#include "SyntheticFont.h"
#include "TextSession.h"

#include "plotlib/engine/Clipping.h"
#include "plotlib/engine/HpglReader.h"
#include "plotlib/engine/HpglReaderCharsets.h"
#include "plotlib/engine/HpglReaderState.h"
#include "plotlib/engine/InterpreterSettings.h"
#include "plotlib/engine/OutputBuffer.h"
#include "tests/support/FifoFile.h"
#include "tests/support/RandomBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using HpglReader::Reader;

// Feeds HP-GL text to the reader and checks what the writer sends, or the state the reader is left
// in. Plot stores the text as a file, runs it through PlotHpglFile and lets Finish collect the
// output; Strokes reduces that output to its pen-down strokes in device steps. The reader's state
// and the pen position belong to the engine and outlive a plot, so a second plot in one session
// starts where the first ended. Tests that compare bytes therefore make a throwaway plot first or
// begin a new session. The label tests at the end use a small font of their own, which makes
// character positions predictable.
class HpglReaderTest : public ::testing::Test {
protected:
    // Plots text as an HP-GL file and returns what the writer sent.
    std::string Plot(const std::string& text, int32_t scale = 1000, int32_t angle = 0) {
        const std::filesystem::path file = folder.Write("plot.plt", text);
        EXPECT_EQ(HpglReader::PlotHpglFile(file.c_str(), scale, 0, 0, angle), 0);
        return Finish();
    }
    // Drawing still held back by the geometry must reach the writer before the open statement is
    // ended, and the text is copied out before the sink is emptied. Each call thus returns only
    // what was written since the last one.
    std::string Finish() {
        Geometry::FlushPendingDrawing();
        HpglWriter::TerminateHpglStatement();
        std::string written = session->sink.Data();
        session->sink.Clear();
        return written;
    }
    std::vector<Stroke> Strokes(const std::string& text, int32_t scale = 1000) {
        return PenDownStrokes(Plot(text, scale));
    }

    FontTestFolder folder;
    // Held by pointer so that a test can end the session and begin another, for instance with a
    // different device type.
    std::unique_ptr<DrawingSession> session = std::make_unique<DrawingSession>();
};

// Expects exactly one stroke of two points. A failed ASSERT leaves only this helper, not the test
// that called it, but the test still counts as failed.
void ExpectLine(const std::vector<Stroke>& strokes, IntVector from, IntVector to) {
    ASSERT_EQ(strokes.size(), 1u);
    ASSERT_EQ(strokes[0].points.size(), 2u);
    EXPECT_EQ(strokes[0].points[0], from);
    EXPECT_EQ(strokes[0].points[1], to);
}

TEST_F(HpglReaderTest, PlotterUnitsAreAQuarterOfATenthMillimetre) {
    // 300 plotter units are 7.5 mm; device steps are 1/100 mm.
    ExpectLine(Strokes("PU;PA100,200;PD;PA400,200;"), {250, 500}, {1000, 500});
    // The scale is in thousandths, so 2000 doubles the drawing: 100 plotter units are 2.5 mm,
    // which is 250 steps at 1000 and 500 steps here.
    ExpectLine(Strokes("PU;PA100,200;PD;PA400,200;", 2000), {500, 1000}, {2000, 1000});
}

TEST_F(HpglReaderTest, SpellingsOfTheSameCommandsDrawTheSameLine) {
    // Covered are lower case, blanks as separators, line ends inside a number, blanks and commas
    // inside a command name, a plus sign and a bare decimal point. A last coordinate without a
    // partner is dropped, and an unknown command or an escape sequence is passed over.
    const char* spellings[] = {
        "pu;pa100,200;pd;pa400,200;",     "PU;PA100 200;PD;PA400 200;",
        "PU PA 100,200 PD PA 400,200;",   "PU;PA10\r\n0,200;PD;PA400,2\n00;",
        "P U;P,A100,200;PD;PA+400,200.;", "IN;SP2;PU;PA100,200;PD;PA400,200;",
        "PU;PA100,200;PD;PA400,200,500;", "XX;PU;PA100,200;PD;PA400,200;\x1b.@;",
    };
    for (const char* text : spellings) {
        SCOPED_TRACE(text);
        ExpectLine(Strokes(text), {250, 500}, {1000, 500});
    }
}

TEST_F(HpglReaderTest, SelectingAPenChangesNothingOnTheDevice) {
    const std::string written = Plot("SP2;PU;PA100,200;PD;PA400,200;");
    EXPECT_EQ(written.find("SP"), std::string::npos) << written;
}

TEST_F(HpglReaderTest, TheEndOfInputInsideANumberAbandonsThePair) {
    // The input stops straight after a digit, so the last number has no end and its pair is not
    // drawn. In the next line a single comma is enough to complete it.
    EXPECT_TRUE(Strokes("PU;PA100,200;PD;PA400,200").empty());
    ExpectLine(Strokes("PU;PA100,200;PD;PA400,200,"), {250, 500}, {1000, 500});
}

// Huge coordinates come back along their line before they become integers: what the clip window
// lets through keeps its direction.
TEST_F(HpglReaderTest, HugeCoordinatesKeepTheDirectionOfTheirLine) {
    struct Case {
        const char* text;
        double slope;
    };
    // The x of the third case has more digits than that of the second, yet the slope stays 0.1:
    // the surplus digits must not make the number larger.
    const Case cases[] = {
        {"PA0,0;PD;PA999999999999999999,999999999999999999;", 1.0},
        {"PA0,0;PD;PA999999999999999999,99999999999999999;", 0.1},
        {"PA0,0;PD;PA-999999999999999999999999,-99999999999999999;", 0.1},
        {"PA0,0;PD;PR999999999999999999,499999999999999999;", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string written = Plot(c.text);
        const std::vector<Stroke> strokes = PenDownStrokes(written);
        ASSERT_EQ(strokes.size(), 1u) << written;
        const IntVector end = strokes[0].points.back();
        // The line starts at the origin, so the quotient of the end point's coordinates is its
        // slope.
        EXPECT_NEAR(static_cast<double>(end.y) / end.x, c.slope, 1e-3);
        // The clip limit is in internal units, 256 to a device step; the extra step allows for
        // rounding.
        EXPECT_LE(std::abs(end.x), Clipping::DefaultLimit / 256 + 1);
    }
}

TEST_F(HpglReaderTest, InputP1P2AndScaling) {
    Plot("IN;");
    // A reference into the reader's lasting state, so it shows the values left by each later plot
    // as well.
    const HpglReader::HpglReaderState& s = Reader().Hpgl;
    EXPECT_EQ(s.P1X, 170.0);
    EXPECT_EQ(s.P1Y, 602.0);
    EXPECT_EQ(s.P2X, 15370.0);
    EXPECT_EQ(s.P2Y, 10620.0);

    // P1 and P2 on the same point would give a range of zero to scale by, so P2 is moved one unit
    // away, from 500 to 501.
    Plot("IP500,500,500,500;");
    EXPECT_EQ(s.P2X, 501.0);
    EXPECT_EQ(s.P2Y, 501.0);
    // An IP with only one point moves P1 and takes P2 along at the same distance: 300 - 100 = 200
    // and 500 - 200 = 300 from the new P1 at 0,0.
    Plot("IP100,200,300,500;IP0,0;");
    EXPECT_EQ(s.P2X, 200.0);
    EXPECT_EQ(s.P2Y, 300.0);

    // One user unit is 1 mm and user (0, 0) sits on P1.
    ExpectLine(Strokes("IP0,0,4000,4000;SC0,100,0,100;PA0,0;PD;PA10,0;"), {0, 0}, {1000, 0});
    // The 4000 plotter units between P1 and P2 are 100 mm for 100 user units. P1 at 400,800 lies
    // at 10 mm and 20 mm, which is step 1000,2000.
    ExpectLine(Strokes("IP400,800,4400,4800;SC0,100,0,100;PA0,0;PD;PA0,10;"), {1000, 2000}, {1000, 3000});
    // The file's scale applies to the position of P1 as well as to the length of the line.
    ExpectLine(Strokes("IP400,800,4400,4800;SC0,100,0,100;PA0,0;PD;PA0,10;", 2000), {2000, 4000},
               {2000, 6000});
    // Reversed ranges turn the axes over.
    ExpectLine(Strokes("IP0,0,4000,4000;SC100,0,0,100;PA100,0;PD;PA90,0;"), {0, 0}, {1000, 0});
    // With both ranges reversed, user 100,100 lies on P1, and going down to 90,90 moves 10 mm
    // right and 10 mm up.
    ExpectLine(Strokes("IP0,0,4000,4000;SC100,0,100,0;PA100,100;PD;PA90,90;"), {0, 0}, {1000, 1000});
}

TEST_F(HpglReaderTest, AFileKeepsItsCoordinatesOnADeviceTypeWithAnOrigin) {
    // Assigning alone would build the new session while the old one still exists, so the old one
    // is ended first.
    session.reset();
    session = std::make_unique<DrawingSession>(3); // origin at -5 mm
    ExpectLine(Strokes("PU;PA100,200;PD;PA400,200;"), {250, 500}, {1000, 500});
}

TEST_F(HpglReaderTest, ArcsAndCirclesEndWhereHpglPutsThem) {
    // A quarter circle of 10 mm about (10 mm, 0) from the origin ends at (10 mm, 10 mm).
    std::vector<Stroke> strokes = Strokes("PA0,0;PD;AA400,0,-90;");
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].points.back(), (IntVector{1000, 1000}));
    // AR takes the centre relative to the pen: 400 - 400 puts it at the origin, and 90 degrees
    // from the right of it end at 0,400, which is 0 and 1000 steps.
    strokes = Strokes("PA400,0;PD;AR-400,0,90;");
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].points.back(), (IntVector{0, 1000}));
    // A circle returns to its centre with the pen as it was; a zero sweep draws nothing.
    strokes = Strokes("PA400,400;CI200;PR100,0;");
    ASSERT_EQ(strokes.size(), 1u);
    // The circle starts to the right of its centre: 400 + 200 = 600 units are 1500 steps. The PR
    // after it adds no stroke because the pen was up before the circle and is up again after it.
    EXPECT_EQ(strokes[0].points.front(), (IntVector{1500, 1000}));
    EXPECT_EQ(strokes[0].points.back(), (IntVector{1500, 1000}));
    EXPECT_TRUE(Strokes("PA0,0;PD;AA400,0,0;").empty());
}

TEST_F(HpglReaderTest, LabelDirectionAndSize) {
    struct Case {
        const char* text;
        double rotation;
        uint8_t mirror;
    };
    // DI gives a direction as run and rise, turned into an angle from 0 up to 360 degrees, so 1,-1
    // is 315. A negative width in SI mirrors the label, and a negative height is a half turn plus
    // a mirroring. With both negative the two mirrorings cancel and only the half turn is left.
    const Case cases[] = {
        {"DI0,1;", 90.0, 0},   {"DI-1,1;", 135.0, 0},   {"DI1,-1;", 315.0, 0},     {"DI;", 0.0, 0},
        {"DI-1,0;", 180.0, 0}, {"SI-0.2,0.3;", 0.0, 1}, {"SI0.2,-0.3;", 180.0, 1}, {"SI-0.2,-0.3;", 180.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Plot(c.text);
        EXPECT_NEAR(Reader().LabelGraphics.Rotation, c.rotation, 1e-9);
        EXPECT_EQ(Reader().LabelGraphics.Mirror, c.mirror);
    }
    // The text settings while a file's labels draw; the file's end puts back those from before it.
    const TextState before = *Engine::Settings.Text;
    // Runs the text without PlotHpglFile, which would put the old text settings back at the end
    // and leave nothing to look at.
    const auto run = [](const std::string& hpgl) {
        HpglReader::Input input = HpglReader::Input::FromText(hpgl.c_str(), hpgl.size());
        HpglReader::RunHpglSource(input);
    };
    HpglReader::ResetHpglReader();
    run("SI0.2,0.3;");
    const TextState& text = *Engine::Settings.Text;
    // SI is in centimetres: a height of 0.3 is 3 mm, and a width of 0.2 is 2 mm, so the width
    // factor below is 2 * 1.5 / 3 = 1.
    EXPECT_DOUBLE_EQ(text.CharacterHeight, 3.0);
    EXPECT_DOUBLE_EQ(text.WidthFactor, 2.0 * 1.5 / 3.0);
    EXPECT_DOUBLE_EQ(text.LineFactor, 2.0);
    // A height of 0 leaves the settings as they were.
    run("SI0.1,0;SR1,0;");
    EXPECT_DOUBLE_EQ(text.CharacterHeight, 3.0);
    // The refused SR must not switch the label size to relative either.
    EXPECT_EQ(Reader().Hpgl.RelativeSize, 0);
    *Engine::Settings.Text = before;
    Plot("SI0.2,0.3;");
    EXPECT_DOUBLE_EQ(text.CharacterHeight, before.CharacterHeight);
    EXPECT_DOUBLE_EQ(text.LineFactor, before.LineFactor);
}

TEST_F(HpglReaderTest, CharacterSets) {
    // A set number that the reader does not take is ignored: CS5 leaves the starting set 0, and
    // CS40 further down leaves the 7 chosen just before it.
    Plot("CS5;");
    EXPECT_EQ(Reader().Hpgl.StandardSet, 0);
    // The set number is rounded, not cut off: 33.995 selects 34.
    Plot("CS7;CA33.995;");
    EXPECT_EQ(Reader().Hpgl.StandardSet, 7);
    EXPECT_EQ(Reader().Hpgl.AlternateSet, 34);
    Plot("CS7;CS40;");
    EXPECT_EQ(Reader().Hpgl.StandardSet, 7);

    struct Case {
        int k;
        int set;
        uint8_t code;
    };
    // 0xFF stands for a character without a font code, such as 31, 127, 128 and 255 here. The set
    // decides too: an apostrophe has a code in set 1 and none in set 2, and the opening bracket
    // has different codes in sets 0 and 3.
    const Case cases[] = {
        {'A', 0, 0x41},  {'$', 0, 0x1C},  {'[', 0, 0x10},  {127, 0, 0xFF},  {128, 0, 0xFF}, {255, 7, 0xFF},
        {31, 0, 0xFF},   {'a', 7, 0xA7},  {'#', 1, 0xFF},  {'A', 1, 0x41},  {'[', 3, 0x9F}, {'\'', 2, 0xFF},
        {'\'', 1, 0x27}, {'~', 33, 0x7E}, {'|', 38, 0x87}, {'@', 34, 0x85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.k << " in set " << c.set);
        EXPECT_EQ(HpglReader::TranslateLabelChar(c.k, c.set), c.code);
    }
}

// The history of a command holds 256 characters; a longer command is read whole all the same.
TEST_F(HpglReaderTest, CommandsLongerThanTheHistoryAreReadWhole) {
    // The loop adds 200 pairs of six characters each, 1200 in all, to a single PR command.
    std::string text = "PA0,0;PD;PR";
    for (int i = 0; i < 200; ++i) {
        text += "4, 0, ";
    }
    text += "4,0;";
    const std::vector<Stroke> strokes = Strokes(text);
    ASSERT_EQ(strokes.size(), 1u);
    // 200 pairs from the loop and the closing one make 201 moves of 4 units; each is 0.1 mm, or 10
    // steps, so none may be lost or read twice.
    EXPECT_EQ(strokes[0].points.back(), (IntVector{201 * 10, 0}));
}

// Numbers in every spelling the reader takes (signs, fractions, line ends inside, runs longer than
// the digits it keeps, separators and terminators around them) with moves, arcs and circles.
constexpr char MixedHpgl[] =
    "IN;SP1;PU0,0;PD100,200,-300.5,+400,.25,7.;PU;PA 1234 , 5678 ;PD;PR10,-20,30.75,-40.125, ;"
    "PA12345678,1234;PA1234567,87654321;PA123456789012345678901,2;PA-0,0.;PU;PA1\r\n23,4\n56;"
    "PD;PA99999999,1;PA-7,-12345.678901234567890123;CI20;AA1100,1000,30;AR-20,30,-45;PR ,,10 20;"
    "PA 3000,3000;pd;pa4000 , 1000;PR-1.5,+2.5;PA2000,2000,2001;SP0;";

// What the writer sent for MixedHpgl, byte for byte.
constexpr char MixedHpglWritten[] =
    "PA0,0;\n"
    "\n"
    ";PDPR250,500,-1001,500,752,-983;\n"
    "PUPA3085,14195;\n"
    "\n"
    ";PDPR25,-50,77,-100,2093965,-744;\n"
    "PUPR0,2083851;\n"
    ";PDPR-2097152,-2097152;\n"
    "PUPA307,1140;\n"
    "\n"
    ";PDPR2096845,-10;\n"
    "PUPR0,-16002;\n"
    ";PDPR-2097170,-15992;\n"
    "PUPA32,-30864;\n"
    "PA32,-30864;\n"
    "\n"
    ";PDPR0,8,-3,9,-3,8,-5,7,-6,6,-8,5,-7,4,-9,2,-9,1,-8,-1,-9,-2,-7,-4,-8,-5,-6,-6,-5,-7,-3,"
    "-8,-3,-9,-1,-8,1,-9,3,-8,3,-8,5,-7,6,-6,8,-5,7,-4,9,-2,9,-1,8,1,9,2,7,4,8,5,6,6,5,7,3,8,3,"
    "8,1,9;\n"
    "PUPA-17,-30864;\n"
    "PA-17,-30864;\n"
    "\n"
    ";PDPR286,-23,291,-20,292,-18,292,-15,292,-13,292,-10,292,-8,292,-5,292,-2,292,0,292,2,292,"
    "5,292,8,292,10,292,13,292,15,292,18,291,20,291,23,291,26,291,28,291,30,290,33,290,36,290,"
    "38,289,41,289,43,288,46,289,48,287,51,288,53,286,56,287,58,285,61,286,63,284,65,284,69,"
    "284,70,283,73,282,76,281,78,281,81,280,83,280,85,278,88,278,90,277,93,277,95,275,98,275,"
    "100,273,102,273,105,272,107,271,109,270,112,269,114,267,116,267,119,266,121,265,124,4,2,"
    "-14,-8,-15,-5,-15,-2,-16,0,-7,2,25,50,-9493,35241,2500,-5000,-4,6,-4996,2494;";

TEST_F(HpglReaderTest, AMixedFileWritesTheSameBytes) {
    // The fixture's session is new, so the plot starts from a fixed pen position; after another
    // plot in the same session the bytes could differ.
    EXPECT_EQ(Plot(MixedHpgl), MixedHpglWritten);
}

// What the writer sends, read back and written again, is the same bytes, once a plot of the
// fixture made its absolute moves (a circle's return to its centre, which reads back as a pen-up
// move) moves of the plot: the drawing fixture and the exports' jobs, each plotted afresh behind
// the job header that makes a user unit a device step.
TEST_F(HpglReaderTest, WrittenHpglReadBackWritesTheSameBytes) {
    const std::filesystem::path fixtures = std::filesystem::path(NORVANE_FIXTURES) / "plotlib";
    std::vector<std::filesystem::path> files = {fixtures / "hpgl" / "lines-and-arcs.plt"};
    for (const auto& entry : std::filesystem::directory_iterator(fixtures / "exports"))
        files.push_back(entry.path());
    // A missing or nearly empty exports folder would otherwise let the test pass with hardly
    // anything compared.
    ASSERT_GE(files.size(), 5u);
    const auto plotAfresh = [this](const std::string& text) {
        // The session before lets its channel go as it ends: it ends before the next begins.
        session.reset();
        session = std::make_unique<DrawingSession>();
        // 4000 plotter units are 100 mm, spread over 10000 user units: one user unit is 0.01 mm,
        // so written step counts read back as the same numbers.
        return Plot("IN;IP0,0,4000,4000;SC0,10000,0,10000;" + text);
    };
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream in(file, std::ios::binary);
        const std::string fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string written = plotAfresh(plotAfresh(fixture));
        // Guards against an empty result, which would trivially read back as itself.
        ASSERT_NE(written.find("PR"), std::string::npos);
        EXPECT_EQ(plotAfresh(written), written);
    }
}

// The file is read in buffers of HpglReader::FileBufferSize bytes: a number cut by a buffer's end
// reads as one that is not.
TEST_F(HpglReaderTest, NumbersAcrossTheFileBufferReadAsAnyOther) {
    // Each plot starts where the one before it ended.
    Plot(MixedHpgl);
    // The first plot only brings the pen to the end position of MixedHpgl. This one and all those
    // in the loop start from there, which makes their bytes comparable.
    const std::string whole = Plot(MixedHpgl);
    for (size_t cut = 0; cut < 48; ++cut) {
        SCOPED_TRACE(cut);
        // The blanks leave room for just the first cut characters in the first buffer. With a cut
        // of 17 the buffer ends after PD10, and the last 0 of the 100 comes from the next one.
        EXPECT_EQ(Plot(std::string(HpglReader::FileBufferSize - cut, ' ') + MixedHpgl), whole);
    }
}

TEST_F(HpglReaderTest, GlyphsCarryModeAndPenOver) {
    HpglReader::ResetHpglReader();
    // Throws away whatever was written up to here, so that the output below is that of the two
    // glyphs alone.
    Finish();
    // This glyph draws nothing; it only leaves relative mode and a lowered pen for the next one.
    const char first[] = "PR;PD;";
    const char second[] = "PD1000,0;";
    // The size less one leaves out the terminating zero of the array.
    HpglReader::RenderHpglGlyph(first, sizeof first - 1);
    HpglReader::RenderHpglGlyph(second, sizeof second - 1);
    const std::string written = Finish();
    const std::vector<Stroke> strokes = PenDownStrokes(written);
    ASSERT_EQ(strokes.size(), 1u) << written;
    // 1000 units in a glyph are 10.0 in the coordinates of the text transform. Its result is in
    // internal units, hence the division by 256 to get device steps.
    const IntVector stroke = Transforms::TransformVector({10.0, 0.0}, Transforms::Text());
    EXPECT_NEAR(strokes[0].points.back().x - strokes[0].points.front().x, stroke.x / 256, 1);
}

TEST_F(HpglReaderTest, AFileThatCannotBeOpenedDrawsNothing) {
    EXPECT_EQ(HpglReader::PlotHpglFile((folder.Path() / "none.plt").c_str(), 1000, 0, 0, 0),
              HpglReader::FileCannotBeOpened);
    EXPECT_EQ(Finish(), "");
}

TEST_F(HpglReaderTest, AFileWithoutAnHpglStatementDrawsNothing) {
    const std::string random = TestSupport::RandomBytes(4096, 5);
    const struct {
        const char* name;
        std::string text;
    } files[] = {
        {"empty", ""},
        {"random bytes", random},
        {"cut off before its first statement", "I"},
        {"nothing but blanks", std::string(70000, ' ') + "\r\n"},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const std::filesystem::path path = folder.Write("none.plt", file.text);
        EXPECT_EQ(HpglReader::PlotHpglFile(path.c_str(), 1000, 0, 0, 0), HpglReader::FileHoldsNoHpgl);
        EXPECT_EQ(Finish(), "");
    }
}

TEST_F(HpglReaderTest, TheHeadOfAFileReadsAsHpglWhenItHoldsAKnownStatement) {
    // The form of a statement is not enough: XX;YY; is refused because neither name is known. An
    // escape sequence ahead of the first statement is accepted, but a run of 64 control characters
    // is not.
    const struct {
        std::string head;
        bool hpgl;
    } heads[] = {
        {"IN;", true},
        {"in;sp1;pu0,0;", true},
        {"\x1b.@;IN;PA0,0;", true},
        {"LBA\x03", true},
        {"PU;PA100,200;\0\x01\x02\x03\x04\x05\x06", true},
        {"", false},
        {"I", false},
        {"XX;YY;", false},
        {"\0IN;", false},
        {std::string(64, '\x01') + "IN;", false},
    };
    for (const auto& row : heads) {
        SCOPED_TRACE(row.head);
        EXPECT_EQ(HpglReader::HoldsHpglStatement(row.head), row.hpgl);
    }
}

TEST_F(HpglReaderTest, AFifoIsNotWaitedFor) {
    const TestSupport::FifoFile fifo(folder.Path() / "pipe.plt");
    // Opening a FIFO for reading normally blocks until something opens it for writing; the time
    // limit shows that the reader returns at once instead.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(HpglReader::PlotHpglFile(fifo.Path().c_str(), 1000, 0, 0, 0), HpglReader::FileCannotBeOpened);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(Finish(), "");
    // A device that never comes to an end and a directory: neither is a regular file, and both are
    // refused with the same result.
    for (const char* other : {"/dev/zero", "/"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(HpglReader::PlotHpglFile(other, 1000, 0, 0, 0), HpglReader::FileCannotBeOpened);
    }
}

TEST_F(HpglReaderTest, AFileDrawnInStepsDrawsWhatItDrawsAtOnce) {
    std::string text = "IN;SP1;";
    for (int i = 0; i < 3000; ++i) {
        text += "PU" + std::to_string(i) + ",0;PD" + std::to_string(i) + ",400;";
    }
    text += "SI0.2,0.3;LBAB\x03";
    // The result is dropped: this plot only moves the pen to the file's end position, from which
    // the reference plot and both stepwise plots then start.
    Plot(text, 1500, 30);
    const std::string whole = Plot(text, 1500, 30);
    ASSERT_NE(whole, "");
    const std::filesystem::path file = folder.Write("steps.plt", text);
    // Pieces ended by the clock, and pieces ended by what they wrote.
    const std::function<HpglReader::PieceLimit()> limits[] = {
        [] { return HpglReader::PieceLimit{std::chrono::steady_clock::now()}; },
        [] {
            return HpglReader::PieceLimit{std::chrono::steady_clock::time_point::max(), 4096};
        },
    };
    for (const auto& limit : limits) {
        ASSERT_EQ(HpglReader::OpenHpglFile(file.c_str(), 1500, 0, 0, 30), 0);
        EXPECT_TRUE(HpglReader::HpglFileIsOpen());
        int steps = 0;
        const int64_t before = OutputBuffer::JobByteCount();
        // The limit is built anew for each piece, and the call returns true once the file is
        // finished, which also closes it.
        while (!HpglReader::ContinueHpglFile(limit())) {
            ++steps;
        }
        // Shows that the limits really cut the file up; drawn in one go it would match the
        // reference without testing anything.
        EXPECT_GT(steps, 10);
        EXPECT_FALSE(HpglReader::HpglFileIsOpen());
        if (limit().outputBytes == 4096) {
            // A piece may run somewhat past its 4096 bytes, for which 2048 are allowed. The last
            // piece ends the loop without being counted, hence steps + 1.
            EXPECT_LT(OutputBuffer::JobByteCount() - before, int64_t{4096 + 2048} * (steps + 1));
        }
        EXPECT_EQ(Finish(), whole);
    }
}

TEST_F(HpglReaderTest, AFileClosedBeforeItsEndLeavesTheSettingsFromBeforeIt) {
    std::string text = "SC0,10,0,10;IP0,0,4000,4000;LT2;";
    for (int i = 0; i < 1000; ++i) {
        text += "PU1,1;PD2,2;";
    }
    const std::filesystem::path file = folder.Write("scaled.plt", text);
    ASSERT_EQ(HpglReader::OpenHpglFile(file.c_str(), 3000, 500, 500, 90), 0);
    // The deadline has already passed, so the first piece stops long before the end of the file,
    // while its scaling and line type are still in force.
    EXPECT_FALSE(HpglReader::ContinueHpglFile({std::chrono::steady_clock::now()}));
    HpglReader::CloseHpglFile();
    EXPECT_FALSE(HpglReader::HpglFileIsOpen());
    Finish();
    // Neither the file's SC and IP nor the scale of 3000, the offsets or the quarter turn may
    // show: the line comes out as in a new session.
    ExpectLine(Strokes("PU;PA100,200;PD;PA400,200;"), {250, 500}, {1000, 500});
}

// Labels with a small font whose A is a stroke of one cell: characters without a font code (127,
// and everything from 128 on) take the room of a space.
class HpglLabelTest : public ::testing::Test {
protected:
    // The font file must be in the folder before the session opens it. A and the space both
    // advance by 10, but only A does so with the pen down.
    void SetUp() override {
        SyntheticFont font;
        font.Glyph('A', "P3\rSX10\rP0\rE\r").Glyph(' ', "SX10\rE\r");
        folder.Write("fonts/hp2.bin", font.Bytes());
        session = std::make_unique<TextSession>(folder.Path(), "HP_2");
        ASSERT_EQ(session->selected, 0);
    }
    std::vector<Stroke> Label(const std::string& text) {
        const std::filesystem::path file = folder.Write("label.plt", text);
        // Drops what was written before the plot, such as output from opening the session, so that
        // only the label's strokes are returned.
        session->sink.Clear();
        EXPECT_EQ(HpglReader::PlotHpglFile(file.c_str(), 1000, 0, 0, 0), 0);
        return PenDownStrokes(session->Finish());
    }

    FontTestFolder folder;
    std::unique_ptr<TextSession> session;
};

TEST_F(HpglLabelTest, UnmappedCharactersDrawAsASpace) {
    // The second A starts where the character between the two ends, so its first point measures
    // the room that character took.
    const std::vector<Stroke> reference = Label("SI0.2,0.3;PA400,400;LBA A\x03");
    ASSERT_EQ(reference.size(), 2u);
    // The literals are split because a hex escape takes in all hex digits after it, and the A that
    // follows is one. In the last text DT makes # the end of the label instead of the character 3.
    for (const char* text : {"SI0.2,0.3;PA400,400;LBA\x7f"
                             "A\x03",
                             "SI0.2,0.3;PA400,400;LBA\xc8"
                             "A\x03",
                             "SI0.2,0.3;DT#;PA400,400;LBA A#"}) {
        SCOPED_TRACE(text);
        const std::vector<Stroke> strokes = Label(text);
        ASSERT_EQ(strokes.size(), 2u);
        EXPECT_EQ(strokes[1].points.front(), reference[1].points.front());
    }
}

TEST_F(HpglLabelTest, APenDownBeforeALabelStaysDownAfterIt) {
    const std::vector<Stroke> strokes = Label("SI0.2,0.3;PA400,400;PD;LBA\x03PA800,400;");
    ASSERT_FALSE(strokes.empty());
    // The move after the label is drawn, since the pen is down again: 800,400 units are 2000,1000
    // steps.
    EXPECT_EQ(strokes.back().points.back(), (IntVector{2000, 1000}));
}

// A label cut off by the end of one glyph's HP-GL goes on with the next glyph's.
TEST_F(HpglLabelTest, ALabelCutOffByTheEndOfAGlyphContinues) {
    // The reader is reset once before the first glyph and not between glyphs, so that an open
    // label can carry over.
    const auto glyphs = [this](std::initializer_list<std::string_view> texts) {
        HpglReader::ResetHpglReader();
        session->sink.Clear();
        for (const std::string_view text : texts) {
            HpglReader::RenderHpglGlyph(text.data(), text.size());
        }
        return PenDownStrokes(session->Finish());
    };
    const std::vector<Stroke> whole = glyphs({"LBAA\x03"});
    ASSERT_EQ(whole.size(), 2u);
    // The first glyph ends without the label's end character. In the second, the A still belongs
    // to the label, while PR after the end character is a command again and, with the pen up, adds
    // no stroke.
    const std::vector<Stroke> split = glyphs({"LBA", "A\x03PR0,100;"});
    ASSERT_EQ(split.size(), 2u);
    EXPECT_EQ(split[1].points.front(), whole[1].points.front());
}

} // namespace
