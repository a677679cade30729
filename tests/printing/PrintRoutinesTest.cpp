/*
 * Runs the sheet, endless, container and strip printing routines on small hand-built plates and
 * compares what reaches the printer with coordinates worked out by hand. A fixture builds the
 * plate, flags its items for output and fills the options; the test then adjusts records, flags or
 * options and starts the print. Checks of coordinates and order read the recorded printer calls,
 * while those about pixels, files or printer failures first switch to a PDF folder. Records count
 * in thousandths of a millimetre and the printer gets them times 0.0567, so 1000 becomes 56.7.
 * Flags match records by index, so they are set once the records have their final counts.
 */
#include "printing/PrintRoutines.h"

#include "model/OutputFlags.h"
#include "model/OutputRows.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "platform/printer/Printers.h"
#include "tests/platform/printer/PdfProbe.h"
#include "tests/platform/spool/SpoolTestSupport.h"
#include "tests/printing/PrintTestSupport.h"

#include <fstream>

namespace {

using Printer::RecordedOperation;
using PrintProject::PrintOptions;

// The test body calls SetUpSheet itself, so it can alter records, flags and options between
// building the plate and printing. A test that changes the number of segments or labels has to
// call FlagEverything again.
class SheetPrint : public PrintTest {
protected:
    // Segment at (10000, 20000); its label's tag 50 mm right of and 10 mm below the segment's corner,
    // 10 x 5 mm, with a marking, an ellipse and a separator filling it.
    void SetUpSheet() {
        BasePlateRecord& plate = UsePlate("Printer A4");
        SegmentRecord segment;
        segment.ElementName = "Sheet element";
        segment.Left = 10000;
        segment.Top = 20000;
        LabelRecord label = MakeLabel("Sheet A", 60000, 30000, 1, 1, 10000, 5000);
        label.HasShapes = FlagTrue;
        label.Shapes.push_back({60000, 30000, 70000, 35000, -1});
        label.HasSeparators = FlagTrue;
        label.Separators.push_back({60000, 35000, 70000, 35000});
        // Two labels of the same name in a row let the test see that the factors are looked up
        // once for both.
        segment.Labels = {label, label};
        plate.Segments.push_back(segment);
        // A copy, so renaming its first label leaves the segment already on the plate alone. The
        // plate's label names then run A, A, B, A.
        SegmentRecord second = segment;
        second.Labels[0].LabelName = "Sheet B";
        second.Labels[1].LabelName = "Sheet A";
        plate.Segments.push_back(second);
        // A segment with nothing set must pass through the print without adding a lookup to the
        // expected list.
        plate.Segments.push_back(SegmentRecord());
        // The first factor stretches the distance from the segment's corner and the third the
        // width of the item, so the two can be told apart in the result: 50000 becomes 50100,
        // 10000 becomes 9980.
        data->factors["Sheet A"] = {1.002, 1, 0.998, 1};
        data->offsets["Sheet A"] = {500, -300};
        options.drawFrames = true;
        options.marginLeft = 1000;
        options.marginTop = 2000;
        FlagEverything();
    }
    PrintOptions options;
};

TEST_F(SheetPrint, ItemsArePlacedByFactorsOffsetsAndMarginsOnOnePage) {
    SetUpSheet();
    ASSERT_TRUE(PrintProject::PrintSheet(options));
    EXPECT_EQ(recording->Count("BeginDocument"), 1);
    // BeginDocument opens the first page itself, so BeginPage stands for further pages only.
    EXPECT_EQ(recording->Count("BeginPage"), 0);
    EXPECT_EQ(recording->Count("EndDocument"), 1);
    EXPECT_EQ(recording->Operations.front().Page.Orientation, Printer::kPortrait);
    // The frame: 50.1 mm right of the corner, 9.98 mm wide, 0.5 mm right and 0.3 mm up, less the margins.
    const RecordedOperation frame = recording->Named("Box").at(0);
    // Left: 10000 + 50000 x 1.002 + 500 - 1000 = 59600, times 0.0567 is 3379.32. Top: 20000 +
    // 10000 - 300 - 2000 = 27700, which gives 1570.59. A box is recorded by its left, top, right
    // and bottom.
    ExpectArgs(frame, {3379.32, 1570.59, 3945.186, 1854.09});
    EXPECT_EQ(frame.State.DrawWidth, 1);
    EXPECT_EQ(frame.State.FillStyle, Printer::kFillTransparent);
    const RecordedOperation picture = recording->Named("Picture").at(0);
    // A picture is recorded by its corner and size, not by two corners: 9980 x 0.0567 = 565.866
    // wide and 5000 x 0.0567 = 283.5 high.
    ExpectArgs(picture, {3379.32, 1570.59, 565.866, 283.5});
    EXPECT_EQ(picture.Image.size(), QSize(170, 85));
    const RecordedOperation ellipse = recording->Named("Ellipse").at(0);
    // An ellipse is recorded by its centre and half axes: 3379.32 + 565.866 / 2 = 3662.253, and
    // 1570.59 + 283.5 / 2 = 1712.34.
    ExpectArgs(ellipse, {3662.253, 1712.34, 282.933, 141.75});
    EXPECT_EQ(ellipse.State.DrawWidth, 10);
    EXPECT_EQ(recording->Named("Line").at(0).State.DrawWidth, 10);
    // One query per change of the label name, across segments too.
    EXPECT_EQ(data->scaleQueries, (std::vector<std::string>{"Sheet A", "Sheet B", "Sheet A"}));
    // A label without factors or offsets prints at its plate coordinates.
    const RecordedOperation plain = recording->Named("Box").at(2);
    ExpectArgs(plain, {(60000 - 1000) * 0.0567, (30000 - 2000) * 0.0567, (70000 - 1000) * 0.0567,
                       (35000 - 2000) * 0.0567});
}

TEST_F(SheetPrint, FramesOnlyAndHighlightedSegmentsOnly) {
    SetUpSheet();
    options.drawFramesOnly = true;
    options.allSegments = false;
    CurrentBasePlateRecord().Segments[1].Selected = FlagTrue;
    ASSERT_TRUE(PrintProject::PrintSheet(options));
    // One box for each of the two labels of the single selected segment; the other segments add
    // none.
    EXPECT_EQ(recording->Count("Box"), 2);
    EXPECT_EQ(recording->Count("Picture") + recording->Count("Ellipse") + recording->Count("Line"), 0);
}

TEST_F(SheetPrint, AZeroWidthEllipseIsAnErrorAndLeavesNoFile) {
    SetUpSheet();
    // Right now equals Left, so the width stays 0 whatever factor is applied to it.
    CurrentBasePlateRecord().Segments[0].Labels[0].Shapes[0].Right = 60000;
    SpoolTest::TempFolder folder;
    PrintToPdf(folder.Path());
    EXPECT_FALSE(PrintProject::PrintSheet(options));
    EXPECT_EQ(BoxTitles(), (std::vector<std::string>{"Error in PrintProject.PrintSheet"}));
    // The empty folder shows that neither a partly drawn PDF nor a log entry remains after the
    // failure.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST_F(SheetPrint, FramesAreOnePixelAndShapesTenPixelsWideOnPaper) {
    SetUpSheet();
    CurrentBasePlateRecord().Segments[0].Labels[0].Shapes[0].FrameType = 0;
    CurrentBasePlateRecord().Segments.resize(1);
    CurrentBasePlateRecord().Segments[0].Labels.resize(1);
    // The flag table is indexed in step with the segments and labels, so it is built anew after
    // both were cut to one.
    FlagEverything();
    options.marginLeft = -20000; // the tag well inside the page
    options.marginTop = 0;
    data->factors.clear();
    data->offsets.clear();
    // Separator and marking are switched off so that only the frame and the shape can darken the
    // row of pixels examined below.
    OutputFlagTable[0][0].Separators.assign(1, FlagFalse);
    OutputFlagTable[0][0].Markings.assign(1, FlagFalse);
    SpoolTest::TempFolder folder;
    PrintToPdf(folder.Path());
    ASSERT_TRUE(PrintProject::PrintSheet(options));
    // The tag's left edge at 80 mm, its top at 30 mm: the frame and the shape share them.
    const QImage page = PdfProbe::Render(folder.Path() / "job-0001.pdf", folder.Path());
    ASSERT_FALSE(page.isNull());
    // The page is measured at 600 pixels per inch. The row at 32.5 mm runs through the middle of
    // the tag, which reaches from 30 to 35 mm, and so stays clear of its horizontal edges.
    const int row = static_cast<int>(32.5 / 25.4 * 600);
    int dark = 0;
    // The window from 78 to 82 mm holds the left edge at 80 mm but not the right one at 90 mm, so
    // the dark pixels counted are the width of a single stroke.
    for (int x = static_cast<int>(78 / 25.4 * 600); x < static_cast<int>(82 / 25.4 * 600); ++x) {
        dark += qGray(page.pixel(x, row)) < 128 ? 1 : 0;
    }
    EXPECT_NEAR(dark, 10, 1) << "the shape covers the frame";
    // The same plate without its shape goes to the same folder as a second job, which leaves the
    // frame's own stroke to be measured.
    CurrentBasePlateRecord().Segments[0].Labels[0].HasShapes = FlagFalse;
    ASSERT_TRUE(PrintProject::PrintSheet(options));
    const QImage frameOnly = PdfProbe::Render(folder.Path() / "job-0002.pdf", folder.Path());
    dark = 0;
    for (int x = static_cast<int>(78 / 25.4 * 600); x < static_cast<int>(82 / 25.4 * 600); ++x) {
        dark += qGray(frameOnly.pixel(x, row)) < 128 ? 1 : 0;
    }
    EXPECT_EQ(dark, 1);
}

class EndlessPrint : public PrintTest {
protected:
    // VCount 3, four columns of tags 20 x 10 mm, the tags given filled and flagged.
    LabelRecord& SetUpEndless(const std::vector<int>& filled, const std::string& type = "Endless") {
        BasePlateRecord& plate = UsePlate("Printer Endless");
        SegmentRecord segment;
        segment.ElementName = "Endless element";
        segment.Labels.push_back(MakeLabel("Endless", 0, 4000, 3, 4, 20000, 10000));
        segment.Labels[0].LabelType = type;
        plate.Segments.push_back(segment);
        // Taken from the plate after the push, since the local segment was copied; changes through
        // this reference, here and in the tests, reach the record that is printed.
        LabelRecord& label = plate.Segments[0].Labels[0];
        for (MarkingRecord& marking : label.Markings) {
            marking.Filled = FlagFalse;
        }
        for (int tag : filled) {
            label.Markings[static_cast<size_t>(tag)].Filled = FlagTrue;
        }
        FlagEverything();
        // FlagEverything has flagged all markings, so the flags are narrowed to the filled ones
        // afterwards; in the reverse order it would overwrite them.
        for (size_t e = 0; e < label.Markings.size(); ++e) {
            OutputFlagTable[0][0].Markings[e] = label.Markings[e].Filled;
        }
        return label;
    }
    // The names of the page and picture operations in order, pictures with their y.
    std::vector<std::string> Pages() const {
        // The y is multiplied by ten and rounded, which keeps one decimal in a whole number and
        // lets the lists be compared as text: 907.2 becomes "Picture 9072".
        std::vector<std::string> pages;
        for (const RecordedOperation& operation : recording->Operations) {
            if (operation.Name == "Picture") {
                pages.push_back("Picture " +
                                std::to_string(static_cast<int>(std::lround(operation.Args[1] * 10))));
            } else {
                pages.push_back(operation.Name);
            }
        }
        return pages;
    }
    PrintOptions options;
};

TEST_F(EndlessPrint, OnePagePerColumnWithRowsAtTheFirstColumnsPlaces) {
    // Tags count down each column of three, so tag 4 is row 1 of column 1 and tag 8 is row 2 of
    // column 2. The empty columns before and after them give no page.
    SetUpEndless({4, 8});
    options.leftDistanceText = "2.5"; // prints with 2 mm
    ASSERT_TRUE(PrintProject::PrintEndless(options));
    // Row 1 at (14000 + 2000) x 0.0567, row 2 at (24000 + 2000) x 0.0567.
    EXPECT_EQ(Pages(), (std::vector<std::string>{"BeginDocument", "Picture 9072", "BeginPage",
                                                 "Picture 14742", "EndDocument"}));
    const RecordedOperation& begin = recording->Operations.front();
    EXPECT_EQ(begin.Page.Orientation, Printer::kLandscape);
    EXPECT_DOUBLE_EQ(begin.Page.Width, 1134);
    // The column starts at 20000 on the web, yet the picture's x is 0: each column is moved back
    // to the left edge of its page.
    ExpectArgs(recording->Named("Picture").at(0), {0, 907.2, 1134, 567});
}

// The label lies 2 mm into the web: the texts keep their place on the tag, so a text filling its tag
// starts at the page's left edge and is not cut at its right.
TEST_F(EndlessPrint, TextsSitOnTheTagWhereverTheLabelLiesOnTheWeb) {
    LabelRecord& label = SetUpEndless({4});
    // Tags and markings move by the same amount, so column 1 now starts at 22000 while its text
    // still starts at 0 within the tag.
    for (TagPosition& tag : label.TagPositions) {
        tag.Left += 2000;
        tag.Right += 2000;
    }
    for (MarkingRecord& marking : label.Markings) {
        marking.Left += 2000;
        marking.Right += 2000;
    }
    ASSERT_TRUE(PrintProject::PrintEndless(options));
    EXPECT_DOUBLE_EQ(recording->Operations.front().Page.Width, 1134);
    const RecordedOperation picture = recording->Named("Picture").at(0);
    EXPECT_NEAR(picture.Args[0], 0, 0.01);
    EXPECT_NEAR(picture.Args[2], 1134, 0.01);
}

TEST_F(EndlessPrint, EmptyColumnsBetweenGivePagesAndNothingMarkedGivesNoDocument) {
    // Tag 0 lies in column 0 and tag 9 in column 3, so the two empty columns between them are
    // printed as pages: one BeginDocument and three BeginPage.
    SetUpEndless({0, 9});
    ASSERT_TRUE(PrintProject::PrintEndless(options));
    EXPECT_EQ(recording->Count("BeginDocument") + recording->Count("BeginPage"), 4);

    recording->Operations.clear();
    SetUpEndless({});
    // Nothing to print returns false without a message, unlike an error, which also returns false
    // but shows a box.
    EXPECT_FALSE(PrintProject::PrintEndless(options));
    EXPECT_TRUE(recording->Operations.empty());
    EXPECT_TRUE(dialogs->messageBox->Asked().empty());
}

TEST_F(EndlessPrint, ContainerPrintsEveryMarkingNumberThenShapesAtTheFirstColumn) {
    BasePlateRecord& plate = UsePlate("Printer Endless");
    SegmentRecord segment;
    segment.ElementName = "Container element";
    LabelRecord label = MakeLabel("Container", 0, 5000, 2, 2, 12000, 10000, 2);
    label.LabelType = "EndlessContainer";
    label.HasShapes = FlagTrue;
    for (const TagPosition& tag : label.TagPositions) {
        label.Shapes.push_back({tag.Left, tag.Top, tag.Right, tag.Top + 6000, -1});
    }
    segment.Labels.push_back(label);
    plate.Segments.push_back(segment);
    FlagEverything();
    options.leftDistanceText = "3";
    ASSERT_TRUE(PrintProject::PrintEndlessContainer(options));
    // Markings come number by number, not tag by tag. With the distance of 3000, number 0 has its
    // tops at 8000 and 18000 (4536 and 10206), number 1 at 13000 and 23000 (7371 and 13041); the
    // column's two shapes follow.
    EXPECT_EQ(Pages(), (std::vector<std::string>{"BeginDocument", "Picture 4536", "Picture 10206",
                                                 "Picture 7371", "Picture 13041", "Ellipse", "Ellipse",
                                                 "BeginPage", "Picture 4536", "Picture 10206", "Picture 7371",
                                                 "Picture 13041", "Ellipse", "Ellipse", "EndDocument"}));
    // The page width is rounded to a whole number, 12000 x 0.0567 = 680.4 to 680, while the
    // picture on it keeps its 680.4.
    EXPECT_DOUBLE_EQ(recording->Operations.front().Page.Width, 680);
    // Second column: the x of the first column's items.
    const std::vector<RecordedOperation> pictures = recording->Named("Picture");
    ExpectArgs(pictures.at(4), {0, 453.6, 680.4, 283.5});
    const RecordedOperation ellipse = recording->Named("Ellipse").at(3);
    ExpectArgs(ellipse, {340.2, (15000 + 3000 + 3000) * 0.0567, 340.2, 170.1});
    EXPECT_EQ(ellipse.State.DrawWidth, 10);
    EXPECT_EQ(ellipse.State.FillStyle, Printer::kFillTransparent);

    recording->Operations.clear();
    options.allTexts = false;
    ASSERT_TRUE(PrintProject::PrintEndlessContainer(options));
    // Without allTexts the shapes are left out.
    EXPECT_EQ(recording->Count("Ellipse"), 0);
}

class StripPrint : public PrintTest {
protected:
    // count strips 8 mm high one below the other, tag Top 0, 8000, ..., each with markings 5 mm wide
    // from x 5000 at Top 2000 (4 mm high) and a separator after each.
    void SetUpStrips(int count, int groupSize) {
        BasePlateRecord& plate = UsePlate("Printer Endless");
        SegmentRecord segment;
        segment.ElementName = "Strip element";
        for (int s = 0; s < count; ++s) {
            LabelRecord strip = MakeLabel("Strip", 5000, s * 8000, 1, 4, 5000, 8000);
            strip.LabelType = "Strip";
            strip.Orientation = 1;
            // MakeLabel gives one tag for each marking, but a strip is a single tag with four
            // markings, so the rest are dropped and the first is widened to the whole strip.
            strip.TagPositions.resize(1);
            strip.TagPositions[0] = {FlagFalse, FlagFalse, 0, s * 8000, 30000, s * 8000 + 8000};
            for (MarkingRecord& marking : strip.Markings) {
                marking.Top = s * 8000 + 2000;
                marking.Bottom = marking.Top + 4000;
            }
            strip.HasSeparators = FlagTrue;
            for (int k = 0; k < 4; ++k) {
                const int32_t x = 10000 + 5000 * k;
                strip.Separators.push_back({x, s * 8000 + 1000, x, s * 8000 + 7000});
            }
            segment.Labels.push_back(strip);
        }
        plate.Segments.push_back(segment);
        FlagEverything();
        // The count stored for a group is one less than its strips: a group of three is stored as
        // 2.
        OutputRowCounts = {groupSize - 1};
        OutputRows.assign(static_cast<size_t>(count), std::vector<OutputRow>(1));
        for (std::vector<OutputRow>& row : OutputRows) {
            // 25000 is the x of the last separator, from which the tests also work out the page
            // width.
            row[0] = {FlagTrue, FlagFalse, 25000, 3, 3};
        }
        options.leftDistanceText = "3";
    }
    PrintOptions options;
};

TEST_F(StripPrint, PicturesKeepTrueSizeWhenStretchedAndShrinkWithTheScale) {
    struct Case {
        const char* scale;
        std::vector<double> picture;
        double pageWidth;
    };
    const std::vector<Case> cases = {
        {"1.2", {708.75, 283.5, 283.5, 226.8}, std::nearbyint(25000 * 0.06804) + 5},
        {"0.8", {453.6, 306.18, 226.8, 181.44}, std::nearbyint(25000 * 0.04536) + 5},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.scale);
        recording->Operations.clear();
        SetUpStrips(1, 1);
        options.scaleFactorText = test.scale;
        ASSERT_TRUE(PrintProject::PrintStrip(options));
        ExpectArgs(recording->Named("Picture").at(1), test.picture);
        EXPECT_DOUBLE_EQ(recording->Operations.front().Page.Width, test.pageWidth);
        EXPECT_EQ(recording->Operations.front().Page.Orientation, Printer::kLandscape);
    }
    // No device row: true size.
    recording->Operations.clear();
    // The scale text still holds 0.8 from the last case, so the true size expected here shows that
    // a device factor of 0 overrides it.
    data->deviceScaleFactor = 0;
    SetUpStrips(1, 1);
    ASSERT_TRUE(PrintProject::PrintStrip(options));
    ExpectArgs(recording->Named("Picture").at(1), {10000 * 0.0567, 283.5, 283.5, 226.8});
}

