// Every window an operator can reach, tried as an operator tries it. The program runs through its
// own start-up on the simulated devices, with an element of each designer stored in the user file
// through the designers themselves. The walk opens the windows of every row of the main window's
// command table (menus, the drawing area's context menu, the toolbar and the project tree's menu,
// with a tag of a plate selected) on a project of each device (a plotter's, an engraver's, a
// printer's: the device decides which output dialog opens), and from there the windows that every
// enabled button and menu item of a walked window opens, found by pressing them, three windows deep.
// A window is tried in its own openings, each from a fresh start:
// 1. its checks on every page: Enter on every entry box, option, check box, combo and spin box,
//    list and tree presses no button but the declared default and, but in a list, loses nothing;
//    Tab goes through the whole window, reaching every enabled control, the focus coming to rest
//    after each key; a click and the focus given by code or by Tab select a number box's whole text;
//    a message box belongs to it; the main window takes no click; no two controls take one Alt key;
//    then Escape, whose questions and outcome are kept;
// 2. its close box, which must ask and end as Escape did; neither stores anything (the user file's
//    rows, the per-user settings file's values, the project);
// 3. its ways out after a change it takes (AcceptedChange), an opening each: Escape, the close box,
//    Cancel and Close, their questions answered Escape and then No, store nothing; the same change,
//    the other pages shown by their tabs and the page again, still shows, and OK or Apply stores it;
// 4. then, opening after opening, each of its enabled push buttons and menu items pressed once
//    (a button by Enter with the focus on it: that button is clicked and no other), the windows they
//    open walked in turn, each page they show checked as in 1, and on each page a refused value
//    typed into each number box with every command button then clicked: nothing is stored.
// A command of the main window's table or of a window walked that no opening offered is a problem,
// unless WindowWalkReasons.h lists it with its reason. Each problem names the window, the control
// and the rule.

#include "data/DataState.h"
#include "tests/startup/WindowWalkChecks.h"
#include "tests/startup/WindowWalkOperator.h"
#include "tests/startup/WindowWalkReasons.h"

#include "mainwindow/CommandHandlers.h"
#include "mainwindow/CommandTable.h"
#include "mainwindow/frmQuillenstrand.h"
#include "model/DeviceTypes.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/shell/RecordingDesktopShell.h"
#include "tests/catalogue/ChooseInCatalogue.h"
#include "tests/support/SimulatedProgram.h"
#include "tests/support/WhenModalOpens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLocale>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <tuple>

namespace {

using Program = TestSupport::SimulatedProgram;
using TestSupport::NameOf;
using TestSupport::Settle;
using WindowWalk::WindowChecks;

// The windows walked from a command are this many deep; a window opened deeper is closed.
constexpr int MaxDepth = 3;
// A command is run again while its windows have work left, at most this many times.
constexpr int MaxRounds = 40;
// A window is opened again from the button of its parent while it has work left, at most so often.
constexpr int MaxReopenings = 30;
// A page's refused entries are given at most this many openings.
constexpr int MaxPageOpenings = 12;

// A project the windows are opened on: its device, and the element the operator picks in the
// catalogue where the device holds no support plate the program recognises (the simulated plotter
// holds the terminal-tag plate).
struct Setting {
    std::string name;
    std::string deviceType;
    std::vector<std::string> path; // manufacturer and groups in the catalogue
    std::string element;
};

void PrintTo(const Setting& setting, std::ostream* out) {
    *out << setting.name;
}

// How a window ended a way out: still open or not, and the questions it asked.
struct Outcome {
    bool open = false;
    std::vector<std::string> questions;
    bool operator==(const Outcome&) const = default;
};

std::string Describe(const Outcome& o) {
    return std::string(o.open ? "stays open" : "closes") + " asking " + testing::PrintToString(o.questions);
}

// A window of the walk, by name: how deep and from where it was first reached, what its openings
// did and what is left.
struct Visited {
    int depth = 0;
    std::string via;
    bool checked = false;             // opening 1
    bool closeBoxed = false;          // opening 2
    bool exhausted = false;           // an opening found nothing left to press
    std::vector<std::string> untried; // the commands not pressed yet
    std::set<std::string> listed;     // every command the window offered so far
    std::set<std::string> pages;      // pages checked (opening 1's checks)
    std::set<std::string> tabPages;   // every page of the window's tabs, as "tabs=index"
    std::set<std::string> tabsShown;  // those shown when a page was checked
    std::set<std::string> tabsHidden; // pages whose tab the window hid (not there for the project)
    // The states whose refused entries are tried: a page, or the boxes a press showed on a page seen
    // before; each once more with a list's row chosen.
    std::map<std::string, std::string> entryRoutes;            // a state a press showed -> its route
    std::map<std::string, std::set<std::string>> boxesSeen;    // page -> the boxes it showed
    std::set<std::string> refused;                             // states whose refused entries were tried
    std::map<std::string, std::set<std::string>> refusedBoxes; // state -> its boxes tried
    std::map<std::string, int> refusedTries;                   // state -> openings given to it
    std::map<std::string, std::string> editorRoutes;           // a name editor a press opened -> route
    std::map<std::string, std::set<std::string>> namesTried;   // name editor -> its steps tried
    std::set<std::string> editorsDone;                         // name editors whose steps were all tried
    bool freshRefused = false;                                 // those of the pages a fresh window shows
    bool refusedDone = false;                                  // every state's refused entries tried
    std::map<std::string, std::string> pageRoutes;             // a page a press showed -> its route
    std::set<std::string> routesTaken;                         // in this opening
    std::vector<std::string> entry;                            // the route to the page shown, this opening
    std::set<std::string> entryOffered;                        // the commands the page offered then
    std::vector<std::string> choices;                          // rows chosen on it since, the last of a list
    std::map<std::string, std::set<std::string>> stateBoxes;   // state -> the boxes that made it one
    std::set<std::string> displaced;                           // commands a press took away, pressed first
    std::map<std::string, std::string> enablers;               // command -> the press that first offered it
    std::set<std::string> enablersAgain;                       // commands whose enabler was queued again
    std::set<std::string> pressed;                             // commands pressed in some opening
    int openings = 0;                                          // openings the window was given
    std::map<std::string, std::vector<std::string>> yesStored; // command -> what its Yes stored
    std::vector<std::string> waysOut;                          // the ways out tried after a change
    std::size_t wayOut = 0;                                    // the next of them
    std::map<std::string, std::vector<std::string>> changes;   // way out -> the change made before it
    bool waysListed = false;
    std::string takingWay; // of them, the OK or Apply, if any
    bool Done() const {
        return checked && closeBoxed && waysListed && wayOut >= waysOut.size() && exhausted && refusedDone;
    }
};

// A wait for the operator that a press shows in its own window (the engraver's tool change, whose
// Run the window shows and focuses) holds the press until the operator answers it: while the press
// has not returned, with the focus on a button it showed and no window of its own opened, the wait
// is ended by Escape, as the operator ends the job, and noted. It lives as long as the press runs.
class WaitEnder {
public:
    WaitEnder(QDialog& window, std::string where, std::vector<std::string>& ended)
        : window_(&window), where_(std::move(where)), ended_(ended) {
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->isVisible())
                shown_.insert(button);
        timer_.setInterval(50);
        timer_.callOnTimeout([this] { Look(); });
        timer_.start();
    }
    WaitEnder(const WaitEnder&) = delete;
    WaitEnder& operator=(const WaitEnder&) = delete;

private:
    void Look() {
        auto* focus = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (window_ == nullptr || !window_->isVisible() || focus == nullptr || focus->window() != window_ ||
            shown_.contains(focus) ||
            (QApplication::activeModalWidget() != nullptr && QApplication::activeModalWidget() != window_))
            return;
        ended_.push_back(where_ + ": the wait shown with " + NameOf(*focus) + " ended by Escape");
        shown_.insert(focus);
        QTest::keyClick(focus, Qt::Key_Escape);
    }

    QPointer<QDialog> window_;
    std::string where_;
    std::vector<std::string>& ended_;
    std::set<const QPushButton*> shown_;
    QTimer timer_;
};

class WindowWalkTest : public ::testing::TestWithParam<Setting> {
protected:
    static void SetUpTestSuite() {
        Program::Start({.transfer = true});
        Shell::Install(std::make_unique<Shell::RecordingDesktopShell>());
        answers = std::make_shared<WindowWalk::WalkAnswers>(Program::dialogs->messageBox);
        files = std::make_shared<WindowWalk::WalkFiles>(Program::folder);
        InstallAnswers();
    }
    static void TearDownTestSuite() {
        NVPlotCalls::ResetPlotter();
        Shell::Install(nullptr);
        Dialogs::Install({Program::dialogs->messageBox, Program::dialogs->fileDialog,
                          Program::dialogs->colorDialog, Program::dialogs->printerDialog});
        answers.reset();
        files.reset();
        Program::Stop();
    }
    static void InstallAnswers() {
        Dialogs::Install({answers, files, Program::dialogs->colorDialog, Program::dialogs->printerDialog});
    }
    void SetUp() override {
        ASSERT_NE(Program::window, nullptr) << "the main window did not open";
        main = qobject_cast<frmQuillenstrand*>(Program::window);
        ASSERT_NE(main, nullptr);
        const Setting& on = GetParam();
        if (made != on.name) {
            answers->press = Dialogs::PressEnter;
            ResetProjectState();
            DeviceState.ChosenDeviceType = on.deviceType;
            const std::unique_ptr<QTimer> catalogue(TestSupport::WhenModalOpens(
                "frmElements",
                [&on](QDialog& dialog) { TestSupport::ChooseInCatalogue(dialog, on.path, on.element); },
                true));
            project::NewProject(false);
            made = on.name;
            answers->press = Dialogs::PressEscape;
        }
        ASSERT_EQ(Projects.size(), 1u) << testing::PrintToString(Program::BoxTexts());
        ASSERT_EQ(CurrentProjectRecord().DeviceType, on.deviceType);
        ASSERT_FALSE(CurrentBasePlateRecord().Segments.empty());
        saved = Projects;
        savedDevice = DeviceState;
        if (!elementsStored) {
            elementsStored = true;
            answers->press = Dialogs::PressEnter;
            StoreElements();
            answers->press = Dialogs::PressEscape;
            fixture.Take(Program::folder / "walk-user.mdb");
        }
        SelectFirstTag();
    }

