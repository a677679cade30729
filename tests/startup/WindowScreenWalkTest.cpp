// Every window the program opens, looked at on a real X server with a window manager in the language
// the system's locale chooses (the German entries run on a German system), on the screens of
// workshops: 1600x1000, then 1366x768, 1280x800 and 1024x768 (the same server, a panel keeping the
// rest of its screen, ScreenPanel). The windows are the ones the main window's commands open (every
// row of its command table, with a tag of a plate selected), on a project of each device, and those
// only another window opens, by the operator's steps there. In each window, at every size:
// - no caption, button text, tab title, group title, entry box or status line is cut: its text's
//   width in its font fits the control's room, a status line holds a line of its font;
// - the window stands whole on the screen's available area, every control in reach of the mouse
//   (on the screen, or in a scrolled area), its title whole in the title bar;
// - it is transient for its owner as the server has it, and stands above its owner (the label
//   preview above the marking editor it serves, too).
// At the first size besides:
// - its tab pages, and the commands whose size the window keeps, leave it its size;
// - closed and opened again by the same command, its frame stands where it stood, to the pixel.
// Each window is looked at once per size, and opened once more at the first; NORVANE_SCREENSHOTS
// keeps a picture of the screen with each.

#include "forms/WindowFit.h"
#include "mainwindow/CommandHandlers.h"
#include "mainwindow/CommandTable.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "platform/shell/RecordingDesktopShell.h"
#include "shell/Texts.h"
#include "shellwidgets/StatusLine.h"
#include "tests/catalogue/ChooseInCatalogue.h"
#include "tests/startup/ScreenChecks.h"
#include "tests/startup/ScreenProgram.h"
#include "tests/support/WindowWatch.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <set>

namespace {

using namespace ScreenProgram;
using TestSupport::NameOf;
using TestSupport::ScreenFacts::Frame;
using TestSupport::ScreenFacts::StackingPlace;

// A command's chain of windows is followed this many rounds. The time a command's windows are given
// to close once looked at is a safety net far above what the longest chain takes (a few seconds): a
// window still open after it is a problem, and closed.
constexpr int MaxRounds = 5;
constexpr qint64 TimeAllowedMs = 2 * TestSupport::StateWithinMs;

// A window of the program other than the main window and the message boxes, shown or about to be.
bool Opening(const QWidget& top) {
    return top.isWindow() && top.isVisible() && &top != main &&
           qobject_cast<const QMessageBox*>(&top) == nullptr && top.windowType() != Qt::Popup &&
           top.windowType() != Qt::ToolTip && qobject_cast<const QDialog*>(&top) != nullptr;
}

// Such a window on the screen and framed by the window manager: a window whose load turns the event
// loop while it is shown is flagged visible before it is.
bool OnTheScreen(const QWidget& top) {
    return Opening(top) && top.windowHandle() != nullptr && top.windowHandle()->isVisible() &&
           ShownWhole(top) && top.cursor().shape() != Qt::WaitCursor && Frame(top).has_value();
}

// A window that blocks no other (the marking editor's preview) while a modal window other than the
// one it belongs to is open over it: the operator cannot reach it.
bool Blocked(const QWidget& window) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == &window || window.windowModality() != Qt::NonModal)
        return false;
    return window.parentWidget() == nullptr || modal != window.parentWidget()->window();
}

// A window that goes when the other goes: one it owns, and the label preview, which serves the
// marking editor.
bool GoesWith(const QWidget& window, const QWidget& other) {
    if (window.objectName() == "frmLabelPreview" && other.objectName() == "frmMarking")
        return true;
    return window.parentWidget() != nullptr && window.parentWidget()->window() == &other;
}

// Whether a window whose frame had the size on the largest screen is left to the rule at the smaller
// screen of the size named ("1024x768"), not looked at again. A window that fits a smaller screen
// keeps its size there (the rule leaves it as it is), so that only its place depends on the screen,
// by one rule at every size (centred over its owner or at its remembered place, kept on the screen):
// the smallest screen looks at each window that takes more than half of it, the others at the
// windows that do not fit them whole.
bool LeftAlone(QSize frame, const std::string& screen) {
    const std::size_t x = screen.find('x');
    const QSize size(std::stoi(screen.substr(0, x)), std::stoi(screen.substr(x + 1)));
    const bool smallest = size == WorkshopScreens().back();
    return smallest ? frame.width() * 2 <= size.width() && frame.height() * 2 <= size.height()
                    : frame.width() <= size.width() && frame.height() <= size.height();
}

