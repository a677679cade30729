// Copying into the internal clipboard and onto the system clipboard, cut and delete.

#include "model/ClipboardRecords.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectCopy.h"
#include "model/ProjectCut.h"
#include "model/ProjectInvariants.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/Messages.h"
#include "tests/model/ClipboardTestSupport.h"

namespace {

// Adds to the ClipboardTest fixture a selection that runs over two labels, so that a copy has to
// gather markings from more than one place.
class CopyCutTest : public ClipboardTest {
protected:
    // Two strip labels of four tags in segment 0, tags 1 to 3 of each selected and written.
    void TwoSelectedStrips() {
        // The letters run on across the strips: the first gets a to d, the second e to h. With the
        // first tag of each left out, the selected texts are b, c, d and f, g, h.
        for (int label = 0; label < 2; ++label) {
            auto& strip = AddLabel(0, "Strip", 4, 1);
            for (int t = 0; t < 4; ++t)
                Fill(strip.Markings[t], std::string(1, static_cast<char>('a' + label * 4 + t)));
        }
        Select(0, 0, 1, 3);
        Select(0, 1, 1, 3);
        CurrentLabel = 0;
        CurrentMarking = 1;
    }
};

// All three copies are made before the first check, so a copy that overwrote one of another kind
// would show.
TEST_F(CopyCutTest, EachKindKeepsItsOwnCopy) {
    TwoSelectedStrips();
    project::CopyBasePlate();
    project::CopySegment();
    project::CopyMarkings();
    EXPECT_EQ(BasePlateCopy.BasePlate.BasePlateName, "Plate");
    EXPECT_EQ(SegmentCopy.Segment.ElementName, "Element");
    EXPECT_EQ(SegmentCopy.Slot, 0);
    ASSERT_EQ(MarkingsCopy.Count, 6);
    std::vector<std::string> copied;
    for (const auto& lines : MarkingsCopy.Lines)
        copied.push_back(lines[0]);
    // Markings are gathered label by label, in tag order within each: three from the first strip,
    // then three from the second.
    EXPECT_EQ(copied, (std::vector<std::string>{"b", "c", "d", "f", "g", "h"}));
    EXPECT_EQ(MarkingsCopy.Width, 10000);
    EXPECT_EQ(MarkingsCopy.DeviceType, "Plotter A3");
    EXPECT_EQ(CheckProjectInvariants(), "");
}

TEST_F(CopyCutTest, ClipboardGetsWorkingLineCountLinesPerMarkingEachEndedByCrLf) {
    auto& label = AddLabel(0, "Tag", 3, 1);
    Fill(label.Markings[0], "A");
    // The record holds the ü as the single byte 0xFC, while the clipboard is compared with the ü
    // typed into the expected text, so the copy has to convert characters.
    Fill(label.Markings[1], "M\xFC"
                            "ller");
    label.Markings[1].Lines[1] = "2";
    Fill(label.Markings[2], "C");
    Select(0, 0, 0, 2);
    // Each marking gives two lines, filled or not: the first has only "A" and still yields "A", CR
    // LF and a blank line with its own CR LF.
    WorkingMarkingFormat.LineCount = 2;
    ASSERT_TRUE(project::CopyMarkingsToClipboard());
    EXPECT_EQ(clipboard->Text(), "A\r\n\r\nMüller\r\n2\r\nC\r\n\r\n");
}

TEST_F(CopyCutTest, FewerSelectedMarkingsThanCountedCopyWhatIsFoundAndCutNothing) {
    auto& label = AddLabel(0, "Tag", 3, 1);
    Fill(label.Markings[0], "A");
    Fill(label.Markings[1], "B");
    Select(0, 0, 0, 1);
    // The count claims three markings while two are selected. That mismatch has to stop the cut
    // before it removes a text or records an undo step, although the internal copy has already
    // taken the two it found.
    SelectedTagCount = 3;
    clipboard->SetText("old");
    project::CutMarkingData(FlagTrue);
    EXPECT_EQ(MarkingsCopy.Count, 2);
    EXPECT_EQ(clipboard->Text(), "");
    EXPECT_EQ(FirstLines(0, 0), (std::vector<std::string>{"A", "B", ""}));
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// The eleven repeats are the budget of the whole copy: clearing the clipboard and setting its text.
TEST_F(CopyCutTest, BusyClipboardIsTriedElevenTimesMoreThenCutRemovesNothing) {
    // The clipboard is held for busySteps, lets one step through and is then held for
    // laterBusySteps. The cut goes ahead only if both together are at most eleven: 5 + 6 = 11
    // succeeds, 5 + 7 = 12 and 11 + 1 = 12 fail.
    struct Case {
        int busySteps;
        int laterBusySteps;
        bool removed;
    };
    for (const Case c :
         {Case{11, 0, true}, Case{12, 0, false}, Case{11, 1, false}, Case{5, 6, true}, Case{5, 7, false}}) {
        // GoogleTest runs SetUp and TearDown once around the whole test, so each case renews the
        // fixture itself.
        TearDown();
        SetUp();
        auto& label = AddLabel(0, "Tag", 2, 1);
        Fill(label.Markings[0], "A");
        Fill(label.Markings[1], "B");
        Select(0, 0, 0, 1);
        clipboard->HoldFor(c.busySteps).HoldAgainAfter(1, c.laterBusySteps);
        project::CutMarkingData(FlagTrue);
        EXPECT_EQ(BoxTexts(), c.removed ? std::vector<std::string>{} : std::vector<std::string>{"msg152"});
        EXPECT_EQ(FirstLines(0, 0),
                  c.removed ? (std::vector<std::string>{"", ""}) : (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(UndoSteps(), c.removed ? 1 : 0);
        // Each repeat waits 100 ms and the waits stop at eleven, so 5 + 7 busy steps still sleep
        // 1100 ms, not 1200.
        EXPECT_EQ(pump->Slept(),
                  std::chrono::milliseconds(100 * std::min(c.busySteps + c.laterBusySteps, 11)))
            << c.busySteps << " " << c.laterBusySteps;
        EXPECT_EQ(CheckProjectInvariants(), "");
    }
}

TEST_F(CopyCutTest, CopyAllCountsMarkingNumbersPerTag) {
    AddLabel(0, "Tag", 3, 2);
    // Three tags with two marking numbers make six markings, stored as one block of three per
    // number. Marking 4 therefore belongs to tag 1 and is its second marking, which is why it is
    // expected at index 1 of the copy. MarkingUpper is the highest index, one less than the number
    // of markings.
    CurrentMarking = 4;
    project::CopyAll();
    EXPECT_EQ(AllMarkingsCopy.MarkingUpper, 1);
    EXPECT_EQ(AllMarkingsCopy.RadialUpper, 0);
    ASSERT_EQ(AllMarkingsCopy.Markings.size(), 2U);
    EXPECT_EQ(AllMarkingsCopy.Markings[1].Left,
              CurrentBasePlateRecord().Segments[0].Labels[0].Markings[4].Left);
}

TEST_F(CopyCutTest, DeleteElementAsksWithNoPreselectedCutAsksNothing) {
    AddLabel(0, "Tag", 2, 1);
    dialogs->messageBox->Then(Messages::IdNo);
    project::CutElement(FlagFalse);
    ASSERT_EQ(dialogs->messageBox->Asked().size(), 1U);
    // The style is masked because it carries other flags too; this bit makes the second button the
    // default.
    EXPECT_EQ(dialogs->messageBox->Asked()[0].style & Messages::MbDefaultButton2, Messages::MbDefaultButton2);
    EXPECT_EQ(CurrentBasePlateRecord().Segments[0].Labels.size(), 1U);

    // Taken by value, since the cut empties the segment's record in place and a reference would
    // show the emptied one.
    const SegmentRecord before = CurrentBasePlateRecord().Segments[0];
    project::CutElement(FlagTrue);
    EXPECT_EQ(dialogs->messageBox->Asked().size(), 1U);
    EXPECT_TRUE(CurrentBasePlateRecord().Segments[0].ElementName.empty());
    EXPECT_TRUE(CurrentBasePlateRecord().Segments[0].Labels.empty());
    EXPECT_EQ(SegmentCopy.Segment, before);
    EXPECT_EQ(NewestUndoKey(), "mnuUndoRemoveElement");
    EXPECT_EQ(CheckProjectInvariants(), "");
    UndoRedo::Undo();
    EXPECT_EQ(CurrentBasePlateRecord().Segments[0].Labels.size(), 1U);
}

TEST_F(CopyCutTest, CuttingTheOnlyBasePlateRemovesTheProjectWithoutUndoStep) {
    // An unmodified project needs no save question, so the cut may take the whole project away at
    // once. The plate survives in BasePlateCopy.
    CurrentProjectRecord().Modified = FlagFalse;
    project::CutBasePlate(FlagTrue);
    EXPECT_TRUE(dialogs->messageBox->Asked().empty());
    EXPECT_TRUE(Projects.empty());
    EXPECT_EQ(BasePlateCopy.BasePlate.BasePlateName, "Plate");
    EXPECT_EQ(CheckProjectInvariants(), "");
}

// The only plate takes a modified project with it: the save question of closing comes first.
TEST_F(CopyCutTest, CuttingTheOnlyBasePlateOfAModifiedProjectAsksFirst) {
    // saves tells whether the save handler clears Modified. Answering Yes is not enough: if the
    // project is still modified after the save, as in the last case, the plate stays and nothing
    // is copied.
    struct Case {
        int32_t answer;
        bool saves;
        bool removed;
    };
    for (const Case c : {Case{Messages::IdCancel, false, false}, Case{Messages::IdNo, false, true},
                         Case{Messages::IdYes, true, true}, Case{Messages::IdYes, false, false}}) {
        TearDown();
        SetUp();
        CurrentProjectRecord().Modified = FlagTrue;
        // Emptied for each case, as the plate copied in an earlier case would otherwise pass for a
        // copy made in this one.
        BasePlateCopy = {};
        bool saved = false;
        paste->onSave = [&](bool) {
            saved = true;
            if (c.saves)
                CurrentProjectRecord().Modified = FlagFalse;
        };
        dialogs->messageBox->Then(c.answer);
        project::CutBasePlate(FlagTrue);
        ASSERT_EQ(BoxTexts().size(), 1U) << c.answer;
        // rfind with start position 0 can match only at the very beginning, so this tests the
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(BoxTexts()[0].rfind("Save changes to ", 0), 0U) << BoxTexts()[0];
        EXPECT_EQ(saved, c.answer == Messages::IdYes);
        EXPECT_EQ(Projects.empty(), c.removed) << c.answer << c.saves;
        EXPECT_EQ(BasePlateCopy.BasePlate.BasePlateName, c.removed ? "Plate" : "") << c.answer << c.saves;
        EXPECT_EQ(CheckProjectInvariants(), "");
    }
}

} // namespace
