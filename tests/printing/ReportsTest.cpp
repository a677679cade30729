/*
 * Tests of the printed reports: the hardcopy of the current base plate, the print of a plate's
 * elements page by page, and the printer's test page. The hardcopy tests change the plate, print
 * it through a recording printer and compare the recorded operations, with their coordinates and
 * the draw state each was made under. The other tests mainly print real PDFs into a temporary
 * folder and read back their text, job log or pixels. Both kinds work on the global current plate
 * and current printer, so a test must set up the plate, and queue the dialog's answer where one is
 * asked for, before it prints.
 */
#include "printing/Reports.h"

#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "platform/printer/Printers.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/platform/printer/PdfProbe.h"
#include "tests/platform/spool/SpoolTestSupport.h"
#include "tests/printing/PrintTestSupport.h"

namespace {

using Printer::RecordedOperation;

// Page units per model unit. The expected values are a fixed start, 1134 across and 567 down, plus
// a model distance times k: 10000 becomes 453.6, so an x of 10000 prints at 1587.6.
constexpr double k = 0.04536;

class HardcopyReport : public PrintTest {
protected:
    // The label ends up as the plate's own copy, so a test that changes it after this call must go
    // through the reference returned or through CurrentBasePlateRecord(). Segments[0] is the new
    // segment only because UsePlate gives a plate without segments. The reference is no longer
    // valid once Segments or Labels grows.
    LabelRecord& OneLabel(LabelRecord label) {
        BasePlateRecord& plate = UsePlate("Plotter A4");
        SegmentRecord segment;
        segment.ElementName = "Element";
        segment.Labels.push_back(std::move(label));
        plate.Segments.push_back(segment);
        return plate.Segments[0].Labels[0];
    }
    // Names in the order drawn, so that one comparison checks the sequence and also that nothing
    // else was drawn.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const RecordedOperation& operation : recording->Operations) {
            names.push_back(operation.Name);
        }
        return names;
    }
};

TEST_F(HardcopyReport, AnArchTwiceAsWideAsHighHasTheTagsHeightAndOneBottomLine) {
    LabelRecord label = MakeLabel("Arch", 10000, 20000, 1, 1, 20000, 10000);
    label.FrameType = 1;
    label.Markings[0].Filled = FlagFalse;
    label.Markings[0].HasPicture = FlagTrue; // unfilled: not drawn, picture or not
    OneLabel(label);
    // The second argument is taken off the x values: the label's left edge, 10000, prints at 1134
    // + 0. The tag is 20000 wide, so the arc's radius is 10000, which is the tag's whole height.
    // Its centre falls on the bottom edge, 20000 + 10000 = 30000, and no straight sides are left
    // to draw.
    Reports::Hardcopy(0, 10000);
    EXPECT_EQ(Names(), (std::vector<std::string>{"BeginDocument", "Arc", "Line"}));
    ExpectArgs(recording->Named("Arc")[0],
               {1134 + 10000 * k, 567 + 30000 * k, 10000 * k, 10000 * k, 0, M_PI});
    ExpectArgs(recording->Named("Line")[0], {1134, 567 + 30000 * k, 1134 + 20000 * k, 567 + 30000 * k});

    // Without this, the arc looked up below would still be the one of the first print.
    recording->Operations.clear();
    CurrentBasePlateRecord().Segments[0].Labels[0].TagPositions[0].Right = 25000; // narrower: three lines
    CurrentBasePlateRecord().Segments[0].Labels[0].FrameType = 1;
    Reports::Hardcopy(0, 10000);
    EXPECT_EQ(recording->Count("Line"), 3);
    // The width 25000 - 10000 = 15000 gives the radius 7500 and a centre at y = 20000 + 7500 =
    // 27500. The 2500 left down to 30000 are the two straight sides, which with the bottom make
    // three lines.
    ExpectArgs(recording->Named("Arc")[0], {1134 + 7500 * k, 567 + 27500 * k, 7500 * k, 7500 * k, 0, M_PI});
}

