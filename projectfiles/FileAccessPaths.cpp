#include "projectfiles/FileAccessPaths.h"

#include "platform/registry/FoldedName.h"
#include "platform/shell/DesktopShell.h"
#include "shell/Global.h"
#include "shell/Messages.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

namespace FileAccess {

namespace {

namespace fs = std::filesystem;

// Length of the extension with its dot that GetFileName drops.
constexpr std::size_t ExtensionLength = 4;

bool EndsWithNoCase(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() &&
           Registry::EqualsFolded(std::string_view(text).substr(text.size() - tail.size()), tail);
}

bool IsNumber(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size();
}

std::string DashesToDots(std::string text) {
    std::replace(text.begin(), text.end(), '-', '.');
    return text;
}

// Matches "kp5_*A<digit>.cas" as the Windows file listing does, without regard to case.
bool MatchesImagePattern(const std::string& name, char modelDigit) {
    const std::string tail = std::string("A") + modelDigit + ".cas";
    return name.size() >= 4 + tail.size() &&
           Registry::EqualsFolded(std::string_view(name).substr(0, 4), "kp5_") && EndsWithNoCase(name, tail);
}

} // namespace

std::string GetFileName(const std::string& path, bool keepExtension) {
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (keepExtension)
        return name;
    return name.size() < ExtensionLength ? std::string() : name.substr(0, name.size() - ExtensionLength);
}

std::string GetFilePath(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool GetFirmwareFile(std::string& filePath, std::string& description, int32_t typeCode) {
    return GetFirmwareFile(Global::ProgramFolder(), filePath, description, typeCode);
}

bool GetFirmwareFile(const fs::path& programFolder, std::string& filePath, std::string& description,
                     int32_t typeCode) {
    std::error_code ec;
    const fs::path firmware = programFolder / "Firmware";
    const fs::path folder = fs::is_directory(firmware, ec) ? firmware : programFolder;
    const char modelDigit = typeCode == 3 || typeCode == 9 ? '3' : '4';
    bool found = false;
    std::string best = "0.00";
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!MatchesImagePattern(name, modelDigit))
            continue;
        const std::string key = DashesToDots(name.substr(4, 4));
        if (!IsNumber(key) || !(key > best))
            continue;
        best = key;
        // "kp5_1-23xA3.cas": the characters between "kp5_" and the last seven, then the model suffix.
        description = DashesToDots(name.substr(4, name.size() - 11)) + " " + name.substr(name.size() - 6, 2);
        filePath = (folder / name).string();
        found = true;
    }
    return found && !ec;
}

void OpenPdfFile(const std::string& document) {
    OpenPdfFile(Global::ProgramFolder(), document);
}

void OpenPdfFile(const fs::path& programFolder, const std::string& document) {
    const fs::path file = programFolder / document;
    std::error_code ec;
    if (fs::is_regular_file(file, ec) && Shell::Current().OpenDocument(file.string()))
        return;
    Messages::ShowMessageWith("msg096", "\"" + file.string() + "\"");
}

} // namespace FileAccess
