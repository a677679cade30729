// The rules of the device type dialog: the tree, "use always", OK and Cancel.

#include "output/device/DeviceTypeChoice.h"

#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "platform/settings/UserSettings.h"
#include "shell/ProgramGlobals.h"
#include "tests/shell/ShellFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace DeviceTypeChoice;

// Checks the choice of a device type from a tree: how the tree is built from a list of type names,
// what "use always" changes in it, and what OK and Cancel leave behind. BuildTree takes the types,
// the current type and the standard type. UseAlways then changes both the tree and the global
// DeviceState, while OK writes the standard type to the settings and Cancel reads it back. Since
// DeviceState and the settings are shared, a test sets what it needs before building its tree, and
// the fixture resets DeviceState before and after.
const std::vector<std::string> FourTypes = {"Plotter A3", "Plotter A4", "Engraver E2", "Printer Endless"};

class DeviceTypeChoiceTest : public ShellFixture {
protected:
    DeviceTypeChoiceTest() {
        DeviceState = DeviceStateRecord();
        Others.Add("trvDevices", "Device types");
        Others.Add("devPlotter", "Plotters");
        Others.Add("devEngraver", "Engravers");
        Others.Add("devPrinter", "Printers");
        // A type's text is looked up under "dev" and the name without its blank, so "Plotter A3"
        // becomes devPlotterA3. Plotter A4 and Printer Endless have no entry on purpose, to show
        // the fallback to the name.
        Others.Add("devPlotterA3", "Plotter A3 (KP)");
        Others.Add("devEngraverE2", "Engraver E2 (KE)");
    }
    ~DeviceTypeChoiceTest() override { DeviceState = DeviceStateRecord(); }

    // "key:level:image[b][+]" per node, b bold, + expanded.
    static std::vector<std::string> Shape(const DeviceTypeTree& tree) {
        std::vector<std::string> shape;
        for (const TreeNode& node : tree.Nodes) {
            shape.push_back(node.Key + ":" + std::to_string(node.Level) + ":" + std::to_string(node.Image) +
                            (node.Bold ? "b" : "") + (node.Expanded ? "+" : ""));
        }
        return shape;
    }
    static std::string SelectedKey(const DeviceTypeTree& tree) {
        // NoNode is no index into Nodes and has to be tested before the access.
        return tree.Selected == NoNode ? "none" : tree.Nodes[tree.Selected].Key;
    }
    // The default tells a type that was never stored from one stored as an empty text.
    std::string Stored() const { return Settings::GetSetting("Settings", "StdDeviceType", "<none>"); }
};

TEST_F(DeviceTypeChoiceTest, TreeOfClassesAndTypes) {
    const DeviceTypeTree tree = BuildTree(FourTypes, "Engraver E2", "Plotter A3");
    // The standard type is bold with image 3, the other types have image 4. Plotter is expanded
    // for the standard type and Engraver for the selected one; Printer holds neither and stays
    // closed.
    EXPECT_EQ(Shape(tree), (std::vector<std::string>{"Root:0:1+", "Plotter:1:2+", "Plotter A3:2:3b",
                                                     "Plotter A4:2:4", "Engraver:1:2+", "Engraver E2:2:4",
                                                     "Printer:1:2", "Printer Endless:2:4"}));
    EXPECT_EQ(SelectedKey(tree), "Engraver E2");
    EXPECT_EQ(tree.Nodes[0].Text, "Device types");
    EXPECT_EQ(tree.Nodes[1].Text, "Plotters");
    EXPECT_EQ(tree.Nodes[2].Text, "Plotter A3 (KP)");
    EXPECT_EQ(tree.Nodes[3].Text, "Plotter A4") << "a key without a text gives the name itself";
    // Parent is a position in Nodes, here that of the Plotter class.
    EXPECT_EQ(tree.Nodes[3].Parent, 1u);
}

TEST_F(DeviceTypeChoiceTest, SelectionFollowsCurrentThenStandard) {
    // The current type wins over the standard type. If neither is in the list, nothing is
    // selected.
    EXPECT_EQ(SelectedKey(BuildTree(FourTypes, "", "Printer Endless")), "Printer Endless");
    EXPECT_EQ(SelectedKey(BuildTree(FourTypes, "", "")), "none");
    EXPECT_EQ(SelectedKey(BuildTree(FourTypes, "Plotter A4", "Plotter A3")), "Plotter A4");
    EXPECT_EQ(SelectedKey(BuildTree(FourTypes, "", "Plotter A2")), "none") << "a type no longer in use";
}

TEST_F(DeviceTypeChoiceTest, ClassesComeFromTheClassTest) {
    // Engraver E4 comes after a plotter in the list, yet its node must stand with the other
    // engravers, at index 4. Classes appear in the order in which their first type is met.
    const DeviceTypeTree tree =
        BuildTree({"Engraver E2", "Rizavura D3", "Plotter A3", "Engraver E4"}, "", "");
    EXPECT_EQ(Shape(tree),
              (std::vector<std::string>{"Root:0:1+", "Engraver:1:2", "Engraver E2:2:4", "Rizavura D3:2:4",
                                        "Engraver E4:2:4", "Plotter:1:2", "Plotter A3:2:4"}))
        << "Rizavura D3 is an engraver, and a class met again goes under its node";
    for (std::size_t i = 2; i <= 4; ++i)
        EXPECT_EQ(tree.Nodes[i].Parent, 1u);
    EXPECT_EQ(tree.Nodes[6].Parent, 5u);
}

