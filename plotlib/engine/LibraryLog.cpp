/*
 * Appends one formatted message per call to the file named by the environment variable, which is
 * looked up each time; without a name or when opening fails, the message is dropped silently.
 */
#include "plotlib/engine/LibraryLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace LibraryLog {

void Write(const char* format, ...) {
    const char* path = std::getenv(FileVariable);
    if (path == nullptr || *path == '\0') {
        return;
    }
    std::FILE* file = std::fopen(path, "a");
    if (file == nullptr) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(file, format, arguments);
    va_end(arguments);
    std::fclose(file);
}

} // namespace LibraryLog