// A screen's size as the walk names it: "1024x768".
// A click on the button, its tab page shown first as the operator shows it.
void Click(QWidget& window, const char* name) {
    auto* button = window.findChild<QAbstractButton*>(name);
    if (button == nullptr || !button->isEnabled())
        return;
    for (QWidget* page = button; page != nullptr && page != &window; page = page->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget() ? page->parentWidget()->parentWidget()
                                                                        : nullptr);
            tabs != nullptr && tabs->indexOf(page) >= 0 && tabs->currentWidget() != page)
            tabs->tabBar()->setCurrentIndex(tabs->indexOf(page));
    TestSupport::Settle();
    if (button->isVisible())
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    EXPECT_TRUE(TestSupport::ScreenFacts::Settled()) << "the screen does not come to rest after " << name;
}

// Commands of a window whose size the window keeps: the buttons pressed in turn, each once visible
// and enabled. The layout editors' zoom changes the width only (by the label's growth), and a step
// back gives the opening size again.
struct KeptSize {
    const char* window;
    std::vector<const char*> buttons;
    bool widthToo; // the width stays too after each button, not only at the end
};

const std::vector<KeptSize>& KeptSizes() {
    static const std::vector<KeptSize> table{
        {"frmSheetDesigner", {"cmdTransfer", "cmdCancel"}, true},
        {"frmStripLayout", {"cmdSaveAs", "cmdCancelSave"}, true},
        {"frmTagLayout", {"cmdEnlarge", "cmdReduce"}, false},
        {"frmDrillings", {"cmdEnlarge", "cmdReduce"}, false},
    };
    return table;
}

// The messages a window's status line shows while the operator works (message keys; "*" stands for a
// value), each of which the line shows whole without the window changing its size.
struct StatusMessages {
    const char* window;
    const char* bar;
    std::vector<std::string> keys;
};

std::vector<std::string> PlotterErrors() {
    std::vector<std::string> keys;
    for (int code = 1; code <= 99; ++code)
        keys.push_back("errPlotter" + std::string(code < 10 ? "0" : "") + std::to_string(code));
    return keys;
}

