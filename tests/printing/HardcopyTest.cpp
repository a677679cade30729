/*
 * Draws markings through the Hardcopy object and measures the pixels that come out. The input lies
 * in two global records, HardcopyMarking and HardcopyRadialMarking, which have to be filled before
 * CreatePicture or CreateRadialPicture is called; the result is then read from Image(), Placed()
 * and Cut(). The records hold micrometres and the picture holds pixels, so expected places are
 * scaled by kF and compared with a tolerance of a pixel or a little more. Hardcopy keeps state
 * from one call to the next, which the fixture drops by unloading it before and after a test.
 */
#include "printing/Hardcopy.h"
#include "printing/PrintingState.h"

#include "data/DataState.h"
#include "platform/error/AppError.h"
#include "tests/platform/gdi/GuiApplication.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Pixels per micrometre: the fixture's marking of 20000 x 5000 gives 340.2 x 85.05, a picture of
// 340 x 85 pixels.
constexpr double kF = 0.01701;
// The same scale for a tenth of a millimetre, 100 x kF; the two have to change together.
constexpr double kPerTenth = 1.701;
constexpr const char* kFont = "Hardcopy Test Font";

// Serves pictures from a map the test can fill. An index without an entry gives null, which is how
// the test of bad markings gets its missing picture.
class FakeSources : public HardcopySources {
public:
    std::map<int32_t, QImage> pictures;
    // The pointer leads into the map itself, so it holds as long as that entry is not removed.
    const QImage* Picture(int32_t index) const override {
        const auto found = pictures.find(index);
        return found == pictures.end() ? nullptr : &found->second;
    }
    int32_t CodePageOfFont(const std::string&) const override { return 1252; }
};

// The bounding box of the pixels the predicate takes.
template <class Take> QRect InkOf(const QImage& image, Take take) {
    // An empty rectangle united with a pixel gives just that pixel, so the box starts at the first
    // pixel taken and stays empty if none is. Its right() and bottom() name the last pixel inside;
    // the outer edge is one further, hence the + 1 in the checks.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (take(image.pixel(x, y))) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// Both a fully transparent pixel and an opaque white one count as blank, so the checks do not
// depend on which of the two the background is.
bool Inked(QRgb pixel) {
    return qAlpha(pixel) != 0 && pixel != qRgb(255, 255, 255);
}

class HardcopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        FontFaceList.TryAdd(kFont, "DejaVu Sans");
        // A picture whose top-left pixel is red and the others blue shows how it was turned.
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0, 255));
        picture.setPixel(0, 0, qRgb(255, 0, 0));
        sources->pictures[3] = picture;
        InstallHardcopySources(sources);
        // The text colour outlives a drawing until Hardcopy is unloaded, so without this a test
        // could start with the colour of the one before.
        UnloadHardcopy();
        // A fresh record keeps lines, flags and pictures of an earlier test out. The radial record
        // is not reset here; the test that uses it does so itself.
        HardcopyMarking = MarkingRecord();
        HardcopyMarking.Right = 20000;
        HardcopyMarking.Bottom = 5000;
        MarkingFormat& format = HardcopyMarking.Format;
        format.FontName = kFont;
        format.CellHeight = 10;
        format.LinePitch = 1000;
        format.LineCount = 3;
    }
    void TearDown() override {
        UnloadHardcopy();
        InstallHardcopySources(nullptr);
    }
    // The centre of the ink of the line alone, all other lines empty.
    QPointF CentreOfLine(int line) {
        // The same letter stands on whichever line is asked for, so the difference between two
        // centres is the step between the lines and nothing of the letters' shapes.
        HardcopyMarking.Lines = {};
        HardcopyMarking.Lines[static_cast<size_t>(line)] = "H";
        Hardcopy().CreatePicture(kF, kPerTenth, 0);
        // QRectF keeps the half pixel that the centre of a QRect would round away.
        return QRectF(InkOf(Hardcopy().Image(), Inked)).center();
    }
    std::shared_ptr<FakeSources> sources = std::make_shared<FakeSources>();
};

TEST_F(HardcopyTest, AMarkingWithoutTextOrPictureGivesAClearPictureOfItsSize) {
    Hardcopy().CreatePicture(kF, kPerTenth, 0);
    const QImage& image = Hardcopy().Image();
    EXPECT_EQ(image.size(), QSize(340, 85));
    EXPECT_TRUE(InkOf(image, Inked).isEmpty());
}

