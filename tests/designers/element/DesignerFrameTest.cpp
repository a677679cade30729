// The designers' frame: the design project behind the open projects and the way back to the project
// that was current, the design area of a support plate, and opening a designer from the menu and the
// user library through the program's wiring.

#include "catalogue/UserLibrary.h"
#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/TagDesigning.h"
#include "mainwindow/CommandHandlers.h"
#include "mainwindow/WindowNeighbours.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "shell/Texts.h"
#include "startup/DesignerNeighbours.h"
#include "tests/designers/element/DesignerTestSupport.h"
#include "tests/mainwindow/QuietWindows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The windows of this fixture are lambdas that stand in for the real designers, and the tests
// compare what they recorded with the globals left after the designer closed.
class DesignerFrameTest : public DesignerTest {
protected:
    // The installed windows hold a pointer to this fixture, so they are removed before it goes
    // away. The base's tear-down comes last because it undoes what the derived part was built on.
    void TearDown() override {
        for (const int32_t kind :
             {DesignerPlotterElement, DesignerEngraverElement, DesignerSheet, DesignerEndless})
            TagDesigning::SetDesignerWindow(kind, nullptr);
        DesignerTest::TearDown();
    }

    // A designer window of the kind that loads the design project, remembers what it saw and unloads.
    void InstallRecordingWindow(int32_t kind) {
        // The order matters: the arguments and globals are recorded as OpenDesigner left them, the
        // design project is added next, and the caption and project count are read while it
        // exists. The window removes the project and clears DesignerOpen itself, as closing a
        // designer does.
        TagDesigning::SetDesignerWindow(kind, [this](int32_t projectNo, const std::string& elementName) {
            seen.push_back({projectNo, elementName, DesignerOpen, DesignerKind});
            TagDesigning::AddDesignProject();
            loadedAt = CurrentProject;
            captionWhileOpen = services->caption;
            projectsWhileOpen = Projects.size();
            TagDesigning::RemoveDesignProject(projectNo);
            DesignerOpen = false;
        });
    }

    struct Seen {
        int32_t projectNo;
        std::string elementName;
        bool designerOpen;
        int32_t kind;
    };
    std::vector<Seen> seen;
    // -2 is neither a project index nor the -1 of "no project", so a window that did not run
    // cannot pass for one that did.
    int32_t loadedAt = -2;
    size_t projectsWhileOpen = 0;
    std::string captionWhileOpen;

    size_t CountOf(const std::string& call) const {
        return static_cast<size_t>(std::count(services->calls.begin(), services->calls.end(), call));
    }
};

// The window is handed -1 as the project to go back to. The design project gets index 0 and its
// removal empties the list again.
TEST_F(DesignerFrameTest, WithNoProjectTheDesignProjectIsTheOnlyOneAndClosingLeavesNone) {
    InstallRecordingWindow(DesignerPlotterElement);
    TagDesigning::OpenDesigner("");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].projectNo, -1);
    EXPECT_TRUE(seen[0].designerOpen);
    EXPECT_EQ(loadedAt, 0);
    EXPECT_EQ(projectsWhileOpen, 1u);
    EXPECT_TRUE(Projects.empty());
    EXPECT_EQ(CurrentProject, -1);
    EXPECT_EQ(CountOf("ResetView"), 1u);
    EXPECT_EQ(CountOf("ShowExplorer"), 0u) << "no project tree to show again";
    EXPECT_EQ(CountOf("RemovePictures"), 0u) << "no project whose pictures to remove";
    EXPECT_FALSE(DesignerOpen);
}

