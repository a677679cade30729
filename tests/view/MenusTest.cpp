/*
 * Runs the Visu menu routines against a test host and checks the menus, bars and tag counts they
 * leave there. The routines read the global project state, so each test sets up projects, indexes
 * or settings first, calls a routine and then reads the host. Recent files, by contrast, live in
 * the Files menu items themselves: each update works on what the previous one left.
 */
#include "tests/view/ViewTestSupport.h"

#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "platform/settings/UserSettings.h"
#include "platform/settings/UserSettingsMemory.h"
#include "shell/ProgramGlobals.h"
#include "view/VisuMenus.h"

#include <filesystem>
#include <fstream>

namespace {

using Menu = Visu::ViewHost::Menu;

class MenusTest : public ViewTest {
protected:
    std::vector<std::string> Recent() const {
        std::vector<std::string> captions;
        const auto& items = host.menus.at(Menu::Files);
        // Item 0 is the separator. Hidden items are included, so a freed place shows up as an
        // empty caption.
        for (size_t i = 1; i < items.size(); ++i) {
            captions.push_back(items[i].caption);
        }
        return captions;
    }
};

TEST_F(MenusTest, RecentFilesInsertOnTopKeepListedOnesAndCloseUpOnRemoval) {
    // Six files go into five places, so the first one, "/a", falls out at the bottom.
    for (const char* file : {"/a", "/b", "/c", "/d", "/e", "/f"}) {
        Visu::UpdateRecentFiles(file, true);
    }
    EXPECT_EQ(Recent(), (std::vector<std::string>{"/f", "/e", "/d", "/c", "/b"})) << "the oldest dropped";
    Visu::UpdateRecentFiles("/d", true);
    EXPECT_EQ(Recent(), (std::vector<std::string>{"/f", "/e", "/d", "/c", "/b"}))
        << "a listed file keeps its place";
    // Removing a file that is not listed changes nothing.
    Visu::UpdateRecentFiles("/x", false);
    EXPECT_EQ(Recent(), (std::vector<std::string>{"/f", "/e", "/d", "/c", "/b"}));
    // The entries below "/e" move up by one, and the fifth place is emptied and hidden.
    Visu::UpdateRecentFiles("/e", false);
    EXPECT_EQ(Recent(), (std::vector<std::string>{"/f", "/d", "/c", "/b", ""}));
    EXPECT_FALSE(host.menus[Menu::Files][5].visible);
    EXPECT_TRUE(host.menus[Menu::Files][0].visible);
    for (const char* file : {"/f", "/d", "/c", "/b"}) {
        Visu::UpdateRecentFiles(file, false);
    }
    EXPECT_FALSE(host.menus[Menu::Files][0].visible) << "an empty list hides the separator";
}

TEST_F(MenusTest, BasePlateMenuFollowsThePlatesWithTheCurrentOneChecked) {
    ProjectRecord& project = Projects.emplace_back();
    // The record was added directly to Projects, so the indexes that make it the current project
    // have to be set here.
    LastProject = 0;
    CurrentProject = 0;
    for (const char* caption : {"One", "Two", "Three"}) {
        BasePlateRecord plate;
        plate.Caption = caption;
        project.BasePlates.push_back(plate);
    }
    // The last valid index, not a count. It is kept beside the vector and has to be lowered along
    // with it, as is done after the pop_back below.
    project.LastBasePlate = 2;
    CurrentBasePlate = 1;
    Visu::RefreshBasePlateMenu();
    ASSERT_EQ(host.menus[Menu::BasePlates].size(), 3U);
    EXPECT_EQ(host.menus[Menu::BasePlates][2].caption, "Three");
    EXPECT_TRUE(host.menus[Menu::BasePlates][1].checked);
    EXPECT_FALSE(host.menus[Menu::BasePlates][0].checked);
    project.BasePlates.pop_back();
    project.LastBasePlate = 1;
    Visu::RefreshBasePlateMenu();
    EXPECT_EQ(host.menus[Menu::BasePlates].size(), 2U);

    project.FileName = "/home/u/Plates.mpr";
    Visu::RefreshProjectMenu();
    // The caption is the file name without its folder and extension.
    EXPECT_EQ(host.menus[Menu::Projects][0].caption, "Plates");
    EXPECT_TRUE(host.menus[Menu::Projects][0].checked);
}

TEST_F(MenusTest, EndlessCountsAreMultiplesOfVCountAndOverflowIsAnError) {
    UseProject("Printer Endless");
    LabelRecord label = MakeLabel("W\\1", 7, 0, 0, 10000, 10000);
    label.LabelType = "Endless";
    label.VCount = 4;
    AddSegment("W", 0, 0, 100000, 100000).Labels.push_back(label);
    Visu::RefreshEndlessCount();
    // The factors are 1 to 5, 10 to 50 in tens, and 100, each times VCount: 4 x 100 gives the last
    // entry, 400. The text shows the label's own 7 tags, although 7 is no multiple of 4.
    EXPECT_EQ(host.tagCounts,
              (std::vector<std::string>{"4", "8", "12", "16", "20", "40", "80", "120", "160", "200", "400"}));
    EXPECT_EQ(host.tagCountText, "7");
    // With 400 the largest entry would be 400 x 100 = 40000, which is more than a signed 16-bit
    // number can hold.
    CurrentBasePlateRecord().Segments[0].Labels[0].VCount = 400;
    EXPECT_THROW(Visu::RefreshEndlessCount(), AppError);
}

TEST_F(MenusTest, ResetViewLeavesTheStateWithoutAProject) {
    // Logs the calls in one list, so the comparison below also fixes their order.
    struct Neighbours : ModelNeighbours::Services {
        std::vector<std::string> calls;
        void SetCaption(const std::string& caption) override { calls.push_back("caption " + caption); }
        void AddRootNode() override { calls.push_back("AddRootNode"); }
        void ShowExplorer(bool show) override { calls.push_back(show ? "ShowExplorer" : "HideExplorer"); }
        void ResetToolbar() override { calls.push_back("ResetToolbar"); }
    };
    auto neighbours = std::make_shared<Neighbours>();
    ModelNeighbours::Install(neighbours);
    UseProject("Plotter TX 300");
    host.menus[Menu::Projects].resize(3);
    host.bars[Visu::ViewHost::Bar::Horizontal].enabled = true;
    Visu::ResetView();
    // The test's own pointer keeps the log alive after the services are uninstalled.
    ModelNeighbours::Install(nullptr);
    EXPECT_EQ(neighbours->calls, (std::vector<std::string>{"caption " + AppTitle, "AddRootNode",
                                                           "HideExplorer", "ResetToolbar"}));
    // An index of -1 stands for no project and no marking.
    EXPECT_EQ(CurrentProject, -1);
    EXPECT_EQ(CurrentMarking, -1);
    EXPECT_EQ(LastProject, -1);
    EXPECT_EQ(host.menus[Menu::Projects].size(), 1U);
    EXPECT_FALSE(host.bars[Visu::ViewHost::Bar::Horizontal].enabled);
    EXPECT_EQ(surface.CallsNamed("Clear").size(), 1U);
}

TEST_F(MenusTest, SavedRecentFilesLeaveAGapForAVanishedFile) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "norvane-view-recent";
    std::filesystem::create_directories(folder);
    const std::string kept = (folder / "kept.mpr").string();
    std::ofstream(kept) << "x";
    Settings::Install(std::make_unique<Settings::UserSettingsMemory>());
    Visu::UpdateRecentFiles(kept, true);
    Visu::UpdateRecentFiles((folder / "gone.mpr").string(), true);
    Visu::UpdateRecentFiles(kept + ".other", true);
    // The file is already listed and so does not move up. It stays third and is therefore saved as
    // File3.
    Visu::UpdateRecentFiles(kept, true);
    // Items: other (missing), gone (missing), kept.
    Visu::SaveRecentFiles();
    // GetSetting would return "?" for a key that was never written, so the empty string shows that
    // the place was saved as empty and that later files did not move up.
    EXPECT_EQ(Settings::GetSetting("Settings", "File1", "?"), "");
    EXPECT_EQ(Settings::GetSetting("Settings", "File2", "?"), "");
    EXPECT_EQ(Settings::GetSetting("Settings", "File3", "?"), kept);
    EXPECT_EQ(Settings::GetSetting("Settings", "File4", "?"), "");
    Settings::Install(nullptr);
    std::filesystem::remove_all(folder);
}

} // namespace
