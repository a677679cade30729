/*
 * Pins the program text of the drawing functions and the closing sequence of a job as exact
 * strings, calling the functions directly. Two tables drive parameterised tests: one holds
 * finished programs, built from micrometre arguments, next to their expected text in millimetres;
 * the other holds arguments that the test body passes to EndOfJobTexts. Two plain tests cover the
 * sorted ellipse box and the number format. The latter changes the process-wide numeric locale and
 * has to put it back.
 */
#include "plotlib/exports/DrawingPrograms.h"

#include "plotlib/exports/JobControl.h"
#include "plotlib/exports/ProgramNumbers.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using namespace DrawingPrograms;

// The table builds Program when gtest evaluates its parameters, before a test body runs. Name
// becomes part of the test name, so gtest needs it unique and limited to letters, digits and
// underscores.
struct ProgramCase {
    const char* Name;
    std::string Program;
    const char* Expected;
};

class Program : public testing::TestWithParam<ProgramCase> {};

TEST_P(Program, IsTheExportsProgramText) {
    EXPECT_EQ(GetParam().Program, GetParam().Expected);
}

// Unequal ellipses are circles of the larger half axis, shrunk by TR and followed by TRX1Y1 so
// that the scale does not reach later drawing. In EllipseArc the box is 20 by 10 mm and the y
// scale 0.5: the end lies 5 mm above the start and is written as 5 / 0.5 = 10. The rounded frame
// starts in the middle of its lower-right corner, at x = 10 + 40 - 1.464 = 48.536 and y = 60 - 30
// + 1.464 = 31.464.
INSTANTIATE_TEST_SUITE_P(
    DrawingExports, Program,
    testing::Values(
        ProgramCase{"Line", Line(0, 0, 10000, 5000), "P\rBX0.000Y0.000\rP3\rBX10.000Y5.000\rP\rE\r"},
        ProgramCase{"NegativeAndOddMicrometres", Line(-1, 1234567, -250, 5),
                    "P\rBX-0.001Y1234.567\rP3\rBX-0.250Y0.005\rP\rE\r"},
        ProgramCase{"Position", Position(2500, 7500), "P\rBX2.500Y7.500\rE\r"},
        ProgramCase{"StepWithThePenDown", Step(3, 1000, -2000), "P3\rSX1.000Y-2.000\rE\r"},
        ProgramCase{"SegmentLiftingThePen", Segment(1000, 2000, true), "P3\rBX1.000Y2.000\rP\rE\r"},
        ProgramCase{"SegmentKeepingThePenDown", Segment(1000, 2000, false), "P3\rBX1.000Y2.000\rE\r"},
        ProgramCase{"FrameWithoutRadius", Frame(10000, 60000, 40000, 30000, 0),
                    "P\rBX10.000Y60.000\rP3\rSX40.000\rSY-30.000\rSX-40.000\rSY30.000\rP\rE\r"},
        // r = 5: A = 3.536, B = 1.464; the lower-right corner is drawn twice.
        ProgramCase{"FrameWithRadius", Frame(10000, 60000, 40000, 30000, 5000),
                    "P\rBX48.536Y31.464\rP3\rCCX-3.536Y3.536\rCRX-3.536Y-1.464\rSX-30.000\rCCY5.000\rCRX-5."
                    "000Y5.000\r"
                    "SY20.000\rCCX5.000\rCRX5.000Y5.000\rSX30.000\rCCY-5.000\rCRX5.000Y-5.000\rSY-20.000\r"
                    "CCX-5.000\rCRX-5.000Y-5.000\rP\rE\r"},
        ProgramCase{"Circle", Ellipse(SortedBox(0, 10000, 10000, 0)),
                    "P\rBX5.000Y0.000\rP3\rCCY5.000\rCR\rP\rE\r"},
        ProgramCase{"EllipseTwiceAsWide", Ellipse(SortedBox(0, 10000, 20000, 0)),
                    "P\rBX10.000Y0.000\rTRX1.000Y0.500\rP3\rCCY10.000\rCR\rTRX1Y1\rP\rE\r"},
        ProgramCase{"EllipseTwiceAsHigh", Ellipse(SortedBox(0, 20000, 10000, 0)),
                    "P\rBX5.000Y0.000\rTRX0.500Y1.000\rP3\rCCY10.000\rCR\rTRX1Y1\rP\rE\r"},
        ProgramCase{"ClockwiseCircleArc",
                    Arc(SortedBox(0, 20000, 20000, 0), 20000, 10000, 10000, 0, true, true),
                    "P\rBX20.000Y10.000\rP3\rCCX-10.000Y0.000\rCRX-10.000Y-10.000\rP\rE\r"},
        ProgramCase{"CounterClockwiseArcKeepingThePenDown",
                    Arc(SortedBox(0, 20000, 20000, 0), 20000, 10000, 10000, 20000, false, false),
                    "P\rBX20.000Y10.000\rP3\rCCX-10.000Y0.000\rCLX-10.000Y10.000\rE\r"},
        // Half as high: the y components are drawn in the unscaled circle.
        ProgramCase{
            "EllipseArc", Arc(SortedBox(0, 10000, 20000, 0), 20000, 5000, 10000, 10000, false, true),
            "P\rBX20.000Y5.000\rTRX1.000Y0.500\rP3\rCCX-10.000Y0.000\rCLX-10.000Y10.000\rTRX1Y1\rP\rE\r"},
        ProgramCase{"ContinuedArc",
                    ContinuedArc(SortedBox(0, 20000, 20000, 0), {20.0, 10.0}, 10000, 0, true, false),
                    "P3\rCCX-10.000Y0.000\rCRX-10.000Y-10.000\rE\r"},
        ProgramCase{"ContinuedEllipseArc",
                    ContinuedArc(SortedBox(0, 20000, 10000, 0), {5.0, 0.0}, 10000, 10000, false, true),
                    "TRX0.500Y1.000\rP3\rCCX0.000Y10.000\rCLX10.000Y10.000\rTRX1Y1\rP\rE\r"},
        ProgramCase{"Text", Text(10000, 5000, "AB", false), "P\rBX10.000Y5.000\rT/AB\rE\r"},
        ProgramCase{"UnderlinedText", Text(10000, 5000, "AB", true),
                    "P\rBX10.000Y5.000\rUL1\rT/AB\rUL0\rE\r"}),
    [](const testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.Name); });

