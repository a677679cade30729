/*
 * Draws toolbar pictures from code and hands them out as pixmaps or icons. A key is looked up in
 * one table that pairs it with a drawing function; Draw sets up a painter scaled to the design
 * square and calls that function. The drawing functions build on shared helpers for pages, tags,
 * arrows and badges, and paint from back to front, so the order of their calls decides what covers
 * what. Pen and brush stay set on the painter from one call to the next, so each helper sets what
 * it needs. Icon repeats the drawing per size and adds a greyed copy for disabled buttons.
 */
#include "shell/ToolbarPictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

namespace ToolbarPictures {

namespace {

// The design square: every picture is drawn on 24 x 24 units and scaled to the size asked for.
constexpr double Units = 24.0;

const QColor Ink(45, 45, 45);
const QColor Paper(252, 252, 252);
const QColor Line(130, 130, 130);
const QColor Blue(34, 100, 178);
const QColor LightBlue(150, 190, 230);
const QColor Green(36, 140, 50);
const QColor Red(205, 40, 40);
const QColor Yellow(240, 190, 40);
const QColor FolderBack(205, 150, 40);
const QColor FolderFront(245, 200, 90);
const QColor Metal(175, 178, 182);
const QColor Board(165, 110, 55);

// Round caps reach half the pen's width past each end of a line, so drawn strokes are longer than
// their coordinates.
QPen Stroke(const QColor& colour, double width) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Sets both brush and pen and leaves them set: a shape drawn afterwards without an outline or a
// filling has to switch that one off itself.
void Fill(QPainter& p, const QColor& fill, const QColor& outline, double width = 1.2) {
    p.setBrush(fill);
    p.setPen(Stroke(outline, width));
}

// The lines of text on a page or tag, between left and right from top down, every gap units.
void TextLines(QPainter& p, double left, double right, double top, double gap, int count) {
    p.setPen(Stroke(Line, 1.3));
    // Every second line ends 2.5 units earlier, which gives the ragged right edge of written text.
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * gap), QPointF(right - (i % 2) * 2.5, top + i * gap));
}

// A sheet with its upper right corner folded.
void Page(QPainter& p, const QRectF& r, bool lines = false) {
    constexpr double fold = 5.0;
    QPainterPath sheet;
    sheet.moveTo(r.left(), r.top());
    sheet.lineTo(r.right() - fold, r.top());
    sheet.lineTo(r.right(), r.top() + fold);
    sheet.lineTo(r.right(), r.bottom());
    sheet.lineTo(r.left(), r.bottom());
    sheet.closeSubpath();
    Fill(p, Paper, Ink);
    p.drawPath(sheet);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{
        {r.right() - fold, r.top()}, {r.right() - fold, r.top() + fold}, {r.right(), r.top() + fold}});
    // The count comes from the height below the fold: a page 19 high has (19 - 5 - 4) / 3, cut to
    // 3 lines, at 7.5, 10.5 and 13.5 below its top.
    if (lines)
        TextLines(p, r.left() + 2.5, r.right() - 2.5, r.top() + fold + 2.5, 3.0,
                  static_cast<int>((r.height() - fold - 4.0) / 3.0));
}

// A plain sheet with text, as copies show them.
void Sheet(QPainter& p, const QRectF& r) {
    Fill(p, Paper, Ink);
    p.drawRect(r);
    // A sheet 14 high gets 11 / 3, cut to 3 lines; one 8 high gets a single line.
    TextLines(p, r.left() + 2.5, r.right() - 2.5, r.top() + 3.0, 3.0,
              static_cast<int>((r.height() - 3.0) / 3.0));
}

// A terminal tag: a label with its hole on the left and lines of text.
void Tag(QPainter& p) {
    Fill(p, Paper, Ink);
    p.drawRoundedRect(QRectF(2.0, 5.5, 18.0, 12.0), 2.0, 2.0);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(5.5, 11.5), 1.4, 1.4);
    p.setPen(Stroke(Ink, 1.6));
    p.drawLine(QPointF(9.0, 9.5), QPointF(17.0, 9.5));
    p.drawLine(QPointF(9.0, 13.5), QPointF(15.0, 13.5));
}

