#pragma once
// AppVersion: the running program's version and its two text forms.

#include <cstdint>
#include <string>

namespace AppVersion {

struct Version {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t revision = 0;
};

// The version of this build of the program.
Version Running();

// "5.2.0055": major, minor and the revision with at least four digits ("5.10.1234" stays).
std::string FullText(const Version& version);
// "5.2": major and minor.
std::string MajorMinorText(const Version& version);

} // namespace AppVersion