std::vector<std::string> Joined(std::vector<std::string> keys, const std::vector<std::string>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

const std::vector<StatusMessages>& StatusTable() {
    static const std::vector<StatusMessages> table{
        {"frmPlotProject", "sbrMessage", Joined({"msg093", "msg091", "msg090"}, PlotterErrors())},
        {"frmEngraveProject", "sbrMessage", Joined({"msg093", "msg091", "msg151"}, PlotterErrors())},
        {"frmMarking",
         "sbrWarnings",
         {"msg066", "msg067", "msg084", "msg085", "msgAscDescNoRoom", "msgAscDescOneLine",
          "msgEnteredLineFull"}},
        {"frmMarking", "sbrWarnings1", {"msg070", "msg071", "msg072", "msg145"}},
    };
    return table;
}

// A window that only another window opens: the operator's steps in the window it opens from, and
// the settings (by name) where they open it; none: all.
struct Road {
    std::string from;
    std::string to;
    std::vector<std::string> on;
    std::function<void(QDialog&)> steps;
};

std::vector<Road> Roads();

// Where a window first stood, and the command that opened it: it is opened again by that command,
// in the same circumstances.
struct Place {
    QRect frame;
    std::string command;
    bool reopened = false;
};

class WindowScreenWalkTest : public ::testing::TestWithParam<Setting> {
protected:
    static void SetUpTestSuite() { Shell::Install(std::make_unique<Shell::RecordingDesktopShell>()); }
    static void TearDownTestSuite() {
        NVPlotCalls::ResetPlotter();
        Shell::Install(nullptr);
    }
    void SetUp() override {
        ASSERT_NE(main, nullptr);
        OpenProject(GetParam());
        ASSERT_EQ(Projects.size(), 1u) << testing::PrintToString(TestSupport::SimulatedProgram::BoxTexts());
        ASSERT_FALSE(CurrentBasePlateRecord().Segments.empty());
        saved = Projects;
    }

    // The project as it was made, its first tag selected, the drawing area holding the focus as after
    // a click on the tag.
    void Restore() {
        main->ClientArea()->setFocus();
        Projects = saved;
        LastProject = static_cast<int32_t>(Projects.size()) - 1;
        CurrentProject = 0;
        CurrentBasePlate = 0;
        project::InitViews();
        SelectFirstTag();
        QApplication::setActiveWindow(main);
        EXPECT_TRUE(TestSupport::ScreenFacts::Settled()) << "the screen does not come to rest";
    }

    void Problem(const std::string& where, const std::string& what) {
        problems.push_back(screen + " " + where + ": " + what);
    }

    // The window's name as the walk counts it: the standard-font dialog opened for symbol fonts is a
    // window of its own to the operator.
    static std::string WalkName(const QWidget& window) {
        const std::string name = NameOf(window);
        std::string symbolCaption;
        if (name == "frmStandardFont" && Captions.Lookup("frmStandardSymbolFont", symbolCaption) &&
            window.windowTitle().startsWith(QString::fromStdString(symbolCaption)))
            return "frmStandardSymbolFont";
        return name;
    }

    // Runs the command as its first menu, context-menu or toolbar item does; false when the operator
    // cannot reach it now.
    bool Run(const MainWindow::CommandRow& row) {
        for (std::string_view item : {row.menuItem, row.contextItem, row.toolbarKey, row.treeItem}) {
            if (item.empty())
                continue;
            const auto actions = main->findChildren<QAction*>(QString::fromUtf8(item.data(), item.size()));
            if (actions.isEmpty())
                continue;
            if (!actions.front()->isEnabled())
                return false;
            actions.front()->trigger();
            return true;
        }
        MainWindow::RunCommand(*main, row);
        return true;
    }

    // Runs the command while the walker handles each window it opens: a window not looked at yet is
    // looked at and closed by its close box; one looked at is compared with where it stood, then
    // left by its default button so that the command goes on to the windows behind it (the device
    // choice before the dialog of the device). A window the command leaves open (the marking editor)
    // is handled once the command has returned. True when the drive met a window for the first or
    // the second time.
    bool Drive(const MainWindow::CommandRow& row) {
        bool progress = false;
        std::vector<QPointer<QWidget>> handled;
        QPointer<QWidget> current;
        QElapsedTimer running;
        running.start();
        QTimer walker;
        walker.setInterval(10);
        walker.callOnTimeout([&] {
            // A road about to be taken would start inside the checks of the next window.
            if (current != nullptr || roadPending)
                return;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (!OnTheScreen(*top) || Blocked(*top))
                    continue;
                const QPointer<QDialog> window = static_cast<QDialog*>(top);
                // A window it owns first (the editor's preview), which goes when it goes; one shown
                // with it is waited for until the window manager shows it too.
                const QWidgetList tops = QApplication::topLevelWidgets();
                if (std::any_of(tops.begin(), tops.end(), [&](QWidget* other) {
                        return other != top && GoesWith(*other, *top) && Opening(*other) &&
                               std::find(handled.begin(), handled.end(), other) == handled.end();
                    }))
                    continue;
                if (std::find(handled.begin(), handled.end(), window) != handled.end()) {
                    if (window != following && running.elapsed() > TimeAllowedMs) {
                        Problem(WalkName(*window), "still open " + std::to_string(TimeAllowedMs / 1000) +
                                                       " s after " + std::string(row.handlerName) +
                                                       " opened it, though looked at and closed");
                        CloseAnyway(window);
                    }
                    continue;
                }
                handled.emplace_back(window);
                current = window;
                const std::string name = WalkName(*window);
                walked[std::string(row.handlerName)].insert(name);
                const auto seen = places.find(name);
                if (seen == places.end()) {
                    progress = true;
                    LookAt(*window, std::string(row.handlerName));
                    if (const Road* road = RoadFrom(name); road != nullptr && window != nullptr) {
                        Follow(*road, window);
                        current = nullptr;
                        return;
                    }
                    Close(window);
                } else if (!seen->second.reopened && seen->second.command == row.handlerName) {
                    progress = true;
                    seen->second.reopened = true;
                    CompareWithFirst(*window, seen->second.frame);
                    LeaveOnward(window);
                } else if (const Road* road = RoadFrom(name); road != nullptr) {
                    Follow(*road, window);
                    current = nullptr;
                    return;
                } else {
                    LeaveOnward(window);
                }
                current = nullptr;
                return; // the windows may have gone: look again at the next turn
            }
        });
        walker.start();
        if (Run(row)) {
            // A window the command leaves open (the marking editor) is handled while it stays open.
            QElapsedTimer waited;
            waited.start();
            do
                Wait(20);
            while ((roadPending || following != nullptr || AnyOpen()) && waited.elapsed() < TimeAllowedMs);
            if (roadPending || following != nullptr || AnyOpen())
                Problem(std::string(row.handlerName), "its windows still open or a road still to take " +
                                                          std::to_string(TimeAllowedMs / 1000) +
                                                          " s after it returned");
        }
        walker.stop();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != main && top->isWindow() && top->isVisible() && qobject_cast<QDialog*>(top) != nullptr)
                CloseAnyway(static_cast<QDialog*>(top));
        TestSupport::Settle();
        return progress;
    }

    // Whether the command opened a window on the largest screen that the present one looks at again.
    bool NeedsALook(const std::string& command) const {
        const auto windows = firstWalked.find(command);
        if (windows == firstWalked.end())
            return false;
        return std::any_of(windows->second.begin(), windows->second.end(), [this](const std::string& name) {
            const auto first = firstFrames.find(name);
            return first == firstFrames.end() || !LeftAlone(first->second.size(), screen);
        });
    }

    static bool AnyOpen() {
        const QWidgetList tops = QApplication::topLevelWidgets();
        return std::any_of(tops.begin(), tops.end(), [](const QWidget* top) {
            return top != main && top->isVisible() && qobject_cast<const QDialog*>(top) != nullptr &&
                   qobject_cast<const QMessageBox*>(top) == nullptr;
        });
    }

    // A road from the window to a window not yet opened twice, each tried twice at most.
    const Road* RoadFrom(const std::string& name) {
        for (const Road& road : roads) {
            if (road.from != name || (!road.on.empty() && std::find(road.on.begin(), road.on.end(),
                                                                    GetParam().name) == road.on.end()))
                continue;
            const auto to = places.find(road.to);
            if ((to == places.end() || !to->second.reopened) &&
                ++tried[screen + road.from + ">" + road.to] <= 2)
                return &road;
        }
        return nullptr;
    }

    // Takes the road once the walker has returned, so that the window it opens is handled while the
    // steps wait on it; the window of the road's start is closed after.
    void Follow(const Road& road, QPointer<QDialog> window) {
        following = window;
        roadPending = true;
        QTimer::singleShot(0, window, [this, &road, window] {
            roadPending = false;
            road.steps(*window);
            Close(window);
            following = nullptr;
        });
    }

    // The checks of a window met for the first time.
    void LookAt(QDialog& window, const std::string& command) {
        const std::string name = WalkName(window);
        // A window the smaller screen leaves to the rule (LeftAlone) is opened there but not waited
        // for: the largest screen looked at it.
        if (const auto first = firstFrames.find(name);
            fitOnly && first != firstFrames.end() && LeftAlone(first->second.size(), screen)) {
            places[name] = {first->second, command, true};
            return;
        }
        const std::optional<QRect> frame = SettledFrame(window);
        if (!frame) {
            Problem(name, "the window manager did not frame it");
            return;
        }
        // At the smaller screens a window is looked at once: it is not opened again.
        places[name] = {*frame, command, fitOnly};
        measured.push_back(name + " " + Describe(*frame));
        if (!fitOnly)
            firstFrames[name] = *frame;
        SaveScreen(GetParam().name + "-" + screen + "-" + name);
        if (!ScreenArea().contains(*frame))
            Problem(name, "stands off the screen at " + Describe(*frame));
        for (const std::string& control : ScreenChecks::UnreachableControls(window, ScreenArea()))
            Problem(name, "the mouse cannot reach " + control);
        // A window of a fixed size (the label preview's, which its tag sets) keeps it.
        if (window.minimumSize() != window.maximumSize() &&
            window.width() < std::min(WindowFit::TitleBarWidth(window), ScreenArea().width() - 2 * 8))
            Problem(name, "cuts its title \"" + window.windowTitle().toStdString() + "\" at " +
                              std::to_string(window.width()) + " pixels");
        if (const QWidget* owner = window.parentWidget(); owner != nullptr) {
            const xcb_window_t transient = TestSupport::ScreenFacts::TransientFor(window);
            if (transient != TestSupport::ScreenFacts::WindowOf(*owner->window()))
                Problem(name, "is transient for " + std::to_string(transient) + ", not for its owner " +
                                  NameOf(*owner->window()));
            if (StackingPlace(window) <= StackingPlace(*owner->window()))
                Problem(name, "stands under its owner " + NameOf(*owner->window()));
        }
        if (name == "frmLabelPreview")
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == "frmMarking" && top->isVisible() &&
                    !(TestSupport::ScreenFacts::Settled() && StackingPlace(window) > StackingPlace(*top)))
                    Problem(name, "stands under the marking editor it serves");
        CheckTexts(window, name);
        if (fitOnly)
            return;
        CheckPages(window, name);
        CheckKeptSize(window, name);
        CheckStatusMessages(window, name);
    }

    void CheckTexts(const QWidget& window, const std::string& where) {
        for (const auto& cut : {TestSupport::CutControls(window), ScreenChecks::CutBoxes(window),
                                ScreenChecks::ClippedStatusLines(window)})
            for (const std::string& control : cut)
                Problem(where, "cut " + control);
    }

    // Every enabled page of the window's tab controls, shown by a click on its tab: the window keeps
    // its size and shows the page's texts whole. The page shown at the opening is shown again.
    void CheckPages(QDialog& window, const std::string& name) {
        const QSize opened = window.size();
        for (const QPointer<QTabWidget> tabs : window.findChildren<QTabWidget*>()) {
            if (tabs == nullptr || !tabs->isVisible())
                continue;
            const int shown = tabs->currentIndex();
            const auto show = [&tabs](int page) {
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(page).center());
                TestSupport::Settle();
            };
            for (int page = 0; page < tabs->count() && tabs != nullptr && window.isVisible(); ++page) {
                if (page == shown || !tabs->isTabEnabled(page) || !tabs->isTabVisible(page))
                    continue;
                show(page);
                if (tabs == nullptr || tabs->currentIndex() != page)
                    continue;
                const std::string where = name + "." + NameOf(*tabs) + " page " + std::to_string(page);
                CheckTexts(window, where);
                if (window.size() != opened)
                    Problem(where, "the window grew from " + Describe(QRect({}, opened)) + " to " +
                                       Describe(QRect({}, window.size())));
            }
            if (tabs != nullptr && window.isVisible() && tabs->currentIndex() != shown)
                show(shown);
        }
    }

    void CheckKeptSize(QDialog& window, const std::string& name) {
        for (const KeptSize& kept : KeptSizes()) {
            if (name != kept.window)
                continue;
            const QSize opened = window.size();
            for (const char* button : kept.buttons) {
                Click(window, button);
                if (!window.isVisible())
                    return;
                const QSize now = window.size();
                if (now.height() != opened.height() || (kept.widthToo && now.width() != opened.width()))
                    Problem(name + "." + button, "the window went from " + Describe(QRect({}, opened)) +
                                                     " to " + Describe(QRect({}, now)));
                CheckTexts(window, name + "." + button);
            }
            if (window.size() != opened)
                Problem(name, "its commands left it at " + Describe(QRect({}, window.size())) + ", not " +
                                  Describe(QRect({}, opened)));
        }
    }

    void CheckStatusMessages(QDialog& window, const std::string& name) {
        for (const StatusMessages& messages : StatusTable()) {
            if (name != messages.window)
                continue;
            QWidget* bar = window.findChild<QWidget*>(messages.bar);
            QLabel* line = bar != nullptr ? bar->findChild<QLabel*>(StatusLine::TextName) : nullptr;
            if (line == nullptr && bar != nullptr)
                line = bar->findChild<QLabel*>("text");
            if (line == nullptr) {
                Problem(name, std::string("has no status line ") + messages.bar);
                continue;
            }
            const QString before = line->text();
            const QSize opened = window.size();
            const QFontMetrics metrics = line->fontMetrics();
            const int lines = (line->contentsRect().height() + metrics.leading()) / metrics.lineSpacing();
            for (const std::string& key : messages.keys) {
                if (!MessageTexts.Contains(key))
                    continue;
                const QString text = QString::fromStdString(MessageTexts.Text(key)).replace('*', "1.6 mm") +
                                     (key == "msg093" ? " USB001" : "");
                line->setText(text);
                TestSupport::Settle(); // the layout the text asks for
                const int needed = StatusLine::LinesNeeded(line->font(), text, line->contentsRect().width());
                if (needed > lines)
                    Problem(name + "." + messages.bar, key + " takes " + std::to_string(needed) +
                                                           " lines of " +
                                                           std::to_string(line->contentsRect().width()) +
                                                           " pixels, the line has " + std::to_string(lines));
                if (window.size() != opened)
                    Problem(name + "." + messages.bar, key + " changes the window's size");
            }
            line->setText(before);
        }
    }

    void CompareWithFirst(const QWidget& window, const QRect& first) {
        const std::string name = WalkName(window);
        const std::optional<QRect> frame = SettledFrame(window);
        if (!frame)
            Problem(name, "the window manager did not frame it when opened again");
        else if (!Within1(*frame, first))
            Problem(name, "opened again at " + Describe(*frame) + ", not where it stood, " + Describe(first));
        else if (!ScreenArea().contains(*frame))
            Problem(name, "opened again off the screen at " + Describe(*frame));
    }

    // A window of a chain (the device choice before the dialog of the device) is left by its default
    // button, which takes the command on; any other by its close box.
    void LeaveOnward(QPointer<QDialog> window) {
        static const std::set<std::string> chains{"frmDevices", "frmSelectDevice"};
        if (chains.count(NameOf(*window)) == 0) {
            Close(window);
            return;
        }
        for (QPushButton* button : window->findChildren<QPushButton*>())
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                TestSupport::Settle();
                return;
            }
        Close(window);
    }

    static void Close(QPointer<QDialog> window) {
        if (window == nullptr || !window->isVisible())
            return;
        window->close();
        TestSupport::Settle();
    }

    static void CloseAnyway(QPointer<QDialog> window) {
        if (window == nullptr || !window->isVisible())
            return;
        window->reject();
        TestSupport::Settle();
        if (window != nullptr && window->isVisible())
            window->hide();
    }

    const std::vector<Road> roads = Roads();
    std::string screen;               // the screen's size, "1600x1000"
    bool fitOnly = false;             // a smaller screen: the checks that depend on its size only
    std::map<std::string, int> tried; // "<screen>from>to"
    QPointer<QDialog> following;      // the window whose road is taken
    bool roadPending = false;
    std::vector<ProjectRecord> saved;
    std::vector<std::string> problems;
    std::map<std::string, Place> places;                      // window -> where it first stood
    std::map<std::string, QRect> firstFrames;                 // window -> its frame on the largest screen
    std::map<std::string, std::set<std::string>> firstWalked; // command -> windows, on the largest
    std::map<std::string, std::set<std::string>> walked;      // command -> windows
    std::vector<std::string> measured;                        // "window frame", at the present size
};

