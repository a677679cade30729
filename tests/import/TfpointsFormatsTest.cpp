// The conversion of a Tfpoints file's text formats into marking formats: the decimal millimetres,
// the font and its metrics, the speeds, and the pen, tool and immersion tables.

#include "import/TfpointsFormats.h"
#include "data/DataState.h"
#include "platform/error/AppError.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using Import::TfpointsFormat;

// A font of width 80 per cent whose capital height is 0.7 of its cell, "Missing" not found.
bool LoadFont(const std::string& name) {
    // The font's properties are global, so they are reset on each load and nothing of an earlier
    // font is left for the conversion to read.
    FontProperties = FontPropertiesRecord();
    FontProperties.FontWidth = 80;
    FontProperties.CapitalHeight = 0.7;
    FontProperties.FontHeightFactor = 1.0;
    FontProperties.FontFound = name != "Missing";
    // The two special names fail in different ways: "Missing" loads but is marked as not found,
    // "Unreadable" does not load at all.
    return name != "Unreadable";
}

// Runs one conversion: the setter fills in the fields under test and the rest stay empty. A
// refused format comes back as nullopt, while an AppError passes through to the caller, so the
// tests can tell the two failures apart.
std::optional<MarkingFormat> Convert(const std::function<void(TfpointsFormat&)>& set) {
    TfpointsFormat source;
    set(source);
    MarkingFormat format;
    // Joins both kinds of font failure into one false.
    const auto loader = [](const std::string& name) { return LoadFont(name) && FontProperties.FontFound; };
    // "Standard" is the font taken when the source names none.
    if (!Import::ConvertTfpointsFormat(source, "Standard", loader, format))
        return std::nullopt;
    return format;
}

TEST(TfpointsFormatsTest, EmptyValuesGiveTheDefaults) {
    // Nothing is set, so each value below is the one the conversion takes for an empty element.
    // They also serve as a reference for the tables further down: alignment 6 is what "c" gives,
    // and immersion 6 is what "4.5" gives.
    const std::optional<MarkingFormat> format = Convert([](TfpointsFormat&) {});
    ASSERT_TRUE(format);
    EXPECT_EQ(format->LineCount, 1);
    EXPECT_EQ(format->Rotation, -1) << "the label's own rotation";
    EXPECT_EQ(format->Alignment, 6);
    EXPECT_EQ(format->FontName, "Standard");
    EXPECT_EQ(format->FontWidth, 100);
    EXPECT_EQ(format->FontHeight, 0);
    EXPECT_EQ(format->CharSet, 1);
    EXPECT_EQ(format->PlotterPen, 0);
    EXPECT_EQ(format->PlotterSpeed, 20);
    EXPECT_EQ(format->EngravingTool, 0);
    EXPECT_EQ(format->EngravingSpeed, 14);
    EXPECT_EQ(format->RotationSpeed, 35000);
    EXPECT_EQ(format->ImmersionSpeed, 6);
}

TEST(TfpointsFormatsTest, HeightsAndDistancesInDecimalMillimetres) {
    struct Case {
        std::string height, distance;
        int32_t fontHeight, linePitch;
    };
    // The font height is in tenths of a millimetre and the line pitch in thousandths. One decimal
    // counts and the rest is dropped: "2.55" is 25, and "1,25" is 1200. The pitch is height plus
    // distance, so "2.5" with "0.5" gives 2500 + 500 = 3000.
    const Case cases[] = {{"2,5", "", 25, 2500}, {"2.5", "", 25, 2500},    {"2.55", "", 25, 2500},
                          {" 2 ", "", 20, 2000}, {"2.5", "0.5", 25, 3000}, {"", "0.5", 0, 500},
                          {"", "1,25", 0, 1200}, {"10", "0", 100, 10000}};
    for (const Case& c : cases) {
        const std::optional<MarkingFormat> format = Convert([&](TfpointsFormat& f) {
            f.FontHeight = c.height;
            f.LineDistance = c.distance;
        });
        ASSERT_TRUE(format) << c.height;
        EXPECT_EQ(format->FontHeight, c.fontHeight) << c.height;
        EXPECT_EQ(format->LinePitch, c.linePitch) << c.height << " " << c.distance;
    }
    const std::optional<MarkingFormat> sized = Convert([](TfpointsFormat& f) {
        f.FontHeight = "2,5";
        f.FontWidth = "60";
    });
    // The 0.7 and the 80 are the capital height and font width that LoadFont sets. 25 / 0.7 is
    // 35.7 and becomes 35; 25 x 80 x 60 = 120000, divided by 10000, is 12.
    EXPECT_EQ(sized->CellHeight, 35) << "25 / 0.7, the fraction dropped";
    EXPECT_EQ(sized->CharWidth, 12) << "25 x 80 x 60 / 10000, the fraction dropped";
    const std::optional<MarkingFormat> margin =
        Convert([](TfpointsFormat& f) { f.AlignmentDistance = "1.5"; });
    // The margin is in thousandths of a millimetre, like the line pitch.
    EXPECT_EQ(margin->Margin, 1500);
}