// The state before opening is made different from what closing must produce: plate 1 is current
// and an undo step exists, so plate 0 and undo index -1 afterwards are real effects.
TEST_F(DesignerFrameTest, ClosingRestoresTheProjectThatWasCurrentWithItsFirstPlateAndNoUndo) {
    for (int i = 0; i < 3; ++i)
        AddProjectWithPlate("Plotter A3", 1);
    // A second plate makes plate 1 a valid current plate.
    Projects[1].BasePlates.push_back(Projects[1].BasePlates[0]);
    CurrentProject = 1;
    CurrentBasePlate = 1;
    UndoRedo::SaveUndoState("mnuUndoAddElement");
    ASSERT_GE(UndoRedo::projectUndoIndex, 0);
    // Copied after the undo state is saved and before the designer opens, so the comparison covers
    // the whole round trip of adding and removing the design project.
    const std::vector<ProjectRecord> before = Projects;
    AppTitle = "Norvane";
    services->caption = "Project 2";

    InstallRecordingWindow(DesignerEngraverElement);
    DesignerKind = DesignerEngraverElement;
    TagDesigning::OpenDesigner("");

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].projectNo, 1);
    EXPECT_EQ(loadedAt, 3) << "behind the three open projects";
    EXPECT_EQ(projectsWhileOpen, 4u);
    EXPECT_EQ(Projects, before);
    EXPECT_EQ(LastProject, 2);
    EXPECT_EQ(CurrentProject, 1);
    EXPECT_EQ(CurrentBasePlate, 0);
    EXPECT_EQ(UndoRedo::projectUndoIndex, -1);
    EXPECT_EQ(captionWhileOpen, "Norvane") << "no project name";
    // These must be the first calls and in this order; later ones are checked by count or as the
    // last call.
    const std::vector<std::string> expected{"RefreshScrollBars", "ClearHighlighting segments",
                                            "EnableMenuItems", "RemovePictures", "HideExplorer"};
    // The size check has to stop the test, because std::equal reads as many calls as there are
    // expected entries.
    ASSERT_GE(services->calls.size(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), services->calls.begin()));
    EXPECT_EQ(CountOf("ShowExplorer"), 1u);
    EXPECT_EQ(services->calls.back(), "SelectProjectNode -1");
}

// Without a window the error is thrown before anything changes, so no service has been called.
// With a window that throws, the designer state was already set: it must be taken back and the
// menu enabled anew before the error reaches the caller.
TEST_F(DesignerFrameTest, AKindWithoutAWindowChangesNothingAndAFailingWindowLeavesTheDesignerState) {
    DesignerKind = DesignerSheet;
    EXPECT_THROW(TagDesigning::OpenDesigner(""), AppError);
    EXPECT_FALSE(DesignerOpen);
    EXPECT_TRUE(services->calls.empty());

    TagDesigning::SetDesignerWindow(DesignerSheet, [](int32_t, const std::string&) {
        throw AppError(ErrInvalidProcedureCall, "load failed");
    });
    EXPECT_THROW(TagDesigning::OpenDesigner(""), AppError);
    EXPECT_FALSE(DesignerOpen) << "the main window is not left as a designer canvas";
    EXPECT_EQ(services->calls.back(), "EnableMenuItems");
}

// The area depends on the code and on the designer kind: 48 gives a plate for plotters and the
// whole segment for engravers, while 50 does the opposite. A numeric code without a match falls
// back to the whole segment, and blanks around a number do not matter.
TEST_F(DesignerFrameTest, TheDesignAreaOfAFixtureCode) {
    OpenDesignProject("DIN A3 2fach");
    const DesignRect wholeSegment{0, 0, 210000, 276000, 0, 0};
    const DesignRect plate48{11000, 15000, 200000, 266000, 0, 0};
    // The last two values describe rows: 4 rows at a distance of 33000 make up the height of
    // 132000.
    const DesignRect plate130{4000, 5000, 202000, 132000, 33000, 4};
    struct Case {
        int32_t kind;
        const char* code;
        DesignRect expected;
    };
    const Case cases[] = {
        {DesignerPlotterElement, "0", wholeSegment},
        {DesignerPlotterElement, "48", plate48},
        {DesignerPlotterElement, "130", plate130},
        {DesignerPlotterElement, " 130 ", plate130},
        {DesignerPlotterElement, "50", wholeSegment},
        {DesignerPlotterElement, "7", wholeSegment},
        {DesignerEngraverElement, "50", plate48},
        {DesignerEngraverElement, "48", wholeSegment},
        {DesignerSheet, "131", plate130},
        {DesignerEndless, "131", plate130},
    };
    for (const Case& c : cases) {
        // Six different values that match no expected area, so a field the call failed to set
        // shows up in the comparison.
        CurrentDesignRect = DesignRect{1, 2, 3, 4, 5, 6};
        DesignerKind = c.kind;
        TagDesigning::GetDesignRect(c.code);
        const DesignRect& r = CurrentDesignRect;
        EXPECT_EQ(std::vector<int32_t>({r.LeftOffset, r.TopOffset, r.Width, r.Height, r.VScale, r.VCount}),
                  std::vector<int32_t>({c.expected.LeftOffset, c.expected.TopOffset, c.expected.Width,
                                        c.expected.Height, c.expected.VScale, c.expected.VCount}))
            << c.kind << " " << c.code;
    }
    EXPECT_TRUE(BoxTexts().empty());

    // Unlike an unmatched number, text that is no number, is empty, has trailing letters or is too
    // large for a 32-bit integer is an error: one box for each of the four, and the area keeps its
    // former values.
    for (const char* notANumber : {"abc", "", "12x", "99999999999"}) {
        CurrentDesignRect = DesignRect{1, 2, 3, 4, 5, 6};
        TagDesigning::GetDesignRect(notANumber);
        EXPECT_EQ(CurrentDesignRect.Width, 3) << notANumber << ": the old area stays";
        EXPECT_EQ(CurrentDesignRect.VCount, 6) << notANumber;
    }
    // The count is asserted first because back() needs at least one title.
    ASSERT_EQ(BoxTitles().size(), 4u);
    EXPECT_EQ(BoxTitles().back(), "Error in Designer.GetDesignRect");
}