struct PictureCase {
    int32_t axis;
    int32_t alignment;
    bool upsideDown; // PictureMirrorX
    bool leftRight;  // PictureMirrorY
    int32_t left;    // micrometres of the place it covers
    int32_t top;
    const char* redCorner;
};

// With axis 0 the alignment moves the picture vertically: 0 puts it at the bottom (5000 - 2000 =
// 3000), 1 at the top, 2 in the middle (1500). With axis 1 it moves horizontally: 0 left, 1 right
// (20000 - 4000 = 16000), 2 in the middle (8000). An alignment outside these, 7, stands like 0 on
// axis 1.
TEST_F(HardcopyTest, PicturesStandByAxisAlignmentAndMirroring) {
    // Marking 20 x 5 mm, picture 4 x 2 mm.
    const std::vector<PictureCase> cases = {
        {0, 0, false, false, 0, 3000, "TL"},  {0, 1, false, false, 0, 0, "TL"},
        {0, 2, false, false, 0, 1500, "TL"},  {0, 0, true, false, 0, 3000, "BL"},
        {0, 1, true, false, 0, 0, "BL"},      {0, 2, true, false, 0, 1500, "BL"},
        {0, 0, false, true, 0, 3000, "TR"},   {1, 0, false, false, 0, 0, "TL"},
        {1, 1, false, false, 16000, 0, "TL"}, {1, 2, false, false, 8000, 0, "TL"},
        {1, 0, false, true, 0, 0, "TR"},      {1, 1, false, true, 16000, 0, "TR"},
        {1, 2, false, true, 8000, 0, "TR"},   {1, 1, true, false, 16000, 0, "BL"},
        {1, 7, false, false, 0, 0, "TL"},
    };
    for (const PictureCase& test : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << test.axis << " alignment " << test.alignment
                                        << " mirrors " << test.upsideDown << test.leftRight);
        HardcopyMarking.HasPicture = FlagTrue;
        MarkingPicture& picture = HardcopyMarking.Picture;
        picture.PictureIndex = 3;
        picture.PictureFitsHeight = test.axis;
        picture.PictureAlignment = test.alignment;
        picture.PictureMirrorX = ToFlag(test.upsideDown);
        picture.PictureMirrorY = ToFlag(test.leftRight);
        // A mirrored picture carries a negative size besides its flag. It still has to cover the
        // same place as the unmirrored one; only the red corner moves.
        picture.PictureWidth = test.leftRight ? -4000 : 4000;
        picture.PictureHeight = test.upsideDown ? -2000 : 2000;
        Hardcopy().CreatePicture(kF, kPerTenth, 0);
        const QImage& image = Hardcopy().Image();
        const QRect all = InkOf(image, Inked);
        EXPECT_NEAR(all.left(), test.left * kF, 1);
        EXPECT_NEAR(all.top(), test.top * kF, 1);
        EXPECT_NEAR(all.width(), 4000 * kF, 1);
        EXPECT_NEAR(all.height(), 2000 * kF, 1);
        // Scaled up, the red pixel fills a quarter of the picture. Its centre against the centre
        // of the whole tells the corner: above and to the right gives "TR", as mirroring left to
        // right must.
        const QPoint red = InkOf(image, [](QRgb pixel) { return pixel == qRgb(255, 0, 0); }).center();
        const std::string corner =
            std::string(red.y() < all.center().y() ? "T" : "B") + (red.x() < all.center().x() ? "L" : "R");
        EXPECT_EQ(corner, test.redCorner);
    }
}

