// The label preview's picture: the outline of the shown area, the markings in their fit colours with
// the texts of the one being edited, the radial markings as ring segments with their characters on
// the arc, then shapes, separators and drillings, each redraw complete from the cleared surface.

#include "markingeditor/LabelPreviewRules.h"

#include "data/DataState.h"
#include "data/DeviceClasses.h"
#include "data/FrameTypes.h"
#include "markingeditor/EditorNumbers.h"
#include "model/ClipboardText.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "platform/codepage/CodePage.h"
#include "platform/gdi/Paint.h"
#include "shell/Colors.h"
#include "shell/ProgramGlobals.h"
#include "view/ScreenTextSize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace MarkingEditorRules {

namespace {

using Colors::Rgb;

// Fills the outline of the shown area and also the inner sector of each ring segment, so the
// hollow of a ring looks like bare label.
constexpr Gdi::Color LabelGrey = Rgb(192, 192, 192);
constexpr Gdi::Color InverseColor = Rgb(216, 255, 255);
constexpr Gdi::Color Unfit = Rgb(255, 0, 0);
constexpr Gdi::Color DrillingGrey = Rgb(128, 128, 128);
constexpr Gdi::Color White = Rgb(255, 255, 255);
constexpr Gdi::Color Black = 0;
// The width of the pen of shapes and separators, pixels.
constexpr int32_t FigureLineWidth = 2;

using Gdi::Paint;

// The face of the working font: its TrueType face when it is a catalogue font, else its own name.
std::string FaceOf(const std::string& fontName) {
    // The catalogue is asked for a face only when FontProperties reports the font as found and the
    // list contains the name; in any other case the name passes through unchanged.
    if (FontProperties.FontFound && PlotterTtfFaceList.Contains(fontName))
        return PlotterTtfFaceList.Item(fontName);
    return fontName;
}

int32_t TextCodePage() {
    return CodePage::UsableCodePage(FontProperties.CodePage);
}

// A marking's font at the preview's zoom, sized as the view sizes it: its face, its em and width.
Gdi::LogFont PreviewFont(const Gdi::Surface& s, const std::string& fontName, const MarkingFormatCore& f,
                         double zoom) {
    // Escapement, weight, italic and underline stay at their defaults here. ShowTexts sets them
    // once per marking, ShowTextsOnArc sets only the escapement, anew for each character.
    Gdi::LogFont font;
    font.FaceName = FaceOf(fontName);
    const Win32Api::ScreenTextSize size =
        Win32Api::ScreenTextSizeOf(Win32Api::ReadScreenTextMetrics(s, fontName, font.FaceName), f.FontHeight,
                                   f.FontWidth, f.CellHeight, f.CharWidth);
    // A negative height makes GDI match the em height and not the cell height, which also holds
    // the internal leading. An em of 4000 at zoom 0.05 gives -200.
    font.Height = -zoom * size.em;
    font.Width = zoom * size.width;
    font.CharSet = f.CharSet;
    return font;
}

} // namespace