TEST_P(WindowScreenWalkTest, EveryWindowShowsItsTextsWholeStandsOnTheScreenAndReopensWhereItStood) {
    ScreenPanel panel;
    std::map<std::string, std::set<std::string>> reached; // screen -> windows
    for (const QSize& size : WorkshopScreens()) {
        const auto start = std::chrono::steady_clock::now();
        screen = SizeName(size);
        ASSERT_TRUE(panel.Leave(size)) << screen;
        fitOnly = size != WorkshopScreens().front();
        places.clear();
        walked.clear();
        measured.clear();
        for (const MainWindow::CommandRow& row : MainWindow::Commands()) {
            if (row.handler == MainWindow::Handlers::Quit)
                continue; // it ends the program the walk runs in
            // A smaller screen runs the commands that opened a window it looks at again.
            if (fitOnly && !NeedsALook(std::string(row.handlerName)))
                continue;
            for (int round = 0; round < MaxRounds; ++round) {
                Restore();
                const bool more = Drive(row);
                if (!more)
                    break;
            }
        }
        Restore();
        const auto seconds =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count() /
            1000.0;
        std::vector<std::string> once;
        for (const auto& [name, place] : places) {
            reached[screen].insert(name);
            if (!place.reopened)
                once.push_back(name);
        }
        if (!fitOnly)
            firstWalked = walked;
        std::cout << "screen walk on " << GetParam().name << " at " << screen << ": " << places.size()
                  << " windows " << testing::PrintToString(walked) << " in " << seconds << " s\n";
        for (const std::string& frame : measured)
            std::cout << "  " << screen << " " << frame << "\n";
        // A smaller screen may leave every window to the rule.
        EXPECT_TRUE(fitOnly || !places.empty()) << screen;
        EXPECT_EQ(once, std::vector<std::string>{}) << "opened once only at " << screen;
        for (const Road& road : roads)
            if (places.count(road.from) != 0 && places.count(road.to) == 0 &&
                (road.on.empty() ||
                 std::find(road.on.begin(), road.on.end(), GetParam().name) != road.on.end()))
                Problem(road.from, "the steps to " + road.to + " opened nothing");
    }
    // Every screen reaches the windows of the largest that depend on the screen's size.
    const std::string largest = SizeName(WorkshopScreens().front());
    for (const auto& [size, windows] : reached) {
        std::vector<std::string> missing;
        std::string left;
        for (const auto& [name, frame] : firstFrames)
            if (windows.count(name) == 0 && !LeftAlone(frame.size(), size))
                missing.push_back(name);
            else if (LeftAlone(frame.size(), size) && size != largest)
                left += " " + name;
        EXPECT_EQ(missing, std::vector<std::string>{}) << "not reached at " << size;
        if (!left.empty())
            std::cout << "  left to the rule at " << size << ":" << left << "\n";
    }
    for (const std::string& problem : problems)
        std::cout << "  " << problem << "\n";
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, listed above";
}

