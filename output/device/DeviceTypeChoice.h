#pragma once
// The rules of the device type dialog: the tree of device classes and types, OK, Cancel and "use
// always". The dialog keeps a DeviceTypeTree, shows it and calls these with the chosen node.
//
// The standard device type lives in DeviceState.StdDeviceType, which "use always" changes at once,
// and in the per-user setting "StdDeviceType", which only OK writes and Cancel reads back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace DeviceTypeChoice {

// The pictures of the nodes, numbered as the dialog's image list.
enum NodeImage : int32_t { ImageRoot = 1, ImageClass = 2, ImageStandard = 3, ImageDevice = 4 };
enum NodeLevel : int32_t { LevelRoot = 0, LevelClass = 1, LevelDevice = 2 };

inline constexpr std::string_view RootKey = "Root";
inline constexpr std::size_t NoNode = static_cast<std::size_t>(-1);

struct TreeNode {
    std::string Key;  // "Root", the class name, or the device type
    std::string Text; // the translated name, or the name itself where the texts lack it
    NodeLevel Level = LevelRoot;
    std::size_t Parent = NoNode;
    int32_t Image = ImageRoot;
    bool Bold = false;
    bool Expanded = false;
};

// The nodes in display order, each after its parent: the root, then per class its node and its types.
struct DeviceTypeTree {
    std::vector<TreeNode> Nodes;
    std::size_t Selected = NoNode;
    std::size_t Find(std::string_view key, NodeLevel level) const;
};

// The class of a device type by the one class test: "Plotter", "Engraver" or "Printer"; a type of
// none of them is its own first word.
std::string ClassOf(std::string_view deviceType);

// The tree of the device types (in their order): the current type's node selected, else the
// standard type's; the standard type bold with the ticked image; the root and the classes holding
// either expanded.
DeviceTypeTree BuildTree(const std::vector<std::string>& deviceTypes, std::string_view currentType,
                         std::string_view standardType);

// "Use always" on a device node: it becomes the standard type, or stops being it; the tree shows it.
void UseAlways(DeviceTypeTree& tree, std::size_t node);

// OK: stores the standard type on every press, then takes the node when it is a device node.
// True when the dialog closes: with isNewProject the type is made current (unless it already is),
// otherwise it becomes ChosenDeviceType.
bool Ok(const DeviceTypeTree& tree, std::size_t node, bool isNewProject);
// Cancel: the standard type read back from the setting.
void Cancel();

} // namespace DeviceTypeChoice