// Paints back to front, so the order of the blocks decides what covers what: background, area,
// ring segments, straight markings, their texts, arc texts, shapes, separators, drillings. It
// reads zoom and the area edges but does not set them, so they must be up to date before the call.
void LabelPreviewRules::ShowPreview() {
    Gdi::Surface& s = host_.Surface();
    const double z = zoom;
    // From label units to surface pixels. The offset is added before rounding, so two figures
    // sharing a coordinate land on the same pixel. With zoom 0.05 and areaLeft 10, x = 1000
    // becomes 60.
    const auto px = [&](double x) { return Nearest(z * x + areaLeft); };
    const auto py = [&](double y) { return Nearest(z * y + areaTop); };
    {
        // The inner block ends the brush's lifetime as soon as the surface is cleared, before
        // Paint starts to set pens and brushes of its own.
        const Gdi::CreatedObject background(s, s.CreateSolidBrush(PreviewBackground));
        s.FillRect({0, 0, s.Width(), s.Height()}, background.Object());
    }
    Paint paint(s);
    paint.Set(LabelGrey, LabelGrey);

    const int32_t L = areaLeft, T = areaTop, R = areaRight, B = areaBottom;
    if (frameType == FrameTypes::Arched) {
        // A flat arch is the upper half of an ellipse twice as high as the area. With T = 10 and B
        // = 60, h is 50 and the ellipse spans 10 to 110, so its centre line falls on B; GDI runs
        // the sector counterclockwise from the right end over the top to the left. The factor is
        // 64 bits wide so that doubling a large height cannot overflow.
        if (areaWidth >= 2 * int64_t{areaHeight}) {
            const int32_t h = B - T;
            s.Pie(L, T, R, T + 2 * h, R, B, L, B);
        } else {
            // A higher arch is a half circle over the full width with a rectangle below it. An
            // area 100 pixels wide and 80 high gets r = 50, leaving 30 for the rectangle.
            const int32_t r = Nearest((R - L) / 2.0);
            s.Pie(L, T, R, T + 2 * r, R, T + r, L, T + r);
            s.Rectangle(L, T + r, R, B);
        }
    } else if (frameType == FrameTypes::Ellipse) {
        s.Ellipse(L, T, R, B);
    } else if (cornerDiameter != 0) {
        // The corner diameter is in label units like the records, so it needs the zoom but no area
        // offset.
        const int32_t d = Nearest(z * cornerDiameter);
        s.RoundRect(L, T, R, B, d, d);
    } else {
        s.Rectangle(L, T, R, B);
    }

    const Gdi::Color fitColor = ColorSettings.LabelBackground;
    // The ring segments first, as the marking view draws them: the inner part of a ring that reaches
    // the centre stays under a straight marking across it.
    if (hasRadialMarkings) {
        for (const RadialMarkingRecord& m : previewRadialMarkings) {
            // The fit verdict shows only on selected markings; an unselected one stays white
            // whatever its Matching says.
            const Gdi::Color color = m.Selected == FlagFalse   ? White
                                     : m.Matching != FlagFalse ? fitColor
                                                               : Unfit;
            paint.Set(color, color);
            // A ring segment is made of two sectors: the outer one in the marking's colour, then
            // the inner one in label grey on top. GDI takes the start and end points only as
            // directions from the centre, so the same pair serves both ellipses.
            s.Pie(px(m.OuterLeft), py(m.OuterTop), px(m.OuterRight), py(m.OuterBottom), px(m.StartX),
                  py(m.StartY), px(m.EndX), py(m.EndY));
            paint.Set(LabelGrey, LabelGrey);
            s.Pie(px(m.InnerLeft), py(m.InnerTop), px(m.InnerRight), py(m.InnerBottom), px(m.StartX),
                  py(m.StartY), px(m.EndX), py(m.EndY));
        }
    }

    if (hasMarkings) {
        for (const MarkingRecord& m : previewMarkings) {
            const bool edited = m.Selected != FlagFalse;
            const bool inverse = edited && m.Format.Inverse != FlagFalse;
            const Gdi::Color fit = m.Matching != FlagFalse ? fitColor : Unfit;
            const Gdi::Color color = !edited ? White : inverse ? InverseColor : fit;
            paint.Set(color, color);
            s.Rectangle(px(m.Left), py(m.Top), px(m.Right), py(m.Bottom));
            if (inverse) {
                // InverseColor has taken the place of the fit colour in the fill, so this second
                // pass over the same rectangle brings the verdict back into the picture.
                paint.Set(fit, fit, 1, true);
                s.Rectangle(px(m.Left), py(m.Top), px(m.Right), py(m.Bottom));
                paint.Set(fit, fit);
            }
        }
        const bool printerA =
            Common::IsDeviceClass(DeviceState.CurrentDeviceType, Common::DeviceClass::PrinterA);
        // PlotterPen is used directly as the text colour for this device class only. The colour
        // stays set on the surface until another call changes it, and ShowTexts relies on it.
        s.SetTextColor(printerA ? static_cast<Gdi::Color>(WorkingMarkingFormat.PlotterPen) : Black);
        // A loop of its own, after all rectangles are painted: drawn in the loop above, a text
        // reaching beyond its marking could be covered by the next marking's fill.
        for (const MarkingRecord& m : previewMarkings)
            if (m.Filled != FlagFalse)
                ShowTexts(m);
    }

    if (hasRadialMarkings) {
        // The straight markings may have left the PlotterPen colour set; arc texts are black for
        // every device.
        s.SetTextColor(Black);
        for (const RadialMarkingRecord& m : previewRadialMarkings)
            if (m.Filled != FlagFalse)
                ShowTextsOnArc(m);
    }

    // A box given by two corners, both corner pixels inside.
    const auto box = [&](double left, double top, double right, double bottom) {
        // GDI leaves out the right and bottom edge of a rectangle, hence the + 1: corners at
        // pixels 10 and 20 give 10 to 21, which paints 10 through 20.
        return Gdi::Rect{px(left), py(top), px(right) + 1, py(bottom) + 1};
    };
    // The box of the ellipse inscribed in the rectangle; none for a rectangle of no width, whose
    // height-to-width aspect has no value.
    const auto inscribed = [&](const auto& r) -> std::optional<Gdi::Rect> {
        if (r.Right == r.Left)
            return std::nullopt;
        // The corners are sorted first, because the + 1 in box belongs on the larger coordinate
        // and a record may hold its corners in either order.
        return box(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
                   std::max(r.Top, r.Bottom));
    };

    if (hasShapes) {
        paint.Set(Black, Black, FigureLineWidth);
        for (const ShapeRecord& shape : previewShapes) {
            if (shape.FrameType == FrameTypes::Ellipse) {
                // An arc whose start and end point coincide, here the middle of the right edge, is
                // the complete ellipse. Unlike Ellipse it fills nothing, so the markings
                // underneath stay visible.
                if (const auto e = inscribed(shape))
                    s.Arc(e->Left, e->Top, e->Right, e->Bottom, e->Right, (e->Top + e->Bottom) / 2, e->Right,
                          (e->Top + e->Bottom) / 2);
            } else {
                const int32_t l = px(shape.Left), t = py(shape.Top), r = px(shape.Right),
                              b = py(shape.Bottom);
                // Polyline does not close a figure by itself, so the first corner is repeated as
                // the fifth point. It also leaves the inside unfilled.
                const std::array<Gdi::Point, 5> outline{{{l, t}, {r, t}, {r, b}, {l, b}, {l, t}}};
                s.Polyline(outline);
            }
        }
    }
    if (hasSeparators) {
        paint.Set(Black, Black, FigureLineWidth);
        for (const SeparatorRecord& line : previewSeparators) {
            // The end points are taken as recorded, without sorting; sorting them as inscribed
            // does would turn a rising line into a falling one.
            const std::array<Gdi::Point, 2> points{
                {{px(line.Left), py(line.Top)}, {px(line.Right), py(line.Bottom)}}};
            s.Polyline(points);
        }
    }

    // The test for an empty list also protects front() and count - 1 below.
    if (hasDrillings && !previewDrillings.empty()) {
        paint.Set(DrillingGrey, DrillingGrey);
        const auto rectangle = [&](double left, double top, double right, double bottom) {
            const Gdi::Rect r = box(left, top, right, bottom);
            s.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
        };
        const auto ellipse = [&](const DrillingRecord& d) {
            if (const auto e = inscribed(d))
                s.Ellipse(e->Left, e->Top, e->Right, e->Bottom);
        };
        const DrillingRecord& disc = previewDrillings.front();
        const size_t count = previewDrillings.size();
        // Entry 0 is the disc, the parts follow it. A list of FourPartEntries has parts 1 to 4;
        // any other length uses at most one part, so 1 entry gives 0 and the loops do nothing,
        // while 3 entries give 1.
        const size_t last = count == FrameTypes::FourPartEntries ? 4 : std::min<size_t>(1, count - 1);
        if (disc.FrameType == FrameTypes::DrillNotched) {
            // The surface below each cut-back part, read before the disc covers it.
            std::array<Gdi::Color, FrameTypes::FourPartEntries> below{};
            for (size_t i = 1; i <= last; ++i) {
                const DrillingRecord& d = previewDrillings[i];
                // One pixel at the middle of the part stands for the whole part, so that
                // repainting it in this colour makes the disc look cut away there.
                below[i] = s.GetPixel(px((d.Left + d.Right) / 2.0), py((d.Top + d.Bottom) / 2.0));
            }
            ellipse(disc);
            for (size_t i = 1; i <= last; ++i) {
                // GetPixel has no colour for a point outside the surface; the paint then stays as
                // it was last set.
                if (below[i] != Gdi::kInvalidColor)
                    paint.Set(below[i], below[i]);
                const DrillingRecord& d = previewDrillings[i];
                rectangle(d.Left, d.Top, d.Right, d.Bottom);
            }
        } else if (disc.FrameType == FrameTypes::DrillIndented) {
            // Half the disc's height in label units, not pixels: the parts are lengthened by it
            // before box applies the zoom. A disc from 2000 to 6000 gives 2000, so a part ending
            // at 3000 and extended down reaches 5000.
            const int32_t r = Nearest((disc.Bottom - disc.Top) / 2.0);
            const auto extended = [&](const DrillingRecord& d, int16_t side) {
                switch (side) {
                case FrameTypes::ExtendDown:
                    rectangle(d.Left, d.Top, d.Right, d.Bottom + static_cast<double>(r));
                    break;
                case FrameTypes::ExtendUp:
                    rectangle(d.Left, d.Top - static_cast<double>(r), d.Right, d.Bottom);
                    break;
                case FrameTypes::ExtendRight:
                    rectangle(d.Left, d.Top, d.Right + static_cast<double>(r), d.Bottom);
                    break;
                case FrameTypes::ExtendLeft:
                    rectangle(d.Left - static_cast<double>(r), d.Top, d.Right, d.Bottom);
                    break;
                default:
                    break;
                }
            };
            if (count == FrameTypes::FourPartEntries) {
                // With four parts the position in the list decides the side and the parts' own
                // FrameType is not read. The leading 0 only keeps the indices equal to those of
                // previewDrillings.
                constexpr std::array<int16_t, 5> sides = {0, FrameTypes::ExtendDown, FrameTypes::ExtendUp,
                                                          FrameTypes::ExtendRight, FrameTypes::ExtendLeft};
                for (size_t i = 1; i <= 4; ++i)
                    extended(previewDrillings[i], sides[i]);
            } else if (count > 1) {
                // A single part names its side by its FrameType; a value that is none of the four
                // sides draws no rectangle.
                extended(previewDrillings[1], previewDrillings[1].FrameType);
            }
            ellipse(disc);
        } else {
            for (const DrillingRecord& d : previewDrillings) {
                // Here each entry stands for itself, the first included: a negative FrameType is
                // an ellipse, zero or above a rectangle.
                if (d.FrameType >= 0)
                    rectangle(d.Left, d.Top, d.Right, d.Bottom);
                else
                    ellipse(d);
            }
        }
    }
    s.SetTextColor(Black);
    // Comes last, so the host hears of the change once, when the picture is complete.
    host_.SurfaceChanged();
}

