/*
 * Checks the about window in its two states, with and without a notice of a newer version. The
 * notice is driven by the global UpdateState and shares its place with the system information
 * button, so just one of the two is shown. It appears once: after the first window the flag is
 * cleared and the next window is back to normal.
 */
#include "shell/forms/frmAbout.h"

#include "platform/shell/RecordingDesktopShell.h"
#include "tests/shell/TestApplication.h"
#include "tests/shell/WinInetTestFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

class AboutFormTest : public WinInetTestFixture {
protected:
    AboutFormTest() {
        EnsureApplication();
        Captions.Add("frmAbout", "About");
        Captions.Add("cmdOK", "OK");
        Captions.Add("cmdSysInfo", "System information");
        AppTitle = "Norvane";
    }
    // Finds a control by its object name and gives null if the name or the type does not match.
    // The tests use the result unchecked, so the names must agree with the form's.
    template <class T = QWidget> T* Control(QWidget& window, const char* name) {
        return window.findChild<T*>(name);
    }
};

TEST_F(AboutFormTest, WithoutNotice) {
    frmAbout window(folder.Path());
    EXPECT_EQ(window.windowTitle(), "About Norvane");
    EXPECT_EQ(Control<QLabel>(window, "lblVersion")->text(), "5.2.0055");
    // The window is never shown, so isVisible would be false for every control; isHidden tells
    // whether the form hid this one itself.
    EXPECT_FALSE(Control(window, "lblVersion")->isHidden());
    EXPECT_EQ(Control<QLabel>(window, "lblRelease")->text(), "2026-11-20");
    EXPECT_TRUE(Control(window, "fraUpdate")->isHidden());
    EXPECT_FALSE(Control(window, "cmdSysInfo")->isHidden());
    EXPECT_TRUE(Control(window, "imgLogo")->isHidden());
    EXPECT_FALSE(Control(window, "picLogo")->isHidden());

    auto shell = std::make_unique<Shell::RecordingDesktopShell>();
    auto* recorded = shell.get();
    Shell::Install(std::move(shell));
    machine->Set("SOFTWARE\\norvane", "SysInfoProgram", "hardinfo");
    Control<QPushButton>(window, "cmdSysInfo")->click();
    ASSERT_EQ(recorded->started.size(), 1U);
    EXPECT_EQ(recorded->started[0].program, "hardinfo");
    Shell::Install(nullptr);
}

TEST_F(AboutFormTest, NoticeTakesTheRoomOfTheSystemInformationButtonOnce) {
    UpdateState.updateAvailable = true;
    UpdateState.Version = "5.2.0060";
    UpdateState.LastRelease = "2027-01-15";
    {
        frmAbout window(folder.Path());
        EXPECT_FALSE(Control(window, "fraUpdate")->isHidden());
        EXPECT_EQ(Control<QLabel>(window, "lblVersionUpdate")->text(), "5.2.0060");
        EXPECT_EQ(Control<QLabel>(window, "lblReleaseUpdate")->text(), "2027-01-15");
        EXPECT_TRUE(Control(window, "cmdSysInfo")->isHidden());
        // OK moves to the height of the button that was hidden.
        EXPECT_EQ(Control(window, "cmdOK")->y(), Control(window, "cmdSysInfo")->y());
        Control<QPushButton>(window, "cmdOK")->click();
    }
    EXPECT_FALSE(UpdateState.updateAvailable);
    frmAbout again(folder.Path());
    EXPECT_TRUE(Control(again, "fraUpdate")->isHidden());
    EXPECT_FALSE(Control(again, "cmdSysInfo")->isHidden());
}

} // namespace