TEST_F(HardcopyTest, LinesStepByRotationAndEmptyLinesKeepTheirPlace) {
    HardcopyMarking.Right = 20000;
    // A square marking with the reference point in its middle leaves room for the lines whichever
    // way they step: two steps are 34 pixels, the middle is 170 from each edge.
    HardcopyMarking.Bottom = 20000;
    HardcopyMarking.Filled = FlagTrue;
    MarkingFormat& format = HardcopyMarking.Format;
    format.TextX = 10000;
    format.TextY = 10000;
    format.Alignment = 6;
    const double d = 17; // round(1000 x 0.01701)
    // Rotation counts tenths of a degree. Each quarter turn sends the next line another way: down,
    // right, up, left.
    const std::vector<std::pair<int32_t, QPointF>> steps = {
        {0, {0, d}}, {900, {d, 0}}, {1800, {0, -d}}, {2700, {-d, 0}}};
    for (const auto& [rotation, step] : steps) {
        SCOPED_TRACE(rotation);
        format.Rotation = rotation;
        const QPointF first = CentreOfLine(0);
        const QPointF second = CentreOfLine(1);
        const QPointF third = CentreOfLine(2);
        EXPECT_NEAR(second.x() - first.x(), step.x(), 1);
        EXPECT_NEAR(second.y() - first.y(), step.y(), 1);
        // The second line is empty while the third is drawn, so a distance of two steps shows that
        // the empty line still takes its place.
        EXPECT_NEAR(third.x() - first.x(), 2 * step.x(), 1);
        EXPECT_NEAR(third.y() - first.y(), 2 * step.y(), 1);
    }
}

TEST_F(HardcopyTest, TheReferencePointIsOnTheBaselineAlignedByTheFormat) {
    HardcopyMarking.Filled = FlagTrue;
    MarkingFormat& format = HardcopyMarking.Format;
    format.LineCount = 1;
    format.TextX = 10000;
    format.TextY = 1000;
    // H has no part below the baseline, so the bottom of the ink is the baseline itself.
    HardcopyMarking.Lines[0] = "HHH";
    const double x0 = 170;
    // TextY counts upwards from the bottom edge while picture rows count downwards, hence 5000 -
    // 1000 = 4000.
    const double baseline = 4000 * kF; // (H - TextY) x f = 68
    for (int32_t alignment : {0, 6, 2}) {
        SCOPED_TRACE(alignment);
        format.Alignment = alignment;
        Hardcopy().CreatePicture(kF, kPerTenth, 0);
        const QRect ink = InkOf(Hardcopy().Image(), Inked);
        EXPECT_NEAR(ink.bottom() + 1, baseline, 1);
        // Alignment 0 puts the left end of the text at the reference point, 6 its middle and 2 its
        // right end; the edge compared has to follow.
        const double anchor = alignment == 0   ? ink.left()
                              : alignment == 6 ? QRectF(ink).center().x()
                                               : ink.right() + 1;
        // A letter's ink lies a little inside the width the font gives it, so the left and right
        // ends may miss the reference point by more than rounding alone.
        EXPECT_NEAR(anchor, x0, 2.5);
    }
}

TEST_F(HardcopyTest, APictureAloneAndTheTextColourPersistingUntilUnloading) {
    HardcopyMarking.Lines[0] = "HHH";
    HardcopyMarking.Format.TextX = 1000;
    HardcopyMarking.Format.TextY = 1000;
    HardcopyMarking.Format.PlotterPen = 0x0000FF; // red, 0x00BBGGRR
    HardcopyMarking.HasPicture = FlagTrue;
    HardcopyMarking.Picture.PictureIndex = 3;
    HardcopyMarking.Picture.PictureWidth = 4000;
    HardcopyMarking.Picture.PictureHeight = 2000;
    HardcopyMarking.Picture.PictureFitsHeight = 1;
    HardcopyMarking.Picture.PictureAlignment = 1;
    Hardcopy().CreatePicture(kF, kPerTenth, 1);
    const auto black = [](QRgb pixel) { return pixel == qRgb(0, 0, 0); };
    EXPECT_TRUE(InkOf(Hardcopy().Image(), black).isEmpty()) << "not filled: the picture alone";
    EXPECT_FALSE(InkOf(Hardcopy().Image(), Inked).isEmpty());

    // The picture has a red corner of its own, which would pass for red text in the checks below.
    HardcopyMarking.HasPicture = FlagFalse;
    HardcopyMarking.Filled = FlagTrue;
    const auto red = [](QRgb pixel) { return pixel == qRgb(255, 0, 0); };
    Hardcopy().CreatePicture(kF, kPerTenth, 1);
    EXPECT_FALSE(InkOf(Hardcopy().Image(), red).isEmpty());
    // With 0 as the last argument the pen's colour is not taken up, so the text keeps the red set
    // by the call before. After unloading, the same call draws in black.
    Hardcopy().CreatePicture(kF, kPerTenth, 0);
    EXPECT_FALSE(InkOf(Hardcopy().Image(), red).isEmpty()) << "the colour stays";
    UnloadHardcopy();
    Hardcopy().CreatePicture(kF, kPerTenth, 0);
    EXPECT_TRUE(InkOf(Hardcopy().Image(), red).isEmpty());
    EXPECT_FALSE(InkOf(Hardcopy().Image(), black).isEmpty());
}

