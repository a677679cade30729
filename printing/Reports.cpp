/*
 * Draws segments of the current base plate, and a test page, straight onto the printer's document.
 * PrintScreen sorts the device type into one page or two, lets the user set up the printer, then
 * has PageOfElements call Hardcopy for each named segment; Hardcopy hands the labels to DrawLabel,
 * which paints the marking pictures first and the line work over them. Page turns micrometres into
 * twips for these drawings. Pen, fill and colours are state of the shared document, so DrawShapes,
 * DrawSeparators and DrawDrillings put back what later drawing relies on.
 */
#include "printing/Reports.h"

#include "data/FrameTypes.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/PrinterDialog.h"
#include "platform/printer/Printers.h"
#include "printing/Hardcopy.h"
#include "printing/PrintRoutines.h"
#include "printing/PrintingState.h"
#include "shell/Colors.h"
#include "shell/ErrorBoundary.h"
#include "shell/Fonts.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <utility>

namespace Reports {

namespace {

// Four fifths of true size, from 2 cm left and 1 cm top.
constexpr double k = 0.04536;
constexpr double kLeftMargin = 1134;
constexpr double kTopMargin = 567;
constexpr double kHeadingX = 1134;
// Both heading lines lie at fixed twips, about 25.6 and 26 cm down the page, and are not scaled by
// k.
constexpr double kHeadingY1 = 14500;
constexpr double kHeadingY2 = 14750;
constexpr std::string_view kNameSeparator = "   -   ";
constexpr int32_t kShapePixels = 10;
constexpr int32_t kScreenPixels = 2;

constexpr Printer::Color kBlack = Colors::Rgb(0, 0, 0);
constexpr Printer::Color kWhite = Colors::Rgb(255, 255, 255);
constexpr Printer::Color kDarkGrey = Colors::Rgb(128, 128, 128);
constexpr Printer::Color kTestPageGrey = Colors::Rgb(240, 240, 240);

// Device types are compared as whole strings, case included; PrintScreen does nothing for a type
// in neither list.
constexpr std::array<std::string_view, 5> kOnePageTypes = {"Plotter A4", "Plotter Basic", "Engraver A4",
                                                           "Engraver E4", "Engraver Basic"};
constexpr std::array<std::string_view, 3> kTwoPageTypes = {"Plotter A3", "Engraver A3", "Rizavura D3"};

// Half a size in whole micrometres, halves to even.
int32_t Half(int32_t size) {
    // Dividing by 2.0 keeps the half for nearbyint, which in the default rounding mode turns 5
    // into 2 and 7 into 4.
    return static_cast<int32_t>(std::nearbyint(size / 2.0));
}

template <size_t N> bool OneOf(const std::array<std::string_view, N>& types, std::string_view type) {
    for (std::string_view candidate : types) {
        if (candidate == type) {
            return true;
        }
    }
    return false;
}

// The page of one element: base-plate micrometres to twips.
struct Page {
    // Held by reference, so the document must outlive the Page.
    Printer::PrintDoc& doc;
    int32_t originX;

