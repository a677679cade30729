/*
 * Gives font tests a temporary folder of their own to fill with font files, and reads fonts from
 * the build's output folder.
 */
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

// A temporary folder for font-file tests, removed with the object.
class FontTestFolder {
public:
    FontTestFolder() {
        // mkdtemp writes the unique name over the X characters, so it needs a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "nvfontXXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~FontTestFolder() {
        std::error_code ignored;
        // The overload with an error code reports a failed removal without throwing out of the
        // destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    FontTestFolder(const FontTestFolder&) = delete;
    FontTestFolder& operator=(const FontTestFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes a file under the folder ("/" separated), creating its folders.
    std::filesystem::path Write(std::string_view relative, std::string_view bytes) const {
        const std::filesystem::path file = path_ / std::filesystem::path(std::string(relative));
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // when its path is returned.
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    std::filesystem::path path_;
};

inline std::vector<uint8_t> ReadBuiltFont(const char* file) {
    std::ifstream in(std::filesystem::path(NORVANE_BIN_DIR) / "fonts" / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
