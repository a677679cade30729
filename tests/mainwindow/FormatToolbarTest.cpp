// The format toolbar: its layout, the two Qt details its button groups rely on, the states a marking
// puts it in, the font, width and code-page lists, the value lists and the display of a format.

#include "mainwindow/FormatToolbar.h"
#include "data/DataState.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/mainwindow/QuietWindows.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/support/WindowApplication.h"
#include "tests/support/WindowChecks.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

#include <filesystem>
#include <fstream>

namespace {

using namespace MainWindow;

// The code-page box pushes the controls after it to the right by 2100 units, which at 15 units per
// pixel is 140 pixels: the font button moves from 270 to 410 and the font height from 147 to 287.
// Positions are rounded to whole pixels, so 2200 / 15 = 146.67 becomes 147.
TEST(FormatToolbarRulesTest, TheLayoutFollowsTheCodePageBox) {
    const FormatToolbarLayout plain = ArrangeFormatToolbar(false, 15);
    const FormatToolbarLayout wide = ArrangeFormatToolbar(true, 15);
    EXPECT_EQ(plain.fontButton, 270);
    EXPECT_EQ(wide.fontButton, 410);
    EXPECT_EQ(plain.fontHeight.left, RoundHalfEven(2200 / 15.0));
    EXPECT_EQ(wide.fontHeight.left, RoundHalfEven(4300 / 15.0));
    EXPECT_EQ(plain.fontWidth.left, RoundHalfEven(3200 / 15.0));
    EXPECT_EQ(wide.fontWidth.left, RoundHalfEven(5300 / 15.0));
    EXPECT_EQ(plain.marginButton, RoundHalfEven(800 / 15.0));
    EXPECT_EQ(plain.noOfTags.left, RoundHalfEven(2150 / 15.0));
    EXPECT_FALSE(plain.codePageShown);
}

// Two roundings live side by side and must not be swapped. FormatTenths divides by ten and rounds
// a half away from zero, so 22.5 shows as 2.3 and -22.5 as -2.3. RoundHalfEven sends a half to the
// even neighbour, so 2.5 gives 2 but 3.5 gives 4.
TEST(FormatToolbarRulesTest, NumbersRoundAsShownAndAsStored) {
    EXPECT_EQ(FormatTenths(22.5), "2.3");
    EXPECT_EQ(FormatTenths(-22.5), "-2.3");
    EXPECT_EQ(FormatTenths(30), "3.0");
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
}

TEST(FormatToolbarRulesTest, TheButtonsOfADeviceAndAMarking) {
    // In these four cases the third state is the opposite of the second argument and the fourth
    // equals it, while the first is set for the printers and the second for the sheet printer but
    // not the endless one.
    EXPECT_EQ(SelectionButtonStates("Printer A4", false), (FormatButtonStates{true, true, true, false}));
    EXPECT_EQ(SelectionButtonStates("Printer Endless", false),
              (FormatButtonStates{true, false, true, false}));
    EXPECT_EQ(SelectionButtonStates("Plotter A3", false), (FormatButtonStates{false, false, true, false}));
    EXPECT_EQ(SelectionButtonStates("Engrave A4", true), (FormatButtonStates{false, false, false, true}));
    EXPECT_TRUE(ShowsTagCount("EndlessContainer"));
    EXPECT_TRUE(ShowsTagCount("Endless"));
    EXPECT_FALSE(ShowsTagCount("Strip"));
    // The preferred entry is index 5, which exists only from six widths upward; shorter and empty
    // lists fall back to 0.
    EXPECT_EQ(DefaultFontWidthIndex(5), 0);
    EXPECT_EQ(DefaultFontWidthIndex(6), 5);
    EXPECT_EQ(DefaultFontWidthIndex(0), 0);
}

TEST(FormatToolbarRulesTest, TheLineDistances) {
    // Both values are globals the distance list is computed from, so they are set before the first
    // call.
    LineDistanceStep = 5;
    AscDescFactor = 1.6;
    const LineDistanceList one = LineDistanceEntries(1, 30, 200, false);
    EXPECT_EQ(one.entries, (std::vector<std::string>{"0.0"}));
    EXPECT_FALSE(ListEnabled(one.entries.size()));
    // With the last argument true the list for two lines starts at zero instead of at the smallest
    // computed distance.
    EXPECT_EQ(LineDistanceEntries(2, 30, 200, true).entries.front(), "0.0");
    // The smallest distance is the part of the line height beyond the font height: 30 * (1.6 - 1)
    // = 18, raised to the next multiple of 5, which is 20 and reads "2.0". The entries go on with
    // 2.5 and 3.0, so shownIndex 2 points at the distance equal to the font height of 30.
    const LineDistanceList two = LineDistanceEntries(2, 30, 200, false);
    EXPECT_EQ(two.entries.front(), "2.0") << "18 raised to the step";
    EXPECT_EQ(two.first, 20);
    EXPECT_EQ(two.shownIndex, 2);
    // Too small for two lines: the smallest distance alone.
    EXPECT_EQ(LineDistanceEntries(2, 30, 70, false).entries, (std::vector<std::string>{"2.0"}));
    EXPECT_EQ(LineCountEntries(1), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(LineCountEntries(0).empty());
}

// Fills the global font, width, code-page and text lists with small known values, then builds the
// main window and tests its toolbar. Tests normally call OpenProject first, since the device type
// decides the font list, then AddMarking where a selection is needed, and then the toolbar method
// under test.
class FormatToolbarTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        EnsureWindowApplication();
        PlotterFontChoiceList = {"Plot A", "Plot B"};
        TrueTypeFontList = KeyedList();
        TrueTypeFontList.Add("Arial", "Arial");
        TrueTypeFontList.Add("Times", "Times");
        // Seven widths, so the default index 5 exists and selects "110".
        FontWidthRange = {"60", "70", "80", "90", "100", "110", "120"};
        // The three entries share the group "Sans" and differ in code page. The last is 65537, one
        // above 65536, and is listed as the text stored for codePage65536 followed by that
        // difference in two digits: "Symbol 01".
        FontGroupList = {{"Sans CE", "Sans", 1250}, {"Sans", "Sans", 1252}, {"Sans Sym", "Sans", 65537}};
        for (const auto& [key, text] :
             std::vector<std::pair<std::string, std::string>>{{"codePage1250", "Central European"},
                                                              {"codePage1252", "Western"},
                                                              {"codePage65536", "Symbol"},
                                                              {"devPlotterA3", "Plotter A3"}})
            Others.Add(key, text);
        InstallWindows(std::make_shared<QuietWindows>());
        window = std::make_unique<frmQuillenstrand>();
        bar = &window->FormatBar();
    }
    void TearDown() override {
        window.reset();
        // The list is global, so it is emptied here to keep these groups from reaching the next
        // test in the same process.
        FontGroupList.clear();
        ModelTest::TearDown();
    }
    // The device type is set before ResetToolbar, which picks the font list by it. A repeated call
    // adds a project and resets the same toolbar, which is how the tests switch between device
    // classes.
    void OpenProject(const std::string& deviceType) {
        AddProjectWithPlate(deviceType, 1);
        DeviceState.CurrentDeviceType = deviceType;
        bar->ResetToolbar();
    }
    // A marking of 20 x 10 mm on a tag label in the current segment, made current.
    MarkingRecord& AddMarking(const std::string& labelType, bool radial = false) {
        SegmentRecord& segment = CurrentBasePlateRecord().Segments[0];
        LabelRecord label;
        label.LabelType = labelType;
        label.HasMarkings = ToFlag(!radial);
        label.HasRadialMarkings = ToFlag(radial);
        // Both lists get one entry whatever the kind, so marking index 0 is valid in either mode
        // and the returned reference exists for a radial label too.
        label.Markings.resize(1);
        label.RadialMarkings.resize(1);
        label.Markings[0].Right = 20000;
        label.Markings[0].Bottom = 10000;
        label.Markings[0].Format.LineCount = 1;
        label.Markings[0].Filled = FlagTrue;
        label.RadialMarkings[0].Filled = FlagTrue;
        // Replaces the labels of the segment, so a reference returned by an earlier AddMarking no
        // longer points at a marking.
        segment.Labels = {label};
        CurrentSegment = 0;
        CurrentLabel = 0;
        CurrentMarking = 0;
        RadialMarkingMode = ToFlag(radial);
        // The plain marking is returned even when radial is true; a test of a radial marking
        // should not expect changes to it to matter.
        return segment.Labels[0].Markings[0];
    }
    QStringList Entries(const char* box) {
        QStringList entries;
        for (int i = 0; i < bar->Box(box)->count(); ++i)
            entries << bar->Box(box)->itemText(i);
        return entries;
    }
    bool Pressed(const char* key) { return bar->Button(key)->isChecked(); }
    bool Enabled(const char* key) { return bar->Button(key)->isEnabled(); }