    // Positions take the margin and the origin, lengths are multiplied by k alone. With originX =
    // 100000, x = 150000 gives 1134 + 50000 * 0.04536 = 3402 twips.
    double X(double x) const { return kLeftMargin + (x - originX) * k; }
    double Y(double y) const { return kTopMargin + y * k; }
    void Box(double left, double top, double right, double bottom) const {
        doc.Box(X(left), Y(top), X(right), Y(bottom));
    }
    void Line(double x1, double y1, double x2, double y2) const { doc.Line(X(x1), Y(y1), X(x2), Y(y2)); }
    void Ellipse(double cx, double cy, double rx, double ry) const {
        doc.Ellipse(X(cx), Y(cy), rx * k, ry * k);
    }
};

// The radii of arches and ellipses come from the first tag and serve the whole label, so they fit
// tags of one size. Boxes use each tag's own corners.
void DrawOutlines(const Page& page, const LabelRecord& label) {
    if (label.TagPositions.empty()) {
        return;
    }
    const TagPosition& first = label.TagPositions.front();
    const int32_t w0 = first.Right - first.Left;
    const int32_t h0 = first.Bottom - first.Top;
    for (const TagPosition& tag : label.TagPositions) {
        if (label.FrameType == FrameTypes::Arched) {
            const int32_t hw = Half(w0);
            // A tag up to twice as wide as high gets a half circle, a wider one an arch flattened
            // to the tag's height. 20000 x 15000 gives radii 10000 and 10000, leaving 5000 of
            // straight side; 40000 x 15000 gives 20000 and 15000.
            const int32_t hh = w0 <= 2 * h0 ? hw : h0;
            page.doc.Arc(page.X(tag.Left + hw), page.Y(tag.Top + hh), hw * k, hh * k, 0, std::numbers::pi);
            // From twice the height on, the arch already reaches the bottom edge, so only the base
            // line is missing. Narrower tags also need the two sides below the arch.
            if (tag.Right - tag.Left >= 2 * (tag.Bottom - tag.Top)) {
                page.Line(tag.Left, tag.Bottom, tag.Right, tag.Bottom);
            } else {
                page.Line(tag.Left, tag.Top + hh, tag.Left, tag.Bottom);
                page.Line(tag.Left, tag.Bottom, tag.Right, tag.Bottom);
                page.Line(tag.Right, tag.Bottom, tag.Right, tag.Top + hh);
            }
        } else if (label.FrameType == FrameTypes::Ellipse) {
            const int32_t hw = Half(w0);
            const int32_t hh = Half(h0);
            page.Ellipse(tag.Left + hw, tag.Top + hh, hw, hh);
        } else {
            page.Box(tag.Left, tag.Top, tag.Right, tag.Bottom);
        }
    }
}

void DrawShapes(const Page& page, const LabelRecord& label) {
    // Transparent, so that a shape does not cover the markings painted before it.
    page.doc.SetFillStyle(Printer::kFillTransparent);
    page.doc.SetDrawWidth(kShapePixels);
    for (const ShapeRecord& shape : label.Shapes) {
        if (shape.FrameType == FrameTypes::Ellipse) {
            const int32_t hw = Half(shape.Right - shape.Left);
            const int32_t hh = Half(shape.Bottom - shape.Top);
            page.Ellipse(shape.Left + hw, shape.Top + hh, hw, hh);
        } else {
            page.Box(shape.Left, shape.Top, shape.Right, shape.Bottom);
        }
    }
    // The outlines of the next label set no width of their own and would otherwise be drawn with
    // the thick pen.
    page.doc.SetDrawWidth(1);
}

void DrawSeparators(const Page& page, const LabelRecord& label) {
    page.doc.SetDrawWidth(kShapePixels);
    for (const SeparatorRecord& separator : label.Separators) {
        page.Line(separator.Left, separator.Top, separator.Right, separator.Bottom);
    }
    page.doc.SetDrawWidth(1);
}

// An indent of a round drilling: the entry's rectangle lengthened by r on the side its kind names.
void DrawIndent(const Page& page, const DrillingRecord& entry, int16_t side, int32_t r) {
    // Y grows downwards, so 3 moves the bottom edge down and 5 the top edge up. With r = 2500, an
    // entry from 10000 to 12000 becomes 10000 to 14500 for 3 and 7500 to 12000 for 5. Any other
    // kind draws nothing.
    switch (side) {
    case 3:
        page.Box(entry.Left, entry.Top, entry.Right, entry.Bottom + r);
        break;
    case 5:
        page.Box(entry.Left, entry.Top - r, entry.Right, entry.Bottom);
        break;
    case 7:
        page.Box(entry.Left, entry.Top, entry.Right + r, entry.Bottom);
        break;
    case 9:
        page.Box(entry.Left - r, entry.Top, entry.Right, entry.Bottom);
        break;
    default:
        break;
    }
}

// Expects the solid grey fill set by DrawDrillings. Zero is a rectangle and a positive type draws
// nothing, so only negative types reach the slot tests; those that are no slot become an ellipse
// in their rectangle.
void DrawDrilling(const Page& page, const DrillingRecord& drilling) {
    const int32_t hw = Half(drilling.Right - drilling.Left);
    const int32_t hh = Half(drilling.Bottom - drilling.Top);
    if (drilling.FrameType == 0) {
        page.Box(drilling.Left, drilling.Top, drilling.Right, drilling.Bottom);
    } else if (drilling.FrameType > 0) {
        return;
    } else if (drilling.FrameType == FrameTypes::DrillSlotVertical) {
        // A slot is two circles at its ends and a box between their centres; outline and fill
        // share one colour, so the seams do not show. For a width of 4000 and a height of 10000
        // the circles have radius 2000 and the box is 6000 high.
        page.Ellipse(drilling.Left + hw, drilling.Top + hw, hw, hw);
        page.Ellipse(drilling.Left + hw, drilling.Bottom - hw, hw, hw);
        page.Box(drilling.Left, drilling.Top + hw, drilling.Right, drilling.Bottom - hw);
    } else if (drilling.FrameType == FrameTypes::DrillSlotHorizontal) {
        page.Ellipse(drilling.Left + hh, drilling.Top + hh, hh, hh);
        page.Ellipse(drilling.Right - hh, drilling.Top + hh, hh, hh);
        page.Box(drilling.Left + hh, drilling.Top, drilling.Right - hh, drilling.Bottom);
    } else {
        page.Ellipse(drilling.Left + hw, drilling.Top + hh, hw, hh);
    }
}

// The list must not be empty, which DrawLabel checks. For notched and indented drillings the first
// t entries are the round ones, one per tag, and the notches or indents follow; fewer than t
// entries make at() throw. Other lists are drawn entry by entry.
void DrawDrillings(const Page& page, const LabelRecord& label) {
    const std::vector<DrillingRecord>& drillings = label.Drillings;
    page.doc.SetForeColor(kDarkGrey);
    page.doc.SetFillColor(kDarkGrey);
    page.doc.SetFillStyle(Printer::kFillSolid);
    const size_t t = label.TagPositions.size();
    const DrillingRecord& first = drillings.at(0);
    // The first drilling's radius lengthens the indents of the whole label.
    const int32_t r = Half(first.Bottom - first.Top);
    if (first.FrameType == FrameTypes::DrillNotched || first.FrameType == FrameTypes::DrillIndented) {
        for (size_t i = 0; i < t; ++i) {
            const DrillingRecord& round = drillings.at(i);
            page.doc.Circle(page.X((round.Left + round.Right) / 2.0),
                            page.Y((round.Top + round.Bottom) / 2.0), Half(round.Bottom - round.Top) * k);
        }
        if (first.FrameType == FrameTypes::DrillNotched) {
            // Notches are white boxes laid over the grey circles, so the circles must be drawn
            // first.
            page.doc.SetForeColor(kWhite);
            page.doc.SetFillColor(kWhite);
            for (size_t e = t; e < drillings.size(); ++e) {
                page.Box(drillings[e].Left, drillings[e].Top, drillings[e].Right, drillings[e].Bottom);
            }
        } else if (drillings.size() == FrameTypes::FourPartEntries * t) {
            // Five entries per tag: the round drilling, then its indents below, above, right and left.
            constexpr std::array<int16_t, 4> sides = {3, 5, 7, 9};
            // Entries are grouped by side, not by tag: with t = 3, entries 3 to 5 give e / t - 1 =
            // 0 and lie below, entries 12 to 14 give 3 and lie left. t cannot be 0 here, because
            // the list is not empty and its size is a multiple of t.
            for (size_t e = t; e < drillings.size(); ++e) {
                DrawIndent(page, drillings[e], sides[std::min<size_t>(e / t - 1, 3)], r);
            }
        } else {
            // With any other count, the first entry after the round ones names the side for all
            // indents.
            const int16_t side = drillings.size() > t ? drillings[t].FrameType : 0;
            for (size_t e = t; e < drillings.size(); ++e) {
                DrawIndent(page, drillings[e], side, r);
            }
        }
    } else {
        for (const DrillingRecord& drilling : drillings) {
            DrawDrilling(page, drilling);
        }
    }
    // Without this the tag outlines of the next label would be filled solid and cover its
    // markings.
    page.doc.SetForeColor(kBlack);
    page.doc.SetFillStyle(Printer::kFillTransparent);
}

// The order matters: pictures come first, so that outlines, shapes, separators and drillings stay
// visible on top of them.
void DrawLabel(const Page& page, const LabelRecord& label) {
    page.doc.SetForeColor(kBlack);
    if (label.HasMarkings != 0) {
        for (const MarkingRecord& marking : label.Markings) {
            if (marking.Filled == 0) {
                continue;
            }
            // The renderer reads the marking from this shared record, so it must be set before
            // CreatePicture. The leading :: is needed because Reports::Hardcopy hides the
            // renderer's function here.
            HardcopyMarking = marking;
            ::Hardcopy().CreatePicture(PrintProject::kPicturePixelsPerMicrometre,
                                       PrintProject::kPicturePixelsPerTenthMillimetre, 0);
            // The picture is fitted to the scaled rectangle, whatever its pixel size: a marking
            // 50000 wide takes 2268 twips.
            page.doc.PaintPicture(::Hardcopy().Image(), page.X(marking.Left), page.Y(marking.Top),
                                  (marking.Right - marking.Left) * k, (marking.Bottom - marking.Top) * k);
        }
    }
    if (label.HasRadialMarkings != 0) {
        for (const RadialMarkingRecord& radial : label.RadialMarkings) {
            if (radial.Filled == 0) {
                continue;
            }
            HardcopyRadialMarking = radial;
            ::Hardcopy().CreateRadialPicture(PrintProject::kPicturePixelsPerMicrometre,
                                             PrintProject::kPicturePixelsPerTenthMillimetre);
            // A radial picture is placed by its outer rectangle, not by an inner one.
            page.doc.PaintPicture(::Hardcopy().Image(), page.X(radial.OuterLeft), page.Y(radial.OuterTop),
                                  (radial.OuterRight - radial.OuterLeft) * k,
                                  (radial.OuterBottom - radial.OuterTop) * k);
        }
    }
    DrawOutlines(page, label);
    if (label.HasShapes != 0) {
        DrawShapes(page, label);
    }
    if (label.HasSeparators != 0) {
        DrawSeparators(page, label);
    }
    // The flag alone is not enough, since DrawDrillings reads the first entry at once.
    if (label.HasDrillings != 0 && !label.Drillings.empty()) {
        DrawDrillings(page, label);
    }
}

// The text starts empty and Lookup's result is not tested; PrintTestPage skips a caption that
// stays empty.
std::string Caption(std::string_view key) {
    std::string text;
    Captions.Lookup(key, text);
    return text;
}

void PrintAt(Printer::PrintDoc& doc, double x, double y, const std::string& text) {
    doc.SetCurrentX(x);
    doc.SetCurrentY(y);
    doc.Print(text);
}

// The elements of the positions given on the current page; their names joined for the heading.
struct PageOfElements {
    std::string names;
    // Set by the first element; it decides on the separator between names, on the headings and on
    // the page break.
    bool drawn = false;