// Draws the marking's lines with one font, each a fixed pixel step from the one before. The text
// colour is the caller's; the alignment is put back at the end.
void LabelPreviewRules::ShowTexts(const MarkingRecord& marking) {
    Gdi::Surface& s = host_.Surface();
    const MarkingFormat& f = marking.Format;
    const double z = zoom;
    // The format's Alignment is combined as a GDI alignment flag: 0 left, 2 right, 6 centred. With
    // baseline alignment the point computed below lies on the first line's baseline.
    const uint32_t previousAlign =
        s.SetTextAlign(static_cast<uint32_t>(f.Alignment) | Gdi::kAlignBaseline | Gdi::kAlignInk);

    Gdi::LogFont font = PreviewFont(s, WorkingMarkingFormat.FontName, f, z);
    font.Escapement = f.Rotation;
    // Bold holds a font weight, not a flag; zero or less means normal weight.
    font.Weight = f.Bold > 0 ? f.Bold : Gdi::kNormalWeight;
    font.Italic = f.Italic != 0;
    font.Underline = f.Underline != 0;
    const Gdi::SelectedObject selected(s, s.CreateFont(font));

    double xs = 0;
    double ys = 0;
    const LabelRecord& label = CurrentLabelRecord();
    if (label.LabelType == "Strip") {
        // Rotation is in tenths of a degree and ends in 0, so adding the alignment gives one
        // distinct code per pair: 1802 is upside down and right-aligned. Such a text runs to the
        // right from its anchor just as code 0 does, which is why the two share a case.
        const int32_t code = f.Rotation + f.Alignment;
        if (label.Orientation == 1) {
            // Shifts the anchor when this marking's width differs from markingWidth. With w =
            // 30000 and markingWidth = 20000, a text anchored at the right moves by 10000, a
            // centred one by 5000 and one anchored at the left not at all.
            const int32_t w = marking.Right - marking.Left;
            if (markingWidth != w) {
                if (code == 0 || code == 1802)
                    xs = 0;
                else if (code == 2 || code == 1800)
                    xs = w - markingWidth;
                else
                    xs = Nearest((w - markingWidth) / 2.0);
            }
        } else {
            // The same along the height for texts reading up or down. ys counts upward from the
            // bottom edge, so codes 900 and 2702, both anchored at the lower end, need no shift.
            const int32_t h = marking.Bottom - marking.Top;
            if (markingHeight != h) {
                if (code == 900 || code == 2702)
                    ys = 0;
                else if (code == 902 || code == 2700)
                    ys = h - markingHeight;
                else
                    ys = (h - markingHeight) / 2.0;
            }
        }
    }
    const int32_t x0 = Nearest(z * (marking.Left + f.TextX + xs) + areaLeft);
    // TextY and ys count upward from the marking's bottom while surface pixels count downward,
    // hence the subtractions.
    const int32_t y0 = Nearest(z * ((marking.Bottom - f.TextY) - ys) + areaTop);
    int32_t stepX = 0;
    int32_t stepY = 0;
    // The next line lies below the line in its own reading direction: down at 0, to the right at
    // 900, up at 1800, to the left at 2700. The step is rounded once, so the lines stay evenly
    // spaced.
    switch (f.Rotation) {
    case 0:
        stepY = Nearest(z * f.LinePitch);
        break;
    case 900:
        stepX = Nearest(z * f.LinePitch);
        break;
    case 1800:
        stepY = Nearest(z * -f.LinePitch);
        break;
    case 2700:
        stepX = Nearest(z * -f.LinePitch);
        break;
    default:
        break;
    }
    const int32_t codePage = TextCodePage();
    // Keeps the index inside marking.Lines whatever line count the format carries.
    const int32_t lines = std::clamp<int32_t>(f.LineCount, 0, MarkingLineCount);
    for (int32_t i = 0; i < lines; ++i) {
        // An empty line is skipped but keeps its place, since the position comes from i.
        const std::string& line = marking.Lines[static_cast<size_t>(i)];
        if (!line.empty())
            s.TextOut(x0 + i * stepX, y0 + i * stepY, project::CodePageToUtf8(line, codePage));
    }
    s.SetTextAlign(previousAlign);
}