    std::unique_ptr<frmQuillenstrand> window;
    FormatToolbar* bar = nullptr;
};

TEST_F(FormatToolbarTest, ThirtyPositionsWithThreeExclusiveGroups) {
    // Positions count from 1, not 0.
    for (int i = 1; i <= 30; ++i)
        EXPECT_NE(bar->Position(i), nullptr) << i;
    EXPECT_TRUE(bar->Position(2)->isSeparator());
    EXPECT_EQ(bar->Position(13), bar->Button("btnAngle000"));
    QAction* angle0 = bar->Button("btnAngle000");
    QAction* angle90 = bar->Button("btnAngle090");
    angle90->setEnabled(true);
    angle0->setEnabled(true);
    angle90->trigger();
    angle0->trigger();
    EXPECT_FALSE(angle90->isChecked()) << "one pressed per group";
    int triggered = 0;
    // Connected after the first two triggers, so the counter sees only the repeated one. A button
    // already pressed still reports the click but stays pressed, as Qt does not let a user release
    // the checked action of an exclusive group.
    QObject::connect(angle0, &QAction::triggered, [&] { ++triggered; });
    angle0->trigger();
    EXPECT_EQ(triggered, 1) << "the pressed button triggers again";
    EXPECT_TRUE(angle0->isChecked());
    // Unlike a click, setChecked may release the pressed action without pressing another. The
    // toolbar needs this to show a group with nothing pressed.
    angle0->setChecked(false);
    EXPECT_FALSE(angle0->isChecked());
    EXPECT_FALSE(angle90->isChecked()) << "code may release the whole group";
}

