// The designers' boxes: millimetres and counts read into micrometres and 16-bit counts, and shown with
// their decimals rounded half away from zero, in the user's number format (a German user's too, in
// the test run under a German locale).

#include "designers/element/DesignerNumbers.h"
#include "platform/error/AppError.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <string>

namespace {

// The text with the user's decimal separator in place of the point.
std::string Local(std::string text) {
    const std::string point = QLocale::system().decimalPoint().toStdString();
    // Only the first point is replaced, and text without one comes back unchanged, so whole
    // numbers such as "32767" can be passed without this helper.
    const size_t at = text.find('.');
    if (at != std::string::npos)
        text.replace(at, 1, point);
    return text;
}

TEST(DesignerNumbers, ReadingRoundsHalvesToEvenAndRefusesWhatIsNoNumber) {
    EXPECT_EQ(DesignerNumbers::Micrometres(Local("12.345")), 12345);
    // 0.0005 mm is 0.5 micrometres, halfway between 0 and 1, and goes to the even 0; 1.5 goes up
    // to 2 and 2.5 down to 2.
    EXPECT_EQ(DesignerNumbers::Micrometres(Local("0.0005")), 0);
    EXPECT_EQ(DesignerNumbers::Micrometres(Local("0.0015")), 2);
    EXPECT_EQ(DesignerNumbers::Micrometres(Local("0.0025")), 2);
    EXPECT_EQ(DesignerNumbers::Micrometres(Local("-1.5")), -1500);
    EXPECT_EQ(DesignerNumbers::Count(Local("2.5")), 2);
    EXPECT_EQ(DesignerNumbers::Count(Local("3.5")), 4);
    EXPECT_EQ(DesignerNumbers::Count("32767"), 32767);
    struct Bad {
        std::string text;
        bool micrometres;
        int32_t number;
    };
    // 2147484 mm is 2,147,484,000 micrometres, just past the 32-bit maximum of 2,147,483,647.
    // -32768.6 rounds to -32769, one below the 16-bit minimum.
    const Bad bad[] = {{"abc", true, ErrTypeMismatch},
                       {"", false, ErrTypeMismatch},
                       {"2147484", true, ErrOverflow},
                       {"32768", false, ErrOverflow},
                       {Local("-32768.6"), false, ErrOverflow}};
    for (const Bad& b : bad) {
        try {
            if (b.micrometres)
                DesignerNumbers::Micrometres(b.text);
            else
                DesignerNumbers::Count(b.text);
            // Reached only when nothing was thrown; this failure does not end the test, so the
            // remaining texts are still tried.
            ADD_FAILURE() << b.text << " was read";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, b.number) << b.text;
        }
    }
}

TEST(DesignerNumbers, TheLenientReadingKeepsTheFractionAndCountsWhatIsNoNumberZero) {
    EXPECT_DOUBLE_EQ(DesignerNumbers::NumberOrZero(Local("12.3456")), 12.3456);
    EXPECT_DOUBLE_EQ(DesignerNumbers::NumberOrZero(Local("-0.5")), -0.5);
    EXPECT_DOUBLE_EQ(DesignerNumbers::NumberOrZero("abc"), 0.0);
    EXPECT_DOUBLE_EQ(DesignerNumbers::NumberOrZero(""), 0.0);
}

TEST(DesignerNumbers, ShowingRoundsHalvesAwayFromZeroInTheUsersFormat) {
    const bool german = QLocale::system().language() == QLocale::German;
    // 0.125 mm is an exact half at two decimals; rounding half to even would give 0.12 here.
    EXPECT_EQ(DesignerNumbers::MillimetreText(125, 2), german ? "0,13" : "0.13");
    EXPECT_EQ(DesignerNumbers::MillimetreText(-125, 2), german ? "-0,13" : "-0.13");
    // The double nearest to 2.675 lies slightly below it, so rounding that binary value directly
    // would give 2.67.
    EXPECT_EQ(DesignerNumbers::MillimetreText(2675, 2), Local("2.68")) << "a half as typed";
    EXPECT_EQ(DesignerNumbers::MillimetreText(1234567, 3), Local("1234.567")) << "no group separator";
    EXPECT_EQ(DesignerNumbers::MillimetreText(50, 1), Local("0.1"));
    // Count reads this same text as 2, because reading rounds halves to even while showing rounds
    // them away from zero.
    EXPECT_EQ(DesignerNumbers::CountText(Local("2.5")), "3");
    EXPECT_EQ(DesignerNumbers::CountText(Local("2.4")), "2");
}

} // namespace
