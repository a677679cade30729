/*
 * Turns node indices into keys and back; a child's key is its parent's key plus three digits, so
 * the length of a key gives its level.
 */
#include "mainwindow/ExplorerKeys.h"

#include "platform/error/AppError.h"

#include <cstdio>

namespace Explorer {

namespace {

std::string Digits(int32_t index) {
    if (index < 0 || index > kMaxNodeIndex)
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range");
    // Room for three digits and the terminator; the range check above guarantees that the number
    // fits.
    char text[4];
    std::snprintf(text, sizeof text, "%03d", static_cast<int>(index));
    return text;
}

} // namespace

std::string ProjectKey(int32_t project) {
    return "Key" + Digits(project);
}

std::string BasePlateKey(int32_t project, int32_t basePlate) {
    return ProjectKey(project) + Digits(basePlate);
}

std::string SegmentKey(int32_t project, int32_t basePlate, int32_t segment) {
    return BasePlateKey(project, basePlate) + Digits(segment);
}

std::optional<NodeIndices> DecodeKey(std::string_view key) {
    if (!key.starts_with("Key"))
        return std::nullopt;
    const std::string_view digits = key.substr(3);
    // Accepts one to three complete groups, so "Key" alone and "Key0020" are both refused.
    if (digits.empty() || digits.size() > 9 || digits.size() % 3 != 0)
        return std::nullopt;
    for (const char c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    // Levels without digits keep -1: "Key002005" yields project 2, base plate 5 and segment -1.
    int32_t values[3] = {-1, -1, -1};
    for (size_t level = 0; level < digits.size() / 3; ++level)
        values[level] = (digits[level * 3] - '0') * 100 + (digits[level * 3 + 1] - '0') * 10 +
                        (digits[level * 3 + 2] - '0');
    return NodeIndices{values[0], values[1], values[2]};
}

} // namespace Explorer
