#pragma once
// The rules of the about window: its caption, version and release texts, which logo it shows, and
// the update notice that lives from the update evaluation until the window closes.

#include <filesystem>
#include <string>

namespace AboutInfo {

// imgLogo shows an installation logo; picLogo is the fallback picture box.
enum class LogoControl { Image, Picture };

struct Logo {
    LogoControl control = LogoControl::Picture;
    std::filesystem::path file;
};

// The first of Logo_Info.jpg and Logo1.jpg in the folder, shown by imgLogo; else Logo.jpg in picLogo
// (which stays empty when that file is missing too).
Logo ChooseLogo(const std::filesystem::path& programFolder);

struct Content {
    std::string caption;
    std::string version;
    std::string release;
    Logo logo;
    bool showUpdate = false;
    std::string versionUpdate;
    std::string releaseUpdate;
};

// What the window shows: the translated caption, a blank and AppTitle; the running version; the
// catalogue's last release ("" when unreadable); the logo; the notice of UpdateState.
Content Describe(const std::string& translatedCaption, const std::filesystem::path& programFolder);

// The window closes: the update notice is shown only once.
void Unload();

} // namespace AboutInfo