    // The project as it was made, its first tag selected, the device as the project made it current
    // (the devices window's OK makes another current) and the user file as the walk stored it.
    void SelectFirstTag() {
        fixture.PutBack();
        Projects = saved;
        DeviceState = savedDevice;
        LastProject = static_cast<int32_t>(Projects.size()) - 1;
        CurrentProject = 0;
        CurrentBasePlate = 0;
        project::InitViews();
        Program::SelectFirstTag();
        main->EnableMenuItems();
        QApplication::setActiveWindow(main);
        Settle();
    }

    void Problem(const std::string& where, const std::string& what) {
        problems.push_back(where + ": " + what);
    }
    WindowChecks Checks() {
        return WindowChecks(
            *main, *answers,
            [this](const std::string& where, const std::string& what) { Problem(where, what); }, Close);
    }

    // Closes a window the walk is done with, confirming what it asks.
    static void Close(QDialog& window) {
        answers->press = Dialogs::PressEnter;
        TestSupport::CloseWindow(&window);
        answers->press = Dialogs::PressEscape;
    }

    // Runs the command as its first menu, context-menu, toolbar or tree item does; false when the
    // operator cannot reach it now (its items disabled).
    bool Run(const MainWindow::CommandRow& row) {
        bool found = false;
        for (std::string_view item : {row.menuItem, row.contextItem, row.toolbarKey, row.treeItem}) {
            if (item.empty())
                continue;
            const auto actions = main->findChildren<QAction*>(QString::fromUtf8(item.data(), item.size()));
            if (actions.isEmpty())
                continue;
            found = true;
            QAction* action = actions.front();
            if (!Reachable(*action))
                continue;
            action->trigger();
            return true;
        }
        if (found)
            return false;
        MainWindow::RunCommand(*main, row);
        return true;
    }

    // An item the operator reaches: enabled, in menus that are enabled.
    static bool Reachable(const QAction& action) {
        if (!action.isEnabled())
            return false;
        for (const QObject* holder : action.associatedObjects()) {
            const auto* menu = qobject_cast<const QMenu*>(holder);
            if (menu == nullptr)
                return true; // a toolbar's or a tree's item
            bool open = true;
            for (const QMenu* at = menu; at != nullptr && open;
                 at = qobject_cast<const QMenu*>(at->parentWidget()))
                open = at->menuAction() == nullptr || at->menuAction()->isEnabled();
            if (open)
                return true;
        }
        return action.associatedObjects().isEmpty();
    }

    // Runs the command once with every window it opens handed to the walk; true when a window had work
    // left for this round.
    bool Round(const MainWindow::CommandRow& row) {
        SelectFirstTag();
        bool worked = false;
        bool ran = false;
        command = std::string(row.handlerName);
        TestSupport::WindowWatch watch(
            main, [&](QDialog& window) { worked = Handle(window, 1, command) || worked; }, Close);
        watch.Run([&] { ran = Run(row); });
        if (ran)
            rowsRun.insert(command);
        return worked;
    }

    // One opening of the window: the next of its openings' work, or, for a window done, its declared
    // default, so that the command goes on to the windows behind it. True when work was done.
    bool Handle(QDialog& window, int depth, const std::string& via) {
        const std::string name = KeyOf(window);
        opened[command].insert(name);
        // The designers the user library opens are the windows of their menu commands, walked from
        // there: here it is enough that the element's designer opened.
        if (name.ends_with(" in frmUserElements")) {
            openedOnly.insert(name);
            return false;
        }
        auto [at, first] = visited.try_emplace(name);
        Visited& v = at->second;
        if (first) {
            v.depth = depth;
            v.via = via;
        }
        if (depth > MaxDepth)
            return false;
        Prepare(window, v.openings++);
        if (!v.checked) {
            v.checked = true;
            escape[name] = FirstOpening(window, v);
            return true;
        }
        if (!v.closeBoxed) {
            v.closeBoxed = true;
            const std::size_t asked = Program::dialogs->messageBox->Asked().size();
            const QPointer<QDialog> open(&window);
            const WindowWalk::Stored before = WindowWalk::StoredNow();
            const int questions = answers->questions;
            window.close();
            Settle();
            closeBox[name] = {open != nullptr && open->isVisible(), QuestionsSince(asked)};
            LeftStoringNothing(name + ".close box", before, asked);
            // The window stays after the question answered Escape: answered Yes (or OK), it ends; what
            // that stored is kept for the summary.
            if (open != nullptr && open->isVisible() && answers->questions != questions) {
                const WindowWalk::Answering yes(*answers, WindowWalk::PressYes);
                window.close();
                Settle();
                v.yesStored["close box"] = WindowWalk::StoredSince(before);
            }
            return true;
        }
        if (WayOut(window, v))
            return true;
        // The refused entries of the pages a fresh window shows come before its buttons are pressed,
        // which may change what it shows when it opens (a layout applied to the window it serves).
        if (!v.freshRefused) {
            if (RefusedFresh(window, v))
                return true;
            v.freshRefused = true;
        }
        if (!v.exhausted)
            return Explore(window, v, depth);
        if (!v.refusedDone)
            return RefusedOpening(window, v, depth);
        accepted = false;
        Accept(window, depth, via);
        return accepted;
    }

    // A window by its name; a window that serves two kinds (the element designer of plotters and of
    // engravers) by the caption of its first page too.
    std::string KeyOf(QDialog& window) const {
        std::string key = NameOf(window);
        for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
            if (tabs->window() == &window) { // not the tabs of a window it holds
                if (tabs->count() > 0 && tabs->tabText(0).toStdString() != key)
                    key += " (" + tabs->tabText(0).toStdString() + ")";
                break;
            }
        // A window another window opens works for that one (a layout editor stores into the
        // designer's element, not into the project): one walk for each.
        if (const QWidget* owner = window.parentWidget(); owner != nullptr && owner->window() != main)
            if (auto* opener = qobject_cast<QDialog*>(owner->window()))
                key += " in " + KeyOf(*opener);
        return key;
    }

