/*
 * Draws the current base plate on the current printer, with one routine each for sheets, strips,
 * endless webs and endless containers. The print routines reset the shared print end with Begin
 * and pass a drawing body to Run, which reports errors, ends or kills the document and unloads the
 * hardcopy picture. The bodies read the plate record, OutputFlagTable and, for strips, the output
 * rows, so these must be filled before the call. Between drawing steps Continue serves the stop,
 * and a body that sees it answers false. Afterwards LastPrintEnd holds the failure text, the
 * number of documents ended and the texts cut by the page.
 */
#include "printing/PrintRoutines.h"

#include "model/DeviceTypes.h"
#include "model/OutputFlags.h"
#include "model/OutputRows.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "platform/printer/Printers.h"
#include "platform/pump/Pump.h"
#include "printing/Hardcopy.h"
#include "printing/PrintData.h"
#include "printing/PrintingState.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"

#include <cmath>
#include <string_view>

namespace PrintProject {

namespace {

// Converts plate micrometres to page twips at true size, about 56.7 twips to the millimetre.
// Strips multiply it by their own scale along the strip.
constexpr double f0 = kTwipsPerMicrometre;
constexpr int32_t kSheetFramePixels = 1;
constexpr int32_t kSheetShapePixels = 10;
constexpr int32_t kContainerPixels = 10;
constexpr int32_t kStripSeparatorPixels = 4;
// A shape with this frame type is drawn as an ellipse, any other value as a box.
constexpr int16_t kEllipseFrame = -1;

// Under the default rounding mode ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
double Rounded(double value) {
    return std::nearbyint(value);
}

// Lets the dialog's Cancel through; false once it was pressed.
bool Continue() {
    // Pumping has to come before the flag is read, or a press of Cancel still in the queue would
    // go unseen until the next call.
    Pump::DoEvents(Pump::Purpose::ServeStop);
    return !OutputStopRequested;
}

// One record for the whole run: Guarded writes the failure, EndDocument the document count and
// PaintMarking the cut texts.
PrintEnd& LastEnd() {
    static PrintEnd end;
    return end;
}

// The marking's picture stretched into its rectangle on the page. A text produced anyway that does
// not fit reaches past the rectangle as far as the plotter would draw it, within the page; one that
// the page cuts is counted for the print's end.
void PaintMarking(Printer::PrintDoc& doc, const project::MarkingPlace& place, bool useMarkingColour, double x,
                  double y, double width, double height) {
    // A place outside the plate makes at throw, which Guarded turns into a failure of the print.
    const MarkingRecord& marking =
        CurrentBasePlateRecord().Segments.at(place.Segment).Labels.at(place.Label).Markings.at(place.Marking);
    // CreatePicture takes no marking as an argument, so this has to be set before it is called.
    HardcopyMarking = marking;
    // The size of the marking's own rectangle in picture pixels, the base for the stretch factors
    // and for the fit test below.
    const QSize size = HardcopyPictureSize(marking.Right - marking.Left, marking.Bottom - marking.Top,
                                           kPicturePixelsPerMicrometre);
    // Twips per picture pixel across and down.
    const double across = size.width() > 0 ? width / size.width() : 0;
    const double down = size.height() > 0 ? height / size.height() : 0;
    QRect page;
    // Expresses the page in picture pixels, counted from the marking's corner. With x = 500,
    // across = 5 and a page 10000 twips wide it runs from -100 to 1900. A factor of zero cannot be
    // divided by and leaves the rectangle empty; normalized puts the edges in order when a factor
    // is negative.
    if (across != 0 && down != 0) {
        page = QRectF(QPointF(-x / across, -y / down),
                      QPointF((doc.Width() - x) / across, (doc.Height() - y) / down))
                   .normalized()
                   .toAlignedRect();
    }
    Hardcopy().CreatePicture(kPicturePixelsPerMicrometre, kPicturePixelsPerTenthMillimetre,
                             useMarkingColour ? -1 : 0, page);
    // The postfix increment counts each cut text, but only the one that finds the counter at zero
    // stores its place.
    if (Hardcopy().Cut() && LastEnd().cutTexts++ == 0) {
        LastEnd().firstCut = place;
    }
    const QRect placed = Hardcopy().Placed();
    // A picture that exactly fills its own rectangle takes the requested width and height as they
    // are.
    if (placed == QRect(QPoint(0, 0), size)) {
        doc.PaintPicture(Hardcopy().Image(), x, y, width, height);
        return;
    }
    // Otherwise the placed rectangle, in picture pixels, is carried to twips by the factors. With
    // across = 5 a left edge of -20 starts the picture 100 twips before x.
    doc.PaintPicture(Hardcopy().Image(), x + placed.left() * across, y + placed.top() * down,
                     placed.width() * across, placed.height() * down);
}

// C++ raises no exception for an integer division by zero, so callers test the divisor first and
// throw this, which Guarded can report by its number.
[[noreturn]] void DivisionByZero() {
    throw AppError(ErrDivisionByZero, "Division by zero");
}

// Runs body; an error shows the box located "PrintProject." + the routine's name and is kept as the
// run's failure. False after an error.
template <class Body> bool Guarded(std::string_view routine, Body&& body) {
    const auto failed = [&](int32_t number, const std::string& text) {
        LastEnd().failure = text;
        Messages::ShowErrFunction("PrintProject." + std::string(routine), number, text);
    };
    try {
        body();
        return true;
    } catch (const AppError& e) {
        // AppError brings its own number to the box. Other standard exceptions have none and are
        // shown as a subscript error, the kind at throws for a bad index.
        failed(e.number, e.what());
    } catch (const std::exception& e) {
        failed(ErrSubscriptOutOfRange, e.what());
    }
    return false;
}

// Hands a document with something drawn to the printer and counts it.
void EndDocument(Printer::PrintDoc& doc) {
    // Asking for an open document first lets Run call this even after PrintStrip has ended its
    // groups itself.
    if (doc.DocumentOpen()) {
        doc.EndDoc();
        // Counted after EndDoc, so a document whose end throws is not included.
        ++LastEnd().documents;
    }
}

// The shared skeleton: body draws and answers false when it saw the stop. A document the printer
// does not take at its end fails the print as a failure while drawing does.
template <class Body> bool Run(std::string_view routine, Body&& body) {
    bool completed = false;
    const bool ended = Guarded(routine, [&] {
        // Fetched inside the guard, so that an error here is reported like one while drawing.
        Printer::PrintDoc& doc = Printer::CurrentPrinter();
        completed = body(doc);
        if (completed) {
            EndDocument(doc);
        }
    });
    // The body may have answered true before EndDoc threw, so both results must hold.
    completed = completed && ended;
    // After a stop or an error the document in progress is discarded; strip groups ended earlier
    // stay counted. An exception from KillDoc is swallowed because the outcome is already settled
    // and the hardcopy must still be unloaded.
    if (!completed) {
        try {
            Printer::CurrentPrinter().KillDoc();
        } catch (...) {
        }
    }
    UnloadHardcopy();
    return completed;
}

// A routine's start: nothing printed and nothing failed yet.
void Begin() {
    LastEnd() = PrintEnd();
}

// Throws when the plate has no segment or label, so it is called under Guarded or Run.
const LabelRecord& FirstLabel() {
    return CurrentBasePlateRecord().Segments.at(0).Labels.at(0);
}

// The flag table runs parallel to the plate: the same segment and label indices find a label and
// its flags.
const LabelOutputFlags& FlagsOf(size_t segment, size_t label) {
    return OutputFlagTable.at(segment).at(label);
}

// The calibrations of one sheet label, read as the placement rule needs them.
struct SheetPlacement {
    // Borrowed from the plate. PrintSheet sets it for each segment it prints, before X or Y follow
    // it.
    const SegmentRecord* segment = nullptr;
    bool scaled = false;
    // gx and gy stretch the tag's distance from the segment's edge, lx and ly the distances inside
    // the tag.
    double gx = 1, gy = 1, lx = 1, ly = 1;
    bool offset = false;
    Database::OffsetPair offsets;
    int32_t marginLeft = 0;
    int32_t marginTop = 0;

