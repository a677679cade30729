// The strip page on temporary data files: storing a strip set, reading it back into the boxes, the
// section controls, the geometry test that decides whether layouts must go, and the Apply command.

#include "designers/element/StripPage.h"
#include "data/DataState.h"
#include "designers/element/StripCommands.h"
#include "designers/element/TagDesigning.h"
#include "model/ProjectState.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/designers/element/DesignerTestSupport.h"
#include "tests/designers/element/StripFormFake.h"

#include <gtest/gtest.h>

namespace {

using Messages::IdCancel;
using Messages::IdOk;

// Drives the strip commands and the page functions against a fake form and then reads the result
// back through SQL, so a test sees both the stored rows and the rewritten boxes. NewStrips fills
// the form as a user would; ApplyStrips or cmdApplyStrips stores it and reloads the page. Box
// texts are in millimetres while the tables hold thousandths, so "10.00" becomes 10000. In
// form.boxes, 8 is the strip width, 9 its length, 10 the count, 11 and 12 the position, 13 the gap
// and 14 to 18 the five sections. A test that edits boxes directly must also set parametersChanged
// itself.
class StripPageTest : public DesignerTest {
protected:
    // The project and the design rectangle of plate 48 must exist before a strip is applied, since
    // stored positions include that plate's offset: 11000 to the left and 15000 at the top. A test
    // on another plate would expect other numbers.
    void SetUp() override {
        DesignerTest::SetUp();
        MessageTexts.Add("msg119", "msg119");
        OpenDesignProject("DIN A3 2fach");
        TagDesigning::GetDesignRect("48");
        form.element = {"A7", "DIN A3 2fach", "48", ""};
    }
    // A new strip set along Y: W 10, sections as given, N strips at (5, 5) mm, gap in mm.
    void NewStrips(const std::vector<std::string>& sections, const std::string& count, const std::string& gap,
                   const std::string& name = "A7") {
        // Marking both the element and its group as new makes the next Apply store a fresh set
        // instead of altering a stored one. parametersChanged is left alone, so a test that needs
        // it sets it afterwards.
        form.element.Name = name;
        form.state.isNewElement = true;
        form.state.newGroupPending = true;
        form.state.sectionCount = static_cast<int32_t>(sections.size());
        form.boxes = {};
        double length = 0;
        for (size_t i = 0; i < 5; ++i) {
            // Sections beyond those given are written as "0.00", which stands for an unused
            // section, and add nothing to the length. More than five entries would be dropped here
            // while sectionCount still counted them.
            form.boxes[14 + i] = i < sections.size() ? sections[i] : "0.00";
            length += i < sections.size() ? std::stod(sections[i]) : 0;
        }
        form.boxes[8] = "10.00";
        // std::to_string gives six decimals, such as "40.000000". A later "40.00" in this box
        // therefore shows that the page was rewritten after storing.
        form.boxes[9] = std::to_string(length);
        form.boxes[10] = count;
        form.boxes[11] = "5.00";
        form.boxes[12] = "5.00";
        form.boxes[13] = gap;
    }
    // Binds the element name to the query's placeholder and returns the first cell as a number.
    // Each query passed here needs a placeholder for that name and must yield a row, which a COUNT
    // or MIN does even when nothing matches.
    static int32_t Rows(const std::string& sql, const std::string& element = "A7") {
        return Db::ToInt32(conUser.Query(sql, {element}).At(0, 0));
    }
    // A section's label is named part, backslash, element, as in A72\A7. The pattern keeps the
    // backslash directly before the name, so XA71\XA7 is not counted for A7.
    static int32_t SectionLabels() {
        return Rows("SELECT COUNT(*) FROM Labels WHERE LabelName LIKE '%\\' || ?");
    }
    static int32_t Placements() { return Rows("SELECT COUNT(*) FROM ElementLabels WHERE ElementName = ?"); }
    std::vector<LabelRecord>& DesignLabels() {
        return CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels;
    }

