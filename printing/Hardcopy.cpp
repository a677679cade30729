/*
 * Renders one marking, or one ring of radial characters, into an off-screen image. The marking is
 * read from global records, while pictures and code pages come through the installed sources,
 * which therefore have to be in place before rendering. CreatePicture works out font, lines and
 * extent first, because Start must allocate the image before a painter can open on it. Coordinates
 * stay relative to the marking's top-left corner even when the image grows past it. The text
 * colour belongs to the renderer and carries over from call to call until UnloadHardcopy destroys
 * it.
 */
#include "printing/Hardcopy.h"

#include "data/DataState.h"
#include "model/ClipboardText.h"
#include "platform/error/AppError.h"
#include "platform/gdi/GdiFont.h"
#include "printing/PrintingState.h"
#include "view/ImagesHolders.h"

#include <QPainter>
#include <QTransform>

#include <cmath>
#include <optional>
#include <vector>

namespace {

// The radial characters are centred on their reference point, on the baseline.
constexpr uint32_t kRadialAlignment = Gdi::kAlignCenter | Gdi::kAlignBaseline;

class ProgramSources : public HardcopySources {
public:
    const QImage* Picture(int32_t index) const override { return Images::HolderImage(index); }
    int32_t CodePageOfFont(const std::string& fontName) const override {
        return project::CodePageOfFont(fontName);
    }
};

// Built on first use, so a call made during static initialisation already finds valid sources.
std::shared_ptr<HardcopySources>& Sources() {
    static std::shared_ptr<HardcopySources> sources = std::make_shared<ProgramSources>();
    return sources;
}

std::unique_ptr<frmHardcopy>& Loaded() {
    static std::unique_ptr<frmHardcopy> loaded;
    return loaded;
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
// Positions, font sizes and picture sizes share this rounding.
int32_t Rounded(double value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

// The lowest byte is red, as in a GDI colour value: 0x0000FF becomes pure red and 0xFF0000 pure
// blue.
QColor ColorOf(int32_t bgr) {
    const auto value = static_cast<uint32_t>(bgr);
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}

// Sizes come in tenths of a millimetre and perTenth turns them into pixels: a cellHeight of 25 at
// 2.4 pixels per tenth gives Height -60. By GDI's convention a negative height asks for the
// character height rather than the cell height. The escapement is in tenths of a degree and is not
// scaled.
Gdi::GdiFont FontOf(const std::string& fontName, int32_t cellHeight, int32_t charWidth, double perTenth,
                    int32_t escapement, int32_t weight, int32_t italic, int32_t underline, int32_t charSet) {
    Gdi::LogFont font;
    font.FaceName = FontFaceList.Item(fontName);
    font.Height = -Rounded(cellHeight * perTenth);
    font.Width = Rounded(charWidth * perTenth);
    font.Escapement = escapement;
    font.Weight = weight;
    font.Italic = italic != 0;
    font.Underline = underline != 0;
    font.CharSet = charSet;
    return Gdi::GdiFont(font);
}

QString TextOf(const std::string& bytes, int32_t codePage) {
    return QString::fromStdString(project::CodePageToUtf8(bytes, codePage));
}

// Where the picture stands in the marking, in micrometres, by its axis, alignment and mirroring.
QPointF PicturePlace(const MarkingPicture& picture, int32_t w, int32_t h) {
    // The records name the mirrors by the axis they turn about: PictureMirrorX turns it upside down
    // (negative height), PictureMirrorY left to right (negative width).
    const bool upsideDown = picture.PictureMirrorX != 0;
    const bool leftRight = picture.PictureMirrorY != 0;
    double x = 0;
    double y = 0;
    // With PictureFitsHeight 0 the picture begins at the left edge and the alignment places it
    // vertically: 0 at the bottom, 1 at the top, 2 in the middle. The point is where drawing
    // starts, and a mirrored size is negative and runs back from it: h 10000, PictureHeight -4000
    // and alignment 0 give y 10000, covering 6000 to 10000.
    if (picture.PictureFitsHeight == 0) {
        x = leftRight ? std::abs(picture.PictureWidth) : 0;
        switch (picture.PictureAlignment) {
        case 0:
            y = upsideDown ? h : h - picture.PictureHeight;
            break;
        case 1:
            y = upsideDown ? -picture.PictureHeight : 0;
            break;
        case 2:
            // Holds for both signs: h 10000 with height -4000 gives 7000, and running back 4000
            // covers 3000 to 7000, still centred.
            y = Rounded((h - picture.PictureHeight) / 2.0);
            break;
        default:
            break;
        }
    } else {
        y = upsideDown ? std::abs(picture.PictureHeight) : 0;
        // Here the alignment works across: 0 left, 1 right, 2 in the middle. With w 8000,
        // PictureWidth -3000 and alignment 1, x is 8000 and the picture covers 5000 to 8000.
        switch (picture.PictureAlignment) {
        case 0:
            x = leftRight ? -picture.PictureWidth : 0;
            break;
        case 1:
            x = leftRight ? w : w - picture.PictureWidth;
            break;
        case 2:
            x = Rounded((w - picture.PictureWidth) / 2.0);
            break;
        default:
            break;
        }
    }
    return {x, y};
}

// The line step by rotation: lines follow each other downwards in the text's own frame.
QPoint LineStep(int32_t rotation, int32_t d) {
    // Text turned by 900 runs upwards, so its next line lies to the right. An angle other than
    // these four gives no step, and all lines share one origin.
    switch (rotation) {
    case 0:
        return {0, d};
    case 900:
        return {d, 0};
    case 1800:
        return {0, -d};
    case 2700:
        return {-d, 0};
    default:
        return {0, 0};
    }
}

// Guards the indexing of Lines, so it has to run before a loop over LineCount. A negative count
// passes, and the loops then draw nothing.
void CheckLineCount(int16_t lineCount) {
    if (lineCount > MarkingLineCount) {
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range");
    }
}

// A line of a marking as it is drawn: its reference point in the picture and its text.
struct DrawnLine {
    QPointF at;
    QString text;
};

// How far past the lines' advances their ink may stand.
enum class Margin { None, Ink };

// Where the lines stand: each line's advance placed by the alignment, from its ascent above the
// baseline to its descent below, turned with the text; with the ink margin an em more on every side
// for slanted glyphs and those whose ink stands past their advance.
QRectF ReachOfLines(const Gdi::GdiFont& font, uint32_t alignment, const std::vector<DrawnLine>& lines,
                    Margin margin) {
    const double ascent = font.Ascent();
    const double em = ascent + font.Descent();
    const double m = margin == Margin::Ink ? em : 0.0;
    QRectF reach;
    for (const DrawnLine& line : lines) {
        const double width = font.TextWidth(line.text);
        // Centre is tested first and against its full mask, because in GDI its bits include those
        // of right alignment.
        const double start = (alignment & Gdi::kAlignCenter) == Gdi::kAlignCenter ? -width / 2
                             : (alignment & Gdi::kAlignRight) == Gdi::kAlignRight ? -width
                                                                                  : 0.0;
        QTransform turn;
        turn.translate(line.at.x(), line.at.y());
        // Escapement counts tenths of a degree counter-clockwise, while Qt's positive angles turn
        // clockwise on a y-down surface, hence the sign: 900 becomes -90.
        turn.rotate(-static_cast<double>(font.Description().Escapement) / 10.0);
        // The box is laid out around the reference point before turning, and mapRect returns its
        // upright bounds. Uniting with the initially null rectangle yields the first line's box;
        // without lines the result stays null.
        reach |= turn.mapRect(QRectF(start - m, -ascent - m, width + 2 * m, em + 2 * m));
    }
    return reach;
}

} // namespace

// A rectangle with swapped edges gives 0 rather than a negative size. For example, 10000
// micrometres at 0.0236 pixels each make 236 pixels.
QSize HardcopyPictureSize(int32_t width, int32_t height, double pixelsPerMicrometre) {
    return {std::max(0, Rounded(width * pixelsPerMicrometre)),
            std::max(0, Rounded(height * pixelsPerMicrometre))};
}

void InstallHardcopySources(std::shared_ptr<HardcopySources> sources) {
    Sources() = sources ? std::move(sources) : std::make_shared<ProgramSources>();
}

frmHardcopy::frmHardcopy() = default;

// Resets cut_, so CreatePicture must call this before it sets that flag. An empty size yields a
// null image, which callers test before painting.
void frmHardcopy::Start(const QRect& placed) {
    placed_ = placed;
    cut_ = false;
    // Clear where nothing is drawn, so a marking covering its tag leaves the printed frame visible.
    picHardcopy_ = QImage(placed.size(), QImage::Format_ARGB32_Premultiplied);
    picHardcopy_.fill(Qt::transparent);
}

void frmHardcopy::CreatePicture(double f, double perTenth, int32_t useMarkingColour, const QRect& reach) {
    const MarkingRecord& marking = HardcopyMarking;
    const int32_t w = marking.Right - marking.Left;
    const int32_t h = marking.Bottom - marking.Top;
    const MarkingFormat& format = marking.Format;
    const uint32_t alignment = static_cast<uint32_t>(format.Alignment) | Gdi::kAlignBaseline;
    std::optional<Gdi::GdiFont> font;
    std::vector<DrawnLine> lines;
    if (marking.Filled != 0) {
        // Runs before Start, so a refused count leaves the previous image untouched.
        CheckLineCount(format.LineCount);
        font.emplace(FontOf(format.FontName, format.CellHeight, format.CharWidth, perTenth, format.Rotation,
                            format.Bold, format.Italic, format.Underline, format.CharSet));
        // TextY is measured up from the marking's bottom edge, image rows down from the top: h
        // 12000, TextY 3000 and f 0.01 give row 90.
        const QPoint origin(Rounded(format.TextX * f), Rounded((h - format.TextY) * f));
        const QPoint step = LineStep(format.Rotation, Rounded(format.LinePitch * f));
        const int32_t codePage = Sources()->CodePageOfFont(format.FontName);
        for (int32_t i = 0; i < format.LineCount; ++i) {
            const std::string& line = marking.Lines[static_cast<size_t>(i)];
            // An empty line is not drawn but still uses up its step, since positions follow i.
            if (!line.empty()) {
                lines.push_back({QPointF(origin + i * step), TextOf(line, codePage)});
            }
        }
    }
    QRect placed(QPoint(0, 0), HardcopyPictureSize(w, h, f));
    const bool unfit = font && marking.Matching == FlagFalse;
    if (unfit) {
        // Growth is clipped to reach, so the default empty reach keeps the marking's own size. The
        // ink margin leaves room for glyphs that lean out of their advance.
        placed |= ReachOfLines(*font, alignment, lines, Margin::Ink).toAlignedRect() & reach;
    }
    Start(placed);
    // Measured without the ink margin, so a cut is reported only when a line's own box passes the
    // reach, not when just the spare em does.
    cut_ = unfit && !reach.isEmpty() && !lines.empty() &&
           !QRectF(reach).contains(ReachOfLines(*font, alignment, lines, Margin::None));
    if (picHardcopy_.isNull()) {
        return;
    }
    QPainter painter(&picHardcopy_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Shifts the drawing so that the marking's corner stays the origin: with placed starting at
    // -20, column 0 of the marking lands in image column 20.
    if (placed.topLeft() != QPoint(0, 0)) {
        painter.translate(-placed.topLeft());
    }
    if (marking.HasPicture != 0) {
        const MarkingPicture& picture = marking.Picture;
        const QImage* image = Sources()->Picture(picture.PictureIndex);
        if (image == nullptr) {
            throw AppError(ErrInvalidProcedureCall,
                           "The project holds no picture " + std::to_string(picture.PictureIndex));
        }
        const QPointF at = PicturePlace(picture, w, h);
        const double width = picture.PictureWidth * f;
        const double height = picture.PictureHeight * f;
        // Negative sizes mean mirroring: normalized() turns the rectangle the right way round and
        // mirrored() flips the pixels instead. A zero size draws nothing.
        if (width != 0 && height != 0) {
            painter.drawImage(QRectF(at.x() * f, at.y() * f, width, height).normalized(),
                              image->mirrored(width < 0, height < 0));
        }
    }
    if (!font) {
        return;
    }
    if (useMarkingColour != 0) {
        textColor_ = ColorOf(format.PlotterPen);
    }
    for (const DrawnLine& line : lines) {
        font->Draw(painter, line.at, alignment, line.text, textColor_);
    }
}

// Each character gets its own font, because its angle comes from ValueList5 and the angle is part
// of the font.
void frmHardcopy::CreateRadialPicture(double f, double perTenth) {
    const RadialMarkingRecord& marking = HardcopyRadialMarking;
    Start(QRect(QPoint(0, 0), HardcopyPictureSize(marking.OuterRight - marking.OuterLeft,
                                                  marking.OuterBottom - marking.OuterTop, f)));
    if (marking.Filled == 0 || picHardcopy_.isNull()) {
        return;
    }
    const RadialMarkingFormat& format = marking.Format;
    CheckLineCount(format.LineCount);
    QPainter painter(&picHardcopy_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int32_t codePage = Sources()->CodePageOfFont(format.FontName);
    for (int32_t line = 0; line < format.LineCount; ++line) {
        const std::string& text = marking.Lines[static_cast<size_t>(line)];
        for (int32_t c = 0; c < static_cast<int32_t>(text.size()); ++c) {
            const Gdi::GdiFont font = FontOf(format.FontName, format.CellHeight, format.CharWidth, perTenth,
                                             format.ValueList5(line, c), 0, 0, 0, format.CharSet);
            // Offsets count from the ring's centre, with ValueList2 growing upwards: centre 20000,
            // outer edge 5000, an offset of 8000 and f 0.01 give x 230 or y 70.
            const int32_t x = Rounded((marking.CenterX - marking.OuterLeft + format.ValueList1(line, c)) * f);
            const int32_t y = Rounded((marking.CenterY - marking.OuterTop - format.ValueList2(line, c)) * f);
            // One byte is converted at a time, matching the per-byte index into the value lists.
            font.Draw(painter, QPointF(x, y), kRadialAlignment,
                      TextOf(text.substr(static_cast<size_t>(c), 1), codePage), textColor_);
        }
    }
}

// The reference holds until UnloadHardcopy; afterwards callers must fetch it again.
frmHardcopy& Hardcopy() {
    std::unique_ptr<frmHardcopy>& loaded = Loaded();
    if (!loaded) {
        loaded = std::make_unique<frmHardcopy>();
    }
    return *loaded;
}

void UnloadHardcopy() {
    Loaded().reset();
}