    // The checks of the first opening on every page, then Escape.
    Outcome FirstOpening(QDialog& window, Visited& v) {
        const std::string name = NameOf(window);
        WindowChecks checks = Checks();
        WindowChecks::Activate(window);
        checks.Mnemonics(window, name);
        checks.AboveTheMainWindow(window, name);
        checks.BoxOwner(window, name);
        CheckPage(window, v);
        ForEachOtherPage(window, [&](const std::string&) { CheckPage(window, v); });
        const std::size_t asked = Program::dialogs->messageBox->Asked().size();
        const QPointer<QDialog> open(&window);
        const WindowWalk::Stored before = WindowWalk::StoredNow();
        if (window.isVisible()) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr && focus->window() == &window ? focus : &window, Qt::Key_Escape);
            Settle();
        }
        LeftStoringNothing(name + ".Escape", before, asked);
        return {open != nullptr && open->isVisible(), QuestionsSince(asked)};
    }

    // A way out of the window (Escape, the close box, Cancel), whatever it asked, stores nothing.
    void LeftStoringNothing(const std::string& where, const WindowWalk::Stored& before, std::size_t asked) {
        const std::vector<std::string> stored = WindowWalk::StoredSince(before);
        if (stored.empty())
            return;
        const std::vector<std::string> questions = QuestionsSince(asked);
        Problem(where, "stored " + testing::PrintToString(stored) +
                           (questions.empty() ? "" : ", asking " + testing::PrintToString(questions)));
    }

    // The buttons that leave a window without what was changed in it, and the one that takes it.
    static bool LeavesWithout(const QPushButton& button) {
        return button.objectName() == "cmdCancel" || button.objectName() == "cmdClose";
    }
    static QPushButton* Taking(QDialog& window) {
        for (const char* name : {"cmdOK", "cmdApply"})
            for (QPushButton* button : window.findChildren<QPushButton*>())
                if (button->objectName().startsWith(name) && WindowWalk::Usable(*button, window))
                    return button;
        return nullptr;
    }

    // An opening given to a way out after an accepted change (AcceptedChange): Escape, the close box
    // and each button that leaves without the change, their questions answered Escape, then (asked
    // again) No, store nothing; then the same change, the window's other pages shown by their tabs and
    // the page shown again, still shows, and OK or Apply stores it. False when no way is left.
    bool WayOut(QDialog& window, Visited& v) {
        if (!v.waysListed) {
            v.waysListed = true;
            v.waysOut = {"Escape", "the close box"};
            for (QPushButton* button : window.findChildren<QPushButton*>())
                if (WindowWalk::Usable(*button, window) && LeavesWithout(*button))
                    v.waysOut.push_back(NameOf(*button));
            // A window whose OK stores nothing of the change (it goes to the command that opened the
            // window, or starts an output) is not taken after it: that road is the walk's own.
            if (QPushButton* taking = Taking(window);
                taking != nullptr &&
                WindowWalk::ReasonFor(WindowWalk::TakesWithoutStoring, NameOf(window), NameOf(*taking))
                    .empty())
                v.takingWay = NameOf(*taking);
            if (!v.takingWay.empty())
                v.waysOut.push_back(v.takingWay);
        }
        if (v.wayOut >= v.waysOut.size() || !window.isVisible())
            return false;
        const std::string way = v.waysOut[v.wayOut++];
        const QPointer<QDialog> open(&window);
        WindowChecks::Activate(window);
        const WindowWalk::Stored before = WindowWalk::StoredNow();
        const std::size_t asked = Program::dialogs->messageBox->Asked().size();
        WindowWalk::Change change;
        {
            TestSupport::WindowWatch watch(main, [](QDialog&) {}, Close, {&window});
            watch.Run([&] { change = Checks().AcceptedChange(window); });
        }
        if (open == nullptr || !open->isVisible())
            return true;
        if (change.made.empty()) {
            v.wayOut = v.waysOut.size(); // nothing the window takes to change
            return true;
        }
        v.changes[way] = change.made;
        const std::string where =
            NameOf(window) + " changed " + testing::PrintToString(change.made) + ", " + way;
        if (const std::vector<std::string> stored = WindowWalk::StoredSince(before); !stored.empty()) {
            Problem(where, "the change alone stored " + testing::PrintToString(stored));
            return true;
        }
        if (way == v.takingWay) {
            // The other pages shown and this one again keep what the operator changed.
            ForEachOtherPage(window, [](const std::string&) {});
            for (std::size_t c = 0; c < change.made.size(); ++c)
                if (const std::string shows = change.lost[c](); !shows.empty())
                    Problem(where, "after the other pages were shown by their tabs, " + change.made[c] +
                                       " shows " + shows);
            auto* taking = window.findChild<QPushButton*>(QString::fromStdString(way));
            if (taking == nullptr || !WindowWalk::Usable(*taking, window)) {
                Problem(where, "the change took the button away");
                return true;
            }
            const WindowWalk::Answering yes(*answers, WindowWalk::PressYes);
            TestSupport::WindowWatch watch(main, [](QDialog&) {}, Close, {&window});
            watch.Run([&, button = QPointer<QObject>(taking)] { PressAs(window, button, way); });
            if (WindowWalk::StoredSince(before).empty() && !TakesForItsOpener(window))
                Problem(where, "stored nothing, asking " + testing::PrintToString(QuestionsSince(asked)));
            return true;
        }
        for (const int32_t press : {int32_t{Dialogs::PressEscape}, WindowWalk::PressNo}) {
            const int questions = answers->questions;
            {
                const WindowWalk::Answering answer(*answers, press);
                TestSupport::WindowWatch watch(main, [](QDialog&) {}, Close, {&window});
                watch.Run([&] { Leave(window, way); });
            }
            const std::vector<std::string> stored = WindowWalk::StoredSince(before);
            if (!stored.empty()) {
                Problem(where + (press == WindowWalk::PressNo ? ", answered No" : ""),
                        "stored " + testing::PrintToString(stored) + ", asking " +
                            testing::PrintToString(QuestionsSince(asked)));
                return true;
            }
            if (open == nullptr || !open->isVisible() || answers->questions == questions)
                break;
        }
        return true;
    }

    // Leaves the window by the way: Escape, its close box or the button of that name.
    void Leave(QDialog& window, const std::string& way) {
        if (!window.isVisible())
            return;
        if (way == "Escape") {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr && focus->window() == &window ? focus : &window, Qt::Key_Escape);
        } else if (way == "the close box") {
            window.close();
        } else if (auto* button = window.findChild<QPushButton*>(QString::fromStdString(way));
                   button != nullptr && WindowWalk::Usable(*button, window)) {
            PressAs(window, QPointer<QObject>(button), way);
        }
        Settle();
    }

    // A window another window of the walk opened takes what it was given for that window (a layout
    // editor's Apply gives the designer its layout, which the designer's own Apply stores).
    bool TakesForItsOpener(QDialog& window) const {
        const QWidget* owner = window.parentWidget();
        return owner != nullptr && owner->window() != main &&
               qobject_cast<const QDialog*>(owner->window()) != nullptr;
    }

    // The checks of the page shown, once per page.
    void CheckPage(QDialog& window, Visited& v) {
        const std::string page = WindowWalk::PagesOf(window);
        if (window.isVisible()) {
            const std::set<std::string> all = PagesOffered(window, false);
            v.tabPages.insert(all.begin(), all.end());
            for (const QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
                if (tabs->window() == &window && tabs->isVisible())
                    v.tabsShown.insert(NameOf(*tabs) + "=" + std::to_string(tabs->currentIndex()));
                for (int index = 0; index < tabs->count(); ++index)
                    if (tabs->window() == &window && !tabs->isTabVisible(index))
                        v.tabsHidden.insert(NameOf(*tabs) + "=" + std::to_string(index));
            }
        }
        if (!window.isVisible() || !v.pages.insert(page).second)
            return;
        NoteBoxes(window, v);
        const std::string where = NameOf(window) + (page.empty() ? "" : " [" + page + "]");
        WindowChecks checks = Checks();
        checks.EnterOnControls(window, where);
        checks.NumberBoxFocus(window, where);
        checks.Tab(window, where);
    }

    // The refused entries of the state shown (the page shown, by default), once per state, then once
    // more with the first row chosen in each list of the window's choices (the buttons beside a list
    // act on its row). True when the state had work left: the refused entries of its boxes not tried
    // yet (a step that left the page leaves the rest to a later opening, at most MaxPageOpenings).
    bool RefusedOnPage(QDialog& window, Visited& v, std::string state = {}) {
        if (state.empty())
            state = WindowWalk::PagesOf(window);
        if (!window.isVisible() || v.refused.count(state) != 0)
            return false;
        const QPointer<QDialog> open(&window);
        const std::string page = WindowWalk::PagesOf(window);
        // Done when every box that made it a state was tried: what a fresh window shows may change
        // from opening to opening (what a layout editor has selected).
        const std::set<std::string>& expected = v.stateBoxes[state];
        bool done = Checks().RefusedEntries(window, Where(window, state), v.refusedBoxes[state]) &&
                    std::includes(v.refusedBoxes[state].begin(), v.refusedBoxes[state].end(),
                                  expected.begin(), expected.end());
        for (const auto& [id, control] : WindowWalk::ChoicesOf(window)) {
            const std::string chosen = state + std::string(RowChosen) + id.substr(0, id.find('@'));
            if (!done || open == nullptr || !open->isVisible() || v.refused.count(chosen) != 0 ||
                qobject_cast<QAbstractItemView*>(control) == nullptr ||
                !WindowWalk::Usable(*control, window) || WindowChecks::EntryBoxes(window).empty())
                continue;
            TestSupport::WindowWatch watch(main, [](QDialog&) {}, Close, {&window});
            watch.Run([&, at = QPointer<QObject>(control), id = id] { PressAs(window, at, id); });
            if (open == nullptr || !open->isVisible() || WindowWalk::PagesOf(window) != page) {
                done = false;
                break;
            }
            done = Checks().RefusedEntries(window, Where(window, chosen), v.refusedBoxes[chosen]);
            if (done)
                v.refused.insert(chosen);
        }
        if (done || ++v.refusedTries[state] > MaxPageOpenings)
            v.refused.insert(state);
        return true;
    }

    static std::string Where(QDialog& window, const std::string& state) {
        const std::string shown = state.starts_with(" | ") ? state.substr(3) : state;
        return NameOf(window) + (shown.empty() ? "" : " [" + shown + "]");
    }
    // A state is a page, with what showed its boxes or the list whose row is chosen after the page.
    static constexpr std::string_view AfterPress = " | after ";
    static constexpr std::string_view RowChosen = " | row chosen in ";
    static std::string PageOf(const std::string& state) { return state.substr(0, state.find(" | ")); }

    static std::string Joined(const std::vector<std::string>& steps) {
        std::string route;
        for (const std::string& step : steps)
            route += (route.empty() ? "" : ">") + step;
        return route;
    }

    // The route to what a press shows, from a fresh opening: the route to the page shown, the rows
    // chosen on it since (the last of each list, in the order chosen), the presses that first offered
    // the press (New offers Edit), and the press.
    static std::vector<std::string> RouteTo(const Visited& v, const std::string& id) {
        std::vector<std::string> route = v.entry;
        route.insert(route.end(), v.choices.begin(), v.choices.end());
        if (id.empty() || IsChoice(id))
            return route;
        const auto taken = [&route](const std::string& step) {
            return std::find(route.begin(), route.end(), step) != route.end();
        };
        std::vector<std::string> offering;
        for (auto at = v.enablers.find(id);
             at != v.enablers.end() && v.entryOffered.count(at->first) == 0 && !taken(at->second) &&
             std::find(offering.begin(), offering.end(), at->second) == offering.end();
             at = v.enablers.find(at->second))
            offering.insert(offering.begin(), at->second);
        route.insert(route.end(), offering.begin(), offering.end());
        route.push_back(id);
        return route;
    }
    // The page shown was reached by the route: the rows chosen from there on count from it.
    static void Entered(QDialog& window, Visited& v, std::vector<std::string> route) {
        v.entry = std::move(route);
        v.choices.clear();
        v.entryOffered.clear();
        for (const auto& [name, command] : Commands(window))
            if (Offered(window, command))
                v.entryOffered.insert(name);
    }

    // After a press: the number boxes of the page shown, and, for those not seen there before, the
    // route to them (the page's own when the page is new, else a state of their own reached by the
    // press); the name editor the press opened, and its route.
    static void NoteEntries(QDialog& window, Visited& v, const std::string& id, const std::string& route) {
        const std::string page = WindowWalk::PagesOf(window);
        const bool known = v.boxesSeen.count(page) != 0;
        std::set<std::string>& seen = v.boxesSeen[page];
        std::set<std::string> shown;
        for (const std::string& box : WindowChecks::EntryBoxes(window))
            if (seen.insert(box).second)
                shown.insert(box);
        if (!shown.empty()) {
            const std::string state =
                known ? page + std::string(AfterPress) + id.substr(0, id.find('#')) : page;
            if (v.entryRoutes.try_emplace(state, route).second)
                v.stateBoxes[state] = shown;
        }
        if (QLineEdit* editor = WindowChecks::NameEditor(window); editor != nullptr && !IsChoice(id))
            if (const QAbstractItemView* view = WindowChecks::ViewOf(*editor))
                v.editorRoutes.try_emplace(NameOf(*view) + " after " + id.substr(0, id.find('#')), route);
    }
    // The boxes of a page as a fresh opening shows it (its tabs too).
    static void NoteBoxes(QDialog& window, Visited& v) {
        const std::string page = WindowWalk::PagesOf(window);
        const std::set<std::string> boxes = WindowChecks::EntryBoxes(window);
        v.boxesSeen[page].insert(boxes.begin(), boxes.end());
        v.stateBoxes.try_emplace(page, boxes);
    }

    // A click on the tab of the page.
    static void ClickTab(QTabWidget& tabs, int page) {
        QTabBar* bar = tabs.tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        Settle();
    }

    // Shows each enabled page of the window's tabs but the one shown, as a click on its tab does, and
    // runs the steps there; the page shown first is shown again.
    static void ForEachOtherPage(QDialog& window, const std::function<void(const std::string&)>& steps) {
        for (const QPointer<QTabWidget> tabs : window.findChildren<QTabWidget*>()) {
            if (tabs == nullptr || !tabs->isVisible())
                continue;
            const int shown = tabs->currentIndex();
            for (int page = 0; page < tabs->count() && tabs != nullptr && window.isVisible(); ++page) {
                if (page == shown || !tabs->isTabEnabled(page) || !tabs->isTabVisible(page))
                    continue;
                ClickTab(*tabs, page);
                if (tabs != nullptr && tabs->currentIndex() == page)
                    steps(NameOf(*tabs));
            }
            if (tabs != nullptr && window.isVisible() && tabs->currentIndex() != shown)
                ClickTab(*tabs, shown);
        }
    }

    // The buttons, menu items and choices of the window, each by its name and its place among those of
    // that name.
    static std::vector<std::pair<std::string, QObject*>> Commands(QDialog& window) {
        std::vector<std::pair<std::string, QObject*>> commands;
        std::map<std::string, int> seen;
        const auto add = [&](QObject* command) {
            const std::string name = NameOf(*command);
            commands.emplace_back(name + "#" + std::to_string(seen[name]++), command);
        };
        // An entry of a list box first: the buttons beside it (a transfer's OK) act on it.
        const auto choices = WindowWalk::ChoicesOf(window);
        // While a page of the window's tabs cannot be shown, its check boxes are pressed too: a tick
        // may be what shows it (a series line shows the series page).
        const bool pageToShow = PagesOffered(window, false) != PagesOffered(window, true);
        for (const auto& [id, control] : choices)
            if (qobject_cast<QComboBox*>(control) != nullptr)
                commands.emplace_back(id + "#" + std::to_string(seen[id]++), control);
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            const auto* tool = qobject_cast<QToolButton*>(button);
            if (qobject_cast<QTabBar*>(button->parentWidget()) != nullptr)
                continue; // a tab bar's own scroll arrows
            if (button->window() == &window && (qobject_cast<QPushButton*>(button) != nullptr ||
                                                (pageToShow && qobject_cast<QCheckBox*>(button) != nullptr) ||
                                                (tool != nullptr && tool->defaultAction() == nullptr &&
                                                 tool->menu() == nullptr && !tool->objectName().isEmpty())))
                add(button);
        }
        for (QMenu* menu : window.findChildren<QMenu*>())
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && action->menu() == nullptr && !action->objectName().isEmpty())
                    add(action);
        for (QToolBar* bar : window.findChildren<QToolBar*>())
            if (bar->window() == &window)
                for (QAction* action : bar->actions())
                    if (!action->isSeparator() && action->menu() == nullptr &&
                        !action->objectName().isEmpty())
                        add(action);
        for (const auto& [id, control] : choices)
            if (qobject_cast<QComboBox*>(control) == nullptr)
                commands.emplace_back(id + "#" + std::to_string(seen[id]++), control);
        return commands;
    }

    static bool IsChoice(const std::string& id) { return id.find('@') != std::string::npos; }

    // The pages of the window's own tabs that are there, or only those a click on their tab shows.
    static std::set<std::string> PagesOffered(QDialog& window, bool enabledOnly) {
        std::set<std::string> pages;
        for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
            for (int page = 0; page < tabs->count(); ++page)
                if (tabs->window() == &window && tabs->isTabVisible(page) &&
                    (!enabledOnly || tabs->isTabEnabled(page)))
                    pages.insert(NameOf(*tabs) + "=" + std::to_string(page));
        return pages;
    }

    // The pages a press made showable and left unshown (a tick that enables the outline page) are
    // shown by their tabs and checked, each reached by the press and its tab; then the page shown before is
    // shown again.
    void ShowPagesEnabled(QDialog& window, Visited& v, const std::string& id,
                          const std::set<std::string>& before) {
        const QPointer<QDialog> open(&window);
        for (const std::string& page : PagesOffered(window, true)) {
            if (open == nullptr || !open->isVisible() || before.contains(page) || v.tabsShown.contains(page))
                continue;
            auto* tabs =
                window.findChild<QTabWidget*>(QString::fromStdString(page.substr(0, page.rfind('='))));
            if (tabs == nullptr || !tabs->isVisible())
                continue;
            const std::string back =
                std::string(TabStep) + NameOf(*tabs) + "=" + std::to_string(tabs->currentIndex());
            const std::vector<std::string> entry = v.entry;
            const std::vector<std::string> choices = v.choices;
            const std::set<std::string> offered = v.entryOffered;
            std::vector<std::string> route = RouteTo(v, id);
            route.push_back(std::string(TabStep) + page);
            TakeTab(window, route.back());
            v.pageRoutes.try_emplace(WindowWalk::PagesOf(window), Joined(route));
            NoteEntries(window, v, route.back(), Joined(route));
            CheckPage(window, v);
            if (open == nullptr || !open->isVisible())
                return;
            TakeTab(window, back);
            v.entry = entry;
            v.choices = choices;
            v.entryOffered = offered;
        }
    }

    // A check box pressed for the page it may show and showing none is pressed once more, so that
    // the window goes on as it was (a tool change asked for would hold the engraving at every pass).
    void PutBackTick(QDialog& window, QObject* command, const std::string& id,
                     const std::set<std::string>& pages) {
        const QPointer<QCheckBox> box = qobject_cast<QCheckBox*>(command);
        if (box == nullptr || !window.isVisible() || PagesOffered(window, true) != pages ||
            !WindowWalk::Usable(*box, window))
            return;
        TestSupport::WindowWatch watch(main, [](QDialog&) {}, Close, {&window});
        watch.Run([&] { PressAs(window, QPointer<QObject>(box.data()), id); });
    }

    // The frames of the window on the screen.
    static std::set<const QWidget*> ShownPanels(const QDialog& window) {
        std::set<const QWidget*> shown;
        for (const QGroupBox* panel : window.findChildren<QGroupBox*>())
            if (panel->window() == &window && panel->isVisible())
                shown.insert(panel);
        return shown;
    }

    static bool Offered(QDialog& window, QObject* command) {
        if (auto* button = qobject_cast<QAbstractButton*>(command))
            return WindowWalk::Usable(*button, window);
        if (auto* choice = qobject_cast<QWidget*>(command))
            return choice->isVisible() && choice->isEnabled();
        auto* action = qobject_cast<QAction*>(command);
        return action != nullptr && action->isEnabled() && action->isVisible();
    }

    // An opening given to the window's buttons and menu items: every command not pressed yet that
    // the window offers, on the page shown or on another page its tabs show, and each page a press
    // shows checked. Done when an opening finds nothing left to press.
    // A choice (a list's row) shows what the row holds: after it, the commands that showed pages are
    // pressed again, and a page they show from it is reached by the choice and the command.
    bool Explore(QDialog& window, Visited& v, int depth) {
        const QPointer<QDialog> open(&window);
        v.routesTaken.clear();
        Entered(window, v, {});
        bool pressed = false;
        while (open != nullptr && open->isVisible()) {
            auto [id, command] = NextUntried(window, v);
            if (command == nullptr && (ShowPageWithWork(window, v) || TakePageRoute(window, v, depth)))
                std::tie(id, command) = NextUntried(window, v);
            if (command == nullptr)
                break;
            v.untried.erase(std::find(v.untried.begin(), v.untried.end(), id));
            pressed = true;
            const std::string page = WindowWalk::PagesOf(window);
            const std::set<std::string> before = OfferedUntried(window, v);
            v.pressed.insert(id);
            const std::set<const QWidget*> panels = ShownPanels(window);
            const std::set<std::string> pages = PagesOffered(window, true);
            const QPointer<QObject> pressedCommand(command);
            Press(window, command, id, depth, v);
            if (open != nullptr && pressedCommand != nullptr)
                PutBackTick(window, pressedCommand, id, pages);
            if (open != nullptr && open->isVisible() && WindowWalk::PagesOf(window) == page)
                ShowPagesEnabled(window, v, id, pages);
            if (open != nullptr && open->isVisible()) {
                // A panel the press showed brings its keys into the window.
                for (const QWidget* panel : ShownPanels(window))
                    if (!panels.contains(panel))
                        Checks().Mnemonics(window, NameOf(window) + " with " + NameOf(*panel));
                FollowOffers(window, v, id, before, page);
            }
            if (IsChoice(id)) {
                const std::string control = id.substr(0, id.find('@') + 1);
                std::erase_if(v.choices, [&](const std::string& made) { return made.starts_with(control); });
                v.choices.push_back(id);
                for (const auto& [shown, route] : v.pageRoutes)
                    if (route.find('>') == std::string::npos && !IsChoice(route) &&
                        std::find(v.untried.begin(), v.untried.end(), route) == v.untried.end())
                        v.untried.push_back(route);
            }
            if (open != nullptr && open->isVisible()) {
                // The route to what the press showed, from the control that showed the page on: what a
                // page shows follows the row of the list that holds it, not the last choice made.
                const std::vector<std::string> route = RouteTo(v, id);
                if (const std::string now = WindowWalk::PagesOf(window); now != page) {
                    v.pageRoutes.try_emplace(now, Joined(route));
                    Entered(window, v, route);
                }
                NoteEntries(window, v, id, Joined(route));
                CheckPage(window, v);
            }
        }
        if (!pressed)
            v.exhausted = true;
        return true;
    }

    // The first command not pressed yet that the window offers now, one an earlier press took away
    // before the others; a command the window offers for the first time joins those not pressed yet.
    static std::pair<std::string, QObject*> NextUntried(QDialog& window, Visited& v) {
        const auto commands = Commands(window);
        for (const auto& [name, object] : commands)
            if (v.listed.insert(name).second)
                v.untried.push_back(name);
        for (const bool displaced : {true, false})
            for (const auto& [name, object] : commands)
                if ((!displaced || v.displaced.count(name) != 0) &&
                    std::find(v.untried.begin(), v.untried.end(), name) != v.untried.end() &&
                    Offered(window, object))
                    return {name, object};
        return {{}, nullptr};
    }

    static std::set<std::string> OfferedUntried(QDialog& window, const Visited& v) {
        std::set<std::string> offered;
        for (const auto& [name, object] : Commands(window))
            if (std::find(v.untried.begin(), v.untried.end(), name) != v.untried.end() &&
                Offered(window, object))
                offered.insert(name);
        return offered;
    }

    // After a press: a command it offered for the first time remembers it, and a command not pressed
    // yet that it took away (a list's New greys Label layout, Edit hides the transfer's Cancel) has
    // the press that offered it queued again; taken away on the page it stands on, it is pressed
    // first once offered again.
    static void FollowOffers(QDialog& window, Visited& v, const std::string& pressed,
                             const std::set<std::string>& before, const std::string& page) {
        const bool samePage = WindowWalk::PagesOf(window) == page;
        const std::set<std::string> now = OfferedUntried(window, v);
        for (const std::string& name : now)
            if (before.count(name) == 0)
                v.enablers.try_emplace(name, pressed);
        for (const std::string& name : before) {
            if (name == pressed || now.count(name) != 0 ||
                std::find(v.untried.begin(), v.untried.end(), name) == v.untried.end())
                continue;
            if (samePage)
                v.displaced.insert(name);
            const auto enabler = v.enablers.find(name);
            if (enabler != v.enablers.end() && enabler->second != pressed &&
                v.enablersAgain.insert(name).second &&
                std::find(v.untried.begin(), v.untried.end(), enabler->second) == v.untried.end())
                v.untried.push_back(enabler->second);
        }
    }

    // Shows the first page of the window's tabs, as a click on its tab does, that offers a command
    // not pressed yet.
    static bool ShowPageWithWork(QDialog& window, Visited& v) {
        for (const QPointer<QTabWidget> tabs : window.findChildren<QTabWidget*>()) {
            if (tabs == nullptr || !tabs->isVisible())
                continue;
            const int shown = tabs->currentIndex();
            for (int page = 0; page < tabs->count() && tabs != nullptr; ++page) {
                if (page == shown || !tabs->isTabEnabled(page) || !tabs->isTabVisible(page))
                    continue;
                ClickTab(*tabs, page);
                if (tabs != nullptr && tabs->currentIndex() == page &&
                    NextUntried(window, v).second != nullptr) {
                    std::vector<std::string> route = RouteTo(v, {});
                    route.push_back(std::string(TabStep) + NameOf(*tabs) + "=" + std::to_string(page));
                    Entered(window, v, route);
                    return true;
                }
            }
            if (tabs != nullptr && tabs->currentIndex() != shown)
                ClickTab(*tabs, shown);
            Settle();
        }
        return false;
    }

    // Presses again a command that showed a page, when the window does not show that page now, so that
    // the commands it offers there are reached from a fresh start of the page; each route once an
    // opening. True when a command not pressed yet is offered then.
    bool TakePageRoute(QDialog& window, Visited& v, int depth) {
        const QPointer<QDialog> open(&window);
        for (const auto& [page, route] : v.pageRoutes) {
            if (open == nullptr || !open->isVisible())
                return false;
            if (page == WindowWalk::PagesOf(window) || !v.routesTaken.insert(page).second)
                continue;
            TakeRoute(window, v, route, depth);
            if (open != nullptr && open->isVisible() && NextUntried(window, v).second != nullptr)
                return true;
        }
        return false;
    }

    // An opening given to the refused entries of the pages a fresh window shows (its tabs too); false
    // when none had work left.
    bool RefusedFresh(QDialog& window, Visited& v) {
        if (RefusedOnPage(window, v))
            return true;
        bool worked = false;
        ForEachOtherPage(window, [&](const std::string&) { worked = worked || RefusedOnPage(window, v); });
        return worked;
    }

    // An opening given to refused entries once the buttons were pressed: opening after opening, in
    // each state a press showed (a page first shown, boxes a press showed on a page seen before),
    // reached again by its route; then in each name editor a press opened. A state or editor its
    // route no longer reaches, and a box shown whose refused entries were never tried, are problems.
    bool RefusedOpening(QDialog& window, Visited& v, int depth) {
        const QPointer<QDialog> open(&window);
        for (const auto& [state, route] : v.entryRoutes) {
            if (v.refused.count(state) != 0 || open == nullptr || !open->isVisible())
                continue;
            TakeRoute(window, v, route, depth);
            const bool shown = open != nullptr && open->isVisible();
            const std::string now = shown ? "[" + WindowWalk::PagesOf(window) + "]" : "no window";
            std::set<std::string> missing = v.stateBoxes[state];
            if (shown)
                for (const std::string& box : WindowChecks::EntryBoxes(window))
                    missing.erase(box);
            if (shown && WindowWalk::PagesOf(window) == PageOf(state) &&
                (v.stateBoxes[state].empty() || missing.size() < v.stateBoxes[state].size())) {
                RefusedOnPage(window, v, state);
            } else {
                Problem(Where(window, state),
                        "taken again, the route " + route + " that showed it shows " + now +
                            (shown ? " without " + testing::PrintToString(missing) : "") +
                            ": its refused entries are not tried");
                v.refused.insert(state);
            }
            return true;
        }
        for (const auto& [editor, route] : v.editorRoutes) {
            if (v.editorsDone.count(editor) != 0 || open == nullptr || !open->isVisible())
                continue;
            RefusedNames(window, v, editor, route, depth);
            return true;
        }
        for (const auto& [page, seen] : v.boxesSeen) {
            std::set<std::string> untried = seen;
            for (const auto& [state, boxes] : v.refusedBoxes)
                if (PageOf(state) == page)
                    for (const std::string& box : boxes)
                        untried.erase(box);
            if (!untried.empty())
                Problem(Where(window, page), "the refused entries of " + testing::PrintToString(untried) +
                                                 ", shown there, were never tried");
        }
        v.refusedDone = true;
        return true;
    }

    // The refused names of a name editor, reached by its route; the press that opened it opens it
    // again where a step ended it.
    void RefusedNames(QDialog& window, Visited& v, const std::string& editor, const std::string& route,
                      int depth) {
        const QPointer<QDialog> open(&window);
        const std::string where = NameOf(window) + "." + editor;
        TakeRoute(window, v, route, depth);
        if (open == nullptr || !open->isVisible() || WindowChecks::NameEditor(window) == nullptr) {
            Problem(where, "the route " + route + " that opened it opens no name editor when taken again");
            v.editorsDone.insert(editor);
            return;
        }
        const std::string opener = route.substr(route.rfind('>') + 1);
        const auto reopen = [&]() -> QLineEdit* {
            if (open == nullptr || !open->isVisible())
                return nullptr;
            if (QLineEdit* line = WindowChecks::NameEditor(window))
                return line;
            for (const auto& [name, command] : Commands(window))
                if (name == opener && Offered(window, command)) {
                    TestSupport::WindowWatch watch(main, [](QDialog&) {}, Close, {&window});
                    watch.Run([&, command = QPointer<QObject>(command)] { PressAs(window, command, name); });
                    break;
                }
            return open != nullptr && open->isVisible() ? WindowChecks::NameEditor(window) : nullptr;
        };
        if (Checks().RefusedNames(window, where, reopen, v.namesTried[editor])) {
            v.editorsDone.insert(editor);
        } else if (++v.refusedTries[editor] > MaxPageOpenings) {
            Problem(where, "its refused names were not all tried in " + std::to_string(MaxPageOpenings) +
                               " openings: tried " + testing::PrintToString(v.namesTried[editor]));
            v.editorsDone.insert(editor);
        }
    }

    // A page shown by a click on its tab is the step "tab:<tabs>=<page>".
    static constexpr std::string_view TabStep = "tab:";

    // The step "tab:<tabs>=<page>": a click on the page's tab.
    static void TakeTab(QDialog& window, const std::string& step) {
        const std::size_t equals = step.rfind('=');
        auto* tabs = window.findChild<QTabWidget*>(
            QString::fromStdString(step.substr(TabStep.size(), equals - TabStep.size())));
        const int page = std::stoi(step.substr(equals + 1));
        if (tabs != nullptr && tabs->isVisible() && tabs->isTabEnabled(page))
            ClickTab(*tabs, page);
    }

    // Takes a route the walk found to a page: its steps ("a>b") pressed one after the other.
    void TakeRoute(QDialog& window, Visited& v, const std::string& route, int depth) {
        const QPointer<QDialog> open(&window);
        std::vector<std::string> taken;
        std::size_t from = 0;
        while (from < route.size() && open != nullptr && open->isVisible()) {
            const std::size_t to = std::min(route.find('>', from), route.size());
            const std::string step = route.substr(from, to - from);
            taken.push_back(step);
            from = to + 1;
            if (step.starts_with(TabStep)) {
                TakeTab(window, step);
                continue;
            }
            for (const auto& [name, command] : Commands(window))
                if (name == step && Offered(window, command)) {
                    Press(window, command, step, depth, v);
                    break;
                }
        }
        if (open != nullptr && open->isVisible())
            Entered(window, v, taken);
    }

    // Presses the button by Enter with the focus on it (the menu item by its trigger, the choice as
    // Choose makes it) and walks the windows it opens one deeper, pressing it again while they have
    // work left. A press whose questions, answered Escape, stored nothing is pressed once more with
    // them answered Yes (or OK), the windows that opens closed; what that stored goes to the summary.
    void Press(QDialog& window, QObject* command, const std::string& id, int depth, Visited& v) {
        const std::string where = NameOf(window) + "." + id.substr(0, id.find('#'));
        const QPointer<QDialog> open(&window);
        const QPointer<QObject> alive(command);
        const std::string pressedName = NameOf(*command);
        bool asked = false;
        bool chooserLeft = false;
        WindowWalk::Stored before;
        for (int opening = 0; opening < MaxReopenings && open != nullptr && alive != nullptr &&
                              window.isVisible() && Offered(window, alive);
             ++opening) {
            std::vector<std::string> clicked;
            QObject counting;
            for (QPushButton* button : window.findChildren<QPushButton*>())
                QObject::connect(button, &QAbstractButton::clicked, &counting,
                                 [&clicked, name = NameOf(*button)] { clicked.push_back(name); });
            bool deeperWork = false;
            // A device chooser with work left opens again only once the device it chose is
            // forgotten: the program keeps it for the window's session.
            if (chooserLeft)
                NVPlotCalls::ResetPlotter();
            chooserLeft = false;
            TestSupport::WindowWatch watch(
                main,
                [&](QDialog& deeper) {
                    const std::string key = KeyOf(deeper);
                    deeperWork = Handle(deeper, depth + 1, where) || deeperWork;
                    chooserLeft = chooserLeft || (key.starts_with("frmSelectDevice") && !visited[key].Done());
                },
                Close, {&window});
            if (!TestSupport::WaitWhileBusy(window))
                Problem(where, "the window is still at its own work (the wait cursor) " +
                                   std::to_string(TestSupport::StateWithinMs / 1000) +
                                   " s after the last press");
            if (open == nullptr || alive == nullptr || !window.isVisible())
                return;
            WindowChecks::Activate(window);
            LeaveItemEditor(window);
            // What the window did once its events ran (a strip changed in its layout editor greys
            // the partitions) may take the command away.
            if (open == nullptr || alive == nullptr || !window.isVisible() || !Offered(window, alive))
                return;
            const int questions = answers->questions;
            const std::size_t boxes = Program::dialogs->messageBox->Asked().size();
            if (opening == 0)
                before = WindowWalk::StoredNow();
            const QPointer<QPushButton> button = qobject_cast<QPushButton*>(alive.data());
            if (button != nullptr && button->focusPolicy() != Qt::NoFocus) {
                button->setFocus(Qt::TabFocusReason);
                Settle();
                if (button == nullptr || !button->hasFocus()) {
                    QWidget* holder = QApplication::focusWidget();
                    const auto* box = qobject_cast<NumberBox*>(holder);
                    Problem(where, "the focus cannot come to it: it stays with " +
                                       (holder != nullptr
                                            ? NameOf(*holder) + " \"" +
                                                  (box != nullptr ? box->text().toStdString() : "") + "\""
                                            : std::string("none")));
                    return;
                }
                watch.Run([&] {
                    const WaitEnder waits(window, where, waitsEnded);
                    QTest::keyClick(button, Qt::Key_Return);
                });
                if (opening == 0 && clicked != std::vector<std::string>{pressedName})
                    Problem(where, "Enter on it clicked " + testing::PrintToString(clicked));
            } else {
                watch.Run([&] {
                    const WaitEnder waits(window, where, waitsEnded);
                    PressAs(window, alive, id);
                });
            }
            if (opening == 0 && answers->questions != questions && watch.Handled() == 0) {
                asked = true;
                EscapeStoresNothing(where, before, boxes, questions);
            }
            if (!deeperWork || watch.Handled() == 0 || depth >= MaxDepth)
                break;
        }
        if (!asked || open == nullptr || alive == nullptr || !window.isVisible() || !Offered(window, alive) ||
            !WindowWalk::StoredSince(before).empty())
            return;
        TestSupport::WindowWatch closing(main, [](QDialog&) {}, Close, {&window});
        const WindowWalk::Answering yes(*answers, WindowWalk::PressYes);
        LeaveItemEditor(window);
        closing.Run([&] { PressAs(window, alive, id); });
        v.yesStored[id] = WindowWalk::StoredSince(before);
    }

    // A command pressed without the keys: a button that takes no focus (a tool button) by the mouse,
    // a menu item by its trigger, a choice as the operator makes it.
    static void PressAs(QDialog& window, const QPointer<QObject>& command, const std::string& id) {
        if (command == nullptr)
            return;
        if (auto* button = qobject_cast<QAbstractButton*>(command.data())) {
            if (qobject_cast<QPushButton*>(button) != nullptr && button->focusPolicy() != Qt::NoFocus) {
                button->setFocus(Qt::TabFocusReason);
                if (button->hasFocus()) {
                    QTest::keyClick(button, Qt::Key_Return);
                    return;
                }
            }
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        } else if (auto* action = qobject_cast<QAction*>(command.data())) {
            action->trigger();
        } else if (auto* choice = qobject_cast<QWidget*>(command.data())) {
            WindowWalk::Choose(*choice, id.substr(0, id.find('#')));
        }
        (void)window;
    }

    // An item's name edit left open (the list's New opens one) is left by Escape, as the operator
    // leaves it before going to another control.
    static void LeaveItemEditor(QDialog& window) {
        QWidget* focus = QApplication::focusWidget();
        for (QWidget* at = focus; at != nullptr && at != &window; at = at->parentWidget())
            if (qobject_cast<QAbstractItemView*>(at) != nullptr && at != focus) {
                QTest::keyClick(focus, Qt::Key_Escape);
                Settle();
                return;
            }
    }

    // Leaves the window by its declared default (one without closes), the windows that opens handed
    // to the walk at the same depth.
    void Accept(QDialog& window, int depth, const std::string& via) {
        QPushButton* declared = WindowKeys::DeclaredDefault(window);
        if (declared == nullptr || !declared->isEnabled() || !declared->isVisible())
            return;
        bool worked = false;
        TestSupport::WindowWatch watch(
            main, [&](QDialog& behind) { worked = Handle(behind, depth, via) || worked; }, Close, {&window});
        watch.Run([&] { declared->click(); });
        accepted = accepted || worked;
    }

    // What the window is given before it is tried (in the opening, from 0, of the window): a layout
    // editor components, the catalogue an element that carries a message.
    void Prepare(QDialog& window, int opening) {
        if (auto* tags = dynamic_cast<frmTagLayout*>(&window)) {
            // Two components, the second selected (it can be copied), and in every other opening both
            // (their edges can be aligned).
            DrawComponent(*tags, "optMarking", 0.1, 0.4);
            DrawComponent(*tags, "optMarking", 0.6, 0.9);
            if (opening % 2 == 1) {
                ClickAt(*tags, 0.25, Qt::NoModifier);
                ClickAt(*tags, 0.75, Qt::ControlModifier);
            }
        }
        if (auto* drillings = dynamic_cast<frmDrillings*>(&window))
            DrawComponent(*drillings, "optRectangular", 0.3, 0.7);
        if (NameOf(window) == "frmElements")
            WindowWalk::ChooseListed(window, {"Tamsin Wire", "Wire markers"}, "TW alternate 8");
        if (NameOf(window) == "frmStripLayout")
            AddHalfRun(window);
    }

    // A run of labels over half the room left in the strip layout editor, so that a row stands to
    // be chosen and room is left for the entries.
    static void AddHalfRun(QDialog& window) {
        auto* width = window.findChild<NumberBox*>("txtLabelWidth");
        auto* count = window.findChild<NumberBox*>("txtLabelCount");
        if (width == nullptr || count == nullptr || !width->isEnabled())
            return;
        bool number = false;
        const double room = QLocale().toDouble(width->text(), &number);
        if (!number || room <= 0)
            return;
        WindowChecks::Activate(window);
        WindowWalk::TypeInto(window, width, QLocale().toString(room / 2, 'f', 2));
        WindowWalk::TypeInto(window, count, "1");
        WindowWalk::ClickOn(window, "cmdAdd");
    }

    // A point of the label in a layout editor, at the share of its width and height.
    template <class Editor> static QPointF LabelPoint(Editor& editor, double share) {
        const LabelLayout& layout = editor.Rules().layout;
        const double zoom = editor.Rules().view.zoom;
        return QPointF(layout.FrameLeft + layout.LabelWidth * share * zoom,
                       layout.FrameTop + layout.LabelHeight * share * zoom);
    }

    static void Mouse(QWidget& editor, QEvent::Type type, QPointF point, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QMouseEvent event(type, point, editor.mapToGlobal(point), button, held, keys);
        QApplication::sendEvent(&editor, &event);
    }

    // The operator's stroke in a layout editor: a component of the option drawn on the label from
    // one share of it to another.
    template <class Editor>
    static void DrawComponent(Editor& editor, const char* option, double from, double to) {
        if (auto* kind = editor.template findChild<QRadioButton*>(option))
            kind->click();
        Mouse(editor, QEvent::MouseButtonPress, LabelPoint(editor, from), Qt::LeftButton, Qt::LeftButton);
        Mouse(editor, QEvent::MouseMove, LabelPoint(editor, (from + to) / 2), Qt::NoButton, Qt::LeftButton);
        Mouse(editor, QEvent::MouseMove, LabelPoint(editor, to), Qt::NoButton, Qt::LeftButton);
        Mouse(editor, QEvent::MouseButtonRelease, LabelPoint(editor, to), Qt::LeftButton, Qt::NoButton);
        Settle();
    }

    // A click on the label, with Ctrl one more component selected.
    template <class Editor> static void ClickAt(Editor& editor, double share, Qt::KeyboardModifiers keys) {
        Mouse(editor, QEvent::MouseButtonPress, LabelPoint(editor, share), Qt::LeftButton, Qt::LeftButton,
              keys);
        Mouse(editor, QEvent::MouseButtonRelease, LabelPoint(editor, share), Qt::LeftButton, Qt::NoButton,
              keys);
        Settle();
    }

    // A step whose questions (boxes of more than one button, since questions) were answered by Escape
    // (Cancel, No) stores nothing.
    void EscapeStoresNothing(const std::string& where, const WindowWalk::Stored& before, std::size_t asked,
                             int questions) {
        if (answers->questions == questions)
            return;
        if (const std::vector<std::string> rows = WindowWalk::StoredSince(before); !rows.empty())
            Problem(where, "answered Escape to " + testing::PrintToString(QuestionsSince(asked)) +
                               ", stored " + testing::PrintToString(rows));
    }

    // What a window not done has left: its openings, the commands it offered and never had pressed, the
    // states whose refused entries were not tried and the name editors not tried.
    static std::string WorkLeft(const Visited& v) {
        std::vector<std::string> left;
        if (!v.checked || !v.closeBoxed)
            left.push_back(!v.checked ? "its checks" : "its close box");
        for (const std::string& command : v.untried)
            if (v.pressed.count(command) == 0)
                left.push_back("the command " + command);
        for (const auto& [state, route] : v.entryRoutes)
            if (v.refused.count(state) == 0)
                left.push_back("the refused entries of [" + state + "]");
        for (const auto& [page, boxes] : v.stateBoxes)
            if (v.entryRoutes.count(page) == 0 && v.refused.count(page) == 0)
                left.push_back("the refused entries of [" + page + "]");
        for (const auto& [editor, route] : v.editorRoutes)
            if (v.editorsDone.count(editor) == 0)
                left.push_back("the refused names of " + editor);
        return std::to_string(v.openings) + " openings, " +
               (left.empty() ? std::string("an opening finding nothing left") : testing::PrintToString(left));
    }

    static std::vector<std::string> QuestionsSince(std::size_t asked) {
        std::vector<std::string> texts = Program::BoxTexts();
        return {texts.begin() + static_cast<std::ptrdiff_t>(std::min(asked, texts.size())), texts.end()};
    }

    // The designers' elements, stored through the designers as the operator stores them, so that
    // their parameter pages can be walked.
    void StoreElements();

    static inline std::string made; // the setting whose project is open
    static inline bool elementsStored = false;
    static inline WindowWalk::StoredFixture fixture;
    std::string command;   // the command of the round
    bool accepted = false; // a window behind an accepted one had work
    static inline std::shared_ptr<WindowWalk::WalkAnswers> answers;
    static inline std::shared_ptr<WindowWalk::WalkFiles> files;
    frmQuillenstrand* main = nullptr;
    std::vector<ProjectRecord> saved;
    DeviceStateRecord savedDevice;
    std::vector<std::string> problems;
    std::map<std::string, Visited> visited;
    std::map<std::string, std::set<std::string>> opened; // command -> windows
    std::set<std::string> openedOnly;                    // windows walked from a command of their own
    std::vector<std::string> waitsEnded;
    std::set<std::string> rowsWalked; // the main window's commands of this part
    std::set<std::string> rowsRun;    // of them, those the operator could reach
    std::map<std::string, Outcome> escape;
    std::map<std::string, Outcome> closeBox;
};

