#include "platform/gdi/GdiFont.h"

#include "tests/platform/gdi/GuiApplication.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

Gdi::LogFont DejaVu(int32_t height, int32_t width = 0, int32_t escapement = 0) {
    Gdi::LogFont font;
    font.Height = height;
    font.Width = width;
    font.Escapement = escapement;
    font.FaceName = "DejaVu Sans";
    return font;
}

// The bounding box of the black pixels of a text drawn at (100, 100) on a white image.
QRect InkOf(const Gdi::GdiFont& font, uint32_t align, const QString& text) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        font.Draw(painter, QPointF(100, 100), align, text, Qt::black);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// The text as QPainter::drawText draws it with the font's own transform about the reference point: the
// pixels every text of a GdiFont must come out as, however it is drawn.
QImage DrawnByDrawText(const Gdi::GdiFont& font, QPointF reference, uint32_t align, const QString& text) {
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QFontMetricsF metrics(font.Font());
    const double advance = metrics.horizontalAdvance(text);
    const double x = (align & Gdi::kAlignCenter) == Gdi::kAlignCenter ? -advance / 2
                     : (align & Gdi::kAlignRight) == Gdi::kAlignRight ? -advance
                                                                      : 0;
    const double y = (align & Gdi::kAlignBaseline) == Gdi::kAlignBaseline ? 0
                     : (align & Gdi::kAlignBottom) == Gdi::kAlignBottom   ? -metrics.descent()
                                                                          : metrics.ascent();
    painter.translate(reference);
    painter.rotate(-font.Description().Escapement / 10.0);
    painter.scale(font.HorizontalScale(), 1.0);
    painter.setFont(font.Font());
    painter.drawText(QPointF(x, y), text);
    return image;
}

QImage DrawnByFont(const Gdi::GdiFont& font, QPointF reference, uint32_t align, const QString& text) {
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    font.Draw(painter, reference, align, text, Qt::black);
    return image;
}

class GdiFontTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureGuiApplication(); }
};

TEST_F(GdiFontTest, HeightsAreEmOrCellPixelsAndZeroTakesTheDefault) {
    EXPECT_EQ(Gdi::GdiFont(DejaVu(-20)).Font().pixelSize(), 20);
    EXPECT_EQ(Gdi::GdiFont(DejaVu(0)).Font().pixelSize(), Gdi::kDefaultEmPixels);
    const Gdi::GdiFont cell(DejaVu(20));
    EXPECT_NEAR(cell.Ascent() + cell.Descent(), 20, 1.5);
    EXPECT_EQ(Gdi::GdiFont(DejaVu(-20)).Font().family(), "DejaVu Sans");
}

TEST_F(GdiFontTest, WidthStretchesToTheAverageCharacterWidth) {
    const Gdi::GdiFont natural(DejaVu(-20));
    const Gdi::GdiFont wide(DejaVu(-20, 20));
    const double naturalAverage = natural.TextWidth("x") / natural.HorizontalScale();
    EXPECT_DOUBLE_EQ(natural.HorizontalScale(), 1.0);
    EXPECT_GT(wide.HorizontalScale(), 1.2);
    EXPECT_GT(wide.TextWidth("xxxx"), natural.TextWidth("xxxx") * 1.2);
    EXPECT_GT(naturalAverage, 0);
    EXPECT_GT(InkOf(wide, Gdi::kAlignBaseline, "HHHH").width(),
              InkOf(natural, Gdi::kAlignBaseline, "HHHH").width());
}

TEST_F(GdiFontTest, AlignmentPicksTheReferencePoint) {
    const Gdi::GdiFont font(DejaVu(-20));
    const QRect left = InkOf(font, Gdi::kAlignLeft | Gdi::kAlignBaseline, "HH");
    const QRect right = InkOf(font, Gdi::kAlignRight | Gdi::kAlignBaseline, "HH");
    const QRect centre = InkOf(font, Gdi::kAlignCenter | Gdi::kAlignBaseline, "HH");
    const QRect top = InkOf(font, Gdi::kAlignLeft | Gdi::kAlignTop, "HH");
    EXPECT_GE(left.left(), 100);
    EXPECT_LE(right.right(), 100);
    EXPECT_LT(centre.left(), 100);
    EXPECT_GT(centre.right(), 100);
    EXPECT_EQ(left.bottom(), 99) << "capitals stand on the baseline";
    EXPECT_GT(top.top(), 100);
}