TEST_F(HardcopyReport, ShapesAndSeparatorsAreTenPixelsAndLaterOutlinesOne) {
    LabelRecord label = MakeLabel("Tag", 0, 0, 1, 2, 10000, 5000);
    label.HasShapes = FlagTrue;
    label.Shapes.push_back({0, 0, 10000, 5000, -1});
    label.HasSeparators = FlagTrue;
    label.Separators.push_back({0, 5000, 10000, 5000});
    OneLabel(label);
    CurrentBasePlateRecord().Segments[0].Labels.push_back(MakeLabel("Second", 0, 10000, 1, 1, 10000, 5000));
    // A width that differs from the 10 and the 1 expected below, to show where each width comes
    // from: the first label's outline is drawn with what the printer had before the call.
    Printer::CurrentPrinter().SetDrawWidth(2);
    Reports::Hardcopy(0, 0);
    const std::vector<RecordedOperation> boxes = recording->Named("Box");
    // Two tags of the first label, then the one of the second. The same three tags, with one
    // marking each, give the three pictures.
    ASSERT_EQ(boxes.size(), 3U);
    EXPECT_EQ(boxes[0].State.DrawWidth, 2);
    EXPECT_EQ(boxes[2].State.DrawWidth, 1) << "the second label's outline";
    EXPECT_EQ(recording->Named("Ellipse")[0].State.DrawWidth, 10);
    EXPECT_EQ(recording->Named("Line")[0].State.DrawWidth, 10);
    EXPECT_EQ(recording->Count("Picture"), 3);
}

TEST_F(HardcopyReport, DrillingsByKind) {
    LabelRecord label = MakeLabel("Drilled", 0, 0, 1, 2, 10000, 10000);
    label.Markings.clear();
    label.HasMarkings = FlagFalse;
    label.HasDrillings = FlagTrue;
    // Each entry is left, top, right, bottom and kind.
    label.Drillings = {{1000, 1000, 3000, 3000, 0},
                       {4000, 1000, 6000, 3000, 2},
                       {1000, 4000, 5000, 6000, -4},
                       {6000, 4000, 8000, 9000, -5},
                       {1000, 7000, 3000, 9000, -1}};
    OneLabel(label);
    Reports::Hardcopy(0, 0);
    // Two tag outlines; kind 0 a box; kind 2 nothing; the oblongs two circles and a box each; -1 an
    // ellipse.
    EXPECT_EQ(recording->Count("Box"), 2 + 1 + 1 + 1);
    EXPECT_EQ(recording->Count("Ellipse"), 2 + 2 + 1);
    // Boxes 0 and 1 are the tags and box 2 is kind 0, so box 3 belongs to the oblong of kind -4.
    // That is 4000 wide and 2000 high: its end circles are 2000 across with centres at x 2000 and
    // 4000, and the box fills only the part between the centres, at full height. The colour is a
    // middle grey, 128 in each of the three colour bytes.
    const RecordedOperation hole = recording->Named("Box")[3];
    EXPECT_EQ(hole.State.FillStyle, Printer::kFillSolid);
    EXPECT_EQ(hole.State.ForeColor, 128U + 128 * 256 + 128 * 65536);
    ExpectArgs(hole, {1134 + 2000 * k, 567 + 4000 * k, 1134 + 4000 * k, 567 + 6000 * k});

    // Five entries per tag with first kind -3: the indents by position, whatever their own kinds.
    recording->Operations.clear();
    LabelRecord& indented = CurrentBasePlateRecord().Segments[0].Labels[0];
    indented.Drillings.clear();
    // The entries go group by group with both tags in each, so an entry's index is group * 2 +
    // tag. Within a tag all five rectangles are the same, so any difference between the boxes
    // drawn can come only from the group's position.
    for (int group = 0; group < 5; ++group) {
        for (int tag = 0; tag < 2; ++tag) {
            const int32_t x = tag * 10000;
            indented.Drillings.push_back(
                {x + 4000, 4000, x + 6000, 6000, static_cast<int16_t>(group == 0 ? -3 : 0)});
        }
    }
    Reports::Hardcopy(0, 0);
    EXPECT_EQ(recording->Count("Ellipse"), 2);
    const std::vector<RecordedOperation> indents = recording->Named("Box");
    ASSERT_EQ(indents.size(), 2U + 8);
    // After the two outlines come two boxes per group, so 2, 4, 6 and 8 are groups 1 to 4 of the
    // first tag. Each is 1000 longer on one side: bottom, top, right, left. Drawn by their own
    // kind 0 they would all stay at 4000 to 6000.
    ExpectArgs(indents[2], {1134 + 4000 * k, 567 + 4000 * k, 1134 + 6000 * k, 567 + 7000 * k});
    ExpectArgs(indents[4], {1134 + 4000 * k, 567 + 3000 * k, 1134 + 6000 * k, 567 + 6000 * k});
    ExpectArgs(indents[6], {1134 + 4000 * k, 567 + 4000 * k, 1134 + 7000 * k, 567 + 6000 * k});
    ExpectArgs(indents[8], {1134 + 3000 * k, 567 + 4000 * k, 1134 + 6000 * k, 567 + 6000 * k});
    // The grey and the solid fill must not carry over into whatever is printed next.
    EXPECT_EQ(Printer::CurrentPrinter().ForeColor(), 0U);
    EXPECT_EQ(Printer::CurrentPrinter().FillStyle(), Printer::kFillTransparent);
}

