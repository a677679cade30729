/*
 * Checks what the About window shows and hides in its two states, with and without a notice of a
 * newer version, and that its texts and logo fit. The window takes its content when it is built,
 * from the global captions, the update state and the installation folder, so each test sets these
 * first and then creates the window. CutControls measures the laid-out window and returns the
 * names of controls too small for their content; an empty list is a pass.
 */
#include "forms/frmAbout.h"
#include "runtime/RuntimeState.h"

#include "platform/shell/RecordingDesktopShell.h"
#include "shell/ProgramGlobals.h"
#include "tests/runtime/WinInetTestFixture.h"
#include "tests/support/WindowApplication.h"

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace {

class AboutFormTest : public WinInetTestFixture {
protected:
    // The application object comes first, because Qt allows no widget without one.
    AboutFormTest() {
        EnsureWindowApplication();
        Captions.Add("frmAbout", "About");
        Captions.Add("cmdOK", "OK");
        Captions.Add("cmdSysInfo", "System information");
        AppTitle = "Norvane";
    }
    // Gives null if the name or the type does not match, so T must be the control's class or one
    // of its bases.
    template <class T = QWidget> T* Control(QWidget& window, const char* name) {
        return window.findChild<T*>(name);
    }
    // The controls of the shown window that do not show their texts or pictures whole.
    static std::vector<std::string> CutControls(QWidget& window) {
        // Sizes are settled by the layout only when the window is shown, and until then
        // isVisible() is false for every control.
        window.show();
        std::vector<std::string> cut;
        for (auto* label : window.findChildren<QLabel*>()) {
            if (!label->isVisible())
                continue;
            // The room inside frame and margins, which is what text and picture really have.
            const QRect room = label->contentsRect();
            // A picture must fit in both directions, a wrapping text in the height it needs at
            // this width, and a single line in its width.
            const bool fits =
                !label->pixmap().isNull()
                    ? label->pixmap().width() <= room.width() && label->pixmap().height() <= room.height()
                : label->wordWrap() ? label->heightForWidth(room.width()) <= room.height()
                                    : label->fontMetrics().horizontalAdvance(label->text()) <= room.width();
            if (!fits)
                cut.push_back(label->objectName().toStdString());
        }
        for (auto* button : window.findChildren<QPushButton*>()) {
            // A button's size hint covers its text and frame, so a narrower button cuts the text.
            if (button->isVisible() && button->sizeHint().width() > button->width())
                cut.push_back(button->objectName().toStdString());
        }
        return cut;
    }
};

TEST_F(AboutFormTest, WithoutNotice) {
    frmAbout window(folder.Path());
    EXPECT_EQ(window.windowTitle(), "About Norvane");
    EXPECT_EQ(Control<QLabel>(window, "lblVersion")->text(), "5.2.0055");
    // This window is never shown, so isVisible() would be false throughout; isHidden() tells which
    // controls were hidden on purpose.
    EXPECT_FALSE(Control(window, "lblVersion")->isHidden());
    EXPECT_EQ(Control<QLabel>(window, "lblRelease")->text(), "2026-11-20");
    EXPECT_TRUE(Control(window, "fraUpdate")->isHidden());
    EXPECT_FALSE(Control(window, "cmdSysInfo")->isHidden());
    EXPECT_TRUE(Control(window, "imgLogo")->isHidden());
    EXPECT_FALSE(Control(window, "picLogo")->isHidden());

    auto shell = std::make_unique<Shell::RecordingDesktopShell>();
    // Install takes the ownership; the plain pointer is kept to read the recording and is good
    // only until another shell is installed.
    auto* recorded = shell.get();
    Shell::Install(std::move(shell));
    // The program behind the button is looked up in the machine's settings, so the recorded start
    // must carry this name.
    machine->Set("SOFTWARE\\norvane", "SysInfoProgram", "hardinfo");
    Control<QPushButton>(window, "cmdSysInfo")->click();
    ASSERT_EQ(recorded->started.size(), 1U);
    EXPECT_EQ(recorded->started[0].program, "hardinfo");
    Shell::Install(nullptr);
}

TEST_F(AboutFormTest, NoticeTakesTheRoomOfTheSystemInformationButtonOnce) {
    // The notice is global state, filled in before the window that shows it is built.
    UpdateState.updateAvailable = true;
    UpdateState.Version = "5.2.0060";
    UpdateState.LastRelease = "2027-01-15";
    {
        // The block closes and destroys the first window, so the flag is read after the window is
        // gone and the second starts afresh.
        frmAbout window(folder.Path());
        EXPECT_FALSE(Control(window, "fraUpdate")->isHidden());
        EXPECT_EQ(Control<QLabel>(window, "lblVersionUpdate")->text(), "5.2.0060");
        EXPECT_EQ(Control<QLabel>(window, "lblReleaseUpdate")->text(), "2027-01-15");
        EXPECT_TRUE(Control(window, "cmdSysInfo")->isHidden());
        EXPECT_EQ(CutControls(window), std::vector<std::string>{});
        Control<QPushButton>(window, "cmdOK")->click();
    }
    EXPECT_FALSE(UpdateState.updateAvailable);
    frmAbout again(folder.Path());
    EXPECT_TRUE(Control(again, "fraUpdate")->isHidden());
    EXPECT_FALSE(Control(again, "cmdSysInfo")->isHidden());
}

// The window takes the room of its texts in either language and of the installation's logo.
TEST_F(AboutFormTest, TextsAndLogoAreShownWholeInBothLanguages) {
    // A wide logo, saved before any window is built, so that the window has to make room for it.
    QImage logo(320, 120, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(QString::fromStdString((folder.Path() / "Logo.jpg").string())));
    using Texts = std::vector<std::pair<const char*, const char*>>;
    const Texts english = {
        {"frmAbout", "About"},
        {"lblSoftware", "Software version:"},
        {"lblDatabase", "Data release:"},
        {"lblDescription", "Design and production of terminal tags, cable markers and labels."},
        {"cmdOK", "OK"},
        {"cmdSysInfo", "System information..."}};
    const Texts german = {
        {"frmAbout", "Info über"},
        {"lblSoftware", "Softwareversion:"},
        {"lblDatabase", "Datenstand:"},
        {"lblDescription", "Entwurf und Herstellung von Klemmenschildern, Kabelmarkierern und Etiketten."},
        {"cmdOK", "OK"},
        {"cmdSysInfo", "Systeminformationen..."}};
    for (const Texts* language : {&english, &german}) {
        // Removes the captions of the fixture and of the language before, so that no text is
        // measured in the wrong language.
        Captions.Clear();
        for (const auto& [key, text] : *language)
            Captions.Add(key, text);
        frmAbout window(folder.Path());
        EXPECT_EQ(CutControls(window), std::vector<std::string>{}) << (*language)[0].second;
        // A label without a picture would count as fitting, so this makes sure that the logo was
        // really loaded.
        EXPECT_FALSE(Control<QLabel>(window, "picLogo")->pixmap().isNull());
    }
}

} // namespace