TEST_F(GdiFontTest, EscapementTurnsCounterClockwiseAboutTheReferencePoint) {
    const QRect upwards = InkOf(Gdi::GdiFont(DejaVu(-20, 0, 900)), Gdi::kAlignBaseline, "HHHH");
    EXPECT_GT(upwards.height(), upwards.width()) << "written upwards";
    EXPECT_LT(upwards.top(), 60);
    EXPECT_LE(upwards.right(), 100);
    const QRect downwards = InkOf(Gdi::GdiFont(DejaVu(-20, 0, 2700)), Gdi::kAlignBaseline, "HHHH");
    EXPECT_GT(downwards.bottom(), 140);
    EXPECT_GE(downwards.left(), 100);
}

TEST_F(GdiFontTest, EveryTextLandsOnThePixelsDrawTextGives) {
    struct Case {
        int32_t height, width, escapement;
    };
    const Case fonts[] = {{-11, 0, 0},   {-20, 0, 0},  {34, 0, 0},     {-17, 12, 0},
                          {-20, 0, 900}, {34, 0, 900}, {-20, 0, 1800}, {-20, 0, 2700},
                          {-20, 7, 450}, {-60, 0, 0},  {-90, 0, 900},  {-120, 30, 2700}};
    const uint32_t alignments[] = {Gdi::kAlignLeft | Gdi::kAlignBaseline,
                                   Gdi::kAlignCenter | Gdi::kAlignBaseline,
                                   Gdi::kAlignRight | Gdi::kAlignBaseline, Gdi::kAlignCenter | Gdi::kAlignTop,
                                   Gdi::kAlignRight | Gdi::kAlignBottom};
    const QString texts[] = {"X1", "I", "HP_2 Wj",
                             QString::fromUtf8("\xc3\x84rger 12,5 \xc2\xb0"
                                               "C"),
                             "a\tb"};
    const QPointF references[] = {{120, 120}, {120.3, 119.7}, {3, 8}};
    for (const Case& c : fonts) {
        const Gdi::GdiFont font(DejaVu(c.height, c.width, c.escapement));
        for (uint32_t align : alignments) {
            for (const QString& text : texts) {
                for (QPointF reference : references) {
                    SCOPED_TRACE(testing::Message()
                                 << "height " << c.height << " width " << c.width << " turned "
                                 << c.escapement << " align " << align << " text " << text.toStdString()
                                 << " at " << reference.x());
                    const QImage expected = DrawnByDrawText(font, reference, align, text);
                    EXPECT_TRUE(DrawnByFont(font, reference, align, text) == expected);
                    EXPECT_TRUE(DrawnByFont(font, reference, align, text) == expected) << "drawn again";
                }
            }
        }
    }
}

// drawText cuts a text's start to 1/64 pixel towards zero once; a start a hair left of the image's
// edge is cut rightwards, and the glyphs after it keep their places from there.
TEST_F(GdiFontTest, ATextStartingJustLeftOfTheImageLandsWhereDrawTextPutsIt) {
    for (int32_t height : {-11, -20, -60}) {
        const Gdi::GdiFont font(DejaVu(height));
        const double advance = font.TextWidth("H");
        // The second glyph's start comes out on a whole pixel.
        const QPointF reference(std::floor(advance) - advance - 1.0 / 128, 40.5);
        for (const char* text : {"HH", "H1 H"}) {
            SCOPED_TRACE(testing::Message() << "height " << height << " text " << text);
            EXPECT_TRUE(DrawnByFont(font, reference, Gdi::kAlignLeft | Gdi::kAlignTop, text) ==
                        DrawnByDrawText(font, reference, Gdi::kAlignLeft | Gdi::kAlignTop, text));
        }
    }
}

} // namespace