TEST_F(StripPrint, SeparatorsBoldStrokeAndBoundariesOfAGroup) {
    SetUpStrips(3, 3);
    options.lastBold = true;
    ASSERT_TRUE(PrintProject::PrintStrip(options));
    EXPECT_EQ(recording->Count("BeginDocument"), 1);
    const std::vector<RecordedOperation> lines = recording->Named("Line");
    // Three strips of four separators, each last one twice, and two boundaries across the page.
    ASSERT_EQ(lines.size(), 3U * 5 + 2);
    const double pageWidth = recording->Operations.front().Page.Width;
    // v = 3 mm - the first strip's top 0.
    ExpectArgs(lines.at(15), {0, 11000 * 0.0567, pageWidth, 11000 * 0.0567});
    EXPECT_EQ(lines.at(15).State.DrawWidth, 4);
    ExpectArgs(lines.at(4), {25000 * 0.0567 - 10, 4000 * 0.0567, 25000 * 0.0567 - 10, 10000 * 0.0567});

    recording->Operations.clear();
    for (LabelOutputFlags& flags : OutputFlagTable[0]) {
        flags.Separators[3] = FlagFalse;
    }
    options.separatorsAsLines = false;
    ASSERT_TRUE(PrintProject::PrintStrip(options));
    // Three strips with three separators still flagged give nine dots; lastBold is still set but
    // adds nothing.
    EXPECT_EQ(recording->Count("Box"), 9) << "dots, and no bold stroke where the last is not printed";

    recording->Operations.clear();
    options.allTexts = false;
    ASSERT_TRUE(PrintProject::PrintStrip(options));
    // Without allTexts the boundaries between strips go too, not just the separators.
    EXPECT_EQ(recording->Count("Box") + recording->Count("Line"), 0);
    EXPECT_EQ(recording->Count("Picture"), 12);
}

