#pragma once
// BuildError: a failure while building a data file, told with the source file and line it comes from.

#include <filesystem>
#include <stdexcept>
#include <string>

namespace DataFileBuilder {

class BuildError : public std::runtime_error {
public:
    // line 0 when the failure belongs to the whole file; an empty file when it belongs to no source.
    BuildError(const std::filesystem::path& file, int line, const std::string& reason);
};

} // namespace DataFileBuilder
