/*
 * Builds the device type tree as a flat vector whose parent links are positions, and carries out
 * the dialog's choices on it. An insertion therefore has to shift the links and the selection
 * behind it. UseAlways changes the shared DeviceState.StdDeviceType and the marks in the tree
 * together. Ok saves that state before it looks at the node, and Cancel overwrites it from the
 * setting.
 */
#include "output/device/DeviceTypeChoice.h"

#include "model/DataLookups.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "platform/settings/UserSettings.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

namespace DeviceTypeChoice {

namespace {

std::string TextOr(const std::string& key, std::string_view fallback) {
    std::string text;
    if (!Others.Lookup(key, text) || text.empty())
        text = fallback;
    return text;
}

void MarkStandard(TreeNode& node, bool standard) {
    node.Bold = standard;
    node.Image = standard ? ImageStandard : ImageDevice;
}

} // namespace

// The level belongs to the search because a one-word type outside the three classes has the same
// key as its class node.
std::size_t DeviceTypeTree::Find(std::string_view key, NodeLevel level) const {
    for (std::size_t i = 0; i < Nodes.size(); ++i) {
        if (Nodes[i].Level == level && Nodes[i].Key == key)
            return i;
    }
    return NoNode;
}

std::string ClassOf(std::string_view deviceType) {
    using Common::DeviceClass;
    if (Common::IsDeviceClass(deviceType, DeviceClass::Plotter))
        return "Plotter";
    if (Common::IsDeviceClass(deviceType, DeviceClass::Engraver))
        return "Engraver";
    if (Common::IsDeviceClass(deviceType, DeviceClass::Printer))
        return "Printer";
    // Without a blank, find gives npos and substr takes the whole text.
    return std::string(deviceType.substr(0, deviceType.find(' ')));
}

DeviceTypeTree BuildTree(const std::vector<std::string>& deviceTypes, std::string_view currentType,
                         std::string_view standardType) {
    DeviceTypeTree tree;
    tree.Nodes.push_back(
        {std::string(RootKey), TextOr("trvDevices", RootKey), LevelRoot, NoNode, ImageRoot, false, true});
    // Types are kept in class order, so a class's types follow its node; a class met again after
    // another gets its further types inserted after its last one.
    for (const std::string& type : deviceTypes) {
        const std::string deviceClass = ClassOf(type);
        std::size_t classNode = tree.Find(deviceClass, LevelClass);
        if (classNode == NoNode) {
            tree.Nodes.push_back({deviceClass, TextOr("dev" + deviceClass, deviceClass), LevelClass, 0,
                                  ImageClass, false, false});
            classNode = tree.Nodes.size() - 1;
        }
        // Walks past the types the class already has. With the root at 0, class A at 1, its types
        // at 2 and 3 and class B at 4, a further type of A gets position 4.
        std::size_t position = classNode + 1;
        while (position < tree.Nodes.size() && tree.Nodes[position].Parent == classNode)
            ++position;
        TreeNode node{type, TextOr(Common::DisplayNameKey(type), type), LevelDevice, classNode, ImageDevice};
        // Links at or behind the insertion point move up before the insert; in that example the
        // types of B change their parent from 4 to 5. classNode lies before the position and stays
        // valid.
        for (TreeNode& other : tree.Nodes) {
            if (other.Parent != NoNode && other.Parent >= position)
                ++other.Parent;
        }
        if (tree.Selected != NoNode && tree.Selected >= position)
            ++tree.Selected;
        tree.Nodes.insert(tree.Nodes.begin() + static_cast<std::ptrdiff_t>(position), node);
        // The current type replaces a selection made by the standard type, which itself fills only
        // an empty one, so their order in the list does not matter.
        if (type == currentType) {
            tree.Selected = position;
            tree.Nodes[classNode].Expanded = true;
        }
        if (type == standardType) {
            MarkStandard(tree.Nodes[position], true);
            tree.Nodes[classNode].Expanded = true;
            if (tree.Selected == NoNode)
                tree.Selected = position;
        }
    }
    return tree;
}

void UseAlways(DeviceTypeTree& tree, std::size_t node) {
    // NoNode is the largest std::size_t, so the size test also catches a missing selection.
    if (node >= tree.Nodes.size() || tree.Nodes[node].Level != LevelDevice)
        return;
    std::string& standard = DeviceState.StdDeviceType;
    TreeNode& chosen = tree.Nodes[node];
    if (standard == chosen.Key) {
        standard.clear();
        MarkStandard(chosen, false);
        return;
    }
    const std::size_t previous = tree.Find(standard, LevelDevice);
    // A standard type that has no node in this tree is replaced without unmarking anything.
    if (!standard.empty() && previous != NoNode)
        MarkStandard(tree.Nodes[previous], false);
    standard = chosen.Key;
    MarkStandard(chosen, true);
}

bool Ok(const DeviceTypeTree& tree, std::size_t node, bool isNewProject) {
    Settings::SaveSetting("Settings", "StdDeviceType", DeviceState.StdDeviceType);
    if (node >= tree.Nodes.size() || tree.Nodes[node].Level != LevelDevice)
        return false;
    const std::string& type = tree.Nodes[node].Key;
    if (isNewProject) {
        if (type != DeviceState.CurrentDeviceType) {
            Common::MakeDeviceCurrent(type);
            // A device name present after the switch is kept.
            if (DeviceState.CurrentDeviceName.empty())
                DeviceState.CurrentDeviceName = type;
        }
    } else {
        DeviceState.ChosenDeviceType = type;
    }
    return true;
}

void Cancel() {
    DeviceState.StdDeviceType = DataLookups::StdDeviceTypeSetting();
}

} // namespace DeviceTypeChoice