TEST_F(StripPrint, CancelInTheSecondGroupKeepsTheFirstGroupsDocument) {
    SetUpStrips(2, 1);
    SpoolTest::TempFolder folder;
    PrintToPdf(folder.Path());
    // Two checks per strip: after its pictures and after its separators.
    pump->At(3, [] { OutputStopRequested = true; });
    EXPECT_FALSE(PrintProject::PrintStrip(options));
    EXPECT_EQ(PdfProbe::Run("ls '" + folder.Path().string() + "'"), "job-0001.pdf\njobs.log\n");
    EXPECT_TRUE(dialogs->messageBox->Asked().empty());
}

// The folder replaced by a file while the second group's document is drawn: the first group's
// document stays filed, and the end counts it with the printer's failure.
TEST_F(StripPrint, APrinterFailingInTheSecondGroupCountsTheFirstGroupsDocument) {
    SetUpStrips(2, 1);
    SpoolTest::TempFolder folder;
    const std::filesystem::path pdf = folder.Path() / "pdf";
    std::filesystem::create_directory(pdf);
    PrintToPdf(pdf);
    pump->At(3, [&] {
        // Renaming keeps the finished PDF for the check below, and the plain file put in its place
        // makes the folder unusable for the document still being drawn.
        std::filesystem::rename(pdf, folder.Path() / "filed");
        std::ofstream(pdf) << "no folder";
    });
    EXPECT_FALSE(PrintProject::PrintStrip(options));
    EXPECT_EQ(PrintProject::LastPrintEnd().documents, 1);
    EXPECT_NE(PrintProject::LastPrintEnd().failure.find("Printer error: cannot "), std::string::npos)
        << PrintProject::LastPrintEnd().failure;
    EXPECT_EQ(BoxTitles(), (std::vector<std::string>{"Error in PrintProject.PrintStrip"}));
    EXPECT_EQ(PdfProbe::Run("ls '" + (folder.Path() / "filed").string() + "'"), "job-0001.pdf\njobs.log\n");

    std::filesystem::remove(pdf);
    std::filesystem::rename(folder.Path() / "filed", pdf);
    EXPECT_TRUE(PrintProject::PrintStrip(options));
    // The count is 2, not 3, so the document filed before the failure is not carried over.
    EXPECT_EQ(PrintProject::LastPrintEnd().documents, 2);
    EXPECT_EQ(PrintProject::LastPrintEnd().failure, "") << "a new print starts its own count";
    EXPECT_EQ(BoxTitles().size(), 1U);
}

