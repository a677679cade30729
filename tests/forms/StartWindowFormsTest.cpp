/*
 * Runs the start windows on a scripted clock, so that display times of seconds pass without
 * waiting. The fixture installs the pump, and a test writes the display time to the machine
 * settings, builds a window on a temporary folder and moves the clock and the window's Tick by
 * hand. What closes a window, and at which tick, is read from its visibility. The same folder
 * stands empty or holds a logo, which decides the picture shown.
 */
#include "forms/frmBHSplash.h"
#include "forms/frmSplash.h"
#include "forms/frmSplashVideo.h"

#include "platform/pump/ScriptedPump.h"
#include "shell/ProgramGlobals.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/WindowApplication.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>

namespace {

using namespace std::chrono_literals;

class StartWindowFormsTest : public ShellFixture {
protected:
    StartWindowFormsTest() {
        EnsureWindowApplication();
        // The raw pointer is taken before the move, which leaves the unique_ptr null; it serves
        // until the destructor installs nullptr.
        auto scripted = std::make_unique<Pump::ScriptedPump>();
        pump = scripted.get();
        Pump::Install(std::move(scripted));
        for (const char* key : {"lblProduct", "lblVersion", "lblCompany"}) {
            // Dropping the first three letters gives each caption a readable text, such as
            // "Product" for "lblProduct".
            Captions.Add(key, std::string(key).substr(3));
        }
    }
    ~StartWindowFormsTest() override { Pump::Install(nullptr); }

    void SetSplash(const char* value) { machine->Set("SOFTWARE\\norvane", "Splash", value); }

    // Ticks once a second until the window closes; the number of ticks it took.
    int TicksUntilClosed(StartWindow& window) {
        // The clock moves before each Tick, so tick n sees n seconds gone. The limit of 30 turns a
        // window that never closes into a -1 instead of an endless loop.
        for (int tick = 1; tick <= 30; ++tick) {
            pump->Advance(1000ms);
            window.Tick();
            if (!window.isVisible()) {
                return tick;
            }
        }
        return -1;
    }

    // Sends the event straight to the window, so neither focus nor an active window is needed. The
    // text matters as much as the key: an arrow key carries none.
    static void Press(QWidget& window, Qt::Key key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&window, &event);
    }

    QTemporaryDir folder;
    Pump::ScriptedPump* pump = nullptr;
};

TEST_F(StartWindowFormsTest, DisplayTimeDecidesTheClosingTick) {
    // A window closes at the tick after its seconds are up: "2" is still open at tick 2 and closes
    // at 3. Text that is no number acts like "0", and an empty value like three seconds.
    const std::pair<const char*, int> cases[] = {{"", 4}, {"0", 1}, {"five", 1}, {"2", 3}};
    for (const auto& [splash, ticks] : cases) {
        SetSplash(splash);
        frmSplash window(folder.path().toStdString());
        window.show();
        EXPECT_EQ(TicksUntilClosed(window), ticks) << '"' << splash << '"';
    }
}

TEST_F(StartWindowFormsTest, CharacterKeyClosesArrowKeyDoesNot) {
    // Ten seconds are far more than the two that pass, so only a key can close the window here.
    SetSplash("10");
    frmBHSplash window(folder.path().toStdString());
    window.show();
    pump->Advance(2000ms);
    window.Tick();
    Press(window, Qt::Key_Left, "");
    EXPECT_TRUE(window.isVisible());
    Press(window, Qt::Key_A, "a");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.result(), QDialog::Accepted);

    frmBHSplash escaped(folder.path().toStdString());
    escaped.show();
    // No time has passed for this window, so Escape works from the moment of showing.
    Press(escaped, Qt::Key_Escape, "\x1b");
    EXPECT_FALSE(escaped.isVisible());
}

TEST_F(StartWindowFormsTest, MissingLogoLeavesAnEmptyPictureAndTheTexts) {
    frmSplash window(folder.path().toStdString());
    EXPECT_TRUE(window.findChild<QLabel*>("imgLogo")->pixmap().isNull());
    EXPECT_EQ(window.findChild<QLabel*>("lblProduct")->text(), "Product");
    EXPECT_EQ(window.findChild<QLabel*>("lblVersion")->text(), "Version 5.2");
    // Asks isHidden because the window is never shown: its labels are not visible then, but count
    // as hidden only when hidden explicitly.
    EXPECT_FALSE(window.findChild<QLabel*>("lblCompany")->isHidden());
}

TEST_F(StartWindowFormsTest, OwnBrandShowsItsLogo) {
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // The file must be in the folder before the window is built, and a failed save ends the test
    // before it can blame the window.
    ASSERT_TRUE(logo.save(folder.filePath("Logo_Norvane.jpg"), "JPG"));
    frmBHSplash window(folder.path().toStdString());
    EXPECT_FALSE(window.findChild<QLabel*>("imgLogo")->pixmap().isNull());
}

TEST_F(StartWindowFormsTest, VideoWindowWithoutAFileStaysStill) {
    SetSplash("0");
    frmSplashVideo window(folder.path().toStdString());
    window.show();
    EXPECT_EQ(window.Player(), nullptr);
    EXPECT_EQ(TicksUntilClosed(window), 1);
}

} // namespace
