// The last-resort boundary around event delivery: an error thrown in a slot is shown under "Main" and
// the event loop goes on; a ProgramEnd thrown in a slot ends the run through the shutdown. With the
// start-up's window rules, a pump that serves a Stop button keeps the clicks of other windows out.

#include "startup/ProgramApplication.h"

#include "platform/error/AppError.h"
#include "platform/pump/Pump.h"
#include "shell/Program.h"
#include "shell/ProgramGlobals.h"
#include "startup/ApplicationStart.h"
#include "tests/shell/RecordingShutdown.h"
#include "tests/shell/ShellFixture.h"

#include <QDialog>
#include <QMouseEvent>
#include <QTimer>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

ProgramApplication& Application() {
    static int argc = 1;
    static char name[] = "norvane";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at the program's exit Qt can no longer take away the input devices a window
    // test's events made.
    static auto* application = new ProgramApplication(argc, argv);
    return *application;
}

class ProgramApplicationTest : public ShellFixture {
protected:
    ProgramApplicationTest() {
        Application();
        Program::InstallShutdown(RecordingShutdown(log));
    }
    ~ProgramApplicationTest() override { Program::InstallShutdown({}); }

    std::vector<std::string> log;
};

TEST_F(ProgramApplicationTest, AnErrorInASlotIsShownUnderMainAndTheLoopGoesOn) {
    Others.Add("errFunction", "Error in");
    Others.Add("errNumber", "Error");
    bool later = false;
    QTimer::singleShot(0, [] { throw AppError(ErrPathFileAccess, "The standard font could not be stored"); });
    QTimer::singleShot(0, [] { throw std::out_of_range("No such tag"); });
    QTimer::singleShot(10, [&later] {
        later = true;
        QCoreApplication::exit(0);
    });
    EXPECT_EQ(Application().Run(), 0);
    EXPECT_TRUE(later);
    ASSERT_EQ(Boxes().size(), 2U);
    EXPECT_EQ(Boxes()[0].title, "Error in Main");
    EXPECT_EQ(Boxes()[0].text, "Error 75: The standard font could not be stored");
    EXPECT_EQ(Boxes()[1].title, "Error in Main");
    EXPECT_EQ(Boxes()[1].text, "Error 5: No such tag");
    EXPECT_TRUE(log.empty());
}

TEST_F(ProgramApplicationTest, ProgramEndInASlotLeavesTheLoopThroughTheShutdown) {
    QTimer::singleShot(0, [] { throw ProgramEnd{3, "Language.mdb cannot be opened"}; });
    QTimer stuck;
    stuck.callOnTimeout([] { QCoreApplication::exit(0); });
    stuck.start(5000);
    testing::internal::CaptureStderr();
    const int exitCode = Application().Run();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 3);
    EXPECT_EQ(errors, "Language.mdb cannot be opened\n");
    EXPECT_EQ(log, (std::vector<std::string>{"CloseConnectionDatabase", "CloseConnectionUser",
                                             "CloseConnectionDevices", "CloseConnectionLanguage",
                                             "CloseConnectionManufacturer", "SaveRecentFiles"}));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ProgramApplicationTest, WithTheWindowRulesAStopPumpDropsTheClicksOfAWindowBehindTheOneInFront) {
    ApplicationStart::HoldWindowRules(Application());
    QDialog behind;
    QDialog front;
    front.setWindowModality(Qt::ApplicationModal);
    behind.show();
    front.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &front);
    int pressed = 0;
    struct Counter : QObject {
        int& pressed;
        explicit Counter(int& count) : pressed(count) {}
        bool eventFilter(QObject*, QEvent* event) override {
            pressed += event->type() == QEvent::MouseButtonPress ? 1 : 0;
            return false;
        }
    } counter(pressed);
    behind.installEventFilter(&counter);
    QCoreApplication::postEvent(&behind,
                                new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    Pump::DoEvents(Pump::Purpose::ServeStop);
    EXPECT_EQ(pressed, 0) << "the click on the window behind reached it";
}

} // namespace
