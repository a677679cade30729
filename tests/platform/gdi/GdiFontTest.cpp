#include "platform/gdi/GdiFont.h"

#include "tests/platform/gdi/GuiApplication.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace {

Gdi::LogFont DejaVu(double height, double width = 0, int32_t escapement = 0) {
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

// The font's transform about the reference point, and the start of the text in it.
QTransform TextTransform(const Gdi::GdiFont& font, QPointF reference) {
    QTransform transform;
    transform.translate(reference.x(), reference.y());
    transform.rotate(-font.Description().Escapement / 10.0);
    transform.scale(font.HorizontalScale(), 1.0);
    return transform;
}

QPointF TextStart(const Gdi::GdiFont& font, uint32_t align, const QString& text) {
    const QFontMetricsF metrics(font.Font());
    const double advance = metrics.horizontalAdvance(text);
    const double x = (align & Gdi::kAlignCenter) == Gdi::kAlignCenter ? -advance / 2
                     : (align & Gdi::kAlignRight) == Gdi::kAlignRight ? -advance
                                                                      : 0;
    const double y = (align & Gdi::kAlignBaseline) == Gdi::kAlignBaseline ? 0
                     : (align & Gdi::kAlignBottom) == Gdi::kAlignBottom   ? -metrics.descent()
                                                                          : metrics.ascent();
    return {x, y};
}

// The text as QPainter::drawText draws it with the font's own transform about the reference point: the
// pixels a text of a GdiFont comes out as where Qt draws it.
QImage DrawnByDrawText(const Gdi::GdiFont& font, QPointF reference, uint32_t align, const QString& text) {
    QImage image(240, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setTransform(TextTransform(font, reference));
    painter.setFont(font.Font());
    painter.drawText(TextStart(font, align, text), text);
    return image;
}

// The box of the text's outline in the image's pixels, where the pixels of a text the font fills
// itself lie.
QRectF OutlineBox(const Gdi::GdiFont& font, QPointF reference, uint32_t align, const QString& text) {
    QPainterPath path;
    path.addText(TextStart(font, align, text), font.Font(), text);
    return TextTransform(font, reference).map(path).boundingRect();
}

// The black pixels' box of an image.
QRect InkBox(const QImage& image) {
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink;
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

// A small text at a zoom is as tall and as wide as it is: a fraction of a pixel of its em or its
// width is not rounded away, with a width asked or its natural proportions.
TEST_F(GdiFontTest, AFractionOfAPixelOfEmAndWidthCounts) {
    const Gdi::GdiFont whole(DejaVu(-6, 3));
    const Gdi::GdiFont more(DejaVu(-6.4, 3.2));
    EXPECT_NEAR(more.Ascent() / whole.Ascent(), 6.4 / 6, 1e-9);
    EXPECT_NEAR(more.TextWidth("HAMBURG") / whole.TextWidth("HAMBURG"), 3.2 / 3, 1e-9);
    const Gdi::GdiFont natural(DejaVu(-6));
    const Gdi::GdiFont naturalMore(DejaVu(-6.4));
    EXPECT_NEAR(naturalMore.TextWidth("HAMBURG") / natural.TextWidth("HAMBURG"), 6.4 / 6, 1e-9);
    EXPECT_GT(InkOf(Gdi::GdiFont(DejaVu(-6.4, 3.4)), Gdi::kAlignBaseline, "HAMBURG HAMBURG").width(),
              InkOf(whole, Gdi::kAlignBaseline, "HAMBURG HAMBURG").width());
}

// A soft hyphen is drawn where it stands, as the face's hyphen U+2010, as GDI and the pen draw it.
TEST_F(GdiFontTest, ASoftHyphenIsDrawnAsTheHyphen) {
    for (const double em : {-5.0, -20.0}) {
        const Gdi::GdiFont font(DejaVu(em));
        const QString soft = QString("ab") + QChar(0x00AD) + "cd";
        const QString hyphen = QString("ab") + QChar(0x2010) + "cd";
        EXPECT_DOUBLE_EQ(font.TextWidth(soft), font.TextWidth(hyphen)) << em;
        EXPECT_EQ(DrawnByFont(font, {100, 100}, Gdi::kAlignBaseline, soft),
                  DrawnByFont(font, {100, 100}, Gdi::kAlignBaseline, hyphen))
            << em;
        EXPECT_NE(DrawnByFont(font, {100, 100}, Gdi::kAlignBaseline, soft),
                  DrawnByFont(font, {100, 100}, Gdi::kAlignBaseline, "abcd"))
            << em;
    }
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

// A text Qt draws as it stands, too large to lose a stroke or with a tab to lay out, comes out exactly
// as drawText draws it; a small one that is stretched or turned, or smaller than the hinting holds,
// the font fills itself: its pixels lie where its outline lies, within two pixels (the font lays it out
// by the face's design advances, drawText by its hinted ones). Either comes out the same when drawn
// again.
TEST_F(GdiFontTest, EveryTextLandsOnThePixelsDrawTextGivesOrOnItsOutline) {
    struct Case {
        int32_t height, width, escapement;
        bool filled;
    };
    const Case fonts[] = {{-11, 0, 0, false},   {-20, 0, 0, false},   {34, 0, 0, false},
                          {-60, 0, 0, false},   {-90, 0, 900, false}, {-120, 30, 2700, false},
                          {-17, 12, 0, true},   {-20, 0, 900, true},  {34, 0, 900, true},
                          {-20, 0, 1800, true}, {-20, 0, 2700, true}, {-20, 7, 450, true},
                          {-6, 0, 0, true},     {-5, 2, 0, true}};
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
                    const QImage drawn = DrawnByFont(font, reference, align, text);
                    EXPECT_TRUE(DrawnByFont(font, reference, align, text) == drawn) << "drawn again";
                    // A text with a tab is laid out by Qt.
                    if (!c.filled || text.contains('\t')) {
                        EXPECT_TRUE(drawn == DrawnByDrawText(font, reference, align, text));
                        continue;
                    }
                    // Where the whole text lies inside the picture.
                    const QRectF outline = OutlineBox(font, reference, align, text);
                    if (!QRectF(2, 2, 236, 236).contains(outline))
                        continue;
                    const QRect ink = InkBox(drawn);
                    ASSERT_FALSE(ink.isEmpty());
                    EXPECT_NEAR(ink.left(), outline.left(), 2);
                    EXPECT_NEAR(ink.right() + 1, outline.right(), 2);
                    EXPECT_NEAR(ink.top(), outline.top(), 2);
                    EXPECT_NEAR(ink.bottom() + 1, outline.bottom(), 2);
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

// The screen face of a plotter font from the build, by its family name.
QString PlotterFace(const char* file) {
    static std::map<std::string, QString> loaded;
    auto& family = loaded[file];
    if (family.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(QString(NORVANE_FACES_DIR "/") + file);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        family = families.isEmpty() ? QString() : families.front();
    }
    return family;
}

// The left and right end of the black pixels of a text drawn about (200, 100).
std::pair<int, int> InkEnds(const Gdi::GdiFont& font, uint32_t align, const QString& text) {
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        font.Draw(painter, QPointF(200, 100), align, text, Qt::black);
    }
    int left = image.width(), right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
            }
    return {left, right};
}

// A plotter places a text by its length from the pen's line at the ink of its first character to the
// pen's line at the ink of its last one: with kAlignInk the screen face's text is placed so, its ink a
// pen's radius (half its underline) outside those lines. Filled by the font (small, stretched) and drawn
// by Qt (large), with a last glyph whose stroke runs past its advance (the slashed o of a handwriting).
TEST_F(GdiFontTest, InkAlignmentPlacesTheEndsOfThePensStrokesAtTheReference) {
    struct Case {
        const char* face;
        const char* text;
        double em, width; // pixels
    };
    const Case cases[] = {
        {"Block_Light.ttf", "AB12", 20, 9.6},      {"Block_Light.ttf", "AB12", 90, 43},
        {"Block_Light.ttf", "W", 40, 24},          {"English_Handwriting.ttf", "ôø", 20, 9.5},
        {"English_Handwriting.ttf", "ôø", 90, 43}, {"English_Handwriting.ttf", "ø", 60, 36}};
    for (const Case& c : cases) {
        const QString family = PlotterFace(c.face);
        ASSERT_FALSE(family.isEmpty()) << c.face;
        Gdi::LogFont description;
        description.FaceName = family.toStdString();
        description.Height = -c.em;
        description.Width = c.width;
        const Gdi::GdiFont font(description);
        QFont design(family);
        design.setPixelSize(Gdi::GdiFont::kDesignPixels);
        const double radius = QFontMetricsF(design).lineWidth() / Gdi::GdiFont::kDesignPixels / 2 *
                              font.Font().pixelSize() * font.HorizontalScale();
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(testing::Message() << c.face << " " << c.text << " em " << c.em);
        const auto [leftFrom, leftTo] = InkEnds(font, Gdi::kAlignLeft | Gdi::kAlignInk, text);
        EXPECT_NEAR(leftFrom + radius, 200, 1.0);
        const auto [rightFrom, rightTo] = InkEnds(font, Gdi::kAlignRight | Gdi::kAlignInk, text);
        EXPECT_NEAR(rightTo - radius, 200, 1.0);
        const auto [centreFrom, centreTo] = InkEnds(font, Gdi::kAlignCenter | Gdi::kAlignInk, text);
        EXPECT_NEAR((centreFrom + centreTo) / 2.0, 200, 1.0);
        // The pen's strokes as long on the screen wherever the text is placed.
        EXPECT_EQ(rightTo - rightFrom, leftTo - leftFrom);
    }
}

// A blank at an end has no ink to place by: the text keeps the blank's advance there, as the pen does.
TEST_F(GdiFontTest, InkAlignmentKeepsTheAdvanceOfABlankAtAnEnd) {
    Gdi::LogFont description;
    description.FaceName = PlotterFace("Block_Light.ttf").toStdString();
    description.Height = -30;
    const Gdi::GdiFont font(description);
    EXPECT_NE(InkEnds(font, Gdi::kAlignLeft | Gdi::kAlignInk, "AB"), InkEnds(font, Gdi::kAlignLeft, "AB"));
    EXPECT_EQ(InkEnds(font, Gdi::kAlignLeft | Gdi::kAlignInk, " AB"), InkEnds(font, Gdi::kAlignLeft, " AB"));
    EXPECT_EQ(InkEnds(font, Gdi::kAlignRight | Gdi::kAlignInk, "AB "),
              InkEnds(font, Gdi::kAlignRight, "AB "));
}

// A face's proportions are its design capital height and average width; a family fontconfig lacks has
// none, so that a text in its stand-in is not sized by it.
TEST_F(GdiFontTest, FaceProportionsAreTheFacesOwn) {
    const std::optional<Gdi::FaceProportions> block =
        Gdi::ProportionsOf(PlotterFace("Block_Light.ttf").toStdString());
    ASSERT_TRUE(block.has_value());
    EXPECT_NEAR(block->capitalHeight, 0.7, 0.001);
    EXPECT_NEAR(block->averageWidth, 0.6, 0.001);
    EXPECT_FALSE(Gdi::ProportionsOf("No Such Face Here").has_value());
}

} // namespace
