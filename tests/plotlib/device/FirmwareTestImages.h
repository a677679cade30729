#pragma once
// Firmware images built for the tests, and a scratch folder that stands in for TMPDIR.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace FirmwareTest {

// A header region of headerSize bytes starting with the name text, then the data.
inline std::string ImageBytes(std::string_view name, std::size_t headerSize, const std::string& data) {
    std::string image(headerSize, '\0');
    image.replace(0, name.size(), name);
    return image + data;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// "50 52 4f 47 ...": bytes as xxd shows them, so a difference reads as bytes.
inline std::string Hex(std::string_view bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<uint8_t>(c);
        if (!text.empty()) {
            text += ' ';
        }
        text += Digits[byte >> 4];
        text += Digits[byte & 0xF];
    }
    return text;
}

// A fresh folder that TMPDIR names while the object lives.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nvplot-firmware-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        const char* old = std::getenv("TMPDIR");
        oldTmpdir_ = old != nullptr ? old : "";
        hadTmpdir_ = old != nullptr;
        setenv("TMPDIR", path_.c_str(), 1);
    }
    ~ScratchFolder() {
        if (hadTmpdir_) {
            setenv("TMPDIR", oldTmpdir_.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
        std::filesystem::remove_all(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Files left in the library's per-user temporary folder.
    std::size_t TempFilesLeft() const {
        std::size_t count = 0;
        for (const auto& folder : std::filesystem::directory_iterator(path_)) {
            if (folder.is_directory()) {
                count += static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                                std::filesystem::directory_iterator()));
            }
        }
        return count;
    }

private:
    std::filesystem::path path_;
    std::string oldTmpdir_;
    bool hadTmpdir_ = false;
};

} // namespace FirmwareTest
