#pragma once
// The keys of the project tree's nodes: "Root", then "Key" and three digits per level (project, base
// plate, segment), so that a key always names its node's indices.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Explorer {

inline constexpr std::string_view kRootKey = "Root";
// Three digits a level: an index beyond it would name another node.
inline constexpr int32_t kMaxNodeIndex = 999;

// The keys of a project, base plate and segment node. An index below 0 or above kMaxNodeIndex throws
// AppError (subscript out of range).
std::string ProjectKey(int32_t project);
std::string BasePlateKey(int32_t project, int32_t basePlate);
std::string SegmentKey(int32_t project, int32_t basePlate, int32_t segment);

// The indices a key names; -1 for the levels it lacks. nullopt for the root and for anything that is
// no node key.
struct NodeIndices {
    int32_t project = -1;
    int32_t basePlate = -1;
    int32_t segment = -1;
    bool operator==(const NodeIndices&) const = default;
};
std::optional<NodeIndices> DecodeKey(std::string_view key);

} // namespace Explorer
