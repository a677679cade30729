#pragma once
// Test helper: a data file made from SQL in a fresh temporary folder, removed with the object.

#include <filesystem>
#include <string>
#include <string_view>

namespace TestDb {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Creates (or extends) the database file by running the statements; aborts the test on an error.
void RunSql(const std::filesystem::path& file, std::string_view sql);

} // namespace TestDb