TEST_F(FormatToolbarTest, TheFontListsFollowTheDeviceClass) {
    OpenProject("Plotter A3");
    EXPECT_EQ(Entries("cmbFontName"), (QStringList{"Plot A", "Plot B"}));
    EXPECT_EQ(bar->Box("cmbFontWidth")->currentIndex(), 5);
    bar->DisableToolbar();
    EXPECT_FALSE(bar->Box("cmbFontName")->isEnabled());
    EXPECT_EQ(bar->Box("cmbFontName")->count(), 2) << "disabled, not emptied";
    EXPECT_EQ(bar->Box("cmbFontWidth")->count(), 7);
    // The second entry is chosen so that a refill would be noticed: filling selects the first
    // entry again, as the change to the printer fonts below shows, whereas a change from one
    // plotter to another must leave the choice alone.
    bar->Box("cmbFontName")->setCurrentIndex(1);
    OpenProject("Plotter A4");
    EXPECT_EQ(bar->Box("cmbFontName")->currentIndex(), 1) << "the same class keeps its list";
    OpenProject("Printer A4");
    EXPECT_EQ(Entries("cmbFontName"), (QStringList{"Arial", "Times"}));
    EXPECT_EQ(bar->Box("cmbFontName")->currentIndex(), 0);
    OpenProject("Engrave A4");
    EXPECT_EQ(Entries("cmbFontName"), (QStringList{"Plot A", "Plot B"}));
    // With no project left, the reset empties the font list and clears the toolbar's tag, in
    // contrast to DisableToolbar, which keeps the entries.
    ResetProjectState();
    bar->ResetToolbar();
    EXPECT_EQ(bar->Box("cmbFontName")->count(), 0);
    EXPECT_TRUE(bar->tag.empty());
}

