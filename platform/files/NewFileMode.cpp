#include "platform/files/NewFileMode.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace NewFile {

namespace {

// The process's file-creation mask, read from the kernel's status of the process: setting the mask to
// read it back would change it for every thread for that moment.
mode_t CreationMask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8)) & 0777;
    }
    return 022;
}

} // namespace

mode_t Mode() {
    return 0666 & ~CreationMask();
}

} // namespace NewFile