void WindowWalkTest::StoreElements() {
    for (const WindowWalk::StoredElement& element : WindowWalk::DesignerElements()) {
        const auto row =
            std::find_if(MainWindow::Commands().begin(), MainWindow::Commands().end(),
                         [&](const MainWindow::CommandRow& r) { return r.handlerName == element.command; });
        ASSERT_NE(row, MainWindow::Commands().end()) << element.command;
        SelectFirstTag();
        TestSupport::WindowWatch watch(main, [&](QDialog& window) {
            WindowChecks::Activate(window);
            element.steps(window);
            Close(window);
        });
        watch.Run([&] { Run(*row); });
        const Db::Rowset stored = conUser.Query(element.query, {element.name});
        EXPECT_EQ(Db::ToText(stored.At(0, 0)), "1")
            << element.name
            << " is stored through its designer: " << testing::PrintToString(Program::BoxTexts());
    }
}

// The share of the command table one run walks, from NORVANE_WALK_PART "k/n": the rows whose place
// leaves k when divided by n, so that the parts run side by side; all rows without it.
std::pair<std::size_t, std::size_t> Part() {
    const char* part = std::getenv("NORVANE_WALK_PART");
    std::size_t k = 0;
    std::size_t n = 1;
    if (part != nullptr && std::sscanf(part, "%zu/%zu", &k, &n) == 2 && n > 0 && k < n)
        return {k, n};
    return {0, 1};
}