class DesignerWiringTest : public DesignerFrameTest {
protected:
    // The wiring goes in after the base has prepared the services and databases.
    void SetUp() override {
        DesignerFrameTest::SetUp();
        StartupWiring::InstallDesignerNeighbours();
    }
    // The menu and library hooks are taken out before the base removes the windows they lead to.
    void TearDown() override {
        MainWindow::Install({});
        Catalogue::SetOpenDesigner(nullptr);
        DesignerFrameTest::TearDown();
    }
};

// Five openings are recorded through the same path, four from the menu handlers and one from the
// library, and compared in the order they were made.
TEST_F(DesignerWiringTest, TheMenuAndTheUserLibraryOpenTheDesignerOfTheirKind) {
    for (const int32_t kind :
         {DesignerPlotterElement, DesignerEngraverElement, DesignerSheet, DesignerEndless})
        InstallRecordingWindow(kind);
    QuietHost host;
    MainWindow::Handlers::ElementDesignerPl(host, 0);
    MainWindow::Handlers::ElementDesignerEn(host, 0);
    MainWindow::Handlers::SheetDesigner(host, 0);
    MainWindow::Handlers::EndlessDesigner(host, 0);

    // The element needs both rows: the first makes it a designed element in the library, the
    // second ties it to a device type and base plate, from which its designer is chosen.
    conUser.Execute("INSERT INTO Elements (ElementName, Designed) VALUES ('Mine', -1)");
    conUser.Execute("INSERT INTO FixtureIDs (DeviceType, BasePlateType, ElementName, FixtureID)"
                    " VALUES ('Rizavura D3', 'FullSize', 'Mine', 0)");
    Catalogue::UserLibrary library;
    library.Load();
    const auto& list = library.List();
    // ShowDesigner takes a position in the list, so the entry is found by its text and its index
    // computed. The assertion below keeps the end position from being passed on.
    const auto mine =
        std::find_if(list.begin(), list.end(), [](const auto& item) { return item.text == "Mine"; });
    ASSERT_NE(mine, list.end());
    library.ShowDesigner(static_cast<int>(mine - list.begin()));

    ASSERT_EQ(seen.size(), 5u);
    // The endless designer was opened last from the menu, so the engraver kind in fifth place
    // shows that the library sets the kind itself and does not reuse the current one.
    const int32_t kinds[] = {DesignerPlotterElement, DesignerEngraverElement, DesignerSheet, DesignerEndless,
                             DesignerEngraverElement};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(seen[i].kind, kinds[i]) << i;
        EXPECT_TRUE(seen[i].designerOpen) << i;
    }
    // The menu opens a designer without an element, whereas the library passes on the name of the
    // chosen one.
    EXPECT_EQ(seen[0].elementName, "");
    EXPECT_EQ(seen[4].elementName, "Mine");
}

} // namespace