// A framed picture: sky, a hill and the sun.
void Picture(QPainter& p) {
    const QRectF frame(2.0, 3.5, 17.0, 14.0);
    Fill(p, LightBlue, Ink);
    p.drawRect(frame);
    // The sun and the hill are drawn without outlines, so the pen is off until the frame is
    // repeated.
    p.setPen(Qt::NoPen);
    p.setBrush(Yellow);
    p.drawEllipse(QPointF(14.5, 7.5), 2.0, 2.0);
    p.setBrush(Green);
    p.drawPolygon(QPolygonF{{2.6, 16.9}, {7.5, 10.0}, {11.0, 14.0}, {13.5, 12.0}, {18.4, 16.9}});
    // The frame is drawn a second time over the hill's edges; with the green brush still set it
    // would cover the whole picture.
    p.setBrush(Qt::NoBrush);
    p.setPen(Stroke(Ink, 1.2));
    p.drawRect(frame);
}

// The round ground under a sign in the lower right corner, so that it stands off the picture.
void BadgeGround(QPainter& p, const QPointF& at, double radius, const QColor& colour) {
    // The pale ring of the pen separates the disc from whatever was drawn below it, so a badge has
    // to come after its picture.
    p.setPen(Stroke(Paper, 1.4));
    p.setBrush(colour);
    p.drawEllipse(at, radius, radius);
}

void PlusBadge(QPainter& p) {
    const QPointF at(18.0, 18.0);
    BadgeGround(p, at, 5.5, Green);
    p.setPen(Stroke(Paper, 2.0));
    p.drawLine(at + QPointF(-3.0, 0.0), at + QPointF(3.0, 0.0));
    p.drawLine(at + QPointF(0.0, -3.0), at + QPointF(0.0, 3.0));
}

void CrossBadge(QPainter& p, const QColor& colour) {
    const QPointF at(18.0, 18.0);
    // The disc is slightly larger than the plus sign's, as the cross has a thicker pen.
    BadgeGround(p, at, 5.8, colour);
    p.setPen(Stroke(Paper, 2.4));
    p.drawLine(at + QPointF(-2.4, -2.4), at + QPointF(2.4, 2.4));
    p.drawLine(at + QPointF(-2.4, 2.4), at + QPointF(2.4, -2.4));
}

QPolygonF StarShape(const QPointF& centre, double outer) {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart; the first points straight up, because y grows downwards
        // and -90 degrees is therefore the top.
        const double angle = -std::numbers::pi / 2.0 + i * std::numbers::pi / 5.0;
        // Even corners are the points, odd ones the notches: an outer radius of 6.8 puts the
        // notches at 3.06.
        const double radius = i % 2 == 0 ? outer : outer * 0.45;
        star << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    return star;
}

// The label's standard format, which a star marks.
void Star(QPainter& p, const QPointF& centre, double outer) {
    p.setPen(Stroke(QColor(150, 100, 0), 1.0));
    p.setBrush(Yellow);
    p.drawPolygon(StarShape(centre, outer));
}

// An arrow along a circular arc from start to start + sweep (degrees, counter-clockwise as Qt counts
// them), its head at the end.
void ArcArrow(QPainter& p, const QRectF& circle, double start, double sweep, const QColor& colour,
              double width) {
    QPainterPath arc;
    // Moves to the arc's start without drawing; arcTo alone would first join the path's origin to
    // the arc with a straight line.
    arc.arcMoveTo(circle, start);
    arc.arcTo(circle, start, sweep);
    p.setBrush(Qt::NoBrush);
    p.setPen(Stroke(colour, width));
    p.drawPath(arc);
    const QPointF tip = arc.pointAtPercent(1.0);
    // The path gives its direction at the end in degrees, while the functions below take radians.
    // A negative sweep needs no special case, since the direction follows the path.
    const double heading = arc.angleAtPercent(1.0) * std::numbers::pi / 180.0;
    // Qt's angle runs counter-clockwise with y up; the screen's y runs down.
    const QPointF ahead(std::cos(heading), -std::sin(heading));
    // The heading turned by a right angle, along which the head's base is laid out to both sides.
    const QPointF aside(-ahead.y(), ahead.x());
    // The head grows with the stroke: a width of 2.6 gives 5.72, so the tip lies about 5.1 ahead
    // of the arc's end and the base reaches about 4.9 to each side.
    const double length = width * 2.2;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(
        QPolygonF{tip + ahead * length * 0.9, tip + aside * length * 0.85, tip - aside * length * 0.85});
}