    void Add(const SegmentRecord& segment, int16_t index, int32_t originX) {
        // Hardcopy reports its own failures and returns, so the name joins the heading even when
        // the drawing broke off.
        Hardcopy(index, originX);
        if (drawn) {
            names += kNameSeparator;
        }
        names += segment.ElementName;
        drawn = true;
    }
};

// The set-up dialog of Print screen: the program's printers, the current one chosen.
Dialogs::PrinterSetup ScreenSetup(const Printer::PrinterSet& printers) {
    // The dialog opens with landscape off and one copy.
    Dialogs::PrinterSetup setup{printers.CurrentName(), false, 1, {}, {}};
    for (const Printer::PrinterInfo& printer : printers.Printers()) {
        setup.printers.push_back(printer.DeviceName);
    }
    // Each caption key is paired with the field it fills, so one loop serves all four.
    for (auto [key, text] : {std::pair{"dlgPrinterSetup", &setup.captions.title},
                             std::pair{"lblPrinterSetupPrinter", &setup.captions.printer},
                             std::pair{"lblPrinterSetupCopies", &setup.captions.copies},
                             std::pair{"chkPrinterSetupLandscape", &setup.captions.landscape}}) {
        Captions.Lookup(key, *text);
    }
    return setup;
}

} // namespace

void Hardcopy(int16_t segmentIndex, int32_t originX) {
    // An index outside the plate, also a negative one turned into a huge size_t, makes at() throw
    // inside the guard. A failure in one label also skips the segment's remaining labels.
    Messages::Guard("Reports.Hardcopy", [&] {
        const SegmentRecord& segment =
            CurrentBasePlateRecord().Segments.at(static_cast<size_t>(segmentIndex));
        const Page page{Printer::CurrentPrinter(), originX};
        for (const LabelRecord& label : segment.Labels) {
            DrawLabel(page, label);
        }
    });
}

// For a = 7 the positions 0 to 7 map to 0, 1, 4, 5, 2, 3, 6, 7: the middle pairs swap, so no
// segment is lost or doubled. Any b outside that range gives 0.
int16_t ConvertOrientation(int16_t a, int16_t b) {
    if (a != 7) {
        return b;
    }
    switch (b) {
    case 0:
    case 1:
    case 6:
    case 7:
        return b;
    case 2:
    case 3:
        return static_cast<int16_t>(b + 2);
    case 4:
    case 5:
        return static_cast<int16_t>(b - 2);
    default:
        return 0;
    }
}

void PrintScreen() {
    const std::string& type = DeviceState.CurrentDeviceType;
    const bool onePage = OneOf(kOnePageTypes, type);
    const bool twoPages = OneOf(kTwoPageTypes, type);
    if (!onePage && !twoPages) {
        return;
    }
    // Turns true only once the document is set up, so a cancelled dialog or an early return never
    // discards a document.
    bool drawing = false;
    const bool printed = Messages::Guard("Reports.PrintScreen", [&] {
        const BasePlateRecord& plate = CurrentBasePlateRecord();
        const std::vector<SegmentRecord>& segments = plate.Segments;
        // A two-page type with a single segment gets a message instead of a print, before the
        // set-up dialog appears.
        if (twoPages && segments.size() == 1) {
            Messages::ShowMessage("msg076");
            return;
        }
        Printer::PrinterSet& printers = Printer::Printers();
        const std::optional<Dialogs::PrinterSetup> setup =
            Dialogs::PrinterDialog().Choose(ScreenSetup(printers));
        if (!setup) {
            return;
        }
        // An empty name keeps the current printer.
        if (!setup->printerName.empty()) {
            printers.SetCurrent(setup->printerName);
        }
        Printer::PrintDoc& doc = printers.Doc();
        // At least one copy, even when the dialog returns zero or less.
        doc.SetCopies(std::max(1, setup->copies));
        doc.SetOrientation(setup->landscape ? Printer::kLandscape : Printer::kPortrait);
        doc.SetDrawWidth(kScreenPixels);
        drawing = true;
        const std::string heading =
            CurrentProjectRecord().FileName + std::string(kNameSeparator) + plate.Caption;
        // A page on which no element was drawn gets no heading.
        const auto headings = [&](const PageOfElements& page) {
            if (page.drawn) {
                PrintAt(doc, kHeadingX, kHeadingY1, heading);
                PrintAt(doc, kHeadingX, kHeadingY2, page.names);
            }
        };
        const auto n = static_cast<int16_t>(segments.size());
        if (onePage) {
            PageOfElements page;
            for (int16_t s = 0; s < n; ++s) {
                // Places without an element name are left blank; the others keep their distance
                // from the first segment's left edge.
                if (!segments[static_cast<size_t>(s)].ElementName.empty()) {
                    page.Add(segments[static_cast<size_t>(s)], s, segments.at(0).Left);
                }
            }
            headings(page);
        } else {
            // Positions 0 to ceil(n / 2) - 1 on the first page, the rest on the second: every
            // segment prints once, also for an odd count.
            const auto u = static_cast<int16_t>(n - 1);
            // Rounded up, so an odd count puts the extra segment on the first page: n = 5 gives
            // positions 0 to 2 and 3 to 4. With no segments, u is -1 and both loops stay empty.
            const auto half = static_cast<int16_t>((n + 1) / 2);
            PageOfElements first;
            for (int16_t p = 0; p < half; ++p) {
                const int16_t j = ConvertOrientation(u, p);
                if (!segments.at(static_cast<size_t>(j)).ElementName.empty()) {
                    first.Add(segments[static_cast<size_t>(j)], j, segments.at(0).Left);
                }
            }
            headings(first);
            PageOfElements second;
            for (int16_t p = half; p <= u; ++p) {
                const int16_t j = ConvertOrientation(u, p);
                if (segments.at(static_cast<size_t>(j)).ElementName.empty()) {
                    continue;
                }
                // The break waits for the second page's first element and needs a drawn first
                // page, so neither page comes out blank.
                if (first.drawn && !second.drawn) {
                    doc.NewPage();
                }
                second.Add(segments[static_cast<size_t>(j)], j, segments.at(static_cast<size_t>(half)).Left);
            }
            headings(second);
        }
        doc.EndDoc();
    });
    // Nothing of an unfinished page reaches the spooler later.
    if (!printed && drawing) {
        Messages::IgnoreErrors([] { Printer::CurrentPrinter().KillDoc(); });
    }
    // Runs after a success, a cancel and a failure alike, so the picture form does not stay
    // loaded.
    UnloadHardcopy();
}

void PrintTestPage(const std::string& printerName) {
    // Each guarded step fails by itself and the next still runs. An unknown name leaves the
    // current printer chosen.
    Messages::IgnoreErrors([&] {
        if (Printer::Printers().Find(printerName) != nullptr) {
            Printer::Printers().SetCurrent(printerName);
        }
    });
    // A pointer, because a reference could not be bound inside the lambda; it stays null when no
    // current printer can be had.
    Printer::PrintDoc* doc = nullptr;
    Messages::IgnoreErrors([&] { doc = &Printer::CurrentPrinter(); });
    if (doc == nullptr) {
        return;
    }
    const double pixel = doc->TwipsPerPixelX();
    Messages::IgnoreErrors([&] { doc->SetDrawWidth(static_cast<int32_t>(std::nearbyint(4 * pixel))); });
    doc->SetFillStyle(Printer::kFillSolid);
    doc->SetFillColor(kTestPageGrey);
    Messages::IgnoreErrors([&] { doc->SetFontName(FontRegular9.font.family().toStdString()); });
    doc->SetFontSize(9);
    const double p = 2 * pixel;
    Messages::IgnoreErrors([&] { doc->SetOrientation(Printer::kPortrait); });
    // 11907 x 16840 twips is A4 upright, 210 x 297 mm. The box is filled grey, so it must come
    // before the diagonal and the caption, which it would cover.
    Messages::IgnoreErrors([&] { doc->Box(p, p, 11907, 16840); });
    Messages::IgnoreErrors([&] { doc->Line(p, p, 11907, 16840); });
    Messages::IgnoreErrors([&] {
        const std::string caption = Caption("lblTestpagePortrait");
        if (!caption.empty()) {
            PrintAt(*doc, 2835, 1134, caption);
        }
    });
    // Reached even when drawing steps failed, so whatever was drawn is still handed over.
    Messages::IgnoreErrors([&] { doc->EndDoc(); });
}

} // namespace Reports