class PrintScreenReport : public PrintTest {
protected:
    // The folder is a member, so it exists before SetUp runs. The captions are emptied so that a
    // test starts without texts left by another.
    void SetUp() override {
        PrintTest::SetUp();
        PrintToPdf(folder.Path());
        Captions.Clear();
    }
    // A plate of the type with one element per name ("" a free segment), 60 mm apart.
    void Plate(const std::string& type, const std::vector<std::string>& names) {
        BasePlateRecord& plate = UsePlate(type);
        Projects[0].FileName = "/projects/Screen.mpr";
        for (size_t s = 0; s < names.size(); ++s) {
            SegmentRecord segment;
            segment.ElementName = names[s];
            // Four segments to a row: the sixth, s = 5, stands at left 60000 and top 120000.
            segment.Left = static_cast<int32_t>(s % 4) * 60000;
            segment.Top = static_cast<int32_t>(s / 4) * 120000;
            if (!names[s].empty()) {
                segment.Labels.push_back(MakeLabel("Tag", segment.Left, segment.Top, 1, 1, 20000, 10000));
            }
            plate.Segments.push_back(segment);
        }
    }
    // Queues one answer, which serves one printer dialog. A dialog that finds none queued counts
    // as cancelled.
    void Choose() { dialogs->printerDialog->Then(Dialogs::PrinterSetup{"Office PDF", false, 1, {}, {}}); }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        // A directory is iterated in no specified order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Reads job-0001.pdf alone. A test that prints again has to remove the earlier files first, so
    // that the next document gets this name.
    std::string PageText(int page) const {
        return PdfProbe::Run("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                             (folder.Path() / "job-0001.pdf").string() + "' -");
    }
    SpoolTest::TempFolder folder;
};

TEST_F(PrintScreenReport, EightSegmentsOfAnA3TypeSplitAcrossTwoPages) {
    Plate("Plotter A3", {"E0", "E1", "E2", "E3", "E4", "E5", "E6", "E7"});
    CurrentBasePlateRecord().Caption = "Plate eight";
    Choose();
    Reports::PrintScreen();
    ASSERT_EQ(Files(), (std::vector<std::string>{"job-0001.pdf", "jobs.log"}));
    const std::string page1 = PageText(1);
    const std::string page2 = PageText(2);
    // E0 to E3 form the upper row and E4 to E7 the lower one, so the first page holds the two left
    // columns and the second the two right ones.
    EXPECT_NE(page1.find("E0 - E1 - E4 - E5"), std::string::npos) << page1;
    EXPECT_NE(page2.find("E2 - E3 - E6 - E7"), std::string::npos) << page2;
    EXPECT_NE(page1.find("Screen.mpr - Plate eight"), std::string::npos);
    EXPECT_NE(page2.find("Screen.mpr - Plate eight"), std::string::npos);
    EXPECT_EQ(page1.find("T0"), std::string::npos) << "marking texts are pictures";
}

TEST_F(PrintScreenReport, OddCountsPrintEverySegmentOnce) {
    for (const std::vector<std::string>& names :
         {std::vector<std::string>{"A", "B", "C"}, std::vector<std::string>{"A", "B", "C", "D", "E"}}) {
        SCOPED_TRACE(names.size());
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            std::filesystem::remove(entry.path());
        }
        Plate("Engraver A3", names);
        Choose();
        Reports::PrintScreen();
        // Each name is a single capital that does not occur in "Screen.mpr", and marking texts
        // print as pictures. A count of 1 over both pages therefore means that the element is
        // named on exactly one of them.
        const std::string both = PageText(1) + PageText(2);
        for (const std::string& name : names) {
            EXPECT_EQ(std::count(both.begin(), both.end(), name[0]), 1) << name << both;
        }
    }
}