TEST_F(FormatToolbarTest, AFiveEntryWidthListSelectsItsFirst) {
    // Five widths end at index 4, so the usual default of 5 would lie outside the list.
    FontWidthRange = {"80", "90", "100", "110", "120"};
    OpenProject("Plotter A3");
    EXPECT_EQ(bar->Box("cmbFontWidth")->currentIndex(), 0);
}

TEST_F(FormatToolbarTest, TheCodePagesOfAFontGroup) {
    OpenProject("Plotter A3");
    int clicks = 0;
    // The handler counts calls, and events are switched on below, so the fill itself has to hold
    // back the Click while it selects an entry and then put eventsEnabled back to true.
    bar->SetClickHandler("cmbCodePage", [&] { ++clicks; });
    // The box shows the group name while the argument names the font itself. The group supplies
    // the three entries and "Sans Sym", third among them, gives index 2.
    bar->Box("cmbFontName")->setEditText("Sans");
    bar->eventsEnabled = true;
    bar->FillCodePageList("Sans Sym");
    EXPECT_EQ(Entries("cmbCodePage"), (QStringList{"Central European", "Western", "Symbol 01"}));
    EXPECT_EQ(bar->Box("cmbCodePage")->currentIndex(), 2);
    EXPECT_EQ(clicks, 0) << "selected without a Click acted upon";
    EXPECT_TRUE(bar->eventsEnabled);
    // A plotter font belongs to no group, so the code pages of the previous font must disappear
    // and not stay on offer.
    bar->Box("cmbFontName")->setEditText("Plot A");
    bar->FillCodePageList("Plot A");
    EXPECT_EQ(bar->Box("cmbCodePage")->count(), 0);
}

// The built data files, for the font properties of the markings shown.
class ShownFormatTest : public FormatToolbarTest {
protected:
    // Must stay declared before files, whose initialiser uses it, since members are initialised in
    // declaration order. As members, the data files are in place before SetUp runs and last until
    // after TearDown.
    const std::filesystem::path bin = NORVANE_BIN_DIR;
    TemporaryDataFiles files{TemporaryDataFiles::Copies{bin / "Norvane.mdb", bin / "User.mdb"}};
};

TEST_F(ShownFormatTest, AMarkingEnablesItsButtons) {
    OpenProject("Printer A4");
    // This label type shows the tag count, hence position 30 is visible here and hidden for
    // "Strip" below.
    AddMarking("EndlessContainer");
    bar->ShowSelectionFormat();
    EXPECT_TRUE(Enabled("btnBold"));
    EXPECT_TRUE(Enabled("btnColors"));
    EXPECT_TRUE(Enabled("btnAngle090"));
    EXPECT_FALSE(Enabled("btnClockwise"));
    EXPECT_TRUE(bar->Position(30)->isVisible());
    // Pressed by hand so that the radial marking has something to undo: the display must release
    // the buttons it disables, or a greyed button would still claim a format the marking cannot
    // have.
    bar->Button("btnUnderline")->setChecked(true);
    bar->Button("btnAngle090")->setChecked(true);

    AddMarking("Strip", true);
    bar->ShowSelectionFormat();
    EXPECT_FALSE(Enabled("btnUnderline"));
    EXPECT_FALSE(Pressed("btnUnderline"));
    EXPECT_FALSE(Enabled("btnAngle090"));
    EXPECT_FALSE(Pressed("btnAngle090"));
    EXPECT_TRUE(Enabled("btnClockwise"));
    EXPECT_TRUE(Pressed("btnClockwise"));
    EXPECT_FALSE(bar->Position(30)->isVisible());

    // Clockwise is still pressed from the radial marking, so this also checks that disabling the
    // toolbar releases buttons.
    bar->DisableToolbar();
    for (const char* key : {"btnBold", "btnClockwise", "btnColors", "btnReset"}) {
        EXPECT_FALSE(Enabled(key)) << key;
        EXPECT_FALSE(Pressed(key)) << key;
    }
}