TEST_F(HardcopyTest, RadialCharactersStandAtTheirOffsetsFromTheCentre) {
    RadialMarkingRecord& radial = HardcopyRadialMarking;
    // This record is global and the fixture leaves it alone, so it is cleared here before it is
    // filled.
    radial = RadialMarkingRecord();
    radial.Filled = FlagTrue;
    // The outer box does not begin at 0, so places in the picture count from its corner: the
    // centre lies at 11000 - 1000 = 10000, pixel 170, both across and down.
    radial.OuterLeft = 1000;
    radial.OuterTop = 2000;
    radial.OuterRight = 21000;
    radial.OuterBottom = 22000;
    radial.CenterX = 11000;
    radial.CenterY = 12000;
    radial.Lines[0] = "II";
    RadialMarkingFormat& format = radial.Format;
    format.FontName = kFont;
    format.CellHeight = 20;
    format.LineCount = 1;
    format.ValueList1.Resize(1, 2);
    format.ValueList2.Resize(1, 2);
    format.ValueList5.Resize(1, 2);
    // The lists are indexed by line and character. The first holds the offset to the right of the
    // centre, the second the offset upwards, the fifth the turn in tenths of a degree. So the
    // first character stands at 10000 - 5000 = 5000 from the left and from the top, the second at
    // 15000 from both.
    format.ValueList1(0, 0) = -5000;
    format.ValueList2(0, 0) = 5000;
    format.ValueList1(0, 1) = 5000;
    format.ValueList2(0, 1) = -5000;
    format.ValueList5(0, 1) = 900;
    Hardcopy().CreateRadialPicture(kF, kPerTenth);
    const QImage& image = Hardcopy().Image();
    ASSERT_EQ(image.size(), QSize(340, 340));
    // The first character stands upright above-left of the centre, the second lies turned below-right.
    const QRect first = InkOf(image.copy(0, 0, 170, 170), Inked);
    // Each character lies in a quarter of its own, so it can be measured alone; the copy counts
    // from 0 and is moved back by 170.
    const QRect second = InkOf(image.copy(170, 170, 170, 170), Inked).translated(170, 170);
    EXPECT_NEAR(QRectF(first).center().x(), 5000 * kF, 1.5);
    EXPECT_NEAR(first.bottom() + 1, 5000 * kF, 1.5);
    EXPECT_GT(first.height(), first.width());
    // Turned by 900 the letter has its foot on the right, so the right edge of its ink is now the
    // baseline.
    EXPECT_NEAR(second.right() + 1, 15000 * kF, 1.5);
    EXPECT_NEAR(QRectF(second).center().y(), 15000 * kF, 1.5);
    EXPECT_GT(second.width(), second.height());
}

TEST_F(HardcopyTest, BadMarkingsReachTheCallerAsErrors) {
    HardcopyMarking.Filled = FlagTrue;
    HardcopyMarking.Lines[0] = "A";
    HardcopyMarking.Format.FontName = "No Such Font";
    EXPECT_THROW(Hardcopy().CreatePicture(kF, kPerTenth, 0), AppError);
    // Each fault is put right before the next is made, so that each throw has one cause: the font,
    // then the line count, then the picture.
    HardcopyMarking.Format.FontName = kFont;
    HardcopyMarking.Format.LineCount = 6;
    EXPECT_THROW(Hardcopy().CreatePicture(kF, kPerTenth, 0), AppError);
    HardcopyMarking.Format.LineCount = 1;
    HardcopyMarking.HasPicture = FlagTrue;
    HardcopyMarking.Picture.PictureIndex = 9;
    EXPECT_THROW(Hardcopy().CreatePicture(kF, kPerTenth, 0), AppError);
}