TEST_P(WindowWalkTest, EveryWindowAnOperatorReachesAnswersItsKeysAlike) {
    const auto [part, parts] = Part();
    const std::span<const MainWindow::CommandRow> rows = MainWindow::Commands();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const MainWindow::CommandRow& row = rows[index];
        if (index % parts != part || row.handler == MainWindow::Handlers::Quit)
            continue; // another part's, or it ends the program the walk runs in
        rowsWalked.insert(std::string(row.handlerName));
        for (int round = 0; round < MaxRounds && Round(row); ++round) {
        }
    }
    SelectFirstTag();

    std::cout << "part " << part << " of " << parts << ": walked " << visited.size() << " windows:";
    for (const auto& [name, v] : visited)
        std::cout << " " << name << " (" << v.depth << ", from " << v.via
                  << (v.Done() ? "" : ", left unfinished") << ")";
    std::cout << "\nopened, walked from their own commands: " << testing::PrintToString(openedOnly);
    std::cout << "\nby command " << testing::PrintToString(opened) << "\n";
    std::cout << "waits for the operator ended: " << testing::PrintToString(waitsEnded) << "\n";
    std::cout << "boxes that took every value typed: "
              << testing::PrintToString(WindowChecks::TookEveryValue()) << "\n";
    for (const auto& [name, v] : visited) {
        std::vector<std::string> never;
        for (const std::string& command : v.untried)
            if (v.pressed.count(command) == 0)
                never.push_back(command);
        std::cout << name << ": pages " << testing::PrintToString(v.pages)
                  << (never.empty() ? "" : ", never offered ")
                  << (never.empty() ? "" : testing::PrintToString(never));
        if (!v.yesStored.empty())
            std::cout << ", answered Yes " << testing::PrintToString(v.yesStored);
        std::set<std::string> hidden;
        std::set_difference(v.tabsHidden.begin(), v.tabsHidden.end(), v.tabPages.begin(), v.tabPages.end(),
                            std::inserter(hidden, hidden.end()));
        if (!hidden.empty())
            std::cout << ", pages hidden for this project " << testing::PrintToString(hidden);
        std::cout << "\n";
        for (const auto& [state, boxes] : v.refusedBoxes)
            if (!boxes.empty())
                std::cout << "  refused entries tried [" << state << "]: " << testing::PrintToString(boxes)
                          << "\n";
        for (const auto& [way, change] : v.changes)
            std::cout << "  changed " << testing::PrintToString(change) << ", then " << way << "\n";
        for (const auto& [editor, steps] : v.namesTried)
            std::cout << "  refused names tried in " << editor << ": " << testing::PrintToString(steps)
                      << "\n";
    }
    EXPECT_FALSE(visited.empty());
    for (const std::string& row : rowsWalked)
        if (!rowsRun.contains(row) &&
            WindowWalk::ReasonFor(WindowWalk::Unreached, "frmQuillenstrand", row).empty())
            Problem("frmQuillenstrand." + row,
                    "the walk never reached the command: its items were never enabled");
    for (const auto& [name, v] : visited) {
        if (!v.Done())
            Problem(name, "left unfinished in " + std::to_string(MaxRounds) + " rounds: " + WorkLeft(v));
        const std::string window = name.substr(0, name.find(' '));
        for (const std::string& command : v.untried)
            if (v.pressed.count(command) == 0 &&
                WindowWalk::ReasonFor(WindowWalk::Unreached, window, command.substr(0, command.find('#')))
                    .empty())
                Problem(name + "." + command, "the walk never reached the command: no opening offered it");
        for (const std::string& page : v.tabPages)
            if (!v.tabsShown.contains(page))
                Problem(name + " [" + page + "]",
                        "the walk never showed the page: its tab was never enabled");
    }
    for (const auto& [name, byEscape] : escape) {
        const auto byCloseBox = closeBox.find(name);
        if (byCloseBox != closeBox.end() && byEscape != byCloseBox->second)
            Problem(name, "Escape " + Describe(byEscape) + ", the close box " + Describe(byCloseBox->second));
    }
    std::string named;
    for (const std::string& problem : problems)
        named += "\n  " + problem;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << named;
}

