#include "platform/settings/UserSettingsQt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class UserSettingsQtTest : public testing::Test {
protected:
    UserSettingsQtTest() : folder_(std::filesystem::temp_directory_path() / "norvane-settings-test") {
        std::filesystem::remove_all(folder_);
        ::setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    }
    ~UserSettingsQtTest() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(UserSettingsQtTest, StoredInTheConfigFolderSectionSettings) {
    const std::string path = Settings::UserSettingsQt::DefaultPath();
    EXPECT_EQ(path, (folder_ / "norvane" / "norvane.ini").string());
    {
        Settings::UserSettingsQt settings(path);
        EXPECT_EQ(settings.Read("Settings", "AppPath"), std::nullopt);
        EXPECT_TRUE(settings.Write("Settings", "AppPath", "/opt/norvane/bin"));
        EXPECT_TRUE(settings.Write("Settings", "StdPlotterFont", "a,b;c \"d\""));
    }
    const Settings::UserSettingsQt reread(path);
    EXPECT_EQ(reread.Read("Settings", "AppPath"), "/opt/norvane/bin");
    EXPECT_EQ(reread.Read("Settings", "StdPlotterFont"), "a,b;c \"d\"");
    std::stringstream file;
    file << std::ifstream(path).rdbuf();
    EXPECT_NE(file.str().find("[Settings]"), std::string::npos);
    EXPECT_NE(file.str().find("AppPath=/opt/norvane/bin"), std::string::npos);
}

TEST_F(UserSettingsQtTest, UnwritableStoreReportsFalse) {
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "norvane") << "a file where the folder belongs";
    Settings::UserSettingsQt settings((folder_ / "norvane" / "norvane.ini").string());
    EXPECT_FALSE(settings.Write("Settings", "AppPath", "/x"));
}

} // namespace