TEST_F(DeviceTypeChoiceTest, UseAlwaysToggles) {
    // The global value and the tree's standard type must agree at the start, as UseAlways compares
    // and changes the one and redraws the other.
    DeviceState.StdDeviceType = "Plotter A3";
    DeviceTypeTree tree = BuildTree(FourTypes, "", "Plotter A3");
    UseAlways(tree, tree.Find("Plotter A4", LevelDevice));
    EXPECT_EQ(DeviceState.StdDeviceType, "Plotter A4");
    // Shape is taken anew after each change; index 2 is Plotter A3, which loses its mark when
    // Plotter A4 gets it.
    EXPECT_EQ(Shape(tree)[2], "Plotter A3:2:4");
    EXPECT_EQ(Shape(tree)[3], "Plotter A4:2:3b");
    // A second call on the standard type clears it, so no type is standard afterwards.
    UseAlways(tree, tree.Find("Plotter A4", LevelDevice));
    EXPECT_EQ(DeviceState.StdDeviceType, "");
    EXPECT_EQ(Shape(tree)[3], "Plotter A4:2:4");
    UseAlways(tree, tree.Find("Plotter", LevelClass));
    EXPECT_EQ(DeviceState.StdDeviceType, "") << "not offered on a class node";
}

TEST_F(DeviceTypeChoiceTest, UseAlwaysThenCancelRestoresTheStoredType) {
    // UseAlways changes DeviceState only. Cancel takes the old type from the settings, so it has
    // to be stored there first.
    Settings::SaveSetting("Settings", "StdDeviceType", "Plotter A3");
    DeviceState.StdDeviceType = "Plotter A3";
    DeviceTypeTree tree = BuildTree(FourTypes, "", "Plotter A3");
    UseAlways(tree, tree.Find("Plotter A4", LevelDevice));
    Cancel();
    EXPECT_EQ(DeviceState.StdDeviceType, "Plotter A3");
    EXPECT_EQ(Stored(), "Plotter A3");
}

TEST_F(DeviceTypeChoiceTest, OkStoresTheStandardTypeEvenWhenItRefuses) {
    DeviceState.StdDeviceType = "Plotter A4";
    const DeviceTypeTree tree = BuildTree(FourTypes, "", "Plotter A4");
    // The root, a class and no selection are not device types, and OK refuses them. The standard
    // type is written before that decision.
    for (const std::size_t node : {std::size_t{0}, tree.Find("Printer", LevelClass), NoNode}) {
        EXPECT_FALSE(Ok(tree, node, false));
        EXPECT_EQ(Stored(), "Plotter A4");
    }
    EXPECT_EQ(DeviceState.ChosenDeviceType, "");
    DeviceState.StdDeviceType.clear();
    EXPECT_TRUE(Ok(tree, tree.Find("Printer Endless", LevelDevice), false));
    EXPECT_EQ(Stored(), "") << "an empty standard type is stored as well";
    // Without a new project the type goes to ChosenDeviceType and the current type stays
    // untouched; with one, the next test shows the reverse.
    EXPECT_EQ(DeviceState.ChosenDeviceType, "Printer Endless");
    EXPECT_EQ(DeviceState.CurrentDeviceType, "");
}

TEST_F(DeviceTypeChoiceTest, OkForANewProjectMakesAnotherTypeCurrent) {
    DeviceState.CurrentDeviceType = "Plotter A3";
    DeviceState.CurrentDeviceName = "kept";
    DeviceState.CurrentPrinterName = "kept printer";
    const DeviceTypeTree tree = BuildTree(FourTypes, "Plotter A3", "");
    // Choosing the type that is already current must not overwrite the device name, which may
    // differ from the type's text.
    EXPECT_TRUE(Ok(tree, tree.Find("Plotter A3", LevelDevice), true));
    EXPECT_EQ(DeviceState.CurrentDeviceName, "kept") << "the current type changes nothing";
    EXPECT_EQ(DeviceState.CurrentPrinterName, "kept printer");
    EXPECT_TRUE(Ok(tree, tree.Find("Engraver E2", LevelDevice), true));
    EXPECT_EQ(DeviceState.CurrentDeviceType, "Engraver E2");
    EXPECT_EQ(DeviceState.CurrentDeviceName, "Engraver E2 (KE)");
    EXPECT_TRUE(Ok(tree, tree.Find("Plotter A4", LevelDevice), true));
    EXPECT_EQ(DeviceState.CurrentDeviceName, "Plotter A4") << "no text: the type's own name";
    EXPECT_EQ(DeviceState.ChosenDeviceType, "");
}

TEST_F(DeviceTypeChoiceTest, ADeviceTypeStartingLikeAClassIsStillADevice) {
    const DeviceTypeTree tree = BuildTree({"Rizavura D3"}, "", "");
    // Find is given the level, so a class and a device with similar names cannot be mistaken for
    // one another. The Engraver node exists here only because Rizavura D3 belongs to that class.
    EXPECT_TRUE(Ok(tree, tree.Find("Rizavura D3", LevelDevice), false));
    EXPECT_EQ(DeviceState.ChosenDeviceType, "Rizavura D3");
    EXPECT_FALSE(Ok(tree, tree.Find("Engraver", LevelClass), false));
}

} // namespace