TEST_F(ShownFormatTest, TheMarginOfTheDisplayedFormat) {
    OpenProject("Plotter A3");
    MarkingRecord& marking = AddMarking("Tag");
    // The marking is 20000 wide, so a margin of 10000 is exactly half and is dropped to 0. One
    // less, 9999, is kept unchanged in the working format, while the box shows it rounded to
    // tenths of a millimetre as "10.0".
    marking.Format.Margin = 10000;
    bar->ShowSelectionFormat();
    EXPECT_EQ(WorkingMarkingFormat.Margin, 0) << "half the width";
    marking.Format.Margin = 9999;
    bar->ShowSelectionFormat();
    EXPECT_EQ(WorkingMarkingFormat.Margin, 9999);
    EXPECT_EQ(bar->Margin()->text(), "10.0");
    EXPECT_TRUE(bar->Margin()->isEnabled());
    EXPECT_TRUE(Pressed("btnAlignLeft"));
    // With this alignment the centre button is pressed and the margin has no use, so its box is
    // emptied and locked; the default alignment above presses left and leaves the box open.
    marking.Format.Alignment = 6;
    bar->ShowSelectionFormat();
    EXPECT_TRUE(bar->Margin()->text().isEmpty());
    EXPECT_FALSE(bar->Margin()->isEnabled());
    EXPECT_TRUE(Pressed("btnAlignCenter"));
    // Left off, the flag would keep the toolbar from acting on the user's next choice.
    EXPECT_TRUE(bar->eventsEnabled);
}

} // namespace

namespace {

TEST_F(FormatToolbarTest, ThePenOrToolOfAFontHeight) {
    const std::filesystem::path seed = std::filesystem::temp_directory_path() / "norvane-font-heights.sql";
    // The stream is a temporary and closes at the semicolon, so the script is completely written
    // before TemporaryDataFiles reads it.
    std::ofstream(seed)
        << "INSERT INTO Pens (Pen) VALUES ('2');\n"
           "INSERT INTO EngravingTools (EngravingTool) VALUES ('Cutter B');\n"
           "INSERT INTO FontHeights (FontHeight, Pen, EngravingTool) VALUES (30, '2', 'Cutter B');\n";
    const TemporaryDataFiles files({seed}, {});
    // The format stores the position in these lists, counted from 1, and not the name: "Cutter B"
    // from the database becomes tool 2.
    PenList = {"1", "2", "3"};
    EngravingToolList = {"Cutter A", "Cutter B"};
    OpenProject("Plotter A3");
    RadialMarkingMode = FlagFalse;
    // Starts at a pen other than the one in the row, so that the change to 2 can be seen.
    WorkingMarkingFormat.PlotterPen = 3;
    WorkingMarkingFormat.FontHeight = 30;
    bar->SetPenOrToolForHeight();
    EXPECT_EQ(WorkingMarkingFormat.PlotterPen, 2);
    // The table has a row for height 30 only, so for 35 the lookup finds nothing and the pen set
    // before stays.
    WorkingMarkingFormat.FontHeight = 35;
    bar->SetPenOrToolForHeight();
    EXPECT_EQ(WorkingMarkingFormat.PlotterPen, 2) << "no row keeps the pen";
    OpenProject("Engraver A4");
    WorkingMarkingFormat.FontHeight = 30;
    bar->SetPenOrToolForHeight();
    EXPECT_EQ(WorkingMarkingFormat.EngravingTool, 2);
    std::filesystem::remove(seed);
}

} // namespace