    // With segment left 1000, tag left 3000, px 3500, gx 1.01 and lx 0.98 the result is 1000 +
    // 2020 + 490 = 3510. The offset is added afterwards and is not scaled.
    double X(int32_t px, const TagPosition& tag) const {
        double x = scaled ? segment->Left + (tag.Left - segment->Left) * gx + (px - tag.Left) * lx : px;
        return offset ? x + offsets.Left : x;
    }
    double Y(int32_t py, const TagPosition& tag) const {
        double y = scaled ? segment->Top + (tag.Top - segment->Top) * gy + (py - tag.Top) * ly : py;
        return offset ? y + offsets.Top : y;
    }
    // The margin is in plate units and comes off before the conversion; a point inside the margin
    // turns negative.
    double PageX(double x) const { return (x - marginLeft) * f0; }
    double PageY(double y) const { return (y - marginTop) * f0; }
};

} // namespace

// Refers to the shared record, so the values change as soon as the next print routine begins.
const PrintEnd& LastPrintEnd() {
    return LastEnd();
}

// Takes millimetres and gives micrometres. Rounding comes before the multiplication, so 12.4 gives
// 12000. The limit of 2e6 keeps the product at or below 2,000,000,000, which still fits int32_t;
// larger values and text that is no number are a type mismatch.
int32_t LeftDistanceOf(const std::string& text) {
    const std::optional<double> millimetres = NumberText::Parse(text);
    if (!millimetres || std::abs(*millimetres) > 2e6) {
        throw AppError(ErrTypeMismatch, "Type mismatch");
    }
    return static_cast<int32_t>(Rounded(*millimetres)) * 1000;
}

// Finds the columns of the first and the last marking to print: filled ones for all tags,
// otherwise selected ones. When there is none it answers false and leaves both columns untouched.
bool GetMarkedRange(bool allTags, int32_t& firstColumn, int32_t& lastColumn) {
    const LabelRecord& label = FirstLabel();
    const auto n = static_cast<int32_t>(label.TagPositions.size());
    // Both values are divisors below.
    if (n == 0 || label.VCount <= 0) {
        DivisionByZero();
    }
    const auto takes = [&](const MarkingRecord& marking) {
        return (allTags ? marking.Filled : marking.Selected) != 0;
    };
    const auto count = static_cast<int32_t>(label.Markings.size());
    int32_t first = 0;
    while (first < count && !takes(label.Markings[static_cast<size_t>(first)])) {
        ++first;
    }
    if (first == count) {
        return false;
    }
    int32_t last = count - 1;
    // Needs no lower bound, because the search from the front has already found a marking that
    // ends it.
    while (!takes(label.Markings[static_cast<size_t>(last)])) {
        --last;
    }
    // Markings lie in blocks of n, one entry per tag, and VCount tags form a column. With n = 12
    // and VCount = 3, marking 17 belongs to tag 5 and so to column 1.
    firstColumn = (first % n) / label.VCount;
    lastColumn = (last % n) / label.VCount;
    return true;
}

// Walks segments and their labels in plate order and draws for each label the frames, markings,
// shapes and separators that are flagged. No page break is asked for between labels, so they share
// one document. Each group is followed by a stop check.
bool PrintSheet(const PrintOptions& options) {
    Begin();
    return Run("PrintSheet", [&](Printer::PrintDoc& doc) {
        doc.SetOrientation(Printer::kPortrait);
        PrintData& data = Data();
        std::string labelName;
        bool firstLabel = true;
        size_t n = 0;
        SheetPlacement place;
        place.marginLeft = options.marginLeft;
        place.marginTop = options.marginTop;
        const BasePlateRecord& plate = CurrentBasePlateRecord();
        for (size_t i = 0; i < plate.Segments.size(); ++i) {
            const SegmentRecord& segment = plate.Segments[i];
            if (segment.ElementName.empty() || (!options.allSegments && segment.Selected == 0)) {
                continue;
            }
            place.segment = &segment;
            for (size_t j = 0; j < segment.Labels.size(); ++j) {
                const LabelRecord& label = segment.Labels[j];
                // Asked for anew for each label, because the offsets depend on the label's own
                // place as well as its name.
                place.offset = data.GetStartOffsets(place.offsets, segment.ElementName, label.LabelName,
                                                    label.Left, label.Top);
                // Consecutive labels of one name share tag count and scale factors, which are read
                // once per run of them. The first label needs its own condition, since an empty
                // name would equal the initial labelName and skip the read.
                if (firstLabel || label.LabelName != labelName) {
                    firstLabel = false;
                    n = label.TagPositions.size();
                    labelName = label.LabelName;
                    place.scaled = data.GetScaleFactors(place.gx, place.gy, place.lx, place.ly, labelName);
                }
                const LabelOutputFlags& flags = FlagsOf(i, j);
                const auto tagOf = [&](size_t k) -> const TagPosition& {
                    // Tested only when a component asks for its tag, so a label without tags and
                    // without flagged components does not fail.
                    if (n == 0) {
                        DivisionByZero();
                    }
                    // Components repeat in blocks of one per tag: with n = 10, entry 23 belongs to
                    // tag 3.
                    return label.TagPositions.at(k % n);
                };
                if (options.drawFrames) {
                    doc.SetFillStyle(Printer::kFillTransparent);
                    doc.SetDrawWidth(kSheetFramePixels);
                    for (size_t k = 0; k < label.TagPositions.size(); ++k) {
                        const TagPosition& tag = label.TagPositions[k];
                        if (flags.Tags.at(k) != 0) {
                            doc.Box(place.PageX(place.X(tag.Left, tag)), place.PageY(place.Y(tag.Top, tag)),
                                    place.PageX(place.X(tag.Right, tag)),
                                    place.PageY(place.Y(tag.Bottom, tag)));
                        }
                    }
                    doc.SetDrawWidth(kSheetFramePixels);
                }
                if (!Continue()) {
                    return false;
                }
                // Placed after the stop check, so a print of frames alone can be cancelled too.
                if (options.drawFramesOnly) {
                    continue;
                }
                if (label.HasMarkings != 0) {
                    for (size_t k = 0; k < label.Markings.size(); ++k) {
                        if (flags.Markings.at(k) == 0) {
                            continue;
                        }
                        const MarkingRecord& marking = label.Markings[k];
                        const TagPosition& tag = tagOf(k);
                        // Size comes from the difference of two placed corners, so it carries the
                        // inner scale while the offset cancels out: a width of 500 at lx 0.98
                        // becomes 490.
                        const double left = place.X(marking.Left, tag);
                        const double top = place.Y(marking.Top, tag);
                        PaintMarking(doc, {i, j, k}, true, place.PageX(left), place.PageY(top),
                                     (place.X(marking.Right, tag) - left) * f0,
                                     (place.Y(marking.Bottom, tag) - top) * f0);
                    }
                }
                if (!Continue()) {
                    return false;
                }
                if (label.HasShapes != 0) {
                    doc.SetFillStyle(Printer::kFillTransparent);
                    doc.SetDrawWidth(kSheetShapePixels);
                    for (size_t k = 0; k < label.Shapes.size(); ++k) {
                        if (flags.Shapes.at(k) == 0) {
                            continue;
                        }
                        const ShapeRecord& shape = label.Shapes[k];
                        const TagPosition& tag = tagOf(k);
                        const double x1 = place.X(shape.Left, tag);
                        const double y1 = place.Y(shape.Top, tag);
                        const double x2 = place.X(shape.Right, tag);
                        const double y2 = place.Y(shape.Bottom, tag);
                        if (shape.FrameType == kEllipseFrame) {
                            // The ellipse's aspect divides by its width.
                            if (x1 == x2) {
                                DivisionByZero();
                            }
                            // Centre and half axes: edges 1000 and 3000 give centre 2000 and half
                            // axis 1000. The half axes are lengths, so they are converted without
                            // the margin.
                            doc.Ellipse(place.PageX((x1 + x2) / 2), place.PageY((y1 + y2) / 2),
                                        (x2 - x1) / 2 * f0, (y2 - y1) / 2 * f0);
                        } else {
                            doc.Box(place.PageX(x1), place.PageY(y1), place.PageX(x2), place.PageY(y2));
                        }
                    }
                    doc.SetDrawWidth(kSheetFramePixels);
                }
                if (!Continue()) {
                    return false;
                }
                if (label.HasSeparators != 0) {
                    doc.SetDrawWidth(kSheetShapePixels);
                    for (size_t k = 0; k < label.Separators.size(); ++k) {
                        if (flags.Separators.at(k) == 0) {
                            continue;
                        }
                        const SeparatorRecord& separator = label.Separators[k];
                        const TagPosition& tag = tagOf(k);
                        doc.Line(place.PageX(place.X(separator.Left, tag)),
                                 place.PageY(place.Y(separator.Top, tag)),
                                 place.PageX(place.X(separator.Right, tag)),
                                 place.PageY(place.Y(separator.Bottom, tag)));
                    }
                    doc.SetDrawWidth(kSheetFramePixels);
                }
                if (!Continue()) {
                    return false;
                }
            }
        }
        return true;
    });
}

// Prints the strips in groups, each as a document of its own with its own page width. Positions
// along the strip are scaled, those across it keep true size. A plate whose first segment has no
// element counts as printed, without the printer being touched.
bool PrintStrip(const PrintOptions& options) {
    Begin();
    const SegmentRecord& segment = CurrentBasePlateRecord().Segments.at(0);
    if (segment.ElementName.empty()) {
        return true;
    }
    return Run("PrintStrip", [&](Printer::PrintDoc& doc) {
        const int32_t leftDistance = LeftDistanceOf(options.leftDistanceText);
        const std::optional<double> factor = NumberText::Parse(options.scaleFactorText);
        if (!factor) {
            throw AppError(ErrTypeMismatch, "Type mismatch");
        }
        // The entered factor counts in thousandths: 1000 with a device factor of 1 gives scale 1.
        // A scale of zero is treated as unscaled in the next line.
        const double scale = *factor * Data().DeviceScaleFactor(DeviceState.CurrentDeviceType) / 1000;
        const double f = scale == 0 ? f0 : f0 * scale;
        // Two printer pixels in twips, 30 at 15 twips per pixel. It is half the edge of a
        // separator point and the unit for bold.
        const double m = Rounded(2 * doc.TwipsPerPixelX());
        const auto n = static_cast<size_t>(OutputRowCounts.at(0));
        const std::vector<LabelRecord>& strips = segment.Labels;
        // A group is strip i and the n strips after it: with n = 2 the groups start at 0, 3 and 6.
        for (size_t i = 0; i < strips.size(); i += n + 1) {
            int32_t end = 0;
            if (!Common::GetNextOutputRow(0, static_cast<int32_t>(i), end)) {
                continue;
            }
            // A point reaches m to either side of its separator; the extra m keeps that half on
            // the page when the separator lies at the end.
            const double pageWidth = Rounded(end * f) + m;
            doc.SetOrientation(Printer::kLandscape);
            doc.SetWidth(pageWidth);
            // Moves the group so that its first tag starts at the left distance: top 4000 and
            // distance 6000 give 2000. Using one shift for the whole group keeps the spacing
            // between its strips.
            const double v = leftDistance - strips.at(i).TagPositions.at(0).Top;
            for (size_t j = i; j <= i + n; ++j) {
                // An incomplete last group reads past the strips: an error after the groups before it.
                const LabelRecord& strip = strips.at(j);
                const OutputRow& row = OutputRows.at(j).at(0);
                const LabelOutputFlags& flags = FlagsOf(0, j);
                if (row.Used == 0 && row.WholeStrip == 0) {
                    continue;
                }
                if (row.Used != 0) {
                    // Top and height of the strip's first marking serve for all its markings,
                    // which keeps them on one line.
                    const MarkingRecord& first = strip.Markings.at(0);
                    const double w0 = first.Right - first.Left;
                    const double t0 = first.Top;
                    const double h0 = first.Bottom - first.Top;
                    for (int32_t k = 0; k <= row.LastMarking; ++k) {
                        if (flags.Markings.at(static_cast<size_t>(k)) == 0) {
                            continue;
                        }
                        const MarkingRecord& marking = strip.Markings.at(static_cast<size_t>(k));
                        const project::MarkingPlace at{0, j, static_cast<size_t>(k)};
                        const double l = marking.Left;
                        const double w = marking.Right - marking.Left;
                        // Below full size the picture shrinks both ways and is centred in the old
                        // height: at scale 0.8 a height of 3000 becomes 2400, with 300 free above
                        // it.
                        if (scale < 1 && scale != 0) {
                            PaintMarking(doc, at, false, l * f, (t0 + v) * f0 + (f0 - f) * h0 / 2, w * f,
                                         h0 * f);
                        } else {
                            // From full size up the marking keeps its true size and only its place
                            // is stretched. Half the growth of the first width goes before it: at
                            // 1.2 a width of 10000 moves it by 1000. With scale zero f equals f0
                            // and the shift vanishes.
                            PaintMarking(doc, at, false, l * f + (f - f0) * w0 / 2, (t0 + v) * f0, w * f0,
                                         h0 * f0);
                        }
                    }
                }
                if (!Continue()) {
                    return false;
                }
                if (options.allTexts) {
                    doc.SetDrawWidth(kStripSeparatorPixels);
                    if (strip.HasSeparators != 0) {
                        // A whole strip takes all its separators, otherwise the row says where to
                        // end. The count is made signed before subtracting, so an empty list gives
                        // -1 and the loop does not run.
                        const auto last = row.WholeStrip != 0
                                              ? static_cast<int32_t>(strip.Separators.size()) - 1
                                              : row.LastSeparator;
                        for (int32_t k = 0; k <= last; ++k) {
                            if (flags.Separators.at(static_cast<size_t>(k)) == 0) {
                                continue;
                            }
                            const SeparatorRecord& separator = strip.Separators.at(static_cast<size_t>(k));
                            const double x1 = separator.Left * f;
                            const double y1 = (separator.Top + v) * f0;
                            const double x2 = separator.Right * f;
                            const double y2 = (separator.Bottom + v) * f0;
                            const double ym = (y1 + y2) / 2;
                            // Bold is tied to the end of the range; if that separator is not
                            // flagged, the loop has skipped it and no other takes its place.
                            const bool bold = k == last && options.lastBold;
                            if (options.separatorsAsLines) {
                                doc.Line(x1, y1, x2, y2);
                                if (bold) {
                                    // The second line goes to the left, away from the page's end.
                                    doc.Line(x1 - 2 * m, y1, x2 - 2 * m, y2);
                                }
                            } else {
                                // A point is a box around the middle of the separator's height, 2
                                // m along each edge; bold adds one of 4 m around it.
                                doc.Box(x1 - m, ym - m, x2 + m, ym + m);
                                if (bold) {
                                    doc.Box(x1 - 2 * m, ym - 2 * m, x2 + 2 * m, ym + 2 * m);
                                }
                            }
                        }
                    }
                    if (!Continue()) {
                        return false;
                    }
                }
                doc.SetDrawWidth(1);
            }
            if (options.allTexts) {
                doc.SetDrawWidth(kStripSeparatorPixels);
                // Stops before i + n, so a line follows each strip of the group except the last.
                for (size_t j = i; j < i + n; ++j) {
                    const double y = (strips.at(j).TagPositions.at(0).Bottom + v) * f0;
                    doc.Line(0, y, pageWidth, y);
                }
                doc.SetDrawWidth(1);
            }
            // The next group may need another page width, so this one is ended here. A later stop
            // or error leaves it counted.
            EndDocument(doc);
        }
        return true;
    });
}

// Prints markings only, one page for each column of the marked range. False comes back without a
// box when nothing is marked.
bool PrintEndless(const PrintOptions& options) {
    Begin();
    int32_t firstColumn = 0;
    int32_t lastColumn = 0;
    bool found = false;
    // Worked out before Run, so an empty range never reaches the printer; an error in it is still
    // shown by Guarded.
    if (!Guarded("PrintEndless", [&] { found = GetMarkedRange(options.allTags, firstColumn, lastColumn); }) ||
        !found) {
        return false;
    }
    return Run("PrintEndless", [&](Printer::PrintDoc& doc) {
        const int32_t leftDistance = LeftDistanceOf(options.leftDistanceText);
        const LabelRecord& label = FirstLabel();
        const TagPosition& tag = label.TagPositions.at(0);
        doc.SetOrientation(Printer::kLandscape);
        doc.SetWidth(Rounded((tag.Right - tag.Left) * f0));
        // The first marking gives the place across the page and the size for all the others.
        const MarkingRecord& first = label.Markings.at(0);
        // Across the page from the tag's edge: the markings' own Left includes the label's place.
        const double x = (first.Left - tag.Left) * f0;
        const double w = (first.Right - first.Left) * f0;
        const double h = (first.Bottom - first.Top) * f0;
        const LabelOutputFlags& flags = FlagsOf(0, 0);
        for (int32_t c = firstColumn; c <= lastColumn; ++c) {
            for (int32_t r = 0; r < label.VCount; ++r) {
                // Columns follow one another in the array: with VCount = 3, column 2 and row 1
                // give entry 7.
                const auto e = static_cast<size_t>(c * label.VCount + r);
                if (flags.Markings.at(e) != 0) {
                    // The top is that of the same row in the first column, so each page has its
                    // rows at the same heights.
                    const double y = (label.Markings.at(static_cast<size_t>(r)).Top + leftDistance) * f0;
                    PaintMarking(doc, {0, 0, e}, false, x, y, w, h);
                }
            }
            if (!Continue()) {
                return false;
            }
            doc.NewPage();
        }
        return true;
    });
}

// Works by columns and pages like PrintEndless, but for labels with several components per tag.
// Markings, shapes and separators are each stored in blocks of one entry per tag, and each block
// is drawn for the current column before the page changes.
bool PrintEndlessContainer(const PrintOptions& options) {
    Begin();
    int32_t firstColumn = 0;
    int32_t lastColumn = 0;
    bool found = false;
    if (!Guarded("PrintEndlessContainer",
                 [&] { found = GetMarkedRange(options.allTags, firstColumn, lastColumn); }) ||
        !found) {
        return false;
    }
    return Run("PrintEndlessContainer", [&](Printer::PrintDoc& doc) {
        const double leftDistance = LeftDistanceOf(options.leftDistanceText);
        const LabelRecord& label = FirstLabel();
        const TagPosition& tag = label.TagPositions.at(0);
        doc.SetOrientation(Printer::kLandscape);
        doc.SetFillStyle(Printer::kFillTransparent);
        doc.SetDrawWidth(kContainerPixels);
        doc.SetWidth(Rounded((tag.Right - tag.Left) * f0));
        const size_t t = label.TagPositions.size();
        // Across the page from the tag's edge: the components' own Left includes the label's place.
        const auto across = [&](double left) { return (left - tag.Left) * f0; };
        const LabelOutputFlags& flags = FlagsOf(0, 0);
        // k is the start of a block. With VCount = 3 and 12 tags, column 2 and row 1 of the second
        // block give 7 + 12 = 19.
        const auto entry = [&](int32_t column, int32_t c, size_t k) {
            return static_cast<size_t>(column * label.VCount + c) + k;
        };
        for (int32_t column = firstColumn; column <= lastColumn; ++column) {
            if (label.HasMarkings != 0) {
                // Only complete blocks are taken. The step t cannot be zero here, which would
                // never end the loop, because GetMarkedRange has already refused a label without
                // tags.
                for (size_t k = 0; k + t <= label.Markings.size(); k += t) {
                    const MarkingRecord& first = label.Markings[k];
                    const double x = across(first.Left);
                    const double w = (first.Right - first.Left) * f0;
                    const double h = (first.Bottom - first.Top) * f0;
                    for (int32_t c = 0; c < label.VCount; ++c) {
                        const size_t e = entry(column, c, k);
                        if (flags.Markings.at(e) != 0) {
                            // Only the top is the entry's own; x, width and height come from the
                            // first entry of the block.
                            PaintMarking(doc, {0, 0, e}, false, x,
                                         (label.Markings.at(e).Top + leftDistance) * f0, w, h);
                        }
                    }
                }
            }
            if (options.allTexts && label.HasShapes != 0) {
                for (size_t k = 0; k + t <= label.Shapes.size(); k += t) {
                    const ShapeRecord& first = label.Shapes[k];
                    const bool ellipse = first.FrameType == kEllipseFrame;
                    // Checked once per block and before the flags, because the aspect below
                    // divides by this width.
                    if (ellipse && first.Right == first.Left) {
                        DivisionByZero();
                    }
                    const double x1 = across(first.Left);
                    const double x2 = across(first.Right);
                    const double r = (first.Right - first.Left) / 2.0 * f0;
                    // Height over width, cast so that it is not an integer division. A shape of
                    // 4000 by 2000 has half axis 2000 and aspect 0.5, so the other half axis is
                    // 1000.
                    const double a =
                        ellipse ? static_cast<double>(first.Bottom - first.Top) / (first.Right - first.Left)
                                : 0;
                    for (int32_t c = 0; c < label.VCount; ++c) {
                        const size_t e = entry(column, c, k);
                        if (flags.Shapes.at(e) == 0) {
                            continue;
                        }
                        const ShapeRecord& shape = label.Shapes.at(e);
                        if (ellipse) {
                            doc.Ellipse(across((first.Left + first.Right) / 2.0),
                                        ((shape.Top + shape.Bottom) / 2.0 + leftDistance) * f0, r, r * a);
                        } else {
                            doc.Box(x1, (shape.Top + leftDistance) * f0, x2,
                                    (shape.Bottom + leftDistance) * f0);
                        }
                    }
                }
            }
            if (options.allTexts && label.HasSeparators != 0) {
                for (size_t k = 0; k + t <= label.Separators.size(); k += t) {
                    const double x1 = across(label.Separators[k].Left);
                    const double x2 = across(label.Separators[k].Right);
                    for (int32_t c = 0; c < label.VCount; ++c) {
                        const size_t e = entry(column, c, k);
                        if (flags.Separators.at(e) != 0) {
                            const SeparatorRecord& separator = label.Separators.at(e);
                            doc.Line(x1, (separator.Top + leftDistance) * f0, x2,
                                     (separator.Bottom + leftDistance) * f0);
                        }
                    }
                }
            }
            // Checked once per column, before the page change, so a stop starts no further page.
            if (!Continue()) {
                return false;
            }
            doc.NewPage();
        }
        return true;
    });
}

} // namespace PrintProject