    StripFormFake form;
};

TEST_F(StripPageTest, AppliedStripsAreStoredAndShownAsStored) {
    // Three sections on four strips give 3 labels but 12 placements, because a section is stored
    // once and placed once per strip. The pitch is the length plus the gap: 40 + 2.5 = 42.5 mm, or
    // 42500.
    NewStrips({"10.00", "10.00", "20.00"}, "4", "2.5");
    ASSERT_TRUE(StripCommands::ApplyStrips(form));
    EXPECT_EQ(SectionLabels(), 3);
    EXPECT_EQ(Placements(), 12);
    // Section 2 of strip 2: Top = 5 mm + offset + pitch + first section.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels WHERE ElementName = ? AND LabelName = 'A72\\A7'"
                   " AND [Left] = 16000 AND [Top] = 20000 + 42500 + 10000"),
              1);
    // Two columns are packed into one number so that a single query checks both: orientation 1
    // times 1000 plus a width of 10000 / 1000 gives 1010.
    EXPECT_EQ(Rows("SELECT Orientation * 1000 + Width / 1000 FROM Labels WHERE LabelName = 'A73\\' || ?"),
              1010);
    EXPECT_EQ(form.boxes[10], "4");
    EXPECT_EQ(form.boxes[13], "2.500");
    EXPECT_EQ(form.boxes[9], "40.00");
    EXPECT_EQ(form.boxes[8], "10.00");
    EXPECT_EQ((std::vector<std::string>{form.boxes[11], form.boxes[12], form.boxes[14], form.boxes[16],
                                        form.boxes[17]}),
              (std::vector<std::string>{"5.00", "5.00", "10.00", "20.00", "0.00"}));
    EXPECT_FALSE(form.state.isNewElement || form.state.newGroupPending || form.state.parametersChanged);
    EXPECT_EQ(form.state.sectionCount, 3);
    EXPECT_TRUE(form.controls.distanceEnabled);
    EXPECT_TRUE(form.controls.partitionEnabled[2]);
    EXPECT_FALSE(form.controls.partitionEnabled[3]);
    EXPECT_EQ(form.labels.at(3).Text, "A71") << "entry n + 1 is the second strip's first section";

    // 7 placements of the 3 sections count as 2 strips.
    conUser.Execute("DELETE FROM ElementLabels WHERE rowid IN (SELECT rowid FROM ElementLabels"
                    " ORDER BY [Top] DESC LIMIT 5)");
    // Five of the twelve rows went from the bottom up: strip 4 whole and two sections of strip 3.
    // The label list is read again before the page loads, and 7 / 3 rounds down to 2, so the
    // incomplete strip is not shown.
    form.GetUserLabels();
    StripPage::LoadStripParameter(form);
    EXPECT_EQ(form.boxes[10], "2");
}

TEST_F(StripPageTest, StripsAlongXAndASingleStrip) {
    NewStrips({"20.00"}, "1", "0");
    form.direction = 1;
    ASSERT_TRUE(StripCommands::ApplyStrips(form));
    // Along X the section is stored with orientation 6 and rotation 90, packed as 6 * 1000 + 90 =
    // 6090. Its 20 mm length then lies in Width, whereas along Y it lies in Height.
    EXPECT_EQ(Rows("SELECT Orientation * 1000 + Rotation FROM Labels WHERE LabelName = 'A71\\' || ?"), 6090);
    EXPECT_EQ(Rows("SELECT Width FROM Labels WHERE LabelName = 'A71\\' || ?"), 20000);
    EXPECT_EQ(form.direction, 1);
    EXPECT_EQ(form.boxes[10], "1");
    EXPECT_EQ(form.boxes[13], "0.000");
    EXPECT_FALSE(form.controls.distanceEnabled);

    // The reset depends on the plate of the current element: "DIN A3 1fach" allows only direction
    // 0, while "DIN A3 2fach" starts with 1. The events must be enabled again afterwards, or the
    // page would stop reacting to input.
    form.element = {"New", "DIN A3 1fach", "128", ""};
    StripPage::ResetStripParameters(form);
    EXPECT_EQ(form.direction, 0) << "entry 0 only on the single plate";
    EXPECT_EQ((std::vector<std::string>{form.boxes[8], form.boxes[10], form.boxes[13], form.boxes[18]}),
              (std::vector<std::string>{"0.00", "1", "0.000", "0.00"}));
    form.element.BasePlateType = "DIN A3 2fach";
    StripPage::ResetStripParameters(form);
    EXPECT_EQ(form.direction, 1);
    EXPECT_TRUE(form.state.eventsEnabled);
}