namespace {

TEST_F(FormatToolbarTest, UpdatedListsKeepTheValueShownWhereItFits) {
    OpenProject("Plotter A3");
    LineDistanceStep = 5;
    AscDescFactor = 1.6;
    RadialMarkingMode = FlagFalse;
    WorkingMarkingFormat = MarkingFormat();
    WorkingMarkingFormat.LineCount = 2;
    WorkingMarkingFormat.FontHeight = 30;
    // In micrometres, thus 20 mm, where font height and line distance count in tenths of a
    // millimetre.
    bar->currentMarkingHeight = 20000;
    bar->eventsEnabled = false; // the lists alone, without their Click handlers
    QComboBox& distance = *bar->Box("cmbLineDistance");
    struct Case {
        const char* shown;
        const char* kept;
    };
    // The smallest entry is 2.0 and the step 0.5. A shown 2.2 lies between two entries but within
    // the range and is kept; 0.5 is raised to 2.0 and 99.0 lowered to 12.0. Zero counts as no
    // choice for two lines and gives way to 3.0, the distance equal to the font height.
    for (const Case& c : {Case{"2.2", "2.2"}, Case{"0.5", "2.0"}, Case{"99.0", "12.0"}, Case{"0.0", "3.0"}}) {
        // Changes only the text; the current index stays where the previous round left it, so the
        // update has to bring index and text back together.
        distance.setEditText(c.shown);
        bar->UpdateLineDistanceList();
        EXPECT_EQ(distance.currentText().toStdString(), c.kept) << c.shown;
        // Qt writes the current entry back into the box when it acts on the list (Enter with the
        // text selected, the list opened and closed): it must be the value shown, or none.
        EXPECT_EQ(distance.currentIndex(), distance.findText(distance.currentText())) << c.shown;
    }
    // The first count applies to upright text and the second to text turned by 900. A shown 5 is
    // therefore cut to 3, and to 1 once the format is turned.
    bar->maxLineCounts = {3, 1};
    QComboBox& lines = *bar->Box("cmbLine");
    lines.setEditText("5");
    bar->UpdateLineCountList();
    EXPECT_EQ(lines.currentText(), "3");
    EXPECT_EQ(lines.itemText(lines.currentIndex()), "3");
    EXPECT_TRUE(lines.isEnabled());
    WorkingMarkingFormat.Rotation = 900;
    bar->UpdateLineCountList();
    EXPECT_EQ(lines.currentText(), "1");
    EXPECT_FALSE(lines.isEnabled()) << "one entry";
    // Turned back, the list has three entries and is enabled again. The palette check below needs
    // a list that was enabled just before DisableToolbar, hence the assertion.
    WorkingMarkingFormat.Rotation = 0;
    bar->UpdateLineCountList();
    ASSERT_TRUE(lines.isEnabled());
    bar->DisableToolbar();
    EXPECT_NE(lines.palette().color(QPalette::Disabled, QPalette::Base),
              QPalette().color(QPalette::Active, QPalette::Base))
        << "a list disabled with the toolbar keeps the face it had while enabled";
}

// The rotation buttons read as one family: one face, digits of one height, each sign whole.
TEST_F(FormatToolbarTest, TheRotationButtonsShareOneFace) {
    // The actions belong to the toolbar and are only borrowed here; they stay valid until TearDown
    // destroys the window.
    std::vector<const QAction*> angles;
    for (const char* key : {"btnAngle000", "btnAngle090", "btnAngle180", "btnAngle270"})
        angles.push_back(bar->Button(key));
    // The helper returns its findings as texts, so comparing with an empty list prints what is
    // wrong when the test fails.
    EXPECT_EQ(TestSupport::SignFaceProblems(angles, 20), std::vector<std::string>{});
}

} // namespace
