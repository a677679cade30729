/*
 * Checks PrintDoc by itself, with a backend that records operations instead of producing output.
 * Each test sets properties, draws and breaks pages, then compares the recorded names, page setups
 * and drawing states. No call begins a document explicitly: the first drawing or page break does
 * so, and a break takes effect only when something follows it on the new page.
 */
#include "platform/printer/PrintDoc.h"

#include "platform/error/AppError.h"
#include "platform/printer/RecordingBackend.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Printer::PrintDoc;

// A document on paper of 8 by 11 inches together with what its backend records. The recording has
// to be declared before the document, because members are initialised in that order and the
// backend is built from it.
struct Recorded {
    std::shared_ptr<Printer::Recording> recording = std::make_shared<Printer::Recording>();
    PrintDoc doc{std::make_unique<Printer::RecordingBackend>(recording), Printer::kTwipsPerInch * 8,
                 Printer::kTwipsPerInch * 11};
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Printer::RecordedOperation& operation : recording->Operations) {
            names.push_back(operation.Name);
        }
        return names;
    }
};

void Draw(PrintDoc& doc) {
    doc.Line(0, 0, 100, 100);
}

struct LifeCase {
    const char* name;
    std::function<void(PrintDoc&)> steps;
    std::vector<std::string> expected;
};

TEST(PrintDoc, DocumentsBeginAtTheFirstDrawingAndPagesTakeEffectLazily) {
    const auto breakPage = [](PrintDoc& doc) { doc.NewPage(); };
    const auto end = [](PrintDoc& doc) { doc.EndDoc(); };
    const std::vector<LifeCase> cases = {
        {"settings alone begin nothing",
         [&](PrintDoc& doc) {
             doc.SetOrientation(Printer::kLandscape);
             doc.SetWidth(680);
             doc.SetCopies(3);
             end(doc);
         },
         {}},
        {"draw, break, break, draw, break, end",
         [&](PrintDoc& doc) {
             // The second break makes the first one take effect, and the drawing does the same for
             // the second. The third has nothing after it, so EndDoc drops it and only two
             // BeginPage operations are recorded.
             Draw(doc);
             breakPage(doc);
             breakPage(doc);
             Draw(doc);
             breakPage(doc);
             end(doc);
         },
         {"BeginDocument", "Line", "BeginPage", "BeginPage", "Line", "EndDocument"}},
        {"break, break, end leaves two empty pages",
         [&](PrintDoc& doc) {
             // BeginDocument brings page 1 with it, so a single BeginPage is enough for two pages.
             breakPage(doc);
             breakPage(doc);
             end(doc);
         },
         {"BeginDocument", "BeginPage", "EndDocument"}},
        {"a drawing after an end begins the next document",
         [&](PrintDoc& doc) {
             Draw(doc);
             end(doc);
             Draw(doc);
             end(doc);
         },
         {"BeginDocument", "Line", "EndDocument", "BeginDocument", "Line", "EndDocument"}},
        {"abort discards, a drawing then begins anew",
         [&](PrintDoc& doc) {
             Draw(doc);
             doc.KillDoc();
             // With no document open any more, a second abort records nothing.
             doc.KillDoc();
             Draw(doc);
             end(doc);
         },
         {"BeginDocument", "Line", "AbortDocument", "BeginDocument", "Line", "EndDocument"}},
    };
    for (const LifeCase& test : cases) {
        // A new recording for every case, so no operation carries over into the next comparison.
        Recorded recorded;
        test.steps(recorded.doc);
        EXPECT_EQ(recorded.Names(), test.expected) << test.name;
    }
}

TEST(PrintDoc, PagesTakeOrientationWidthAndCopiesInForceWhenTheyBegin) {
    Recorded recorded;
    PrintDoc& doc = recorded.doc;
    EXPECT_DOUBLE_EQ(doc.Width(), 8 * 1440);
    EXPECT_DOUBLE_EQ(doc.Height(), 11 * 1440);
    // The turn swaps the sides of the paper: the width goes from 11520 to 15840 twips.
    doc.SetOrientation(Printer::kLandscape);
    EXPECT_DOUBLE_EQ(doc.Width(), 11 * 1440);
    doc.SetWidth(680);
    doc.SetCopies(3);
    Draw(doc);
    doc.NewPage();
    // Set after the break but before the drawing, so page 2 still gets it: the page begins only at
    // that drawing.
    doc.SetWidth(900);
    Draw(doc);
    doc.EndDoc();
    const auto& ops = recorded.recording->Operations;
    // The operations are BeginDocument, Line, BeginPage, Line, EndDocument, so 0, 2 and 4 are the
    // ones checked for their page. The height remains the paper's 8 inches whatever width is set.
    EXPECT_EQ(ops[0].Page, (Printer::PageSetup{Printer::kLandscape, 680, 8 * 1440, 3}));
    EXPECT_EQ(ops[2].Page, (Printer::PageSetup{Printer::kLandscape, 900, 8 * 1440, 3}));
    EXPECT_EQ(ops[4].Page.Copies, 3);
    // A turn returns the page to the paper's width.
    doc.SetOrientation(Printer::kPortrait);
    EXPECT_DOUBLE_EQ(doc.Width(), 8 * 1440);
    // 1440 twips an inch over 600 pixels an inch give 2.4.
    EXPECT_DOUBLE_EQ(doc.TwipsPerPixelX(), 2.4);
}

TEST(PrintDoc, OperationsCarryTheStateInForce) {
    Recorded recorded;
    PrintDoc& doc = recorded.doc;
    doc.SetDrawWidth(10);
    doc.SetFillStyle(Printer::kFillSolid);
    doc.SetFillColor(0xF0F0F0);
    doc.SetForeColor(0x0000FF);
    doc.SetFontName("DejaVu Sans");
    doc.SetFontSize(9);
    doc.Box(4.8, 4.8, 11907, 16840);
    doc.SetCurrentX(2835);
    doc.SetCurrentY(1134);
    doc.Print("Portrait");
    doc.Ellipse(100, 200, 30, 15);
    const auto box = recorded.recording->Named("Box").at(0);
    // Coordinates reach the backend in twips as given; 4.8 is not rounded.
    EXPECT_EQ(box.Args, (std::vector<double>{4.8, 4.8, 11907, 16840}));
    EXPECT_EQ(box.State, (Printer::DrawState{10, Printer::kFillSolid, 0xF0F0F0, 0x0000FF, "DejaVu Sans", 9}));
    const auto text = recorded.recording->Named("Text").at(0);
    // Print takes no position of its own: it uses the current X and Y, which arrive as the
    // arguments, while the string travels separately.
    EXPECT_EQ(text.Args, (std::vector<double>{2835, 1134}));
    EXPECT_EQ(text.Text, "Portrait");
    EXPECT_EQ(recorded.recording->Named("Ellipse").at(0).Args, (std::vector<double>{100, 200, 30, 15}));
}

TEST(PrintDoc, BadSettingsRaiseTheInvalidValueError) {
    Recorded recorded;
    for (double width : {0.0, -5.0}) {
        try {
            recorded.doc.SetWidth(width);
            ADD_FAILURE() << width;
        } catch (const AppError& e) {
            EXPECT_EQ(e.number, Printer::ErrInvalidPropertyValue);
        }
    }
    EXPECT_THROW(recorded.doc.SetOrientation(3), AppError);
    EXPECT_THROW(recorded.doc.SetCopies(0), AppError);
    // A refused setting must not begin a document either.
    EXPECT_TRUE(recorded.recording->Operations.empty());
}

} // namespace