TEST_F(StripPageTest, SectionControlsFollowTheLengthAndThePendingState) {
    struct Case {
        const char* length;
        const char* second;
        bool changed;
        bool layout, secondSection, firstPartition;
    };
    // The limit lies just above 1.60 mm: that length still locks the layout, 1.61 opens it. The
    // last case keeps the sections editable but locks the partition button, because that button
    // works on the stored strip and the boxes have moved on from it.
    for (const Case& c :
         {Case{"1.60", "1.00", false, false, false, false}, Case{"1.61", "1.00", false, true, true, true},
          Case{"50.00", "0.00", false, true, false, true}, Case{"50.00", "1.00", true, true, true, false}}) {
        form.boxes[9] = c.length;
        form.boxes[14] = "1.00";
        form.boxes[15] = c.second;
        form.state.parametersChanged = c.changed;
        // Switched on before each update, so the expectation below proves that the update hides it
        // and not that it was hidden to begin with.
        form.controls.engravingMaterialVisible = true;
        StripPage::UpdateStripControls(form);
        const auto& s = form.controls;
        EXPECT_EQ(s.layoutEnabled, c.layout) << c.length;
        EXPECT_EQ(s.sectionEnabled[0], c.layout) << c.length;
        EXPECT_EQ(s.sectionEnabled[1], c.secondSection) << c.length << " " << c.second;
        EXPECT_EQ(s.partitionEnabled[0], c.firstPartition) << c.length << " " << c.changed;
        EXPECT_FALSE(s.sectionEnabled[2]);
        EXPECT_FALSE(s.engravingMaterialVisible);
    }
}

TEST_F(StripPageTest, OnlyTheSizesOfTheElementsOwnSectionsCountAsChanged) {
    // XA7 is stored first because its name ends in A7. A comparison by bare name ending would find
    // its two sections among A7's three and report a change that never happened.
    NewStrips({"30.00", "20.00"}, "3", "1", "XA7");
    ASSERT_TRUE(StripCommands::ApplyStrips(form));
    NewStrips({"30.00", "30.00", "40.00"}, "2", "2.5");
    ASSERT_TRUE(StripCommands::ApplyStrips(form));
    EXPECT_FALSE(StripPage::StripGeometryChanged(form)) << "nothing marked";
    form.state.parametersChanged = true;
    EXPECT_FALSE(StripPage::StripGeometryChanged(form)) << "XA7's sections are not A7's";
    struct Case {
        int box;
        const char* text;
        bool changed;
    };
    // Count, position and gap only move or repeat strips, so they leave the geometry alone. Width,
    // length and section sizes alter the labels themselves, and a difference of 0.01 mm is enough.
    // Each box is put back after its case so that one change cannot hide behind another.
    for (const Case& c : {Case{10, "5", false}, Case{11, "7.00", false}, Case{13, "0.000", false},
                          Case{8, "10.01", true}, Case{9, "100.5", true}, Case{16, "39.00", true}}) {
        const std::string before = form.boxes[c.box];
        form.boxes[c.box] = c.text;
        EXPECT_EQ(StripPage::StripGeometryChanged(form), c.changed) << c.box << " " << c.text;
        form.boxes[c.box] = before;
    }
    // The boxes still match the stored sizes here; only the count differs, 2 against the 3 stored
    // sections, and that alone counts as changed geometry.
    form.state.sectionCount = 2;
    EXPECT_TRUE(StripPage::StripGeometryChanged(form)) << "another section count";
}

TEST_F(StripPageTest, ApplyAsksBeforeAChangedGeometryDropsLayouts) {
    NewStrips({"10.00", "10.00", "20.00"}, "2", "2.5");
    form.state.parametersChanged = true;
    StripCommands::cmdApplyStrips(form);
    EXPECT_TRUE(BoxTexts().empty()) << "a new strip set never asks";
    // A layout is planted twice, as the flag in the project record and as a separator row in the
    // user file, so the test can tell whether a later Apply keeps or drops it.
    DesignLabels().at(0).HasLayout = FlagTrue;
    conUser.Execute("INSERT INTO Separators (LabelName, SeparatorNo, [Left], [Top], [Right], [Bottom])"
                    " VALUES ('A71\\A7', 1, 0, 100, 10000, 200)");

    // Count, position and gap ask nothing and keep the separators.
    form.boxes[10] = "3";
    form.boxes[11] = "6.00";
    form.boxes[13] = "1.000";
    form.state.parametersChanged = true;
    StripCommands::cmdApplyStrips(form);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(Placements(), 9);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Separators WHERE LabelName = 'A71\\' || ?"), 1);

    // A changed section: Cancel stores nothing, OK drops the layouts first.
    DesignLabels().at(0).HasLayout = FlagTrue;
    // The length is changed together with the section, keeping the sum right: 10 + 10 + 15 = 35.
    form.boxes[16] = "15.00";
    form.boxes[9] = "35.00";
    form.state.parametersChanged = true;
    // The two answers are used up in order, one for each of the two Apply clicks that follow. The
    // second click asks again because Cancel left parametersChanged set.
    dialogs->messageBox->Then(IdCancel).Then(IdOk);
    StripCommands::cmdApplyStrips(form);
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{"msg119"});
    // The mask picks the default-button flag out of the style, so other style bits do not matter.
    // With the second button as default, a hasty Return does not choose the first.
    EXPECT_EQ(dialogs->messageBox->Asked().at(0).style & Messages::MbDefaultButton2,
              Messages::MbDefaultButton2);
    EXPECT_EQ(Rows("SELECT Height FROM Labels WHERE LabelName = 'A73\\' || ?"), 20000);
    EXPECT_TRUE(form.state.parametersChanged);
    StripCommands::cmdApplyStrips(form);
    EXPECT_EQ(Rows("SELECT Height FROM Labels WHERE LabelName = 'A73\\' || ?"), 15000);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Separators WHERE LabelName LIKE '%\\' || ?"), 0);
    EXPECT_FALSE(form.state.parametersChanged);
}