// The steps that open the windows no command opens itself.
std::vector<Road> Roads() {
    const auto type = [](QDialog& window, const char* name, const char* text) {
        if (auto* box = window.findChild<QLineEdit*>(name); box != nullptr && box->isEnabled()) {
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Tab);
            TestSupport::Settle();
        }
    };
    // A new element of one tag group in the element designer, its tags applied.
    const auto newTagGroup = [type](QDialog& window) {
        static int made = 0;
        Click(window, "cmdNew");
        for (QLineEdit* editor : window.findChild<QWidget*>("lstUserElements")->findChildren<QLineEdit*>())
            if (editor->isVisible()) {
                editor->selectAll();
                QTest::keyClicks(editor, QString("Screen %1").arg(++made));
                QTest::keyClick(editor, Qt::Key_Return);
            }
        TestSupport::Settle();
        Click(window, "optSelectBasePlateType");
        Click(window, "optSingleGroup");
        for (const auto& [box, text] : {std::pair{"txtParameter0", "10"}, std::pair{"txtParameter1", "5"},
                                        std::pair{"txtParameter4", "5"}, std::pair{"txtParameter5", "5"}})
            type(window, box, text);
        Click(window, "cmdApplyTags");
    };
    return {
        // The drillings editor of a new element's one tag group, stored first.
        {"frmElementDesigner",
         "frmDrillings",
         {"Plotter", "Engraver"},
         [newTagGroup](QDialog& window) {
             newTagGroup(window);
             Click(window, "cmdDrillingsAndFrames");
         }},
        // The tags of a new element's group measured with the pen.
        {"frmElementDesigner",
         "frmTagMeasure",
         {"Plotter"},
         [newTagGroup](QDialog& window) {
             newTagGroup(window);
             Click(window, "cmdMeasureTags");
         }},
        // An element placed from the catalogue that carries a message shows it.
        {"frmElements",
         "frmElementInfo",
         {"Plotter"},
         [](QDialog& window) {
             TestSupport::ChooseInCatalogue(window, {"Tamsin Wire", "Wire markers"}, "TW alternate 8");
         }},
        // A text file imported into the marking editor's texts.
        {"frmMarking",
         "frmImport",
         {},
         [](QDialog& window) {
             const std::filesystem::path file = TestSupport::SimulatedProgram::folder / "screen-texts.txt";
             std::ofstream(file) << "A1\tB1\nA2\tB2\n";
             TestSupport::SimulatedProgram::dialogs->fileDialog->Then(file.string());
             Click(window, "cmdImportFromFile");
         }},
        {"frmSupportPlates", "rptSupportPlates", {}, [](QDialog& window) { Click(window, "btnPrint"); }},
    };
}

INSTANTIATE_TEST_SUITE_P(
    On, WindowScreenWalkTest,
    ::testing::Values(
        OnPlotter,
        Setting{
            "Engraver", "Engraver A4", {"Orvalo Marking", "Plates", "Engraved"}, "OM drilled plate 50x20"},
        Setting{"Printer", "Printer A4", {"Brindle Labels", "Sheets", "Strips"}, "BL strip sheet 8"}),
    [](const ::testing::TestParamInfo<Setting>& info) { return info.param.name; });

} // namespace
