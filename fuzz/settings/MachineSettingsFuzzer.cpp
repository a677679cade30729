// Arbitrary bytes as a machine settings file: parsed from a stream and read back through the file
// back-end, with lookups of keys and value names taken from the text itself in other letter cases.

#include "platform/registry/MachineSections.h"
#include "platform/registry/MachineSettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::filesystem::path& SettingsFile() {
    static const std::filesystem::path file = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "nvfuzzsettingsXXXXXX").string();
        return std::filesystem::path(mkdtemp(pattern.data())) / "machine.ini";
    }();
    return file;
}

std::string Swapped(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 32);
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + 32);
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const Registry::MachineSections sections = Registry::MachineSections::Parse(in);

    std::ofstream(SettingsFile(), std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(size));
    const Registry::MachineSettingsFile file(SettingsFile());
    // Every line as a key and as "name=value" of the key above it.
    std::string key;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.front() == '[') {
            key = line.substr(1, line.find(']') - 1);
            (void)sections.Values(Swapped(key));
            continue;
        }
        const std::string name = line.substr(0, line.find('='));
        const auto fromStream = sections.Read(Swapped(key), Swapped(name));
        const auto fromFile = file.Read(key, name);
        if (fromStream.has_value() != fromFile.has_value() || (fromStream && *fromStream != *fromFile)) {
            std::abort();
        }
    }
    return 0;
}