void Floppy(QPainter& p, const QRectF& r) {
    Fill(p, Blue, QColor(20, 55, 100));
    p.drawRoundedRect(r, 1.5, 1.5);
    // All parts are fractions of the given square, so the same drawing serves both the 18-unit
    // disk and the 15-unit one beside the star.
    const double w = r.width();
    const double h = r.height();
    p.setPen(Qt::NoPen);
    p.setBrush(Metal);
    p.drawRect(QRectF(r.left() + w * 0.25, r.top(), w * 0.5, h * 0.32));
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(r.left() + w * 0.52, r.top() + h * 0.05, w * 0.12, h * 0.22));
    p.setBrush(Paper);
    p.drawRect(QRectF(r.left() + w * 0.17, r.top() + h * 0.52, w * 0.66, h * 0.42));
}

void NewProject(QPainter& p) {
    Page(p, QRectF(5.0, 2.0, 14.0, 20.0));
}

void OpenProject(QPainter& p) {
    // The order makes the depth: back of the folder, page, then the front, which covers the page
    // from 10.5 downwards.
    Fill(p, FolderBack, Ink);
    p.drawPolygon(QPolygonF{{2.0, 5.0}, {8.0, 5.0}, {10.0, 7.0}, {19.0, 7.0}, {19.0, 20.0}, {2.0, 20.0}});
    Page(p, QRectF(5.0, 3.0, 12.0, 11.0));
    Fill(p, FolderFront, Ink);
    p.drawPolygon(QPolygonF{{5.5, 10.5}, {22.5, 10.5}, {19.0, 20.0}, {2.0, 20.0}});
}

void SaveProject(QPainter& p) {
    Floppy(p, QRectF(3.0, 3.0, 18.0, 18.0));
}

void CloseProject(QPainter& p) {
    Page(p, QRectF(3.0, 2.0, 14.0, 19.0), true);
    CrossBadge(p, QColor(60, 60, 60));
}

void PrintProject(QPainter& p) {
    Fill(p, Paper, Ink);
    p.drawRect(QRectF(6.5, 2.5, 11.0, 7.0));
    // The body starts at 8.5 and hides the foot of the paper, which ends at 9.5; the printed sheet
    // comes last and lies over the body's lower edge.
    Fill(p, Metal, Ink);
    p.drawRoundedRect(QRectF(2.0, 8.5, 20.0, 9.0), 2.0, 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(Green);
    p.drawEllipse(QPointF(18.5, 11.5), 1.1, 1.1);
    Sheet(p, QRectF(6.0, 14.0, 12.0, 8.0));
}

void StopOutput(QPainter& p) {
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        // Starting at 22.5 degrees puts flat sides at the top, bottom, left and right instead of
        // corners.
        const double angle = std::numbers::pi / 8.0 + i * std::numbers::pi / 4.0;
        octagon << QPointF(12.0 + 10.0 * std::cos(angle), 12.0 + 10.0 * std::sin(angle));
    }
    Fill(p, Red, QColor(120, 20, 20));
    p.drawPolygon(octagon);
    p.setPen(Qt::NoPen);
    p.setBrush(Paper);
    p.drawRect(QRectF(6.5, 10.5, 11.0, 3.0));
}

