#pragma once
// The values of the per-user settings file as it lies on the disk, each by "[Section] key", so that a
// test can tell what a step wrote there: a key that is new, changed or gone afterwards. The file is
// read as its text stands (no settings object of Qt's, which would keep what it read before); a file
// that is missing holds no values.

#include "platform/settings/UserSettings.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace TestSupport {

inline std::map<std::string, std::string> SettingsFileValues() {
    std::map<std::string, std::string> values;
    const std::string path = Settings::Current().File();
    if (path.empty())
        return values;
    std::ifstream file(path, std::ios::binary);
    std::string section;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals);
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        const std::size_t value = line.find_first_not_of(' ', equals + 1);
        values["[" + section + "] " + key] = value == std::string::npos ? std::string() : line.substr(value);
    }
    return values;
}

// The keys whose values after differ from before: new, changed, or gone ("gone [Section] key").
inline std::vector<std::string> SettingsChangedSince(const std::map<std::string, std::string>& before,
                                                     const std::map<std::string, std::string>& after) {
    std::vector<std::string> changed;
    for (const auto& [key, value] : after)
        if (const auto was = before.find(key); was == before.end() || was->second != value)
            changed.push_back(key + "=" + value);
    for (const auto& [key, value] : before)
        if (after.count(key) == 0)
            changed.push_back("gone " + key);
    return changed;
}

} // namespace TestSupport