// Y grows upwards, so sorting puts the smaller x in X1 but the larger y in Y1. One side of zero
// length is enough to make the box empty; the two last boxes have equal x and equal y in turn.
TEST(EllipseBox, IsSortedAndAZeroSideIsEmpty) {
    const Box box = SortedBox(20000, 0, 0, 10000);
    EXPECT_EQ(box.X1, 0);
    EXPECT_EQ(box.Y1, 10000);
    EXPECT_EQ(box.X2, 20000);
    EXPECT_EQ(box.Y2, 0);
    EXPECT_FALSE(IsEmpty(box));
    EXPECT_TRUE(IsEmpty(SortedBox(5, 0, 5, 10000)));
    EXPECT_TRUE(IsEmpty(SortedBox(0, 7, 10000, 7)));
}

// Whatever the host program's locale, numbers keep their decimal point.
TEST(ProgramNumbers, IgnoreTheProcessLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied because a later setlocale call may overwrite the storage that the
    // returned pointer refers to.
    const std::string saved = previous != nullptr ? previous : "C";
    // A failed setlocale leaves the locale as it was, so the skip has nothing to restore.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no German locale on this machine";
    }
    const std::string line = Line(1500, 0, 0, 0);
    const std::string speed = ProgramNumbers::Fixed(12.5, 1);
    // Both texts exist by now; restoring before the comparisons keeps the comma locale out of
    // later tests, whatever the comparisons say.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(line, "P\rBX1.500Y0.000\rP3\rBX0.000Y0.000\rP\rE\r");
    EXPECT_EQ(speed, "12.5");
}

struct EndOfJobCase {
    uint32_t DeviceType;
    bool ParkPen;
    bool SpindleOn;
    std::vector<std::string> Texts;
};

class EndOfJob : public testing::TestWithParam<EndOfJobCase> {};

TEST_P(EndOfJob, IsTheDeviceTypesSequence) {
    const EndOfJobCase& c = GetParam();
    EXPECT_EQ(JobControl::EndOfJobTexts(c.DeviceType, c.ParkPen, c.SpindleOn), c.Texts);
}

// ParkPen adds the move to 43180,29700 for types 1, 2 and 4, while types 3 and 5 ignore it.
// SpindleOn adds _G1,0.0 for types 3, 6, 8 and 9, but not for 1 and 5. Type 0 has no closing
// sequence, even with both flags set.
INSTANTIATE_TEST_SUITE_P(
    JobControl, EndOfJob,
    testing::Values(EndOfJobCase{0, true, true, {}}, EndOfJobCase{1, false, true, {";SP0;"}},
                    EndOfJobCase{1, true, false, {";SP0;", "PU;PA43180,29700;SP0;"}},
                    EndOfJobCase{2, false, false, {";SP0;", "PU;PA43395,30900;"}},
                    EndOfJobCase{2, true, false, {";SP0;", "PU;PA43395,30900;", "PU;PA43180,29700;SP0;"}},
                    EndOfJobCase{3, false, true, {";SP0;", "SP0;PU;", "_G1,0.0;", "PA42600,29600;", "_NP;"}},
                    EndOfJobCase{3, true, false, {";SP0;", "SP0;PU;", "PA42600,29600;", "_NP;"}},
                    EndOfJobCase{4, true, false, {";SP0;", "PU;PA43180,29700;SP0;"}},
                    EndOfJobCase{5, true, true, {";SP0;", "SP0;PU;PG;"}},
                    EndOfJobCase{6, false, true, {";SP0;", ";PU;", "_G1,0.0;", "PA20600,29600;", "_NP;"}},
                    EndOfJobCase{7, false, false, {";SP0;", ";PU;", "PA25700,29600;", "_NP;"}},
                    EndOfJobCase{8, false, true, {";SP0;", ";PU;", "_G1,0.0;", "PA24200,29600;", "_NP;"}},
                    EndOfJobCase{9, false, true, {";SP0;", ";PU;", "_G1,0.0;", "PA47200,29600;", "_NP;"}}));

} // namespace