// A text that does not fit, produced anyway, grows the picture as far as its ink goes, however it is
// turned and aligned, but not past the reach given, and says whether the reach cut it; a text that
// fits keeps the marking's picture.
TEST_F(HardcopyTest, AnUnfitTextGrowsThePictureToHoldItsWholeInkWithinTheReach) {
    HardcopyMarking.Filled = FlagTrue;
    // Matching tells whether the text fits. Without it the picture may grow; with it, as set near
    // the end, the marking's own size stays.
    HardcopyMarking.Matching = FlagFalse;
    HardcopyMarking.Lines[0] = std::string(40, 'W');
    MarkingFormat& format = HardcopyMarking.Format;
    format.LineCount = 1;
    const QRect marking(0, 0, 340, 85);
    // The reach is given in pixels from the marking's top left corner, as is Placed(), so both may
    // be negative.
    const QRect reach(-3000, -3000, 6000, 6000);
    struct Turn {
        int16_t rotation;
        int16_t alignment;
    };
    for (const Turn turn : {Turn{0, 0}, Turn{0, 6}, Turn{0, 2}, Turn{900, 0}, Turn{1800, 6}, Turn{2700, 2}}) {
        SCOPED_TRACE(testing::Message() << turn.rotation << " aligned " << turn.alignment);
        format.Rotation = turn.rotation;
        format.Alignment = turn.alignment;
        format.TextX = 10000;
        format.TextY = 2500;
        Hardcopy().CreatePicture(kF, kPerTenth, 0, reach);
        const QRect placed = Hardcopy().Placed();
        const QImage& picture = Hardcopy().Image();
        EXPECT_TRUE(placed.contains(marking)) << placed.x() << "," << placed.y();
        ASSERT_EQ(picture.size(), placed.size());
        const QRect ink = InkOf(picture, Inked);
        ASSERT_FALSE(ink.isEmpty());
        // Ink on the outermost pixels could mean that some of it was cut off, so a blank border is
        // asked for on all four sides.
        EXPECT_TRUE(ink.left() > 0 && ink.top() > 0 && ink.right() < picture.width() - 1 &&
                    ink.bottom() < picture.height() - 1)
            << "the ink stands clear of the picture's edges";
        // At 900 and 2700 the text runs vertically, so its length is the height of the ink.
        EXPECT_GT(turn.rotation % 1800 == 0 ? ink.width() : ink.height(), marking.width())
            << "the whole text";
        EXPECT_FALSE(Hardcopy().Cut()) << "the reach holds the whole text";
    }
    format.Rotation = 0;
    format.Alignment = 0;
    format.TextX = 0;
    // The text starts at the left edge and runs far past 400 pixels, so the picture ends where the
    // reach does.
    Hardcopy().CreatePicture(kF, kPerTenth, 0, QRect(0, 0, 400, 85));
    EXPECT_EQ(Hardcopy().Placed(), QRect(0, 0, 400, 85)) << "as far as the reach goes";
    EXPECT_TRUE(Hardcopy().Cut()) << "the reach cuts the text";
    // A reach just wider than the line's ink holds it whole, though not the margin its picture leaves.
    Hardcopy().CreatePicture(kF, kPerTenth, 0, reach);
    // Adding the picture's place turns pixels of the grown picture into the marking's coordinates,
    // in which the next reach is given.
    const QRect ink = InkOf(Hardcopy().Image(), Inked).translated(Hardcopy().Placed().topLeft());
    Hardcopy().CreatePicture(kF, kPerTenth, 0,
                             QRect(ink.left() - 5, reach.top(), ink.width() + 10, reach.height()));
    EXPECT_FALSE(Hardcopy().Cut()) << "a reach just around the line";
    HardcopyMarking.Matching = FlagTrue;
    Hardcopy().CreatePicture(kF, kPerTenth, 0, reach);
    EXPECT_EQ(Hardcopy().Placed(), marking) << "a text that fits";
    EXPECT_EQ(Hardcopy().Image().size(), marking.size());
    // The reach is narrower than the marking's 340 pixels, yet it does not count as a cut as long
    // as the text fits.
    Hardcopy().CreatePicture(kF, kPerTenth, 0, QRect(0, 0, 100, 85));
    EXPECT_FALSE(Hardcopy().Cut()) << "a text that fits is its marking's, not the page's";
}

} // namespace
