#pragma once
// The program on a real X server with a window manager: the test program's environment starts Xvfb
// and openbox, opens the application as the program's own start-up does (its application-wide
// rules installed), and runs the program's start-up on the simulated devices. Once per test
// program; its tests find the main window in ScreenProgram::main.

#include "forms/WindowPlace.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "startup/ApplicationStart.h"
#include "tests/catalogue/ChooseInCatalogue.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScreenFacts.h"
#include "tests/support/ScreenServer.h"
#include "tests/support/SimulatedProgram.h"
#include "tests/support/WhenModalOpens.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ScreenProgram {

inline frmQuillenstrand* main = nullptr;
// The X server and window manager the program runs on.
inline const TestSupport::ScreenServer* server = nullptr;

class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        server_ = std::make_unique<TestSupport::ScreenServer>();
        ASSERT_TRUE(server_->Ready()) << server_->Problem();
        server = server_.get();
        static int argc = 1;
        static char name[] = "norvane";
        static char* argv[] = {name, nullptr};
        application_ = ApplicationStart::OpenApplication(argc, argv);
        ASSERT_NE(application_, nullptr);
        TestSupport::SimulatedProgram::Start();
        main = qobject_cast<frmQuillenstrand*>(TestSupport::SimulatedProgram::window);
        ASSERT_NE(main, nullptr) << "the main window did not open";
        ASSERT_TRUE(QTest::qWaitFor([] { return TestSupport::ScreenFacts::Frame(*main).has_value(); },
                                    TestSupport::StateWithinMs))
            << "the window manager did not frame the main window";
    }
    void TearDown() override {
        TestSupport::SimulatedProgram::Stop();
        main = nullptr;
        application_.reset();
        server = nullptr;
        server_.reset();
    }

private:
    std::unique_ptr<TestSupport::ScreenServer> server_;
    std::unique_ptr<ProgramApplication> application_;
};

// Shown whole: no control still waits to be shown with it (its menus and windows aside).
inline bool ShownWhole(const QWidget& window) {
    const auto children = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::none_of(children.begin(), children.end(), [](const QWidget* child) {
        return !child->isWindow() && child->isHidden() &&
               !child->testAttribute(Qt::WA_WState_ExplicitShowHide);
    });
}