// The marking editor opened on the selected tag blocks the main window: a click into the drawing
// area changes no selection, and Apply writes the typed text into the tag the editor was opened on.
TEST_P(WindowWalkTest, TheMarkingEditorKeepsTheMainWindowFromChangingItsTags) {
    // The windows the walk closed are gone, as they are once the program's own event loop runs again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::size_t boxes = Program::dialogs->messageBox->Asked().size();
    main->findChild<QAction*>("mnuNewMarking")->trigger();
    Settle();
    const std::vector<int32_t> opened = {CurrentProject, CurrentBasePlate, CurrentSegment,
                                         CurrentLabel,   CurrentMarking,   SelectedTagCount};
    // Held as a QPointer: Apply closes the editor, which deletes itself.
    QPointer<QDialog> editor = TestSupport::ShownWindow(*main, "frmMarking");
    ASSERT_NE(editor, nullptr) << testing::PrintToString(Program::BoxTexts());
    ASSERT_TRUE(editor->isVisible());
    QWidget* surface = main->ClientArea();
    for (const QPoint at : {QPoint(surface->width() * 3 / 4, surface->height() * 3 / 4),
                            QPoint(surface->width() / 2, surface->height() / 3)}) {
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, surface->mapTo(main, at));
        Settle();
    }
    EXPECT_EQ((std::vector<int32_t>{CurrentProject, CurrentBasePlate, CurrentSegment, CurrentLabel,
                                    CurrentMarking, SelectedTagCount}),
              opened)
        << "the main window took a click";
    auto* text = editor->findChild<QLineEdit*>("txtSingle0");
    ASSERT_NE(text, nullptr);
    editor->activateWindow();
    QApplication::setActiveWindow(editor);
    text->setFocus();
    QTest::keyClicks(text, "Z1");
    QTest::mouseClick(editor->findChild<QPushButton*>("cmdApply"), Qt::LeftButton);
    Settle();
    const LabelRecord& label = Projects.at(static_cast<std::size_t>(opened[0]))
                                   .BasePlates.at(static_cast<std::size_t>(opened[1]))
                                   .Segments.at(static_cast<std::size_t>(opened[2]))
                                   .Labels.at(static_cast<std::size_t>(opened[3]));
    EXPECT_EQ(label.Markings.at(static_cast<std::size_t>(opened[4])).Lines[0], "Z1");
    EXPECT_EQ(QuestionsSince(boxes), std::vector<std::string>{});
    if (editor != nullptr && editor->isVisible())
        editor->reject();
    Settle();
}