TEST_F(StripPrint, AnIncompleteLastGroupIsAnErrorAfterTheGroupsBefore) {
    SetUpStrips(3, 2);
    // Groups of two leave the third strip alone in the second group: the first document ends
    // normally and the second is begun and then aborted.
    EXPECT_FALSE(PrintProject::PrintStrip(options));
    EXPECT_EQ(recording->Count("EndDocument"), 1);
    EXPECT_EQ(recording->Count("AbortDocument"), 1);
    EXPECT_EQ(BoxTitles(), (std::vector<std::string>{"Error in PrintProject.PrintStrip"}));

    recording->Operations.clear();
    CurrentBasePlateRecord().Segments[0].ElementName.clear();
    // A segment without an element name is passed over before its groups are looked at, so the
    // same incomplete group is no error here and the print succeeds with nothing drawn.
    EXPECT_TRUE(PrintProject::PrintStrip(options));
    EXPECT_TRUE(recording->Operations.empty());
}

TEST(LeftDistance, WholeMillimetresHalvesToEven) {
    // The text is rounded to whole millimetres before it is turned into thousandths: 2.5 goes to
    // the even 2 and gives 2000, 3.5 to the even 4 and gives 4000.
    EXPECT_EQ(PrintProject::LeftDistanceOf("2.5"), 2000);
    EXPECT_EQ(PrintProject::LeftDistanceOf("3.5"), 4000);
    EXPECT_EQ(PrintProject::LeftDistanceOf(" 0.0 "), 0);
    EXPECT_THROW(PrintProject::LeftDistanceOf("abc"), AppError);
}

} // namespace