inline std::string SizeName(QSize size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

inline std::string Describe(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The program's top window of the name, shown and framed by the window manager.
inline QWidget* Shown(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name && top->isVisible() &&
            TestSupport::ScreenFacts::Frame(*top).has_value())
            return top;
    return nullptr;
}

// Turns the event loop for the time: the pause between two looks of a poll for a state.
inline void Wait(int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The window's frame as the operator finds it: framed by the window manager, placed by the program
// (its placing done), and the same once the window manager and the program have handled all the
// server had for them (the window manager may place a window it has framed); nothing when it was not
// within the bound.
inline std::optional<QRect> SettledFrame(const QWidget& window,
                                         int milliseconds = TestSupport::StateWithinMs) {
    using TestSupport::ScreenFacts::Frame;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds) {
        const int left = milliseconds - static_cast<int>(waited.elapsed());
        if (!QTest::qWaitFor([&] { return Frame(window).has_value() && !WindowPlace::BeingPlaced(window); },
                             left))
            return std::nullopt;
        const std::optional<QRect> framed = Frame(window);
        if (!TestSupport::ScreenFacts::Settled(left))
            return std::nullopt;
        if (Frame(window) == framed && !WindowPlace::BeingPlaced(window))
            return framed;
    }
    return std::nullopt;
}

// A project the windows are opened on: its device, and the element the operator picks in the
// catalogue where the device holds no support plate the program recognises.
struct Setting {
    std::string name;
    std::string deviceType;
    std::vector<std::string> path; // manufacturer and groups in the catalogue
    std::string element;
};

inline void PrintTo(const Setting& setting, std::ostream* out) {
    *out << setting.name;
}

// The simulated plotter holds the terminal-tag plate, which the new project takes.
inline const Setting OnPlotter{"Plotter", "Plotter A3", {}, ""};

// The only open project, new on the setting's device. The drawing area holds the focus, as after a
// click into it (with the project tree holding it, the tree's node choices re-enter each other while
// the catalogue dialog waits for the operator).
inline void OpenProject(const Setting& on) {
    main->ClientArea()->setFocus();
    ResetProjectState();
    DeviceState.ChosenDeviceType = on.deviceType;
    const std::unique_ptr<QTimer> catalogue(TestSupport::WhenModalOpens(
        "frmElements",
        [&on](QDialog& dialog) { TestSupport::ChooseInCatalogue(dialog, on.path, on.element); }, true));
    project::NewProject(false);
    main->EnableMenuItems();
}

// The first tag of the current plate's first element selected, as a click on it selects it.
inline void SelectFirstTag() {
    TestSupport::SimulatedProgram::SelectFirstTag();
    main->EnableMenuItems();
}

// The operator's mouse on the X server (xdotool): a click, or a drag with the left button held.
inline bool Click(QPoint at) {
    return TestSupport::RunProgram(
        TestSupport::FindProgram("xdotool"),
        {"mousemove", "--sync", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
}

// The left button held from one point to the other, moved in steps as a hand moves it: each step
// taken once the window manager has handled the one before (the press that starts its move, each
// motion), so that it follows as it follows the operator.
inline bool Drag(QPoint from, QPoint to) {
    const std::string xdotool = TestSupport::FindProgram("xdotool");
    const auto step = [&xdotool](std::vector<std::string> words) {
        return TestSupport::RunProgram(xdotool, words) && TestSupport::ScreenFacts::CaughtUp();
    };
    const auto move = [](QPoint p) {
        return std::vector<std::string>{"mousemove", "--sync", std::to_string(p.x()), std::to_string(p.y())};
    };
    if (!step(move(from)) || !step({"mousedown", "1"}))
        return false;
    for (int i = 1; i <= 8; ++i)
        if (!step(move(from + (to - from) * i / 8)))
            return false;
    return step({"mouseup", "1"});
}

// The whole screen as <NORVANE_SCREENSHOTS>/<name>.png, for a human to look at; nothing when the
// variable is not set.
inline void SaveScreen(const std::string& name) {
    const QByteArray folder = qgetenv("NORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(folder) + "/" +
                                                         QString::fromStdString(name) + ".png");
}

// Two frames of one size standing within a pixel of each other.
inline bool Within1(const QRect& a, const QRect& b) {
    return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1 && a.size() == b.size();
}

// The screen's area that windows may take: the whole screen, less what a panel (ScreenPanel) keeps.
inline QRect ScreenArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The smaller screens of workshops are the server's screen with a desktop panel along its right and
// bottom edges that keeps the rest from windows (_NET_WM_STRUT_PARTIAL of a dock window), as a
// taskbar keeps its part: the window manager places and fits windows in what is left, and the
// program learns the area as its screen's available geometry. Changed on the running server, so that
// one program start serves every size.
class ScreenPanel {
public:
    ScreenPanel() {
        using namespace TestSupport::ScreenFacts;
        xcb_connection_t* x = Connection();
        window_ = xcb_generate_id(x);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
        full_ = QSize(screen->width_in_pixels, screen->height_in_pixels);
        xcb_create_window(x, XCB_COPY_FROM_PARENT, window_, screen->root, full_.width() - 1,
                          full_.height() - 1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0,
                          nullptr);
        const xcb_atom_t dock = Atom("_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(x, XCB_PROP_MODE_REPLACE, window_, Atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                            1, &dock);
        Keep(full_);
        xcb_map_window(x, window_);
        xcb_flush(x);
    }
    ~ScreenPanel() {
        xcb_destroy_window(TestSupport::ScreenFacts::Connection(), window_);
        xcb_flush(TestSupport::ScreenFacts::Connection());
        [[maybe_unused]] const bool whole =
            QTest::qWaitFor([this] { return ScreenArea().size() == full_; }, TestSupport::StateWithinMs);
    }
    ScreenPanel(const ScreenPanel&) = delete;
    ScreenPanel& operator=(const ScreenPanel&) = delete;

    // Leaves the area of the size at the screen's top left to windows; true once the program sees it.
    bool Leave(QSize area) {
        Keep(area);
        return QTest::qWaitFor([area] { return ScreenArea() == QRect(QPoint(0, 0), area); },
                               TestSupport::StateWithinMs);
    }

private:
    void Keep(QSize area) {
        using namespace TestSupport::ScreenFacts;
        const uint32_t right = static_cast<uint32_t>(full_.width() - area.width());
        const uint32_t bottom = static_cast<uint32_t>(full_.height() - area.height());
        const uint32_t last = static_cast<uint32_t>(std::max(full_.width(), full_.height()));
        // left, right, top, bottom, then the start and end of each along its edge
        const uint32_t strut[12] = {0, right, 0, bottom, 0, 0, 0, last, 0, 0, 0, last};
        xcb_change_property(Connection(), XCB_PROP_MODE_REPLACE, window_, Atom("_NET_WM_STRUT_PARTIAL"),
                            XCB_ATOM_CARDINAL, 32, 12, strut);
        xcb_change_property(Connection(), XCB_PROP_MODE_REPLACE, window_, Atom("_NET_WM_STRUT"),
                            XCB_ATOM_CARDINAL, 32, 4, strut);
        xcb_flush(Connection());
    }

    xcb_window_t window_ = 0;
    QSize full_;
};

// The screens the windows are looked at on, largest first.
inline const std::vector<QSize>& WorkshopScreens() {
    static const std::vector<QSize> sizes{{1600, 1000}, {1366, 768}, {1280, 800}, {1024, 768}};
    return sizes;
}

} // namespace ScreenProgram