void NewMarking(QPainter& p) {
    Tag(p);
    PlusBadge(p);
}

void EditMarking(QPainter& p) {
    Tag(p);
    // A pencil across the tag's lower right corner, its point down to the left.
    const QPointF point(11.0, 21.0);
    const QPointF end(21.5, 10.5);
    // A vector of length 1 from the point towards the end, so the multiples below are in design
    // units. Here the difference is (10.5, -10.5), which gives about (0.71, -0.71).
    const QPointF along = (end - point) / std::hypot(end.x() - point.x(), end.y() - point.y());
    // Half the pencil's breadth, at right angles to it: 2 units to each side make it 4 wide.
    const QPointF aside(-along.y() * 2.0, along.x() * 2.0);
    const QPointF woodEnd = point + along * 3.5;
    p.setPen(Stroke(Ink, 1.0));
    p.setBrush(Yellow);
    p.drawPolygon(QPolygonF{woodEnd + aside, end + aside, end - aside, woodEnd - aside});
    p.setBrush(QColor(235, 200, 160));
    p.drawPolygon(QPolygonF{point, woodEnd + aside, woodEnd - aside});
    p.setBrush(Ink);
    // The dark tip is 1.3 of the cone's 3.5 units long; 1.3 / 3.5 is about 0.37, which keeps its
    // corners on the cone's edges.
    p.drawPolygon(QPolygonF{point, point + along * 1.3 + aside * 0.37, point + along * 1.3 - aside * 0.37});
}

void DeleteMarking(QPainter& p) {
    Fill(p, Metal, Ink);
    p.drawPolygon(QPolygonF{{6.0, 8.0}, {18.0, 8.0}, {16.8, 21.5}, {7.2, 21.5}});
    p.setPen(Stroke(Ink, 1.1));
    for (const double x : {9.5, 12.0, 14.5})
        p.drawLine(QPointF(x, 10.5), QPointF(x, 19.5));
    Fill(p, Metal, Ink);
    p.drawRoundedRect(QRectF(4.0, 5.0, 16.0, 3.0), 1.0, 1.0);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{9.5, 5.0}, {10.0, 2.5}, {14.0, 2.5}, {14.5, 5.0}});
}

void CopyMarking(QPainter& p) {
    Sheet(p, QRectF(2.5, 2.5, 12.0, 14.0));
    // Drawn second, so it covers the lower right part of the first sheet.
    Sheet(p, QRectF(9.5, 7.5, 12.0, 14.0));
}

void PasteMarking(QPainter& p) {
    Fill(p, Board, QColor(90, 55, 20));
    p.drawRoundedRect(QRectF(3.5, 4.0, 17.0, 18.5), 1.5, 1.5);
    Sheet(p, QRectF(6.5, 8.0, 11.0, 12.5));
    // The clip comes last, to lie over the board's upper edge.
    Fill(p, Metal, Ink);
    p.drawRoundedRect(QRectF(8.0, 2.0, 8.0, 4.5), 1.0, 1.0);
}

