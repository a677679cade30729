/*
 * Holds the running version as one constant and formats versions; FullText extends the text of
 * MajorMinorText by the revision.
 */
#include "shell/AppVersion.h"

#include <cstdio>

namespace AppVersion {

namespace {

constexpr Version kRunning{5, 2, 55};

} // namespace

Version Running() {
    return kRunning;
}

std::string FullText(const Version& version) {
    char revision[16];
    // Pads 55 to "0055"; 16 characters hold even the longest 32-bit number with its sign.
    std::snprintf(revision, sizeof(revision), "%04d", static_cast<int>(version.revision));
    return MajorMinorText(version) + "." + revision;
}

std::string MajorMinorText(const Version& version) {
    return std::to_string(version.major) + "." + std::to_string(version.minor);
}

} // namespace AppVersion