TEST_F(StripPageTest, StoringChecksFirstAndReplacesTheSections) {
    // Too close to the origin of plate 48: Cancel stores nothing, OK stores at the origin.
    NewStrips({"30.00", "30.00", "40.00"}, "2", "2.5");
    form.boxes[11] = form.boxes[12] = "0.50";
    dialogs->messageBox->Then(IdCancel).Then(IdOk);
    EXPECT_FALSE(StripCommands::StoreStrips(form));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"msg043"});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Elements WHERE ElementName = ?"), 0);
    EXPECT_TRUE(StripCommands::StoreStrips(form));
    // After OK the strips start at the plate's own offset, 11000 and 15000. The typed 0.50 mm is
    // given up; had it been kept, the values would be 11500 and 15500.
    EXPECT_EQ(Rows("SELECT MIN([Left]) FROM ElementLabels WHERE ElementName = ?"), 11000);
    EXPECT_EQ(Rows("SELECT MIN([Top]) FROM ElementLabels WHERE ElementName = ?"), 15000);
    EXPECT_EQ(form.calls.back(), "Default");

    // Beyond the design area: "msg040", the element stays new; a box without a number fails quietly.
    FreshBoxes();
    // Nine strips of 30 mm with eight gaps of 1 mm, starting at 5 mm, reach 5 + 270 + 8 = 283 mm,
    // which is more than the design area takes.
    NewStrips({"30.00"}, "9", "1", "B8");
    EXPECT_FALSE(StripCommands::ApplyStrips(form));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"msg040"});
    EXPECT_TRUE(form.state.isNewElement);
    form.boxes[13] = "abc";
    EXPECT_FALSE(StripCommands::ApplyStrips(form));
    // The count is still 1 from the attempt before, so the unreadable gap raised no further
    // message.
    EXPECT_EQ(BoxTexts().size(), 1U);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Elements WHERE ElementName = ?", "B8"), 0);

    // Three sections applied again as two leave exactly two and nothing of the third.
    NewStrips({"30.00", "30.00", "40.00"}, "2", "2.5", "C9");
    ASSERT_TRUE(StripCommands::ApplyStrips(form));
    conUser.Execute("INSERT INTO Markings (LabelName, MarkingNo, [Left], [Top], Width, Height)"
                    " VALUES ('C93\\C9', 1, 100, 100, 4000, 2000)");
    // Dropping a section takes all four settings together: the empty box, the shorter length of 30
    // + 30 = 60, the new section count and the changed mark. ApplyStrips is called directly, so
    // the layout question of cmdApplyStrips does not come up.
    form.boxes[16] = "0.00";
    form.boxes[9] = "60.00";
    form.state.sectionCount = 2;
    form.state.parametersChanged = true;
    ASSERT_TRUE(StripCommands::ApplyStrips(form));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Labels WHERE LabelName LIKE '%\\' || ?", "C9"), 2);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM ElementLabels WHERE ElementName = ?", "C9"), 4);
    // The element is bound once and used twice, since ?1 names the first placeholder again.
    // Neither count can be negative, so a sum of 0 proves that the third section's markings and
    // placements are both gone.
    EXPECT_EQ(Rows("SELECT (SELECT COUNT(*) FROM Markings WHERE LabelName = 'C93\\' || ?)"
                   " + (SELECT COUNT(*) FROM ElementLabels WHERE LabelName = 'C93\\' || ?1)",
                   "C9"),
              0);
}

} // namespace