void CutMarking(QPainter& p) {
    // Two blades crossing at the pivot, their handles' rings below.
    p.setPen(Stroke(QColor(110, 115, 120), 2.2));
    p.drawLine(QPointF(9.3, 14.5), QPointF(16.5, 2.5));
    p.drawLine(QPointF(14.7, 14.5), QPointF(7.5, 2.5));
    p.setPen(Stroke(Ink, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(7.0, 18.0), 3.3, 3.3);
    p.drawEllipse(QPointF(17.0, 18.0), 3.3, 3.3);
    // These short strokes run over the lower ends of the blades and join them to the rings.
    p.drawLine(QPointF(8.6, 15.2), QPointF(9.8, 13.4));
    p.drawLine(QPointF(15.4, 15.2), QPointF(14.2, 13.4));
    p.setPen(Qt::NoPen);
    p.setBrush(Ink);
    // The blades meet at (12, 10): each covers 2.7 of its 7.2 units across there, and so 4.5 of
    // its 12 units up from 14.5.
    p.drawEllipse(QPointF(12.0, 10.0), 1.2, 1.2);
}

void InsertPicture(QPainter& p) {
    Picture(p);
    PlusBadge(p);
}

void DeletePicture(QPainter& p) {
    Picture(p);
    CrossBadge(p, Red);
}

void TurnPicture(QPainter& p) {
    Picture(p);
    const QPointF at(17.5, 17.5);
    BadgeGround(p, at, 6.3, Blue);
    // The negative sweep turns clockwise: from 150 degrees at the upper left, over the top and the
    // right side, to -100 degrees just past the bottom.
    ArcArrow(p, QRectF(at.x() - 3.4, at.y() - 3.4, 6.8, 6.8), 150.0, -250.0, Paper, 1.8);
}

// The undo arrow: over the top from the right and down to the left, where its head points.
void UndoArrow(QPainter& p) {
    // Starts at -20 degrees on the lower right and ends at 170 degrees on the left, where the
    // heading is nearly straight down.
    ArcArrow(p, QRectF(4.5, 5.0, 15.0, 15.0), -20.0, 190.0, Blue, 2.6);
}

void Undo(QPainter& p) {
    UndoArrow(p);
}

void Redo(QPainter& p) {
    // Mirrors the arrow, taking x to 24 - x. The shift has to come before the flip, or the picture
    // would land outside the square. The painter is left changed, which does no harm as Draw makes
    // a new one for each picture.
    p.translate(Units, 0.0);
    p.scale(-1.0, 1.0);
    UndoArrow(p);
}

void Zoom(QPainter& p) {
    p.setPen(Stroke(Ink, 4.0));
    // The handle goes first, so that the glass covers its inner end.
    p.drawLine(QPointF(15.0, 15.0), QPointF(21.0, 21.0));
    Fill(p, LightBlue, Ink, 2.0);
    p.drawEllipse(QPointF(10.0, 10.0), 6.8, 6.8);
    p.setPen(Stroke(Paper, 1.5));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree: this glint runs from 100 to 170 degrees, at
    // the upper left.
    p.drawArc(QRectF(5.5, 5.5, 9.0, 9.0), 100 * 16, 70 * 16);
}

// Four lines of text of their lengths, flush to one side or centred.
void Aligned(QPainter& p, Qt::Alignment alignment) {
    constexpr std::array<double, 4> lengths = {18.0, 11.0, 15.0, 8.0};
    p.setPen(Stroke(Ink, 2.2));
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const double y = 5.0 + 4.6 * static_cast<double>(i);
        const double length = lengths[i];
        // The lines stand between 3 and 21: one of length 11 starts at 3 flush left, at 10 flush
        // right and at 6.5 when centred. Any alignment other than left or right counts as centred.
        const double left = alignment == Qt::AlignLeft    ? 3.0
                            : alignment == Qt::AlignRight ? 21.0 - length
                                                          : 12.0 - length / 2.0;
        p.drawLine(QPointF(left, y), QPointF(left + length, y));
    }
}

void AlignLeft(QPainter& p) {
    Aligned(p, Qt::AlignLeft);
}

void AlignCenter(QPainter& p) {
    Aligned(p, Qt::AlignHCenter);
}

void AlignRight(QPainter& p) {
    Aligned(p, Qt::AlignRight);
}

// The text colour: a letter over a bar of colour.
void TextColour(QPainter& p) {
    p.setPen(Stroke(Ink, 2.3));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{{6.0, 17.0}, {12.0, 3.0}, {18.0, 17.0}});
    p.drawLine(QPointF(8.3, 12.0), QPointF(15.7, 12.0));
    p.setPen(Qt::NoPen);
    p.setBrush(Red);
    p.drawRect(QRectF(3.0, 19.0, 18.0, 3.5));
}

void SaveAsDefault(QPainter& p) {
    Floppy(p, QRectF(2.0, 2.0, 15.0, 15.0));
    // The star comes second and overlaps the disk's lower right corner.
    Star(p, QPointF(17.0, 16.5), 6.8);
}

