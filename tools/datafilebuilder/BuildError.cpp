/*
 * Puts the source location, as far as it is known, in front of an error's reason.
 */
#include "tools/datafilebuilder/BuildError.h"

namespace DataFileBuilder {
namespace {

std::string Located(const std::filesystem::path& file, int line, const std::string& reason) {
    if (file.empty()) {
        return reason;
    }
    std::string where = file.string();
    if (line > 0) {
        where += ":" + std::to_string(line);
    }
    return where + ": " + reason;
}

} // namespace

BuildError::BuildError(const std::filesystem::path& file, int line, const std::string& reason)
    : std::runtime_error(Located(file, line, reason)) {}

} // namespace DataFileBuilder