TEST_F(PrintScreenReport, EmptyPagesAndElementsPrintNothing) {
    // With only free segments for the first page, that page is left out, and the one page printed
    // names C and D.
    Plate("Plotter A3", {"", "", "C", "D"});
    Choose();
    Reports::PrintScreen();
    EXPECT_EQ(PdfProbe::Info(folder.Path() / "job-0001.pdf").find("Pages:           1") != std::string::npos,
              true);
    EXPECT_NE(PageText(1).find("C - D"), std::string::npos);

    std::filesystem::remove_all(folder.Path() / "job-0001.pdf");
    std::filesystem::remove_all(folder.Path() / "jobs.log");
    Plate("Plotter A4", {"A", "", "C"});
    Choose();
    Reports::PrintScreen();
    // The line end in the pattern shows that nothing follows C, and the free segment between the
    // two leaves no empty entry in the heading.
    EXPECT_NE(PageText(1).find("A - C\n"), std::string::npos) << PageText(1);

    std::filesystem::remove_all(folder.Path() / "job-0001.pdf");
    std::filesystem::remove_all(folder.Path() / "jobs.log");
    // One answer for three prints. The plotter's dialog uses it up although its plate has no
    // element to print; the other two types do not ask, although their plates hold one.
    Choose();
    for (const std::string type : {"Plotter A4", "Engraver E2", "Printer A4"}) {
        Plate(type, {type == "Plotter A4" ? "" : "A", ""});
        Reports::PrintScreen();
    }
    EXPECT_EQ(dialogs->printerDialog->Asked().size(), 3U) << "only the plotter asked";
    Plate("Plotter A4", {"A"});
    Reports::PrintScreen(); // the set-up cancelled
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(dialogs->messageBox->Asked().empty());
    // Up to here no box may have been shown; for the next plate a box is expected in place of a
    // document.
    MessageTexts.Add("msg076", "One segment");
    Plate("Rizavura D3", {"A"});
    Reports::PrintScreen();
    EXPECT_EQ(dialogs->messageBox->Asked().size(), 1U);
    EXPECT_TRUE(Files().empty());
}

// The set-up offers the program's printers; the page goes to the one chosen, and a printer that
// cannot be used is reported.
TEST_F(PrintScreenReport, ThePageGoesToThePrinterChosenAndAFailureIsReported) {
    // A second folder tells the printers apart: where a document lies shows which printer took it.
    SpoolTest::TempFolder labels;
    Printer::InstallPrinters(std::make_unique<Printer::PrinterSet>(
        std::vector<Printer::PrinterInfo>{{"Office PDF", Printer::PrinterKind::PdfFolder, folder.Path()},
                                          {"Label PDF", Printer::PrinterKind::PdfFolder, labels.Path()}},
        "Office PDF", Printer::RealBackend));
    Plate("Plotter A3", {"A", "B"});
    // The 2 is the number of copies and comes back in the log as copies=2.
    dialogs->printerDialog->Then(Dialogs::PrinterSetup{"Label PDF", false, 2, {}, {}});
    Reports::PrintScreen();
    ASSERT_EQ(dialogs->printerDialog->Asked().size(), 1U);
    EXPECT_EQ(dialogs->printerDialog->Asked()[0].printers,
              (std::vector<std::string>{"Office PDF", "Label PDF"}));
    EXPECT_EQ(dialogs->printerDialog->Asked()[0].printerName, "Office PDF");
    EXPECT_TRUE(Files().empty()) << "nothing on the printer not chosen";
    EXPECT_EQ(SpoolTest::ReadFile(labels.Path() / "jobs.log"),
              "job-0001.pdf pages=2 copies=2 orientation=1\n");

    dialogs->printerDialog->Then(Dialogs::PrinterSetup{"Vanished", false, 1, {}, {}});
    Reports::PrintScreen();
    EXPECT_EQ(dialogs->messageBox->Asked().size(), 1U) << "the unknown printer is reported, not swallowed";
}

TEST_F(PrintScreenReport, TheTestPageFramesTheSheetInGrey) {
    Captions.Add("lblTestpagePortrait", "Portrait test page");
    Reports::PrintTestPage("Office PDF");
    const std::string text = PdfProbe::Text(folder.Path() / "job-0001.pdf");
    EXPECT_NE(text.find("Portrait test page"), std::string::npos);
    const QImage page = PdfProbe::Render(folder.Path() / "job-0001.pdf", folder.Path(), 1, 2000, 3000);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(qGray(page.pixel(1800, 1500)), 240);

    // The set makes a recording backend instead of one for PDFs, so the operations can be
    // compared.
    Printer::InstallPrinters(std::make_unique<Printer::PrinterSet>(
        std::vector<Printer::PrinterInfo>{{"Recorder", Printer::PrinterKind::PdfFolder, "/nonexistent"}}, "",
        [this](const Printer::PrinterInfo&) {
            return std::make_unique<Printer::RecordingBackend>(recording);
        }));
    // A name that the set does not hold still gets its page, here on the set's only printer.
    Reports::PrintTestPage("Not installed");
    ExpectArgs(recording->Named("Box").at(0), {4.8, 4.8, 11907, 16840});
    EXPECT_EQ(recording->Named("Box").at(0).State.DrawWidth, 10);
    // The same corners as the box, so the line is its diagonal from top left to bottom right.
    ExpectArgs(recording->Named("Line").at(0), {4.8, 4.8, 11907, 16840});
    EXPECT_EQ(recording->Count("EndDocument"), 1);
}

} // namespace