// KT 10x5 with two lines, even at the lowest height offered, leaves characters with ascenders no room:
// typing one, the status line says what can be done, one line for them, and the keys that follow it
// are typed as ever.
TEST_P(WindowWalkTest, CharactersWithAscendersThatNoHeightTakesAreToldToTakeOneLine) {
    if (GetParam().name != "Plotter")
        GTEST_SKIP() << "the plotter's project holds the tag";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(CurrentSegmentRecord().ElementName, "KT 10x5 tag");
    main->findChild<QAction*>("mnuNewMarking")->trigger();
    Settle();
    QPointer<QDialog> editor = TestSupport::ShownWindow(*main, "frmMarking");
    ASSERT_NE(editor, nullptr) << testing::PrintToString(Program::BoxTexts());
    WindowChecks::Activate(*editor);
    // The operator's keys on the lists: Up and Down choose an entry as a click in the list does.
    const auto choose = [&](const char* list, const QString& entry) {
        auto* box = editor->findChild<QComboBox*>(list);
        ASSERT_NE(box, nullptr) << list;
        const int wanted = box->findText(entry);
        ASSERT_GE(wanted, 0) << list << " offers " << entry.toStdString();
        box->setFocus(Qt::TabFocusReason);
        while (box->currentIndex() != wanted)
            QTest::keyClick(box, box->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        Settle();
    };
    choose("cmbLine", "2");
    auto* heights = editor->findChild<QComboBox*>("cmbFontHeight");
    ASSERT_NE(heights, nullptr);
    choose("cmbFontHeight", heights->itemText(0));
    const std::size_t asked = Program::dialogs->messageBox->Asked().size();
    auto* text = editor->findChild<QLineEdit*>("txtSingle0");
    ASSERT_NE(text, nullptr);
    text->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(text, "Rei");
    Settle();
    const std::string oneLine = MessageTexts.Text("msgAscDescOneLine");
    EXPECT_EQ(text->text(), "Re") << "the character refused is taken back";
    auto* status = editor->findChild<QWidget*>("sbrWarnings");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->toolTip().toStdString(), oneLine) << "the status line says why";
    QTest::keyClicks(text, "he 1 oben");
    Settle();
    EXPECT_EQ(QuestionsSince(asked), std::vector<std::string>{}) << "a box takes the keys that follow";
    EXPECT_EQ(text->text(), "Rehe 1 oben");
    answers->press = Dialogs::PressEnter;
    if (editor != nullptr && editor->isVisible())
        editor->reject();
    answers->press = Dialogs::PressEscape;
    Settle();
}

INSTANTIATE_TEST_SUITE_P(
    On, WindowWalkTest,
    ::testing::Values(
        Setting{"Plotter", "Plotter A3", {}, ""},
        Setting{
            "Engraver", "Engraver A4", {"Orvalo Marking", "Plates", "Engraved"}, "OM drilled plate 50x20"},
        Setting{"Printer", "Printer A4", {"Brindle Labels", "Sheets", "Strips"}, "BL strip sheet 8"}),
    [](const ::testing::TestParamInfo<Setting>& info) { return info.param.name; });

} // namespace
