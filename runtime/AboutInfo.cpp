/*
 * Gathers the captions, version texts, logo and update notice of the about window into one
 * Content. Describe reads the shared UpdateState and Unload clears its flag, so a later Describe
 * leaves both update texts empty until the flag is set again.
 */
#include "runtime/AboutInfo.h"

#include "runtime/RuntimeState.h"
#include "runtime/WinInet.h"
#include "shell/AppVersion.h"
#include "shell/ProgramGlobals.h"

namespace AboutInfo {

Logo ChooseLogo(const std::filesystem::path& programFolder) {
    for (const char* name : {"Logo_Info.jpg", "Logo1.jpg"}) {
        // The overload with an error_code does not throw: a candidate that cannot be examined
        // counts as absent and the next is tried.
        std::error_code ignored;
        if (std::filesystem::exists(programFolder / name, ignored)) {
            return {LogoControl::Image, programFolder / name};
        }
    }
    return {LogoControl::Picture, programFolder / "Logo.jpg"};
}

Content Describe(const std::string& translatedCaption, const std::filesystem::path& programFolder) {
    Content content;
    content.caption = translatedCaption + " " + AppTitle;
    content.version = AppVersion::FullText(AppVersion::Running());
    content.release = WinInet::ReadLastRelease();
    content.logo = ChooseLogo(programFolder);
    content.showUpdate = UpdateState.updateAvailable;
    if (content.showUpdate) {
        content.versionUpdate = UpdateState.Version;
        content.releaseUpdate = UpdateState.LastRelease;
    }
    return content;
}

void Unload() {
    UpdateState.updateAvailable = false;
}

} // namespace AboutInfo