// Back to the standard format: the star of the standard, the undo arrow coming back to it.
void ResetFormat(QPainter& p) {
    Star(p, QPointF(13.5, 14.0), 8.5);
    // Runs counter-clockwise from 80 to 200 degrees, round the upper left, so that the head points
    // down on the left side.
    ArcArrow(p, QRectF(2.0, 2.0, 11.0, 11.0), 80.0, 120.0, Blue, 2.2);
}

struct Row {
    std::string_view key;
    void (*draw)(QPainter&);
};

// A new picture needs its function above and a row here. The size must equal the number of rows:
// too large a one compiles, but leaves rows with an empty key and a null function, which Draw
// would call for an empty key.
constexpr std::array<Row, 24> Rows = {{
    {"btnNew", NewProject},
    {"btnOpen", OpenProject},
    {"btnSave", SaveProject},
    {"btnClose", CloseProject},
    {"btnPrintProject", PrintProject},
    {"btnStop", StopOutput},
    {"btnNewMarking", NewMarking},
    {"btnEditMarking", EditMarking},
    {"btnDelete", DeleteMarking},
    {"btnCopy", CopyMarking},
    {"btnPaste", PasteMarking},
    {"btnCut", CutMarking},
    {"btnInsertPicture", InsertPicture},
    {"btnDeletePicture", DeletePicture},
    {"btnTurnPicture", TurnPicture},
    {"btnUndo", Undo},
    {"btnRedo", Redo},
    {"btnZoom", Zoom},
    {"btnAlignLeft", AlignLeft},
    {"btnAlignCenter", AlignCenter},
    {"btnAlignRight", AlignRight},
    {"btnColors", TextColour},
    {"btnSaveAsDefault", SaveAsDefault},
    {"btnReset", ResetFormat},
}};

// Compares keys exactly, letter case included. The pointer leads into the constant table, so it
// stays valid for the whole run.
const Row* RowOf(std::string_view key) {
    for (const Row& row : Rows)
        if (row.key == key)
            return &row;
    return nullptr;
}

// The sizes of the toolbars (16 to 24) and of a screen that doubles them.
constexpr std::array<int, 7> IconSizes = {16, 18, 20, 22, 24, 32, 48};

// A disabled button's picture: grey and faint, whatever the style makes of pictures.
QPixmap Disabled(const QPixmap& picture) {
    // In this format colour and alpha are stored independently, so each can be changed below
    // without adjusting the other.
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Lifts the greys into the range 96 to 255: black gives 96, and 255 gives 96 + 159 =
            // 255, so no value overflows.
            const int grey = 96 + qGray(pixel[x]) * 5 / 8;
            // Alpha falls to 11/20, so an opaque 255 becomes 140 and a transparent pixel stays
            // transparent.
            pixel[x] = qRgba(grey, grey, grey, qAlpha(pixel[x]) * 11 / 20);
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

bool Has(std::string_view key) {
    return RowOf(key) != nullptr;
}

QPixmap Draw(std::string_view key, int size) {
    const Row* row = RowOf(key);
    if (row == nullptr || size <= 0)
        return {};
    QPixmap pixmap(size, size);
    // A new pixmap's content is undefined until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Units is a double, so sizes that are no multiple of 24 keep their fraction: 16 gives about
    // 0.67 pixels a unit, 48 gives 2.
    painter.scale(size / Units, size / Units);
    row->draw(painter);
    return pixmap;
}

QIcon Icon(std::string_view key) {
    if (!Has(key))
        return {};
    QIcon icon;
    for (const int size : IconSizes) {
        // Each size is drawn anew from the vectors instead of scaling one pixmap, which keeps the
        // edges sharp.
        const QPixmap picture = Draw(key, size);
        icon.addPixmap(picture);
        icon.addPixmap(Disabled(picture), QIcon::Disabled);
    }
    return icon;
}

} // namespace ToolbarPictures
