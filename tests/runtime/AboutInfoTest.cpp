/*
 * Checks how a version becomes text, which logo file is picked from a folder, and what the About
 * window shows from the update state and the catalogue. The fixture inherits an open catalogue and
 * a cleared UpdateState, and a test fills in the globals before it calls Describe. Unload changes
 * that shared state, so its effect appears only in the next Describe.
 */
#include "runtime/AboutInfo.h"
#include "data/DataState.h"
#include "runtime/RuntimeState.h"

#include "shell/AppVersion.h"
#include "tests/runtime/WinInetTestFixture.h"

namespace {

TEST(AboutVersion, RevisionHasAtLeastFourDigits) {
    // Only the revision is padded: 55 becomes 0055, while 12345 keeps its five digits and the
    // minor number 2 stays a single digit.
    EXPECT_EQ(AppVersion::FullText({5, 2, 55}), "5.2.0055");
    EXPECT_EQ(AppVersion::FullText({5, 10, 1234}), "5.10.1234");
    EXPECT_EQ(AppVersion::FullText({5, 2, 12345}), "5.2.12345");
    EXPECT_EQ(AppVersion::MajorMinorText({5, 2, 55}), "5.2");
}

TEST(AboutVersion, RunningVersionIsTheBuildsVersion) {
    const auto running = AppVersion::Running();
    EXPECT_EQ(running.major, NORVANE_VERSION_MAJOR);
    EXPECT_EQ(running.minor, NORVANE_VERSION_MINOR);
    EXPECT_EQ(running.revision, NORVANE_VERSION_REVISION);
}

class AboutInfoTest : public WinInetTestFixture {
protected:
    // The content is no real picture, which is enough because ChooseLogo goes by existence. The
    // temporary stream is closed at the end of the statement.
    void AddLogo(const char* name) const { std::ofstream(folder.Path() / name) << "jpeg"; }
};

TEST_F(AboutInfoTest, LogoByTheFirstFileThatExists) {
    // With none of the files present, the answer is still Logo.jpg. The files are then added in
    // rising order of preference, since earlier ones stay in the folder and must lose to the later
    // ones.
    EXPECT_EQ(AboutInfo::ChooseLogo(folder.Path()).control, AboutInfo::LogoControl::Picture);
    EXPECT_EQ(AboutInfo::ChooseLogo(folder.Path()).file, folder.Path() / "Logo.jpg");
    AddLogo("Logo1.jpg");
    EXPECT_EQ(AboutInfo::ChooseLogo(folder.Path()).file, folder.Path() / "Logo1.jpg");
    AddLogo("Logo_Info.jpg");
    const auto logo = AboutInfo::ChooseLogo(folder.Path());
    EXPECT_EQ(logo.control, AboutInfo::LogoControl::Image);
    EXPECT_EQ(logo.file, folder.Path() / "Logo_Info.jpg");
}

TEST_F(AboutInfoTest, UpdateNoticeIsShownOnce) {
    AppTitle = "Norvane";
    UpdateState.updateAvailable = true;
    UpdateState.Version = "5.2.0060";
    UpdateState.LastRelease = "2027-01-15";
    auto content = AboutInfo::Describe("About", folder.Path());
    EXPECT_EQ(content.caption, "About Norvane");
    EXPECT_EQ(content.version, "5.2.0055");
    // The later of the two Release rows in the fixture's catalogue.
    EXPECT_EQ(content.release, "2026-11-20");
    EXPECT_TRUE(content.showUpdate);
    EXPECT_EQ(content.versionUpdate, "5.2.0060");
    EXPECT_EQ(content.releaseUpdate, "2027-01-15");

    AboutInfo::Unload();
    // UpdateState is not touched by the test in between, so Unload alone takes the notice away.
    content = AboutInfo::Describe("About", folder.Path());
    EXPECT_FALSE(content.showUpdate);
}

TEST_F(AboutInfoTest, ReleaseIsEmptyWithoutACatalogue) {
    // A closed catalogue must lead to an empty release text, not to an error.
    conDatabase.Close();
    EXPECT_EQ(AboutInfo::Describe("About", folder.Path()).release, "");
}

} // namespace