// Places each character singly from the layout in the marking's format: ValueList1 and ValueList2
// hold its offset from the centre, ValueList5 its angle, all by line and character from 0. It
// computes no layout itself.
void LabelPreviewRules::ShowTextsOnArc(const RadialMarkingRecord& marking) {
    Gdi::Surface& s = host_.Surface();
    const RadialMarkingFormat& f = marking.Format;
    const double z = zoom;
    const uint32_t previousAlign = s.SetTextAlign(Gdi::kAlignBaseline | Gdi::kAlignCenter | Gdi::kAlignInk);
    Gdi::LogFont font = PreviewFont(s, WorkingRadialMarkingFormat.FontName, f, z);
    const int32_t codePage = TextCodePage();
    const auto laidOut = [](const DynamicArray2D<int32_t>& values, int32_t i, int32_t j) {
        return i < values.Lines() && j < values.Characters();
    };

    // One font per character; the first replaces the window's font, each later one the one before.
    Gdi::Handle previous = Gdi::kNoObject;
    Gdi::Handle created = Gdi::kNoObject;
    const int32_t lines = std::clamp<int32_t>(f.LineCount, 0, MarkingLineCount);
    for (int32_t i = 0; i < lines; ++i) {
        const std::string& line = marking.Lines[static_cast<size_t>(i)];
        for (int32_t j = 0; j < static_cast<int32_t>(line.size()); ++j) {
            // The text can be longer than the layout; characters without an entry in all three
            // lists are left out, which also keeps the reads in bounds.
            if (!laidOut(f.ValueList1, i, j) || !laidOut(f.ValueList2, i, j) || !laidOut(f.ValueList5, i, j))
                continue;
            font.Escapement = f.ValueList5(i, j);
            const Gdi::Handle next = s.CreateFont(font);
            // The new font is selected before the old one is deleted, because GDI must not delete
            // an object that is still selected.
            const Gdi::Handle replaced = s.SelectObject(next);
            if (created == Gdi::kNoObject)
                previous = replaced;
            else
                s.DeleteObject(created);
            created = next;
            const int32_t x =
                Nearest(z * (marking.CenterX + static_cast<double>(f.ValueList1(i, j))) + areaLeft);
            // ValueList2 counts upward from the centre, so it is subtracted. With CenterY 20000,
            // an offset of 5000, zoom 0.05 and areaTop 10, y is 760.
            const int32_t y =
                Nearest(z * (marking.CenterY - static_cast<double>(f.ValueList2(i, j))) + areaTop);
            s.TextOut(x, y, project::CodePageToUtf8(line.substr(static_cast<size_t>(j), 1), codePage));
        }
    }
    // If no character was drawn, no font was selected, and previous holds nothing to put back.
    if (created != Gdi::kNoObject) {
        s.SelectObject(previous);
        s.DeleteObject(created);
    }
    s.SetTextAlign(previousAlign);
}

} // namespace MarkingEditorRules