TEST(TfpointsFormatsTest, BrokenNumbersAreRunTimeErrors) {
    // A decimal mark needs digits on both sides. Blanks around a number and an empty text are
    // accepted, as the table of heights shows, so neither may be added here.
    for (const std::string text : {".5", "2.", "2,x", "abc"}) {
        EXPECT_THROW(Convert([&](TfpointsFormat& f) { f.FontHeight = text; }), AppError) << text;
        EXPECT_THROW(Convert([&](TfpointsFormat& f) { f.LineDistance = text; }), AppError) << text;
    }
    EXPECT_THROW(Convert([](TfpointsFormat& f) { f.FontWidth = "wide"; }), AppError);
}

TEST(TfpointsFormatsTest, ValuesOutsideTheirListsAreRejected) {
    using Setter = std::function<void(TfpointsFormat&)>;
    // One value to convert and what is expected of it. field picks the member to compare and is
    // called only for an accepted format, so the value 0 in the refused rows has no meaning.
    struct Case {
        const char* name;
        Setter set;
        bool accepted;
        std::function<int32_t(const MarkingFormat&)> field;
        int32_t value;
    };
    // Each of these helpers makes a setter for one field. The text is captured by value because
    // the parameter is gone by the time the setter runs.
    const auto width = [](std::string text) {
        return Setter([text](TfpointsFormat& f) { f.FontWidth = text; });
    };
    const auto speed = [](std::string text) {
        return Setter([text](TfpointsFormat& f) { f.PlottingSpeed = text; });
    };
    const auto rotation = [](std::string t) { return Setter([t](TfpointsFormat& f) { f.Orientation = t; }); };
    const auto alignment = [](std::string t) {
        return Setter([t](TfpointsFormat& f) { f.FontAlignment = t; });
    };
    const auto pen = [](std::string t) { return Setter([t](TfpointsFormat& f) { f.SizeofPen = t; }); };
    const auto tool = [](std::string t) { return Setter([t](TfpointsFormat& f) { f.EngravingTool = t; }); };
    const auto immersion = [](std::string t) {
        return Setter([t](TfpointsFormat& f) { f.ImmersionSpeed = t; });
    };
    const auto style = [](std::string t) { return Setter([t](TfpointsFormat& f) { f.FontStyle = t; }); };
    const auto fontWidth = [](const MarkingFormat& f) { return f.FontWidth; };
    const auto plotSpeed = [](const MarkingFormat& f) { return f.PlotterSpeed; };
    const auto rot = [](const MarkingFormat& f) { return f.Rotation; };
    const auto align = [](const MarkingFormat& f) { return f.Alignment; };
    const auto penNo = [](const MarkingFormat& f) { return f.PlotterPen; };
    const auto toolNo = [](const MarkingFormat& f) { return f.EngravingTool; };
    const auto immersionNo = [](const MarkingFormat& f) { return f.ImmersionSpeed; };
    const auto underline = [](const MarkingFormat& f) { return f.Underline; };
    // Pen, tool and immersion give a number from a table and not the size itself: pen "0,5" is 4
    // and tool "2,40" is 12, so a comma and a trailing zero are understood. A size that is not in
    // the table is refused, not rounded to a neighbour. The rotation is in tenths of a degree, 90
    // becoming 900, and the plotting speed 20.2 is kept as 20. The speed "x" is refused here,
    // whereas a font width that is no number throws.
    const Case cases[] = {
        {"width 50", width("50"), false, fontWidth, 0},
        {"width 200", width("200"), false, fontWidth, 0},
        {"width 65", width("65"), false, fontWidth, 0},
        {"width 60", width("60"), true, fontWidth, 60},
        {"width 190", width("190"), true, fontWidth, 190},
        {"speed 7", speed("7"), false, plotSpeed, 0},
        {"speed 20.2", speed("20.2"), true, plotSpeed, 20},
        {"speed x", speed("x"), false, plotSpeed, 0},
        {"speed 45", speed("45"), false, plotSpeed, 0},
        {"rotation  90 ", rotation(" 90 "), true, rot, 900},
        {"rotation 45", rotation("45"), false, rot, 0},
        {"alignment c", alignment("c"), true, align, 6},
        {"alignment R", alignment("R"), true, align, 2},
        {"alignment X", alignment("X"), false, align, 0},
        {"pen 0,5", pen("0,5"), true, penNo, 4},
        {"pen 1", pen("1"), true, penNo, 6},
        {"pen 0.3", pen("0.3"), false, penNo, 0},
        {"tool 0.2", tool("0.2"), true, toolNo, 1},
        {"tool 2,40", tool("2,40"), true, toolNo, 12},
        {"tool 3", tool("3"), true, toolNo, 13},
        {"tool 1.4", tool("1.4"), true, toolNo, 8},
        {"tool 0,25", tool("0,25"), false, toolNo, 0},
        {"tool 1.2.0", tool("1.2.0"), false, toolNo, 0},
        {"immersion 4.5", immersion("4.5"), true, immersionNo, 6},
        {"immersion 2", immersion("2"), true, immersionNo, 1},
        {"immersion 6,5", immersion("6,5"), true, immersionNo, 10},
        {"immersion 7", immersion("7"), false, immersionNo, 0},
        {"style 3", style("3"), true, underline, 1},
        {"style 6", style("6"), true, underline, 0},
        {"style 8", style("8"), false, underline, 0},
    };
    for (const Case& c : cases) {
        const std::optional<MarkingFormat> format = Convert(c.set);
        // ASSERT ends the test at the first case with the wrong verdict; without it, a format
        // wrongly refused would only skip its value check.
        ASSERT_EQ(format.has_value(), c.accepted) << c.name;
        if (format) {
            EXPECT_EQ(c.field(*format), c.value) << c.name;
        }
    }
    struct Speeds {
        std::string engraving, rotation;
        bool accepted;
    };
    // The two speeds are checked in one conversion, and an empty one takes its default and cannot
    // cause the refusal. In {"3", ""} it is therefore the engraving speed that is refused, in {"",
    // "55000"} and {"", "7500"} the rotation speed.
    for (const Speeds& s : {Speeds{"3", "", false}, Speeds{"200", "50000", true}, Speeds{"", "55000", false},
                            Speeds{"2", "5000", true}, Speeds{"", "7500", false}}) {
        EXPECT_EQ(Convert([&](TfpointsFormat& f) {
                      f.EngravingSpeed = s.engraving;
                      f.RotationSpeed = s.rotation;
                  }).has_value(),
                  s.accepted)
            << s.engraving << " " << s.rotation;
    }
    // Missing and unreadable fonts both refuse the format; no other font is put in their place.
    EXPECT_FALSE(Convert([](TfpointsFormat& f) { f.FontType = "Missing"; })) << "a font not found";
    EXPECT_FALSE(Convert([](TfpointsFormat& f) { f.FontType = "Unreadable"; }));
}

} // namespace
